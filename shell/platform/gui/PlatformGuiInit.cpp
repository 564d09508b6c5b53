// Start-up of the window system, the instance handle, and the two helpers
// tests use (saving what a window shows, running pending events).
#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

#include "AnsiText.h"
#include "FocusState.h"
#include "InputRouter.h"
#include "MessageBoxPresenter.h"
#include "SystemMetrics.h"
#include "WindowRegistry.h"

struct InstanceObject {
  int iUnused = 0;
};

namespace {

bool HasEnv(const char* szName) {
  const char* psz = std::getenv(szName);
  return psz != nullptr && *psz != '\0';
}

// Qt ends the process when it cannot reach a display, so the layer looks
// first: a platform chosen explicitly is trusted, an X display named ":N"
// must have its socket, a Wayland display must be set.
bool DisplayLooksReachable(std::string* psReason) {
  if (HasEnv("QT_QPA_PLATFORM")) {
    return true;
  }
  if (HasEnv("WAYLAND_DISPLAY")) {
    return true;
  }
  if (!HasEnv("DISPLAY")) {
    *psReason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  const std::string sDisplay = std::getenv("DISPLAY");
  if (sDisplay[0] == ':') {
    std::string sNumber = sDisplay.substr(1);
    sNumber = sNumber.substr(0, sNumber.find('.'));
    struct stat st;
    const std::string sSocket = "/tmp/.X11-unix/X" + sNumber;
    // Abstract sockets leave no file; a missing file is only a hint then,
    // so a display that has no socket file is still tried if it has a lock.
    if (stat(sSocket.c_str(), &st) != 0 && stat(("/tmp/.X" + sNumber + "-lock").c_str(), &st) != 0) {
      *psReason = "no X server answers on DISPLAY " + sDisplay;
      return false;
    }
  }
  return true;
}

}  // namespace

HINSTANCE GetModuleInstance() {
  static InstanceObject instance;
  return &instance;
}

bool InitPlatformGui(int& argc, char** argv) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::string sReason;
    if (!DisplayLooksReachable(&sReason)) {
      std::fprintf(stderr,
                   "Tavrenn needs a graphical desktop and found none (%s); to run it without one, start it "
                   "under Xvfb: xvfb-run scripts/run.sh\n",
                   sReason.c_str());
      return false;
    }
    // Lives to the end of the process: windows and their objects may still
    // be asked about while static objects are torn down.
    new QApplication(argc, argv);
  }
  // The program ends when its procedure posts the quit message, never
  // because Qt saw its last window close.
  QApplication::setQuitOnLastWindowClosed(false);
  InputRouter::Install();
  StartFocusTracking();
  InstallQtPresenters();
  MenuBarHeight();
  return true;
}

bool SaveWindowImage(HWND hWnd, LPCSTR lpPngPath) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || lpPngPath == nullptr) {
    return false;
  }
  QWidget* pWidget = pObj->pClient != nullptr ? pObj->pClient.data() : pObj->pWidget.data();
  if (pWidget == nullptr) {
    return false;
  }
  const QPixmap pix = pWidget->grab();
  return !pix.isNull() && pix.save(AnsiToQString(lpPngPath), "PNG");
}

void ProcessPendingEvents() {
  if (QCoreApplication::instance() == nullptr) {
    return;
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Widgets of destroyed windows go now rather than at a later loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
