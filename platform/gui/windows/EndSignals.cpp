// The stopping signals (SIGTERM, SIGHUP, SIGINT) as a window message. The
// handler only writes the signal's number into a pipe, which is all a
// signal handler may safely do; the pipe's reading end wakes the event loop,
// which ends the modal windows and posts WM_ENDSESSION to the window, so the
// program ends from its message loop with everything it needs at hand.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>

#include "platform/PlatformFiles.h"
#include "platform/PlatformUser.h"
#include "platform/gui/windows/WindowObject.h"

namespace {

int aiPipe[2] = {-1, -1};
HWND hNotified = nullptr;
UINT uNotifyMessage = WM_ENDSESSION;
QSocketNotifier* pNotifier = nullptr;

constexpr int STOP_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void OnStopSignal(int iSignal) {
  const int iSaved = errno;
  const unsigned char c = static_cast<unsigned char>(iSignal);
  // A full pipe already holds a wake-up; losing this one loses nothing.
  ssize_t iIgnored = write(aiPipe[1], &c, 1);
  (void)iIgnored;
  errno = iSaved;
}

void DrainAndPost() {
  unsigned char ac[64];
  int iLast = 0;
  for (;;) {
    const ssize_t n = read(aiPipe[0], ac, sizeof ac);
    if (n <= 0) break;
    iLast = ac[n - 1];
  }
  if (iLast == 0 || hNotified == nullptr || !IsWindow(hNotified)) return;
  // Nobody is to be asked any more: the modal loops open now end at their
  // next look (the layer's own) or are closed here (Qt's, which never take
  // the layer's messages), and the message waits for the window's own loop.
  SetUnattended(TRUE);
  for (int i = 0; i < 16; ++i) {
    QWidget* pModal = QApplication::activeModalWidget();
    if (pModal == nullptr) break;
    pModal->close();
    if (QApplication::activeModalWidget() == pModal) pModal->hide();
  }
  PostMessageA(hNotified, uNotifyMessage, TRUE, static_cast<LPARAM>(iLast));
  WakeMessageLoop();
}

bool MakePipe() {
  if (aiPipe[0] >= 0) return true;
  if (pipe2(aiPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    aiPipe[0] = aiPipe[1] = -1;
    return false;
  }
  return true;
}

}  // namespace

BOOL PostMessageOnStopSignals(HWND hWnd) {
  if (!MakePipe()) return FALSE;
  hNotified = hWnd;
  if (pNotifier == nullptr) {
    pNotifier = new QSocketNotifier(aiPipe[0], QSocketNotifier::Read);
    QObject::connect(pNotifier, &QSocketNotifier::activated, [] { DrainAndPost(); });
  }
  struct sigaction action = {};
  action.sa_handler = hWnd != nullptr ? OnStopSignal : SIG_DFL;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int iSignal : STOP_SIGNALS) sigaction(iSignal, &action, nullptr);
  return TRUE;
}
