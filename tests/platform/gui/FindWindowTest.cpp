// One copy per desktop: a second process finds the first copy's window by
// its class over the per-user local socket and brings it back.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "platform/gui/windows/SingleInstance.h"
#include "support/TempFolder.h"

namespace {

// The second copy's side: what WinMain does when a copy runs already.
TEST(ChildProcess, FindsTheFirstCopy) {
  const std::string sRole = ChildRole();
  // The role carries both the kind of run and an argument: "find:FindMe123" passes this test and
  // leaves "FindMe123" after the five-character prefix. With a start position of 0, rfind matches
  // only at the very beginning. Any other role skips the test.
  if (sRole.rfind("find:", 0) != 0) {
    GTEST_SKIP() << "runs only as the second process of FindWindowTest";
  }
  StartGuiOnce();
  const std::string sClass = sRole.substr(5);
  HWND h = FindWindowA(sClass.c_str(), nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(IsWindow(h));
  EXPECT_EQ(FindWindowA(sClass.c_str(), nullptr), h) << "the same handle for the same window";
  // A title narrows the search. The class alone is not enough when a title is given, so the wrong
  // title finds nothing although the window is there.
  EXPECT_EQ(FindWindowA(sClass.c_str(), "Another title"), nullptr);
  EXPECT_EQ(FindWindowA(sClass.c_str(), "First copy"), h);
  EXPECT_EQ(FindWindowA("NoCopyOfThisClass", nullptr), nullptr);
  EXPECT_TRUE(IsIconic(h)) << "the first copy was minimized";
  EXPECT_TRUE(SetForegroundWindow(h));
  // No message loop runs here between the request and the check after it, so the restored state
  // must be readable as soon as ShowWindow returns.
  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsIconic(h)) << "the first copy restored itself when asked";
}

// Gives each test its own runtime folder and a window class to look for. The test process plays
// the first copy with a minimized window, and a child process started with the class name in its
// role plays the second.
class FindWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A private runtime folder of our own, so that no other test's window
    // answers and nothing of the real session is touched.
    chmod(folder.Path().c_str(), 0700);
    // The value is copied before setenv runs, because the pointer from getenv need not stay valid
    // after it. The flag tells an unset variable from an empty one, so that TearDown can bring
    // back either.
    const char* psz = std::getenv("XDG_RUNTIME_DIR");
    sOldRuntime = psz != nullptr ? psz : "";
    bHadRuntime = psz != nullptr;
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    // The process id keeps the class names of test programs running side by side apart. Tests
    // within one process share the same name.
    sClass = "FindMe" + std::to_string(getpid());
    RegisterRecordingClass(sClass.c_str());
  }
  void TearDown() override {
    // The base class cleans up while the variable still names the private folder, so it sees the
    // same socket path as the test did.
    WindowTest::TearDown();
    if (bHadRuntime) {
      setenv("XDG_RUNTIME_DIR", sOldRuntime.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }
  // Needs the class that SetUp registers. The handle is noted in aMade before anything is checked,
  // and the wait gives the minimizing time to take effect. A failed wait is reported, but the
  // handle is returned all the same.
  HWND MakeFirstCopy() {
    HWND h = CreateWindowExA(0, sClass.c_str(), "First copy", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                             nullptr, GetModuleInstance(), nullptr);
    aMade.push_back(h);
    ShowWindow(h, SW_SHOWMINIMIZED);
    EXPECT_TRUE(RunUntil([&] { return IsIconic(h) != FALSE; }));
    return h;
  }
  // The child gets the current environment, including the changed runtime folder, and so looks for
  // the socket in the same place. A failed ASSERT leaves only this helper; the calling test goes
  // on.
  void ExpectSecondCopyRestores(HWND h) {
    const ChildResult result = RunChild("ChildProcess.FindsTheFirstCopy", "find:" + sClass,
                                        QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(result.bFinished) << result.sOutput;
    EXPECT_EQ(result.iExitCode, 0) << result.sOutput;
    // A skipped test also ends with exit code 0. Only the count of passed tests proves that the
    // child's checks really ran.
    EXPECT_NE(result.sOutput.find("[  PASSED  ] 1 test"), std::string::npos) << result.sOutput;
    // Asked of this process's own window, since the child's view alone would not show that the
    // real one came back.
    EXPECT_FALSE(IsIconic(h));
    EXPECT_TRUE(IsWindowVisible(h));
  }

  // As a member it outlives TearDown, so the folder is still there until the environment has been
  // put back.
  TempFolder folder;
  std::string sClass;
  std::string sOldRuntime;
  bool bHadRuntime = false;
};

}  // namespace

TEST_F(FindWindowTest, SecondProcessFindsAndRestoresTheFirst) {
  HWND h = MakeFirstCopy();
  EXPECT_EQ(FindWindowA(sClass.c_str(), nullptr), h) << "in the same process the window is found directly";
  const std::string sPath = InstanceSocketPath(sClass);
  EXPECT_EQ(sPath.rfind(folder.Path(), 0), 0U) << "the socket lives in the user's runtime folder";
  struct stat st;
  // lstat does not follow a symbolic link, so the entry itself has to be the socket.
  ASSERT_EQ(lstat(sPath.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  // The mask 077 covers the rights of group and others: mode 0700 leaves 0, while 0755 would leave
  // 055.
  EXPECT_EQ(st.st_mode & 077, 0U) << "only the user may connect";
  ExpectSecondCopyRestores(h);

  DestroyWindow(h);
  Settle();
  EXPECT_NE(lstat(sPath.c_str(), &st), 0) << "the socket goes with the last window of its class";
}

TEST_F(FindWindowTest, LeftoversOfACrashedCopyDoNotBlockStartUp) {
  const std::string sPath = InstanceSocketPath(sClass);
  // Two rounds use the same path: first a dead socket, then a plain file. The second needs the
  // first round's window to have removed its socket, because a socket cannot be opened as a file
  // for writing.
  for (bool bSocket : {true, false}) {
    if (bSocket) {
      // A socket nobody listens on any more, as a killed copy leaves it.
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(fd, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sPath.c_str());
      // bind creates the entry in the file system, and close does not remove it. What stays is a
      // path with no listener behind it.
      ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
      close(fd);
    } else {
      std::ofstream(sPath) << "not a socket";
    }
    // Nothing answers there, so no other copy is found.
    EXPECT_EQ(FindWindowA(sClass.c_str(), nullptr), nullptr) << bSocket;
    // The leftover is still in place here. The new window has to take over the path well enough
    // for a second process to reach it.
    HWND h = MakeFirstCopy();
    ExpectSecondCopyRestores(h);
    DestroyWindow(h);
    Settle();
  }
}

// A program that ends normally with its window still up: the child's side.
TEST(ChildProcess, EndsWithItsWindowUp) {
  const std::string sRole = ChildRole();
  if (sRole.rfind("end:", 0) != 0) {
    GTEST_SKIP() << "runs only as the child of FindWindowTest.ANormalEndLeavesNeitherSocketNorLock";
  }
  StartGuiOnce();
  const std::string sClass = sRole.substr(4);
  RegisterRecordingClass(sClass.c_str());
  HWND h = CreateWindowExA(0, sClass.c_str(), "Left up", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr, GetModuleInstance(), nullptr);
  ASSERT_NE(h, nullptr);
  struct stat st;
  EXPECT_EQ(lstat(InstanceSocketPath(sClass).c_str(), &st), 0) << "the window serves its one-copy socket";
  // Ends the process from inside the test, so no later step destroys the window. Normal exit
  // handlers still run, but the test framework never gets to report, so failures have to travel in
  // the exit code.
  std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST_F(FindWindowTest, ANormalEndLeavesNeitherSocketNorLock) {
  // The added "x" gives the child a class name other than the one SetUp registered here.
  const ChildResult result = RunChild("ChildProcess.EndsWithItsWindowUp", "end:" + sClass + "x",
                                      QProcessEnvironment::systemEnvironment());
  ASSERT_TRUE(result.bFinished) << result.sOutput;
  EXPECT_EQ(result.iExitCode, 0) << result.sOutput;
  // The names are collected rather than just counted, so that a failure shows what was left. The
  // iterator passes over only "." and "..", so hidden files count too.
  std::vector<std::string> aLeft;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    aLeft.push_back(entry.path().filename().string());
  }
  EXPECT_TRUE(aLeft.empty()) << ::testing::PrintToString(aLeft);
}

TEST(ChildProcess, StartsWithoutADisplay) {
  if (ChildRole() != "nodisplay") {
    GTEST_SKIP() << "runs only as the second process of the display test";
  }
  // Static, because a Qt application object keeps referring to argc and argv for as long as it
  // lives.
  static int argc = 1;
  static char szName[] = "test_platform_gui";
  static char* argv[] = {szName, nullptr};
  EXPECT_FALSE(InitPlatformGui(argc, argv));
}

TEST_F(WindowTest, WithoutADisplayStartUpSaysHowToRunUnderXvfb) {
  // No display at all, a display number nobody serves, and X asked for by
  // name without one (Qt itself would abort the process in each).
  const struct {
    const char* szPlatform;
    const char* szDisplay;
  } kCases[] = {{"", ""}, {"", ":93"}, {"xcb", ""}, {"wayland;xcb", ":93"}};
  for (const auto& c : kCases) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All three are removed first, so that the display or platform of the real session cannot leak
    // into a case.
    for (const char* sz : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
      env.remove(QString::fromLatin1(sz));
    }
    // An empty string in the table means that the variable stays unset, not that it is set to
    // nothing.
    if (*c.szDisplay != '\0') {
      env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.szDisplay));
    }
    if (*c.szPlatform != '\0') {
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.szPlatform));
    }
    const ChildResult result = RunChild("ChildProcess.StartsWithoutADisplay", "nodisplay", env);
    ASSERT_TRUE(result.bFinished);
    // Exit code 0 shows that start-up returned false instead of aborting. The message checks below
    // also rule out a child that merely skipped.
    EXPECT_EQ(result.iExitCode, 0) << result.sOutput;
    EXPECT_NE(result.sOutput.find("xvfb-run scripts/run.sh"), std::string::npos) << result.sOutput;
    EXPECT_NE(result.sOutput.find("graphical desktop"), std::string::npos) << result.sOutput;
    EXPECT_EQ(result.sOutput.find("qt.qpa"), std::string::npos) << "Qt never tried: " << result.sOutput;
  }
}
