// Start-up of the window system, the instance handle, and the two helpers
// tests use (saving what a window shows, running pending events).
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/gui/dialogs/MessageBoxPresenter.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/messages/InputRouter.h"
#include "platform/gui/windows/FocusState.h"
#include "platform/gui/windows/SystemMetrics.h"
#include "platform/gui/windows/WindowRegistry.h"

struct InstanceObject {
  int iUnused = 0;
};

namespace {

bool HasEnv(const char* szName) {
  const char* psz = std::getenv(szName);
  return psz != nullptr && *psz != '\0';
}

// True when an X server accepts a connection on display number sNumber
// (the abstract socket first, as servers offer both, then the file).
bool XServerAnswers(const std::string& sNumber) {
  const std::string sPath = "/tmp/.X11-unix/X" + sNumber;
  for (bool bAbstract : {true, false}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      return true;  // cannot tell: let Qt try
    }
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::size_t iOffset = bAbstract ? 1 : 0;
    std::memcpy(addr.sun_path + iOffset, sPath.c_str(),
                std::min(sPath.size(), sizeof addr.sun_path - 1 - iOffset));
    const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + iOffset + sPath.size() +
                                                 (bAbstract ? 0 : 1));
    const bool bConnected = connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0;
    close(fd);
    if (bConnected) {
      return true;
    }
  }
  return false;
}

bool XDisplayReachable(std::string* psReason) {
  const char* szDisplay = std::getenv("DISPLAY");
  if (szDisplay == nullptr || *szDisplay == '\0') {
    *psReason = "DISPLAY is not set";
    return false;
  }
  const std::string sDisplay = szDisplay;
  if (sDisplay[0] == ':') {
    std::string sNumber = sDisplay.substr(1);
    sNumber = sNumber.substr(0, sNumber.find('.'));
    if (!XServerAnswers(sNumber)) {
      *psReason = "no X server answers on DISPLAY " + sDisplay;
      return false;
    }
  }
  return true;  // a remote display: Qt finds out
}

// Qt ends the process when it cannot reach a display, so the layer looks
// first. The platforms asked for (QT_QPA_PLATFORM, a list separated by ';')
// or else X and Wayland: X must accept a connection, Wayland must be named;
// other platforms (offscreen, vnc ...) need no display.
bool DisplayLooksReachable(std::string* psReason) {
  const char* pszPlatforms = std::getenv("QT_QPA_PLATFORM");
  const std::string sPlatforms =
      pszPlatforms != nullptr && *pszPlatforms != '\0' ? pszPlatforms : "wayland;xcb";
  std::string sXReason;
  std::size_t iStart = 0;
  while (iStart <= sPlatforms.size()) {
    const std::size_t iEnd = std::min(sPlatforms.find(';', iStart), sPlatforms.size());
    const std::string sItem = sPlatforms.substr(iStart, iEnd - iStart);
    const std::string sName = sItem.substr(0, sItem.find(':'));  // "xcb:option" names xcb
    iStart = iEnd + 1;
    if (sName.empty()) {
      continue;
    }
    if (sName == "xcb") {
      if (XDisplayReachable(&sXReason)) {
        return true;
      }
    } else if (sName.rfind("wayland", 0) == 0) {
      if (HasEnv("WAYLAND_DISPLAY")) {
        return true;
      }
    } else {
      return true;
    }
  }
  *psReason =
      sXReason.empty() || !HasEnv("DISPLAY") ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : sXReason;
  return false;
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
    [[maybe_unused]] static QApplication* pApplication = new QApplication(argc, argv);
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
  // One short turn of a real event loop as well: only a loop frees the
  // widgets of destroyed windows, and it frees only those that no event
  // still on the stack may be using.
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}
