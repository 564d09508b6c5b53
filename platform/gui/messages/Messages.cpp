// Sending, posting, reading and dispatching messages.
#include <QCoreApplication>
#include <QCursor>

#include "platform/PlatformFiles.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/messages/KeyMapping.h"
#include "platform/gui/messages/MessageQueue.h"
#include "platform/gui/windows/SingleInstance.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

MSG MakeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const QPoint pt = QCursor::pos();
  return MSG{hWnd, uMsg, wParam, lParam, MessageTime(), {pt.x(), pt.y()}};
}

MessageFilter FilterOf(HWND hWnd, UINT uMin, UINT uMax) {
  MessageFilter filter;
  filter.hWnd = hWnd;
  filter.uMin = uMin;
  filter.uMax = uMax;
  return filter;
}

// The byte the code page gives a character, or -1 when it has none.
int Cp1252Byte(char32_t ch) {
  if (ch < 0x80) {
    return static_cast<int>(ch);
  }
  if (ch > 0xFFFF || !AnsiCanHold(QChar(static_cast<char16_t>(ch)))) {
    return -1;
  }
  const QByteArray ba = QStringToAnsi(QString(QChar(static_cast<char16_t>(ch))));
  return ba.size() == 1 ? static_cast<unsigned char>(ba[0]) : -1;
}

}  // namespace

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj != nullptr && pObj->eKind == WindowKind::Remote && Msg == WM_COPYDATA) {
    return RemoteCopyData(pObj, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
  }
  if (pObj == nullptr || pObj->pfnWndProc == nullptr) {
    return 0;
  }
  switch (Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_COMMAND:
      // Menus, accelerators and buttons; the edit controls' notifications
      // follow from what the program itself does to them.
      if (HIWORD(wParam) <= 1) CountInputMessage();
      break;
    case WM_VSCROLL:
    case WM_ENDSESSION:
      CountInputMessage();
      break;
    default:
      break;
  }
  return pObj->pfnWndProc(hWnd, Msg, wParam, lParam);
}

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd != nullptr && WindowRegistry::Find(hWnd) == nullptr) {
    return FALSE;
  }
  MessageQueue::Post(MakeMessage(hWnd, Msg, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(int nExitCode) { MessageQueue::PostQuit(nExitCode); }

BOOL GetMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (lpMsg == nullptr) {
    return -1;
  }
  if (hWnd != nullptr && WindowRegistry::Find(hWnd) == nullptr) {
    return -1;
  }
  return MessageQueue::Wait(lpMsg, FilterOf(hWnd, wMsgFilterMin, wMsgFilterMax)) ? TRUE : FALSE;
}

BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (lpMsg == nullptr) {
    return FALSE;
  }
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::processEvents();
  }
  return MessageQueue::Take(lpMsg, FilterOf(hWnd, wMsgFilterMin, wMsgFilterMax),
                            (wRemoveMsg & PM_REMOVE) != 0)
             ? TRUE
             : FALSE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) {
    return FALSE;
  }
  char32_t ch = 0;
  if (!MessageQueue::LastKeyCharacter(*lpMsg, &ch) || ch == 0) {
    ch = CharacterFromVirtualKey(lpMsg->wParam, lpMsg->lParam);
  }
  if (ch == 0) {
    return FALSE;
  }
  int iByte = Cp1252Byte(ch);
  LPARAM lReplaced = 0;
  if (iByte < 0) {
    // The register's texts are stored in the code page: a character it
    // cannot hold is typed into an edit as "?", which the edit tells the
    // user about, rather than lost without a word or mangled on saving.
    WindowObject* pObj = WindowRegistry::Find(lpMsg->hwnd);
    if (pObj == nullptr || pObj->eKind != WindowKind::Edit) {
      return FALSE;
    }
    iByte = '?';
    lReplaced = CHAR_REPLACED_BIT;
  }
  const bool bAlt = (lpMsg->lParam & KEY_ALT_BIT) != 0;
  const bool bControl = (lpMsg->lParam & KEY_CONTROL_BIT) != 0;
  // Alt with Ctrl is how AltGr arrives: an ordinary character.
  const UINT uChar = (bAlt && !bControl) ? WM_SYSCHAR : WM_CHAR;
  MSG msgChar = *lpMsg;
  msgChar.message = uChar;
  msgChar.wParam = static_cast<WPARAM>(iByte);
  msgChar.lParam |= lReplaced;
  MessageQueue::Post(msgChar);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* lpMsg) {
  if (lpMsg == nullptr || lpMsg->hwnd == nullptr) {
    return 0;
  }
  WindowObject* pObj = WindowRegistry::Find(lpMsg->hwnd);
  if (pObj == nullptr) {
    return 0;
  }
  if (lpMsg->message != WM_PAINT || pObj->pSurface == nullptr) {
    return SendMessageA(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
  }
  const QRect rcBefore = pObj->pSurface->InvalidRect();
  const LRESULT lResult = SendMessageA(lpMsg->hwnd, WM_PAINT, 0, 0);
  // A procedure that neither painted nor left the message to the default
  // procedure would otherwise be asked to paint again and again.
  PaintSurface* pSurface = SurfaceOfWindow(lpMsg->hwnd);
  if (pSurface != nullptr && pSurface->IsInvalid() && pSurface->InvalidRect() == rcBefore) {
    pSurface->TakeInvalid(nullptr);
  }
  return lResult;
}

bool RunModalLoop(const std::function<bool()>& fnDone, const ModalMessageFilter& fnFilter, HWND hModalRoot) {
  MessageFilter filter;
  filter.bInputOnlyInside = true;
  filter.hInputRoot = hModalRoot;
  while (!fnDone()) {
    // Nobody is there to answer (the program is being stopped): the window
    // goes as if the program were quitting, before another message is taken.
    if (IsUnattended()) return false;
    MSG msg;
    if (!MessageQueue::Take(&msg, filter, true)) {
      // Nothing waits: let Qt run until something arrives or the end
      // condition may have changed (WakeMessageLoop).
      MessageQueue::WaitOnce();
      continue;
    }
    if (msg.message == WM_QUIT) {
      MessageQueue::PostQuit(static_cast<int>(msg.wParam));
      return false;
    }
    if (fnFilter && fnFilter(&msg)) {
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}
