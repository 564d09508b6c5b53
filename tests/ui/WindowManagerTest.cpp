// The main window under a real window manager (openbox on Xvfb): dragging a
// border neither resizes nor moves it, and what Exit would store is the
// place it had. Xvfb and openbox are started here; the window itself runs in
// a child of this test program on that display.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/ProgramGlobals.h"
#include "platform/gui/windows/WindowObject.h"
#include "storage/Options.h"
#include "support/ChildProcess.h"
#include "support/register/RegisterFixture.h"

namespace {

// The program's full path on PATH, or an empty text.
std::string OnPath(const char* szProgram) {
  const char* szPath = std::getenv("PATH");
  std::string sPath = szPath != nullptr ? szPath : "/usr/bin:/bin";
  std::size_t iStart = 0;
  // The bound is inclusive so that the last entry, which has no colon after it, is also tried. For
  // "/usr/bin:/bin" (13 characters) iStart goes 0, 9 and then 14, which ends the loop.
  while (iStart <= sPath.size()) {
    std::size_t iEnd = sPath.find(':', iStart);
    if (iEnd == std::string::npos) iEnd = sPath.size();
    const std::string sFile = sPath.substr(iStart, iEnd - iStart) + "/" + szProgram;
    if (access(sFile.c_str(), X_OK) == 0) return sFile;
    iStart = iEnd + 1;
  }
  return "";
}

// A program started here and ended when the test is done.
class Background {
 public:
  Background() = default;
  // A copy would hold the same pid, and both destructors would then signal and wait for one
  // process.
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;
  ~Background() { Stop(); }
  // Starts argv with DISPLAY set (when given); iReportFd, when not -1, is
  // kept open in the child as file descriptor 3.
  bool Start(const std::vector<std::string>& aArgs, const std::string& sDisplay, int iReportFd = -1) {
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      if (!sDisplay.empty()) setenv("DISPLAY", sDisplay.c_str(), 1);
      // When the descriptor is already 3 it must be left alone: dup2 would do nothing and the
      // close would then shut the very descriptor the program is to report on.
      if (iReportFd >= 0 && iReportFd != 3) {
        dup2(iReportFd, 3);
        close(iReportFd);
      }
      const int iNull = open("/dev/null", O_RDWR);
      dup2(iNull, 0);
      dup2(iNull, 1);
      dup2(iNull, 2);
      // The pointers refer to the strings in aArgs, which stay in place until execvp replaces the
      // process. execvp needs the null pointer as the end mark.
      std::vector<char*> argv;
      for (const std::string& s : aArgs) argv.push_back(const_cast<char*>(s.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      // Reached only when execvp fails. _exit leaves without running the exit handlers and stream
      // flushes inherited from the test program. Start has still returned true in the parent, so a
      // missing program shows only through Running.
      _exit(127);
    }
    return true;
  }
  // waitpid gives 0 only while the child is still running. The call that first sees it ended also
  // reaps it, and later calls get -1, so the answer stays false.
  bool Running() { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
  void Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // SIGTERM gets about one second, 50 polls 20 ms apart, before SIGKILL is used.
    for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // If the loop has already reaped the child, this gives -1 and not 0, so the kill is passed
    // over. SIGKILL cannot be caught, so the blocking wait that follows it comes to an end.
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    // Makes a second call, such as the destructor's after an explicit Stop, return at once.
    pid = -1;
  }

 private:
  pid_t pid = -1;
};

// Xvfb on a display it chooses itself, told back through a pipe.
std::string StartXvfb(Background& server) {
  int aFds[2];
  if (pipe(aFds) != 0) return "";
  if (!server.Start({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "",
                    aFds[1])) {
    close(aFds[0]);
    close(aFds[1]);
    return "";
  }
  // The parent must give up its own writing end. While it stayed open, read could never report end
  // of file after Xvfb had exited.
  close(aFds[1]);
  std::string sNumber;
  const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // With a blocking read, neither the 15 second limit nor the check on the server would be reached
  // while Xvfb stays silent. Now an empty pipe gives -1 and the loop goes on to the sleep.
  fcntl(aFds[0], F_SETFL, O_NONBLOCK);
  while (std::chrono::steady_clock::now() < tEnd) {
    char c;
    const ssize_t n = read(aFds[0], &c, 1);
    if (n == 1) {
      if (c == '\n') break;
      sNumber += c;
      continue;
    }
    if (n == 0 || !server.Running()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  close(aFds[0]);
  // The digits "99" become the display name ":99". No digits give an empty text, which the test
  // takes as a failed start.
  return sNumber.empty() ? "" : ":" + sNumber;
}

// Whether a window manager has said it manages the display's screen.
bool ManagerReady(const std::string& sDisplay) {
  // The exit code alone is not enough, because xprop can succeed while reporting that the property
  // is not there. The words "window id" appear once it is set.
  const ChildResult result =
      RunChild({OnPath("xprop"), "-display", sDisplay, "-root", "_NET_SUPPORTING_WM_CHECK"}, {}, 5, true);
  return result.iExitCode == 0 && result.sStandardError.find("window id") != std::string::npos;
}

TEST(MainWindowUnderAWindowManager, DraggingABorderNeitherResizesNorMovesIt) {
  for (const char* szProgram : {"Xvfb", "openbox", "xdotool", "xprop"}) {
    if (OnPath(szProgram).empty()) {
      GTEST_SKIP() << szProgram << " is not installed (scripts/install-deps.sh installs it)";
    }
  }
  Background server;
  const std::string sDisplay = StartXvfb(server);
  if (sDisplay.empty()) GTEST_SKIP() << "Xvfb could not be started";
  // Declared after the server, so it is destroyed first: openbox ends while its display still
  // exists, also when the test leaves early by a skip.
  Background manager;
  ASSERT_TRUE(manager.Start({"openbox", "--sm-disable"}, sDisplay));
  bool bReady = false;
  // Start returns before openbox is ready, so readiness is polled, with at least 10 seconds of
  // sleeps in all before giving up.
  for (int i = 0; i < 100 && !bReady; ++i) {
    bReady = ManagerReady(sDisplay);
    if (!bReady) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!bReady) {
    GTEST_SKIP() << "openbox did not start on " << sDisplay << ": "
                 << RunChild({OnPath("xprop"), "-display", sDisplay, "-root", "_NET_SUPPORTING_WM_CHECK"}, {},
                             5, true)
                        .sStandardError;
  }

  // The same test program is run again with only the drag test selected. The display settings go
  // to that child alone. The DISABLED_ prefix keeps the drag test out of ordinary runs, so the
  // extra flag is needed here.
  const ChildResult result =
      RunChild({SelfPath(), "--gtest_also_run_disabled_tests",
                "--gtest_filter=MainWindowUnderAWindowManagerChild.DISABLED_Drags"},
               {{"DISPLAY", sDisplay}, {"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", ""}}, 120, true);
  EXPECT_FALSE(result.bTimedOut);
  EXPECT_EQ(result.iExitCode, 0) << result.sStandardError;
  // A filter that matches no test also exits with 0, and so does a skipped test. This line proves
  // that the one test really ran and passed.
  EXPECT_NE(result.sStandardError.find("[  PASSED  ] 1 test"), std::string::npos) << result.sStandardError;
}

// In the child, on the display with the window manager.
class MainWindowUnderAWindowManagerChild : public RegisterFixture {
 protected:
  QWidget* Frame() { return WindowFromHandle(hMainWnd)->pWidget; }
  // Pumps events while it waits. Sleeping alone would leave the window manager's messages
  // unhandled, and the widget would still report its old size and place.
  void Settle(int iMilliseconds) {
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
    while (std::chrono::steady_clock::now() < tEnd) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  void Xdotool(const std::vector<std::string>& aArgs) {
    std::vector<std::string> aAll = {OnPath("xdotool")};
    aAll.insert(aAll.end(), aArgs.begin(), aArgs.end());
    const ChildResult result = RunChild(aAll, {}, 20, true);
    // A failed ASSERT leaves only this helper. The failure is recorded, but Drag and the test go
    // on.
    ASSERT_EQ(result.iExitCode, 0) << result.sStandardError;
  }
  // The frame's outer edges on the screen, from the window manager's own
  // account of its decorations.
  QRect OuterFrame() {
    const QRect rcClient(Frame()->mapToGlobal(QPoint(0, 0)), Frame()->size());
    int aExtents[4] = {0, 0, 0, 0};  // left, right, top, bottom
    const ChildResult result = RunChild(
        {OnPath("xprop"), "-id", std::to_string(Frame()->winId()), "_NET_FRAME_EXTENTS"}, {}, 5, true);
    // Without a "=" in the answer the extents stay 0 and the result is the client area alone.
    const std::size_t iAt = result.sStandardError.find('=');
    if (iAt != std::string::npos) {
      std::sscanf(result.sStandardError.c_str() + iAt + 1, " %d, %d, %d, %d", &aExtents[0], &aExtents[1],
                  &aExtents[2], &aExtents[3]);
    }
    // Left and top are subtracted, right and bottom added. With extents 1, 1, 20, 5 a client area
    // of 800 by 600 at (100, 200) becomes 802 by 625 at (99, 180).
    return rcClient.adjusted(-aExtents[0], -aExtents[2], aExtents[1], aExtents[3]);
  }
  void Drag(int x, int y, int dx, int dy, const char* szButton, bool bAlt) {
    Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    Settle(150);
    // Alt goes down before the button and comes up after it, so the whole drag counts as an Alt
    // drag.
    if (bAlt) Xdotool({"keydown", "alt"});
    Xdotool({"mousedown", szButton});
    Settle(150);
    for (int i = 1; i <= 5; ++i) {
      // Multiplying before dividing keeps the steps even in whole numbers: a dx of 100 gives 20,
      // 40, 60, 80, 100, while i / 5 first would give 0 until the last step.
      Xdotool({"mousemove", std::to_string(x + dx * i / 5), std::to_string(y + dy * i / 5)});
      Settle(60);
    }
    Xdotool({"mouseup", szButton});
    if (bAlt) Xdotool({"keyup", "alt"});
    // A resize or move may arrive late. Measuring too early would let an unwanted one go
    // unnoticed.
    Settle(800);
  }
};

TEST_F(MainWindowUnderAWindowManagerChild, DISABLED_Drags) {
  OpenAccount(NumberedTransactions(5));
  MoveWindow(hMainWnd, 100, 200, 800, 600, TRUE);
  Settle(1500);
  RECT rcBefore;
  GetWindowRect(hMainWnd, &rcBefore);
  const QSize sizeBefore = Frame()->size();
  // A copy, so later changes to TheOptions cannot alter what the end of the test compares with.
  const OptionsRecord recordBefore = TheOptions.record;
  const QRect rcOuterBefore = OuterFrame();
  ASSERT_GT(rcOuterBefore.width(), 0);
  EXPECT_EQ(Frame()->minimumSize(), Frame()->maximumSize()) << "the size hints leave nothing to resize";

  // The starting points are worked out once for all cases. That holds only while each drag leaves
  // the frame in place, so after one failed case the later ones may miss their border.
  const QRect rc = OuterFrame();
  struct Case {
    const char* szWhat;
    int x, y, dx, dy;
    const char* szButton;
    // With Alt held, the last case can start inside the window, 40 pixels in from the right and
    // bottom edges, instead of on the border.
    bool bAlt;
  } aCases[] = {
      {"the right border by +100", rc.right(), rc.center().y(), 100, 0, "1", false},
      {"the left border by -50", rc.left(), rc.center().y(), -50, 0, "1", false},
      {"the bottom border by -60", rc.center().x(), rc.bottom(), 0, -60, "1", false},
      {"the bottom right corner by +100,+60 with Alt and the right button", rc.right() - 40, rc.bottom() - 40,
       100, 60, "3", true},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    Drag(c.x, c.y, c.dx, c.dy, c.szButton, c.bAlt);
    RECT rcAfter;
    GetWindowRect(hMainWnd, &rcAfter);
    EXPECT_EQ(Frame()->size(), sizeBefore);
    EXPECT_EQ(OuterFrame(), rcOuterBefore) << "the frame stays where it was";
    EXPECT_EQ(rcAfter.left, rcBefore.left);
    EXPECT_EQ(rcAfter.top, rcBefore.top);
    EXPECT_EQ(rcAfter.right - rcAfter.left, rcBefore.right - rcBefore.left);
    EXPECT_EQ(rcAfter.bottom - rcAfter.top, rcBefore.bottom - rcBefore.top);
  }
  // What Exit stores is what it was before the drags.
  EXPECT_EQ(TheOptions.record.iLeft, recordBefore.iLeft);
  EXPECT_EQ(TheOptions.record.iTop, recordBefore.iTop);
  EXPECT_EQ(TheOptions.record.iWidth, recordBefore.iWidth);
  EXPECT_EQ(TheOptions.record.iHeight, recordBefore.iHeight);

  // Maximizing (a window left maximized opens so) still takes the screen,
  // and restoring gives back the one size, fixed again.
  ShowWindow(hMainWnd, SW_SHOWMAXIMIZED);
  Settle(1500);
  EXPECT_GT(Frame()->width(), sizeBefore.width()) << "maximized under the window manager";
  ShowWindow(hMainWnd, SW_RESTORE);
  Settle(1500);
  EXPECT_EQ(Frame()->size(), sizeBefore);
  // Maximizing needs room beyond the fixed size, so the limits are checked again: left apart after
  // the restore, they would allow a border to be dragged.
  EXPECT_EQ(Frame()->minimumSize(), Frame()->maximumSize());
}

}  // namespace
