// What the dialog code keeps for one running modal dialog; it hangs on the
// dialog's WindowObject (pDialogState) for the life of the dialog.
#pragma once

#include "platform/PlatformUser.h"

struct DialogState {
  DLGPROC pfnDlgProc = nullptr;
  bool bEnded = false;
  INT_PTR nResult = 0;
  // The window that had the focus before the dialog took it, which gets it
  // back when the dialog has gone.
  HWND hFocusBefore = nullptr;
};

// The dialog state of a live dialog window, or nullptr for any other handle.
DialogState* DialogStateOf(HWND hDlg);

// The window procedure of every dialog: it asks the dialog procedure first
// and gives what that leaves (answers FALSE to) the dialog's default
// handling.
LRESULT DialogWndProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The dialog keyboard, for the modal loop: Enter presses the default button
// (or the push button that has the focus), Escape is IDCANCEL, Tab and
// Shift+Tab move among the tab stops, the arrow keys among the controls of
// a group, and a mnemonic (Alt and the letter marked with "&", or the
// letter alone away from an edit) clicks its button or, for a label,
// focuses the control after it. Answers true for a message it took.
bool DialogKeyboardFilter(HWND hDlg, MSG* pMsg);
// The same three keys when Qt gives them to the dialog widget itself (a
// button or list box had the focus and let the key pass).
bool DialogKey(HWND hDlg, WPARAM vk, bool bShift);

// Whether hWnd is the dialog or one of its items (or inside one).
bool IsInDialog(HWND hDlg, HWND hWnd);
// Gives a dialog item the focus as the dialog keyboard does (an edit's
// text selected whole).
void FocusDialogItem(HWND hItem);
// The first enabled, visible item with WS_TABSTOP, or nullptr.
HWND FirstTabStop(HWND hDlg);

// The background brush the dialog procedure answers WM_CTLCOLORDLG with,
// or the dialog face when it answers nothing usable.
HBRUSH DialogBackgroundBrush(HWND hDlg, HDC hdc);
