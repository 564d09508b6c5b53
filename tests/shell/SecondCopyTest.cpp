// Only one copy runs per desktop: a second one brings the first forward and
// leaves at once, without a folder, file or log line of its own.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "common/DiagnosticLog.h"
#include "common/ProgramGlobals.h"
#include "shell/MainWindow.h"
#include "support/ChildProcess.h"

namespace {

// Run only as the child of the test below: the second copy, with the log
// switched on so that a single line written would show.
TEST(SecondCopyChild, DISABLED_RunsWinMain) {
  const char* szCwd = std::getenv("TAVRENN_CHILD_CWD");
  ASSERT_NE(szCwd, nullptr);
  ASSERT_EQ(chdir(szCwd), 0);
  bLogEnabled = 1;
  static char szName[] = "second-copy";
  static char* argv[] = {szName, nullptr};
  int argc = 1;
  if (!InitPlatformGui(argc, argv)) std::_Exit(100);
  char szCommandLine[1] = {};
  const int iResult = WinMain(GetModuleInstance(), nullptr, szCommandLine, SW_SHOWNORMAL);
  std::_Exit(iResult & 0xFF);
}

class SecondCopyTest : public ShellFixture {};

TEST_F(SecondCopyTest, SecondCopyRestoresTheFirstAndLeavesNoTrace) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  ShowWindow(hMainWnd, SW_MINIMIZE);
  Pump();
  ASSERT_TRUE(IsIconic(hMainWnd));

  TempFolder childHome;
  TempFolder childCwd;
  const ChildResult child = RunChild(
      {SelfPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=SecondCopyChild.DISABLED_RunsWinMain"},
      {{"HOME", childHome.Path()},
       {"XDG_CONFIG_HOME", childHome.Path() + "/.config"},
       {"XDG_DOCUMENTS_DIR", childHome.Path() + "/Documents"},
       {"TAVRENN_CHILD_CWD", childCwd.Path()}},
      30);
  ASSERT_TRUE(child.bStarted);
  ASSERT_FALSE(child.bTimedOut) << "the second copy did not find the first";
  EXPECT_EQ(child.iSignal, 0);
  EXPECT_EQ(child.iExitCode, 255) << child.sStandardError;  // WinMain's -1
  EXPECT_TRUE(std::filesystem::is_empty(childHome.Path())) << "folders or options were made";
  EXPECT_TRUE(std::filesystem::is_empty(childCwd.Path())) << "a log was written";

  for (int i = 0; i < 20 && IsIconic(hMainWnd); ++i) Pump();
  EXPECT_FALSE(IsIconic(hMainWnd));
  EXPECT_TRUE(IsWindowVisible(hMainWnd));
}

// The one-copy socket and its lock live in the runtime folder while the
// window is up, and go with it.
std::vector<std::string> OneCopyFiles(const std::string& sFolder) {
  std::vector<std::string> aNames;
  for (const auto& entry : std::filesystem::directory_iterator(sFolder)) {
    const std::string sName = entry.path().filename().string();
    if (sName.rfind("tavrenn-", 0) == 0) aNames.push_back(sName);
  }
  std::sort(aNames.begin(), aNames.end());
  return aNames;
}

TEST_F(SecondCopyTest, TheClosedWindowLeavesNeitherSocketNorLockBehind) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  const std::vector<std::string> aWhileUp = OneCopyFiles(home.Path());
  ASSERT_EQ(aWhileUp.size(), 2u);
  EXPECT_EQ(aWhileUp[0] + ".lock", aWhileUp[1]);
  CloseProgram();
  EXPECT_TRUE(OneCopyFiles(home.Path()).empty());
}

}  // namespace
