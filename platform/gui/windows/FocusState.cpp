// The keyboard focus as the program sees it, with its focus messages.
#include "platform/gui/windows/FocusState.h"

#include <QApplication>

#include "platform/PlatformUser.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

HWND hFocusWindow = nullptr;
int iSettingFocus = 0;

QWidget* FocusWidgetOf(WindowObject* pObj) {
  if (pObj->eKind == WindowKind::Frame || pObj->eKind == WindowKind::Dialog) {
    return pObj->pClient != nullptr ? pObj->pClient.data() : pObj->pWidget.data();
  }
  return pObj->pWidget.data();
}

// The layer's controls draw the window system's own focus mark. Qt's style
// marks the focus in the program's own Qt windows (reports, statements)
// only once the keyboard has moved it there, so a window opened with its
// first control focused would show no mark until a Tab: those windows are
// told that the keyboard is in use from the start.
void KeepFocusShown(QWidget* pNow) {
  QWidget* pTop = pNow != nullptr ? pNow->window() : nullptr;
  if (pTop == nullptr || pTop->testAttribute(Qt::WA_KeyboardFocusChange)) {
    return;
  }
  const WindowObject* pObj = WindowRegistry::Find(WindowFromWidget(pTop));
  if (pObj != nullptr && pObj->pWidget == pTop) {
    return;
  }
  pTop->setAttribute(Qt::WA_KeyboardFocusChange);
  pNow->update();
}

void OnQtFocusChanged(QWidget*, QWidget* pNow) {
  KeepFocusShown(pNow);
  if (iSettingFocus > 0) {
    return;
  }
  HWND hNow = pNow != nullptr ? WindowFromWidget(pNow) : nullptr;
  if (hNow == hFocusWindow) {
    return;
  }
  if (pNow == nullptr) {
    // The application went to the background. The platform tells the
    // focused window; Qt brings the focus back to it on return.
    hNow = nullptr;
  }
  const HWND hOld = WindowRegistry::Find(hFocusWindow) != nullptr ? hFocusWindow : nullptr;
  hFocusWindow = hNow;
  ++iSettingFocus;
  if (hOld != nullptr) {
    SendMessageA(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hNow), 0);
  }
  if (hNow != nullptr && hFocusWindow == hNow) {
    SendMessageA(hNow, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
  }
  --iSettingFocus;
}

}  // namespace

void StartFocusTracking() {
  static bool bStarted = false;
  auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (bStarted || pApp == nullptr) {
    return;
  }
  bStarted = true;
  QObject::connect(pApp, &QApplication::focusChanged, pApp, &OnQtFocusChanged);
}

void ForgetFocusWithin(HWND hWnd) {
  if (hFocusWindow != nullptr && (hFocusWindow == hWnd || IsSameOrDescendant(hFocusWindow, hWnd))) {
    hFocusWindow = nullptr;
  }
}

HWND SetFocus(HWND hWnd) {
  const HWND hOld = WindowRegistry::Find(hFocusWindow) != nullptr ? hFocusWindow : nullptr;
  if (hWnd == nullptr) {
    hFocusWindow = nullptr;
    if (hOld != nullptr) {
      ++iSettingFocus;
      SendMessageA(hOld, WM_KILLFOCUS, 0, 0);
      --iSettingFocus;
    }
    return hOld;
  }
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->eKind == WindowKind::Remote || pObj->bDestroying) {
    return nullptr;
  }
  QWidget* pWidget = FocusWidgetOf(pObj);
  ++iSettingFocus;
  if (hWnd != hOld) {
    hFocusWindow = hWnd;
    if (hOld != nullptr) {
      SendMessageA(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    }
  }
  if (pWidget != nullptr && WindowRegistry::Find(hWnd) != nullptr) {
    pWidget->setFocus(Qt::OtherFocusReason);
  }
  if (hWnd != hOld && hFocusWindow == hWnd) {
    SendMessageA(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
  }
  --iSettingFocus;
  return hOld;
}

HWND GetFocus() { return WindowRegistry::Find(hFocusWindow) != nullptr ? hFocusWindow : nullptr; }
