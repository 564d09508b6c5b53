// What every dialog procedure of the program answers alike.
#pragma once

#include <string>

#include "platform/PlatformUser.h"

// The dialogs and their static controls are painted white.
inline bool IsDialogColourRequest(UINT uMsg) { return uMsg == WM_CTLCOLORDLG || uMsg == WM_CTLCOLORSTATIC; }
INT_PTR DialogColourAnswer();

// Ends the dialog with nResult: the answer of a procedure to the button that
// closes it.
inline INT_PTR CloseDialog(HWND hDlg, INT_PTR nResult) {
  EndDialog(hDlg, nResult);
  return TRUE;
}

// Centres a dialog over the main window and gives the controls of the
// dialog table's control list the emphasis font.
void CenterDialog(HWND hDlg, int iTable);

// Puts the focus into a dialog's field with its text selected, so that what
// is typed next replaces it.
void FocusField(HWND hDlg, int iId);
// What a dialog's field holds (at most 127 characters).
std::string FieldText(HWND hDlg, int iId);
