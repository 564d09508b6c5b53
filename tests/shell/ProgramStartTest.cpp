// The program as the desktop starts it: a whole run in a process of its own.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "ShellFixture.h"
#include "common/DiagnosticLog.h"
#include "shell/MainWindow.h"
#include "support/ChildProcess.h"
#include "support/ScriptedDriver.h"

namespace {

// Starts the program in child processes with temporary home folders and judges it by what it
// leaves behind: exit code, error output, log, folders and options file. The first run starts this
// same test binary again, with a filter that picks the disabled test, which calls WinMain under a
// scripted driver and turns the outcome into an exit code. The parent then reads the child's files
// through ReadAll, which gives "" for a file that can't be opened. The second run starts the real
// program without a display.
std::string ReadAll(const std::string& sPath) {
  std::ifstream file(sPath, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Run only as the child of the test below: a first start with the log
// switched on, no account, and the user choosing Quit at the start-up choice.
TEST(ProgramChild, DISABLED_StartsAndQuits) {
  const char* szCwd = std::getenv("TAVRENN_CHILD_CWD");
  ASSERT_NE(szCwd, nullptr);
  // The log is written to the current folder, and the parent looks for log.txt in this one.
  ASSERT_EQ(chdir(szCwd), 0);
  bLogEnabled = 1;
  static char szName[] = "tavrenn";
  static char* argv[] = {szName, nullptr};
  int argc = 1;
  if (!InitPlatformGui(argc, argv)) std::_Exit(100);
  ScriptedDriver driver;
  // The scripts are used up in this order, so they must be queued before WinMain: two dialogs
  // cancelled, then Yes to the question about quitting.
  driver.NextDialog("Create New Account").Press(IDCANCEL);
  driver.NextDialog().Press(IDCANCEL);
  driver.ExpectBox(IDYES, "Quit", "Are you sure?");
  char szCommandLine[1] = {};
  const int iResult = WinMain(GetModuleInstance(), nullptr, szCommandLine, SW_SHOWNORMAL);
  const bool bAsScripted = driver.AllScriptsUsed() && driver.AllBoxesShown();
  // Ends the process at once, without the test framework's own exit code. The parent sees 100 when
  // the platform didn't start, 101 when the script wasn't followed, and otherwise the low byte of
  // WinMain's result.
  std::_Exit(!bAsScripted ? 101 : (iResult & 0xFF));
}

TEST(ProgramStart, FirstRunLogsBothFoldersWritesTheDefaultsAndQuitEndsWithZero) {
  EnsurePlatformGui();
  TempFolder childHome;
  TempFolder childCwd;
  const ChildResult child = RunChild(
      {SelfPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=ProgramChild.DISABLED_StartsAndQuits"},
      {{"HOME", childHome.Path()},
       {"XDG_CONFIG_HOME", childHome.Path() + "/.config"},
       {"XDG_DOCUMENTS_DIR", childHome.Path() + "/Documents"},
       {"XDG_RUNTIME_DIR", childHome.Path()},
       {"TAVRENN_CHILD_CWD", childCwd.Path()}},
      60);
  ASSERT_TRUE(child.bStarted);
  ASSERT_FALSE(child.bTimedOut);
  EXPECT_EQ(child.iSignal, 0);
  EXPECT_EQ(child.iExitCode, 0) << child.sStandardError;

  // Two lines: the account folder's shell folder, then the options'.
  const std::string sLog = ReadAll(childCwd.File("log.txt"));
  // A number of four or more digits, perhaps negative, a colon and a tab, then the path, which is
  // the part captured.
  const std::regex line("-?[0-9]{4,}:\t([^\r\n]*)\r?\n");
  std::vector<std::string> aPaths;
  for (auto it = std::sregex_iterator(sLog.begin(), sLog.end(), line); it != std::sregex_iterator(); ++it) {
    aPaths.push_back((*it)[1]);
  }
  ASSERT_EQ(aPaths.size(), 2u) << sLog;
  EXPECT_EQ(aPaths[0], childHome.Path() + "/Documents");
  EXPECT_EQ(aPaths[1], childHome.Path() + "/.config");

  for (const char* szFolder : {"/Documents/Quendale/Tavrenn", "/.config/Quendale/Tavrenn"}) {
    EXPECT_TRUE(std::filesystem::is_directory(childHome.Path() + szFolder)) << szFolder;
  }
  const std::string sOptions = ReadAll(childHome.Path() + "/.config/Quendale/Tavrenn/Options.dta");
  // Seven fields of four bytes make 28. The size has to be right before the copy below reads that
  // many bytes.
  ASSERT_EQ(sOptions.size(), 28u);
  std::int32_t aFields[7];
  std::memcpy(aFields, sOptions.data(), sizeof aFields);
  const std::int32_t aDefaults[7] = {0, 1, 1, 0, 0, 800, 600};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(aFields[i], aDefaults[i]) << "field " << i;
  // Quitting at the start-up choice creates no account.
  EXPECT_TRUE(std::filesystem::is_empty(childHome.Path() + "/Documents/Quendale/Tavrenn"));
}

TEST(ProgramStart, WithoutADisplaySaysSoInOneLineAndEndsWithOne) {
  EnsurePlatformGui();
  TempFolder childHome;
  const ChildResult child = RunChild({TAVRENN_PROGRAM},
                                     {{"HOME", childHome.Path()},
                                      {"XDG_CONFIG_HOME", childHome.Path() + "/.config"},
                                      {"XDG_DOCUMENTS_DIR", childHome.Path() + "/Documents"},
                                      {"XDG_RUNTIME_DIR", childHome.Path()},
                                      {"QT_QPA_PLATFORM", "xcb"},
                                      {"DISPLAY", ""},
                                      {"WAYLAND_DISPLAY", ""}},
                                     30);
  ASSERT_TRUE(child.bStarted);
  ASSERT_FALSE(child.bTimedOut);
  EXPECT_EQ(child.iSignal, 0);
  EXPECT_EQ(child.iExitCode, 1);
  // Must come before the next check: on empty text find gives npos and size() - 1 wraps round to
  // the same value, so the two would agree.
  ASSERT_FALSE(child.sStandardError.empty());
  // The first newline is also the last character, so there is exactly one line.
  EXPECT_EQ(child.sStandardError.find('\n'), child.sStandardError.size() - 1) << child.sStandardError;
  // Nothing of the user's was touched.
  EXPECT_TRUE(std::filesystem::is_empty(childHome.Path()));
}

}  // namespace
