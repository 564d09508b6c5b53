// The program under a Wayland compositor of its own (weston, headless): the
// window comes up natively there, an account is created, a transaction is
// typed and committed, and the file holds it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ChildProgram.h"
#include "ExpectedAccount.h"
#include "SessionScript.h"
#include "SessionUser.h"
#include "common/ProgramGlobals.h"
#include "resources/FontSet.h"
#include "shell/MainWindow.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

// The parent test and its child both build the path from the same home folder, so they read the
// same file.
std::string AccountFileUnder(const std::string& sHome) {
  return sHome + "/Documents/Quendale/Tavrenn/CARD1.TVN";
}

// Run only as the child of the test below, with Wayland as its window system.
TEST(WaylandSmokeChild, DISABLED_CreatesAnAccountAndCommitsARow) {
  // Static because Qt keeps using argc and argv for as long as its application object lives.
  static char szName[] = "tavrenn";
  static char* argv[] = {szName, nullptr};
  static int argc = 1;
  ASSERT_TRUE(InitPlatformGui(argc, argv));
  EXPECT_EQ(QGuiApplication::platformName().toStdString(), "wayland") << "not running natively on Wayland";
  const char* szHome = std::getenv("HOME");
  ASSERT_NE(szHome, nullptr);
  ScriptedDriver driver;
  // The dialogs open while WinMain runs, so their answers have to be ready before it is called.
  ScriptCreateFromStatement(driver);
  ExpectedAccount model = StatementAccount();
  SessionUser user(driver);
  bool bSessionRan = false;
  // Registered before WinMain, which returns only when the session is over. The lambda therefore
  // runs inside that call, while the locals it captures by reference still exist.
  user.WhenReady([&]() {
    bSessionRan = true;
    user.Type("05/02/24");
    user.Key(Qt::Key_Return);
    user.Type("Coffee beans");
    user.Key(Qt::Key_Return);
    user.Type("14.50");
    user.Key(Qt::Key_Return);
    model.Append({"", {2024, 5, 2}, "Coffee beans", 14.50, 0.0});
    // Read before the window is closed, which shows that the last Enter wrote the row and not the
    // closing.
    EXPECT_EQ(ReadFileBytes(AccountFileUnder(szHome)), model.FileBytes()) << "the committed row on disk";
    user.CloseWindow();
    // A window that refuses to close would keep WinMain running until the parent's time limit.
    // Destroying it after five seconds ends the run with a clear failure.
    QTimer::singleShot(5000, [] {
      if (hMainWnd != nullptr && IsWindow(hMainWnd)) {
        ADD_FAILURE() << "the main window did not close";
        DestroyWindow(hMainWnd);
      }
    });
  });
  char szCommandLine[1] = {};
  const int iResult = WinMain(GetModuleInstance(), nullptr, szCommandLine, SW_SHOWNORMAL);
  TheFontSet.Release();
  EXPECT_TRUE(bSessionRan) << "the program never waited for the keyboard with the account open";
  EXPECT_EQ(iResult, 0);
  EXPECT_TRUE(driver.AllScriptsUsed());
  EXPECT_EQ(ReadFileBytes(AccountFileUnder(szHome)), model.FileBytes());
  // _Exit flushes no streams and runs no destructors, so the output is flushed first. The exit
  // code is how the parent learns of failed checks.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

// The options file's seven little-endian 32-bit fields.
std::string OptionsBytes(const std::vector<std::int32_t>& aFields) {
  std::string s;
  for (std::int32_t i : aFields) {
    // The unsigned copy makes the shifts well defined for negative values too. The low byte goes
    // first: 820 is 0x334 and becomes 34 03 00 00.
    const auto u = static_cast<std::uint32_t>(i);
    for (int b = 0; b < 4; ++b) s.push_back(static_cast<char>((u >> (8 * b)) & 0xFF));
  }
  return s;
}

// Returns the first executable match in PATH order, or an empty string if there is none.
std::string FindProgram(const char* szName) {
  const char* szPath = std::getenv("PATH");
  std::string sPath = szPath != nullptr ? szPath : "/usr/bin:/bin";
  std::size_t iStart = 0;
  while (iStart <= sPath.size()) {
    const std::size_t iEnd = sPath.find(':', iStart);
    const std::string sDir =
        sPath.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart);
    const std::string sCandidate = sDir + "/" + szName;
    // Empty entries are skipped, so the current folder is not searched.
    if (!sDir.empty() && access(sCandidate.c_str(), X_OK) == 0) return sCandidate;
    if (iEnd == std::string::npos) break;
    iStart = iEnd + 1;
  }
  return std::string();
}

TEST(WaylandSmoke, TheProgramRunsNativelyUnderAHeadlessCompositor) {
  const std::string sWeston = FindProgram("weston");
  if (sWeston.empty()) {
    GTEST_SKIP()
        << "weston is not installed (scripts/install-deps.sh installs it); the Wayland run was left out";
  }
  TempFolder home;
  TempFolder runtime;
  // The XDG rules require a runtime folder that only its owner can enter.
  chmod(runtime.Path().c_str(), 0700);
  // The process id keeps the sockets of test runs going on at the same time apart.
  const std::string sSocket = "tavrenn-test-" + std::to_string(getpid());
  const std::string sLog = runtime.File("weston.log");

  const pid_t weston = fork();
  // These changes to the environment stay in the forked process, which weston then replaces.
  if (weston == 0) {
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    const std::string sSocketArg = "--socket=" + sSocket;
    const std::string sLogArg = "--log=" + sLog;
    execl(sWeston.c_str(), "weston", "--backend=headless-backend.so", sSocketArg.c_str(), "--idle-time=0",
          sLogArg.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves without running the destructors copied from the
    // parent, which share its temporary folders.
    _exit(127);
  }
  ASSERT_GT(weston, 0);
  const std::string sSocketPath = runtime.File(sSocket);
  // Waits for the socket for about ten seconds at most, 1000 times 10 ms, and goes on as soon as
  // it exists.
  for (int i = 0; i < 1000 && !std::filesystem::exists(sSocketPath); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!std::filesystem::exists(sSocketPath)) {
    // FAIL returns from the test, so weston is stopped and reaped first.
    kill(weston, SIGKILL);
    waitpid(weston, nullptr, 0);
    FAIL() << "weston did not come up: " << ReadFileBytes(sLog);
  }

  // A place and size remembered from another session: the size must be
  // kept, and the place, which a Wayland window cannot learn, left alone.
  const std::vector<std::int32_t> aRemembered = {0, 1, 1, 123, 77, 820, 640};
  const std::string sOptions = home.Path() + "/.config/Quendale/Tavrenn/Options.dta";
  std::filesystem::create_directories(home.Path() + "/.config/Quendale/Tavrenn");
  ASSERT_TRUE(WriteFileBytes(sOptions, OptionsBytes(aRemembered)));

  // WAYLAND_DISPLAY is only a name, which is looked up in XDG_RUNTIME_DIR, so both must match what
  // weston was given.
  const std::map<std::string, std::string> env = {
      {"HOME", home.Path()},
      {"XDG_CONFIG_HOME", home.Path() + "/.config"},
      {"XDG_DOCUMENTS_DIR", home.Path() + "/Documents"},
      {"XDG_RUNTIME_DIR", runtime.Path()},
      {"WAYLAND_DISPLAY", sSocket},
      {"DISPLAY", ""},
      {"QT_QPA_PLATFORM", "wayland"},
      {"TZ", "UTC"},
  };
  const ChildOutcome child =
      RunTestInChild("WaylandSmokeChild.DISABLED_CreatesAnAccountAndCommitsARow", env, 120);
  // Stopped before the checks, because a failing ASSERT would return and leave the compositor
  // running.
  kill(weston, SIGTERM);
  int iStatus = 0;
  waitpid(weston, &iStatus, 0);

  ASSERT_TRUE(child.bStarted);
  ASSERT_FALSE(child.bTimedOut) << child.sOutput;
  EXPECT_EQ(child.iSignal, 0) << child.sOutput;
  EXPECT_EQ(child.iExitCode, 0) << child.sOutput;
  EXPECT_EQ(ReadFileBytes(AccountFileUnder(home.Path())).size(), 3u * 128u) << "header, opening balance, row";
  EXPECT_EQ(ReadFileBytes(sOptions), OptionsBytes(aRemembered)) << "the remembered rectangle changed";
}

}  // namespace
