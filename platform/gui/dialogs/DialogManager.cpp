// The default behaviour of dialogs: the window procedure that stands in
// front of every dialog procedure, the dialog keyboard and the background.
#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <cctype>

#include "platform/gui/dialogs/DialogState.h"
#include "platform/gui/gdi/GdiRegistry.h"
#include "platform/gui/windows/WindowObject.h"

namespace {

bool IsPushButton(const WindowObject* pWindow) {
  if (pWindow == nullptr || pWindow->eKind != WindowKind::Button) {
    return false;
  }
  const DWORD dwType = pWindow->dwStyle & 0x0F;
  return dwType == BS_PUSHBUTTON || dwType == BS_DEFPUSHBUTTON;
}

bool IsUsable(const WindowObject* pWindow) {
  return pWindow != nullptr && pWindow->pWidget != nullptr && pWindow->pWidget->isEnabled();
}

// The dialog's own child that is, or holds, the window hWnd. Owned windows
// (a nested dialog, a frame) are not part of it.
HWND ItemHolding(HWND hDlg, HWND hWnd) {
  HWND h = hWnd;
  while (const WindowObject* p = WindowFromHandle(h)) {
    if (p->eKind == WindowKind::Dialog || p->eKind == WindowKind::Frame) {
      return nullptr;
    }
    if (p->hParent == hDlg) {
      return h;
    }
    h = p->hParent;
  }
  return nullptr;
}

void Press(HWND hDlg, int iId, HWND hButton) {
  SendMessageA(hDlg, WM_COMMAND, MAKELONG(static_cast<WORD>(iId), static_cast<WORD>(BN_CLICKED)),
               reinterpret_cast<LPARAM>(hButton));
}

HWND DefaultButton(HWND hDlg) {
  const WindowObject* pDlg = WindowFromHandle(hDlg);
  if (pDlg == nullptr) {
    return nullptr;
  }
  for (HWND hChild : pDlg->aChildren) {
    const WindowObject* p = WindowFromHandle(hChild);
    if (IsPushButton(p) && (p->dwStyle & 0x0F) == BS_DEFPUSHBUTTON) {
      return hChild;
    }
  }
  return nullptr;
}

void PressEnter(HWND hDlg) {
  // A push button with the focus takes Enter for itself.
  HWND hItem = ItemHolding(hDlg, GetFocus());
  const WindowObject* pItem = WindowFromHandle(hItem);
  if (!IsPushButton(pItem)) {
    hItem = DefaultButton(hDlg);
    pItem = WindowFromHandle(hItem);
  }
  if (pItem == nullptr) {
    Press(hDlg, IDOK, GetDlgItem(hDlg, IDOK));
  } else if (IsUsable(pItem)) {
    Press(hDlg, pItem->iId, hItem);
  } else {
    MessageBeep(0);
  }
}

void PressEscape(HWND hDlg) {
  HWND hCancel = GetDlgItem(hDlg, IDCANCEL);
  if (hCancel != nullptr && !IsUsable(WindowFromHandle(hCancel))) {
    return;
  }
  Press(hDlg, IDCANCEL, hCancel);
}

bool IsTabStop(const WindowObject* p) {
  return p != nullptr && (p->dwStyle & WS_TABSTOP) != 0 && p->pWidget != nullptr && p->pWidget->isEnabled() &&
         !p->pWidget->isHidden();
}

void MoveFocus(HWND hDlg, bool bBackward) {
  const WindowObject* pDlg = WindowFromHandle(hDlg);
  if (pDlg == nullptr || pDlg->aChildren.empty()) {
    return;
  }
  const std::vector<HWND>& items = pDlg->aChildren;
  const int n = static_cast<int>(items.size());
  const HWND hCurrent = ItemHolding(hDlg, GetFocus());
  int iAt = -1;
  for (int i = 0; i < n; ++i) {
    if (items[i] == hCurrent) {
      iAt = i;
    }
  }
  for (int iStep = 1; iStep <= n; ++iStep) {
    int i = iAt < 0 ? (bBackward ? n - iStep : iStep - 1) : (iAt + (bBackward ? -iStep : iStep)) % n;
    if (i < 0) {
      i += n;
    }
    if (IsTabStop(WindowFromHandle(items[i]))) {
      FocusDialogItem(items[i]);
      return;
    }
  }
}

// Controls that can hold the keyboard focus; labels, frames and group
// boxes cannot.
bool CanHoldFocus(const WindowObject* p) {
  if (p == nullptr || p->pWidget == nullptr || !p->pWidget->isEnabled() || p->pWidget->isHidden()) {
    return false;
  }
  switch (p->eKind) {
    case WindowKind::Edit:
    case WindowKind::ListBox:
      return true;
    case WindowKind::Button:
      return (p->dwStyle & 0x0F) != BS_GROUPBOX;
    default:
      return false;
  }
}

// As a click would: the button takes the focus, an automatic radio button
// its check, and the dialog hears BN_CLICKED.
void ClickItem(HWND hItem) {
  const WindowObject* p = WindowFromHandle(hItem);
  if (p == nullptr) {
    return;
  }
  FocusDialogItem(hItem);
  p = WindowFromHandle(hItem);
  if (auto* pButton = p != nullptr ? qobject_cast<QAbstractButton*>(p->pWidget.data()) : nullptr) {
    pButton->click();
  }
}

bool IsRadioButton(const WindowObject* p) {
  const DWORD dwType = p != nullptr ? (p->dwStyle & 0x0F) : 0;
  return p != nullptr && p->eKind == WindowKind::Button &&
         (dwType == BS_RADIOBUTTON || dwType == BS_AUTORADIOBUTTON);
}

// The letter a text marks with a single "&" ("&&" shows an ampersand), in
// capitals; 0 for none.
char MnemonicOf(HWND hItem) {
  char szText[256] = {};
  GetWindowTextA(hItem, szText, static_cast<int>(sizeof szText));
  for (const char* p = szText; *p != '\0' && p[1] != '\0'; ++p) {
    if (*p != '&') {
      continue;
    }
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

// The arrow keys go round the controls of the focused one's group (from a
// WS_GROUP control to the one before the next); a radio button reached so
// is chosen, as the window system's dialogs do.
bool MoveInGroup(HWND hDlg, bool bBackward) {
  const WindowObject* pDlg = WindowFromHandle(hDlg);
  const HWND hCurrent = ItemHolding(hDlg, GetFocus());
  if (pDlg == nullptr || hCurrent == nullptr) {
    return false;
  }
  const std::vector<HWND> items = pDlg->aChildren;
  const auto n = static_cast<int>(items.size());
  int iAt = 0;
  while (iAt < n && items[static_cast<std::size_t>(iAt)] != hCurrent) {
    ++iAt;
  }
  if (iAt == n) {
    return false;
  }
  const auto starts = [&](int i) {
    const WindowObject* p = WindowFromHandle(items[static_cast<std::size_t>(i)]);
    return p != nullptr && (p->dwStyle & WS_GROUP) != 0;
  };
  int iFirst = iAt;
  while (iFirst > 0 && !starts(iFirst)) {
    --iFirst;
  }
  int iEnd = iAt + 1;
  while (iEnd < n && !starts(iEnd)) {
    ++iEnd;
  }
  const int nGroup = iEnd - iFirst;
  for (int iStep = 1; iStep < nGroup; ++iStep) {
    const int iOffset = ((iAt - iFirst + (bBackward ? -iStep : iStep)) % nGroup + nGroup) % nGroup;
    const int iNext = iFirst + iOffset;
    const HWND hNext = items[static_cast<std::size_t>(iNext)];
    const WindowObject* pNext = WindowFromHandle(hNext);
    if (!CanHoldFocus(pNext)) {
      continue;
    }
    const auto* pRadio = qobject_cast<QAbstractButton*>(pNext->pWidget.data());
    if (IsRadioButton(pNext) && pRadio != nullptr && !pRadio->isChecked()) {
      ClickItem(hNext);
    } else {
      FocusDialogItem(hNext);
    }
    return true;
  }
  return true;
}

// A mnemonic clicks its button or radio button; a label's hands the focus
// to the first control after it that can hold it. Answers whether a
// control had the letter.
bool DialogMnemonic(HWND hDlg, WPARAM wChar) {
  const char cWanted = static_cast<char>(std::toupper(static_cast<int>(wChar & 0xFF)));
  const WindowObject* pDlg = WindowFromHandle(hDlg);
  if (pDlg == nullptr || cWanted == 0) {
    return false;
  }
  const std::vector<HWND> items = pDlg->aChildren;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const WindowObject* p = WindowFromHandle(items[i]);
    if (p == nullptr || p->pWidget == nullptr || p->pWidget->isHidden() || MnemonicOf(items[i]) != cWanted) {
      continue;
    }
    if (CanHoldFocus(p) && p->eKind == WindowKind::Button) {
      ClickItem(items[i]);
      return true;
    }
    if (p->eKind == WindowKind::Static || p->eKind == WindowKind::Button) {
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        if (CanHoldFocus(WindowFromHandle(items[j]))) {
          FocusDialogItem(items[j]);
          return true;
        }
      }
    }
  }
  return false;
}

bool IsEdit(HWND hWnd) {
  const WindowObject* p = WindowFromHandle(hWnd);
  return p != nullptr && p->eKind == WindowKind::Edit;
}

}  // namespace

bool IsInDialog(HWND hDlg, HWND hWnd) { return hWnd == hDlg || ItemHolding(hDlg, hWnd) != nullptr; }

DialogState* DialogStateOf(HWND hDlg) {
  WindowObject* p = WindowFromHandle(hDlg);
  if (p == nullptr || p->eKind != WindowKind::Dialog) {
    return nullptr;
  }
  const DialogPart* pDialog = p->Dialog();
  return pDialog == nullptr ? nullptr : pDialog->pRun;
}

void FocusDialogItem(HWND hItem) {
  SetFocus(hItem);
  // An edit reached from the keyboard shows its whole text selected, so
  // typing replaces it.
  const WindowObject* p = WindowFromHandle(hItem);
  if (p != nullptr && p->eKind == WindowKind::Edit) {
    SendMessageA(hItem, EM_SETSEL, 0, -1);
  }
}

HWND FirstTabStop(HWND hDlg) {
  const WindowObject* pDlg = WindowFromHandle(hDlg);
  if (pDlg == nullptr) {
    return nullptr;
  }
  for (HWND hChild : pDlg->aChildren) {
    if (IsTabStop(WindowFromHandle(hChild))) {
      return hChild;
    }
  }
  return nullptr;
}

bool DialogKey(HWND hDlg, WPARAM vk, bool bShift) {
  if (DialogStateOf(hDlg) == nullptr) {
    return false;
  }
  switch (vk) {
    case VK_RETURN:
      PressEnter(hDlg);
      return true;
    case VK_ESCAPE:
      PressEscape(hDlg);
      return true;
    case VK_TAB:
      MoveFocus(hDlg, bShift);
      return true;
    default:
      return false;
  }
}

bool DialogKeyboardFilter(HWND hDlg, MSG* pMsg) {
  if (pMsg == nullptr || !IsInDialog(hDlg, pMsg->hwnd)) {
    return false;
  }
  const bool bKey = pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB;
  if (pMsg->message == WM_KEYDOWN && bKey) {
    const bool bShift = (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    return DialogKey(hDlg, pMsg->wParam, bShift);
  }
  // Alt and a letter is a mnemonic wherever the focus is; the letter alone
  // is one when the control with the focus does not type (a button's keys
  // come to the dialog itself). An edit keeps its arrows, a button's go
  // round its group.
  if (pMsg->message == WM_SYSCHAR || (pMsg->message == WM_CHAR && !IsEdit(pMsg->hwnd))) {
    return DialogMnemonic(hDlg, pMsg->wParam);
  }
  const bool bArrow =
      pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP || pMsg->wParam == VK_RIGHT || pMsg->wParam == VK_DOWN;
  if (pMsg->message == WM_KEYDOWN && bArrow && !IsEdit(pMsg->hwnd)) {
    return MoveInGroup(hDlg, pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP);
  }
  // The characters of those keys never reach the item: the keys were the
  // dialog's.
  if (pMsg->message == WM_CHAR && (pMsg->wParam == '\r' || pMsg->wParam == 0x1B || pMsg->wParam == '\t')) {
    return true;
  }
  return false;
}

HBRUSH DialogBackgroundBrush(HWND hDlg, HDC hdc) {
  auto hBrush = reinterpret_cast<HBRUSH>(
      SendMessageA(hDlg, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hDlg)));
  if (!GdiBrushColor(hBrush).isValid()) {
    hBrush = GdiRegistry::Stock(LTGRAY_BRUSH);
  }
  return hBrush;
}

LRESULT DialogWndProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  WindowObject* pWindow = WindowFromHandle(hDlg);
  DialogState* pState = DialogStateOf(hDlg);
  if (pWindow != nullptr && pState != nullptr && pState->pfnDlgProc != nullptr) {
    pWindow->Dialog()->lMsgResult = 0;
    const INT_PTR iHandled = pState->pfnDlgProc(hDlg, uMsg, wParam, lParam);
    if (uMsg == WM_INITDIALOG) {
      // FALSE here is the procedure saying it has placed the focus itself,
      // not that it left the message alone: the first tab stop must not
      // take the focus back from the control it chose.
      return iHandled;
    }
    if (iHandled != FALSE) {
      // These answer with the procedure's own result; the rest with what
      // it left in DWL_MSGRESULT.
      const bool bDirect = (uMsg >= WM_CTLCOLOREDIT && uMsg <= WM_CTLCOLORSTATIC);
      pWindow = WindowFromHandle(hDlg);
      const DialogPart* pDialog = pWindow != nullptr ? pWindow->Dialog() : nullptr;
      return bDirect ? iHandled : (pDialog != nullptr ? pDialog->lMsgResult : 0);
    }
  }
  switch (uMsg) {
    case WM_INITDIALOG:
      // With no procedure of its own, the first tab stop gets the focus.
      return TRUE;
    case WM_ERASEBKGND: {
      HBRUSH hBrush = DialogBackgroundBrush(hDlg, reinterpret_cast<HDC>(wParam));
      RECT rc{};
      GetClientRect(hDlg, &rc);
      FillRect(reinterpret_cast<HDC>(wParam), &rc, hBrush);
      if (PaintSurface* pSurface = SurfaceOfWindow(hDlg)) {
        pSurface->SetBackground(GdiBrushColor(hBrush));
      }
      return 1;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(GdiRegistry::Stock(LTGRAY_BRUSH));
    case WM_CLOSE:
      PressEscape(hDlg);
      return 0;
    default:
      return DefWindowProcA(hDlg, uMsg, wParam, lParam);
  }
}
