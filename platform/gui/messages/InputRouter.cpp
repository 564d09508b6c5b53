// Qt's keyboard and mouse events on the layer's windows turned into queued messages.
#include "platform/gui/messages/InputRouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "platform/gui/messages/KeyMapping.h"
#include "platform/gui/messages/MessageQueue.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

// Stands for a key Qt names no virtual key for but that still types a
// character (as the platform's packet key does).
constexpr WPARAM VK_PACKET = 0xE7;

// The window whose messages an event on this widget becomes, or nullptr
// when Qt handles the event itself.
HWND RoutedWindow(QObject* pWatched, bool bMouse) {
  auto* pWidget = qobject_cast<QWidget*>(pWatched);
  if (pWidget == nullptr) {
    return nullptr;
  }
  HWND hWnd = WindowFromWidget(pWidget);
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->bDestroying) {
    return nullptr;
  }
  switch (pObj->eKind) {
    case WindowKind::Edit:
      return pWidget == pObj->pWidget ? hWnd : nullptr;
    case WindowKind::Frame:
    case WindowKind::Dialog:
      // Keys come to a frame's client or to the frame itself when nothing
      // inside has the focus; mouse buttons only count on the client area.
      if (pWidget == pObj->pClient || (!bMouse && pWidget == pObj->pWidget)) {
        return hWnd;
      }
      return nullptr;
    case WindowKind::Child:
      return pWidget == pObj->pWidget ? hWnd : nullptr;
    default:
      return nullptr;
  }
}

char32_t TypedCharacter(const QKeyEvent* pKey, WPARAM vk) {
  const QString sText = pKey->text();
  char32_t ch = 0;
  if (!sText.isEmpty()) {
    const char32_t c = sText.toUcs4().value(0);
    if (c >= 0x20 && c != 0x7F) {
      ch = c;
    }
  }
  const bool bControl = (pKey->modifiers() & Qt::ControlModifier) != 0;
  const bool bAlt = (pKey->modifiers() & Qt::AltModifier) != 0;
  if (bControl && !bAlt && vk >= 'A' && vk <= 'Z') {
    ch = static_cast<char32_t>(vk - 'A' + 1);
  }
  if (bAlt && !bControl && vk >= 'A' && vk <= 'Z' && ch == 0) {
    const bool bShift = (pKey->modifiers() & Qt::ShiftModifier) != 0;
    ch = static_cast<char32_t>(bShift ? vk : vk - 'A' + 'a');
  }
  return ch;
}

bool RouteKey(HWND hWnd, QKeyEvent* pKey) {
  WPARAM vk = VirtualKeyFromQt(pKey->key());
  char32_t ch = TypedCharacter(pKey, vk);
  if (vk == 0) {
    if (ch == 0) {
      return false;  // a key the program cannot know (media keys): Qt's
    }
    vk = VK_PACKET;
  }
  const bool bUp = pKey->type() == QEvent::KeyRelease;
  const LPARAM lParam = KeyLParam(pKey->modifiers(), pKey->isAutoRepeat(), bUp);
  if (ch == 0) {
    ch = CharacterFromVirtualKey(vk, lParam);  // Backspace, Tab, Enter, Escape
  }
  const bool bAlt = (pKey->modifiers() & Qt::AltModifier) != 0;
  const bool bControl = (pKey->modifiers() & Qt::ControlModifier) != 0;
  const bool bSystem = (bAlt && !bControl) || vk == VK_F10;
  UINT uMsg = bSystem ? WM_SYSKEYDOWN : WM_KEYDOWN;
  if (bUp) {
    uMsg = bSystem ? WM_SYSKEYUP_MSG : WM_KEYUP;
  }
  MSG msg{hWnd, uMsg, vk, lParam, MessageTime(), {0, 0}};
  MessageQueue::PostInput(msg, bUp ? 0 : ch);
  pKey->accept();
  return true;
}

bool RouteMouse(HWND hWnd, QObject* pWatched, QMouseEvent* pMouse) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  auto* pWidget = static_cast<QWidget*>(pWatched);
  const bool bEdit = pObj->eKind == WindowKind::Edit;
  UINT uMsg = 0;
  switch (pMouse->type()) {
    case QEvent::MouseButtonPress:
      uMsg = pMouse->button() == Qt::LeftButton    ? WM_LBUTTONDOWN
             : pMouse->button() == Qt::RightButton ? WM_RBUTTONDOWN
                                                   : 0;
      break;
    case QEvent::MouseButtonDblClick:
      // Edits ask for double-clicks as such; other windows see a second press.
      if (pMouse->button() == Qt::LeftButton) {
        uMsg = bEdit ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
      } else if (pMouse->button() == Qt::RightButton) {
        uMsg = bEdit ? WM_RBUTTONDBLCLK_MSG : WM_RBUTTONDOWN;
      }
      break;
    case QEvent::MouseButtonRelease:
      uMsg = pMouse->button() == Qt::LeftButton    ? WM_LBUTTONUP
             : pMouse->button() == Qt::RightButton ? WM_RBUTTONUP
                                                   : 0;
      break;
    case QEvent::MouseMove:
      uMsg = (pMouse->buttons() & (Qt::LeftButton | Qt::RightButton)) ? WM_MOUSEMOVE : 0;
      break;
    default:
      break;
  }
  if (uMsg == 0) {
    // The middle button would paste the X selection past the procedure.
    return bEdit;
  }
  const QPoint pt =
      pWidget->mapTo(pObj->pClient != nullptr ? pObj->pClient.data() : pWidget, pMouse->position().toPoint());
  Qt::MouseButtons buttons = pMouse->buttons();
  MSG msg{hWnd,
          uMsg,
          MouseKeyFlags(buttons, pMouse->modifiers()),
          PointLParam(pt.x(), pt.y()),
          MessageTime(),
          {static_cast<LONG>(pMouse->globalPosition().x()), static_cast<LONG>(pMouse->globalPosition().y())}};
  MessageQueue::PostInput(msg, 0);
  pMouse->accept();
  return true;
}

// The wheel over an edit or a window's client area becomes WM_MOUSEWHEEL for
// that window; an edit does not scroll itself and hands it to its parent, so
// a window sees the wheel turned anywhere over its children.
bool RouteWheel(HWND hWnd, QWheelEvent* pWheel) {
  const int iTurn = pWheel->angleDelta().y();
  if (iTurn == 0) {
    return true;  // a sideways turn: nothing here scrolls sideways
  }
  const QPointF ptGlobal = pWheel->globalPosition();
  MSG msg{hWnd,
          WM_MOUSEWHEEL,
          MAKELONG(static_cast<WORD>(MouseKeyFlags(pWheel->buttons(), pWheel->modifiers())),
                   static_cast<WORD>(static_cast<std::int16_t>(std::clamp(iTurn, -32768, 32767)))),
          PointLParam(static_cast<int>(ptGlobal.x()), static_cast<int>(ptGlobal.y())),
          MessageTime(),
          {static_cast<LONG>(ptGlobal.x()), static_cast<LONG>(ptGlobal.y())}};
  MessageQueue::PostInput(msg, 0);
  pWheel->accept();
  return true;
}

}  // namespace

void InputRouter::Install() {
  static InputRouter* pRouter = nullptr;
  if (pRouter != nullptr || QCoreApplication::instance() == nullptr) {
    return;
  }
  pRouter = new InputRouter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(pRouter);
}

bool InputRouter::eventFilter(QObject* pWatched, QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      HWND hWnd = RoutedWindow(pWatched, false);
      return hWnd != nullptr && RouteKey(hWnd, static_cast<QKeyEvent*>(pEvent));
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      HWND hWnd = RoutedWindow(pWatched, true);
      return hWnd != nullptr && RouteMouse(hWnd, pWatched, static_cast<QMouseEvent*>(pEvent));
    }
    case QEvent::Wheel: {
      HWND hWnd = RoutedWindow(pWatched, true);
      return hWnd != nullptr && RouteWheel(hWnd, static_cast<QWheelEvent*>(pEvent));
    }
    default:
      return false;
  }
}
