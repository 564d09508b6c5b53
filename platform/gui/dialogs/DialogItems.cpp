// Reaching a dialog's items by their ids.
#include <QAbstractButton>
#include <QByteArrayView>
#include <QStringDecoder>

#include "platform/gui/controls/StaticControl.h"
#include "platform/gui/dialogs/DialogState.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/windows/WindowObject.h"
#include "platform/gui/windows/WindowRegistry.h"

// Finds a dialog's items by id and passes the work on to the window call or message that does it.
// The lookup walks the dialog's direct children in their stored order, so the first of two items
// with the same id wins and windows nested inside an item are not searched. An id with no item
// gives nullptr, which the other functions turn into FALSE, 0 or no action.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  const WindowObject* pDlg = WindowFromHandle(hDlg);
  if (pDlg == nullptr) {
    return nullptr;
  }
  for (HWND hChild : pDlg->aChildren) {
    const WindowObject* p = WindowFromHandle(hChild);
    if (p != nullptr && p->iId == nIDDlgItem) {
      return hChild;
    }
  }
  return nullptr;
}

BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
  HWND hItem = GetDlgItem(hDlg, nIDDlgItem);
  return hItem != nullptr ? SetWindowTextA(hItem, lpString) : FALSE;
}

BOOL SetDlgItemFileNameA(HWND hDlg, int nIDDlgItem, LPCSTR lpFileName) {
  HWND hItem = GetDlgItem(hDlg, nIDDlgItem);
  WindowObject* pObj = WindowRegistry::Find(hItem);
  auto* pStatic = pObj != nullptr ? qobject_cast<StaticControl*>(pObj->pWidget.data()) : nullptr;
  if (pStatic == nullptr || lpFileName == nullptr) {
    return hItem != nullptr ? SetWindowTextA(hItem, lpFileName) : FALSE;
  }
  QStringDecoder toUtf16(QStringDecoder::Utf8);
  // The target must be a QString: decode() converts only when its result is turned into one, and
  // hasError() below relies on that having happened. A byte 0xE9 followed by "." is not UTF-8, for
  // example, so that name goes through AnsiToQString instead.
  const QString sName = toUtf16.decode(QByteArrayView(lpFileName));
  pStatic->SetProgramText(toUtf16.hasError() ? AnsiToQString(lpFileName) : sName);
  return TRUE;
}

UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
  HWND hItem = GetDlgItem(hDlg, nIDDlgItem);
  if (hItem == nullptr) {
    if (lpString != nullptr && cchMax > 0) {
      // A missing item still leaves the caller a terminated, empty string.
      lpString[0] = '\0';
    }
    return 0;
  }
  const int n = GetWindowTextA(hItem, lpString, cchMax);
  return n > 0 ? static_cast<UINT>(n) : 0;
}

LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HWND hItem = GetDlgItem(hDlg, nIDDlgItem);
  return hItem != nullptr ? SendMessageA(hItem, Msg, wParam, lParam) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  if (WindowFromHandle(hDlg) == nullptr || nIDFirstButton > nIDLastButton) {
    return FALSE;
  }
  // With the range 10 to 12 and 11 to check, the items get unchecked, checked, unchecked. Ids
  // without an item are passed over, and a check id outside the range clears the whole group.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    SendDlgItemMessageA(hDlg, id, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  return static_cast<UINT>(SendDlgItemMessageA(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

void PressDialogButton(HWND hDlg, int nIDButton) {
  HWND hButton = GetDlgItem(hDlg, nIDButton);
  const WindowObject* p = WindowFromHandle(hButton);
  if (p == nullptr || p->pWidget == nullptr) {
    return;
  }
  // Through the button's own click, so the notification takes the path a
  // person's click takes; a disabled or hidden button cannot be pressed.
  if (auto* pButton = qobject_cast<QAbstractButton*>(p->pWidget.data())) {
    if (pButton->isEnabled() && !pButton->isHidden()) {
      pButton->click();
    }
    // Returns even when nothing was clicked, since the branch below tests only for enabled and
    // would let a hidden button through.
    return;
  }
  if (p->pWidget->isEnabled()) {
    SendMessageA(hDlg, WM_COMMAND, MAKELONG(static_cast<WORD>(nIDButton), static_cast<WORD>(BN_CLICKED)),
                 reinterpret_cast<LPARAM>(hButton));
  }
}
