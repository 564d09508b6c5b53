// A whole session as a person has it: the very first start with no files,
// an account created from the last statement, a month of transactions typed
// into the register with Tab and Enter, one corrected, one inserted, one
// deleted, the statement's lines reconciled and the account balanced, the
// views and the date format changed, the window moved and closed; then a
// second start of the program, which must find the window's place, the date
// format and the account as they were left. Each start is a process of its
// own running the program's entry point; the account file is compared byte
// for byte with one the test builds itself from what was typed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "SessionScript.h"
#include "common/ProgramGlobals.h"
#include "resources/FontSet.h"
#include "shell/MainWindow.h"
#include "storage/StatementHistory.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

const char* const FIRST_START = "WholeSessionChild.DISABLED_FirstStart";
const char* const NEXT_START = "WholeSessionChild.DISABLED_NextStart";

std::string Env(const char* szName) {
  const char* sz = std::getenv(szName);
  return sz != nullptr ? sz : "";
}

SessionPaths PathsUnder(const std::string& sHome) {
  return {sHome + "/Documents/Quendale/Tavrenn/CARD1.TVN", Env("TAVRENN_SESSION_PICTURES")};
}

std::string ModelFile(const std::string& sHome) { return sHome + "/expected-account.txt"; }

// The program's start as main() makes it, with the session run from inside
// its message loop once it waits for the keyboard. The window is closed with
// its close box when the session is over; should that be refused, it is
// destroyed a little later so that the run always ends.
int RunProgram(SessionUser& user, std::function<void()> fnSession, bool& bSessionRan) {
  static char szName[] = "tavrenn";
  static char* argv[] = {szName, nullptr};
  static int argc = 1;
  if (!InitPlatformGui(argc, argv)) return -100;
  user.WhenReady([&user, fnSession, &bSessionRan]() {
    bSessionRan = true;
    fnSession();
    user.CloseWindow();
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
  return iResult;
}

// A child ends here, without the window system's teardown at exit.
[[noreturn]] void EndChild() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

// Run only as the first child of the test below.
TEST(WholeSessionChild, DISABLED_FirstStart) {
  const std::string sHome = Env("HOME");
  const SessionPaths paths = PathsUnder(sHome);
  ScriptedDriver driver;
  ScriptCreateFromStatement(driver);
  ExpectedAccount model = StatementAccount();
  SessionUser user(driver);
  bool bSessionRan = false;
  const int iResult = RunProgram(
      user, [&] { RunFirstSession(user, driver, model, paths); }, bSessionRan);

  EXPECT_TRUE(bSessionRan) << "the program never waited for the keyboard with the account open";
  EXPECT_EQ(iResult, 0) << "WinMain's exit code";
  EXPECT_TRUE(driver.AllScriptsUsed()) << "a dialog the session expected did not open";
  EXPECT_TRUE(driver.AllBoxesShown()) << "a message the session expected was not shown";
  // Closing dropped the blank line under the last transaction and left the
  // file as the last committed row made it.
  EXPECT_EQ(ReadFileBytes(paths.sAccountFile), model.FileBytes());
  EXPECT_TRUE(model.Save(ModelFile(sHome)));
  EndChild();
}

// Run only as the second child of the test below.
TEST(WholeSessionChild, DISABLED_NextStart) {
  const std::string sHome = Env("HOME");
  const SessionPaths paths = PathsUnder(sHome);
  ExpectedAccount model;
  ASSERT_TRUE(model.Load(ModelFile(sHome)));
  ScriptedDriver driver;
  // One account file: the start-up choice, then the Open list with it.
  driver.NextDialog("").Press(1);
  driver.NextDialog("Open Existing Account")
      .Call([](HWND hDlg) {
        EXPECT_EQ(SendDlgItemMessageA(hDlg, 2110, LB_GETCOUNT, 0, 0), 1);
        char szEntry[128] = {};
        SendDlgItemMessageA(hDlg, 2110, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(szEntry));
        EXPECT_STREQ(szEntry, "Household Visa");
      })
      .Select(2110, 0)
      .ExpectText(2113, "CARD1.TVN")
      .Press(IDOK);
  SessionUser user(driver);
  bool bSessionRan = false;
  const int iResult = RunProgram(
      user, [&] { CheckNextStart(user, model, paths); }, bSessionRan);
  EXPECT_TRUE(bSessionRan);
  EXPECT_EQ(iResult, 0);
  EXPECT_TRUE(driver.AllScriptsUsed());
  EndChild();
}

std::string OptionsFile(const std::string& sHome) { return sHome + "/.config/Quendale/Tavrenn/Options.dta"; }

// The options file's seven little-endian 32-bit fields.
std::vector<std::int32_t> OptionsFields(const std::string& sHome) {
  const std::string sBytes = ReadFileBytes(OptionsFile(sHome));
  std::vector<std::int32_t> a;
  for (size_t i = 0; i + 4 <= sBytes.size(); i += 4) {
    std::uint32_t u = 0;
    for (int b = 3; b >= 0; --b)
      u = (u << 8) | static_cast<unsigned char>(sBytes[i + static_cast<size_t>(b)]);
    a.push_back(static_cast<std::int32_t>(u));
  }
  return a;
}

TEST(WholeSession, FirstStartToASecondStartThatFindsEverythingAsItWasLeft) {
  TempFolder home;
  chmod(home.Path().c_str(), 0700);
  const std::map<std::string, std::string> env = {
      {"HOME", home.Path()},
      {"XDG_CONFIG_HOME", home.Path() + "/.config"},
      {"XDG_DOCUMENTS_DIR", home.Path() + "/Documents"},
      // No other test's main window can be found as a copy already running.
      {"XDG_RUNTIME_DIR", home.Path()},
      {"QT_QPA_PLATFORM", "offscreen"},
      {"TZ", "UTC"},
  };
  const SessionPaths paths = PathsUnder(home.Path());

  const ChildOutcome first = RunTestInChild(FIRST_START, env, 250);
  ASSERT_TRUE(first.bStarted);
  ASSERT_FALSE(first.bTimedOut) << first.sOutput;
  ASSERT_EQ(first.iSignal, 0) << first.sOutput;
  ASSERT_EQ(first.iExitCode, 0) << first.sOutput;

  ExpectedAccount model;
  ASSERT_TRUE(model.Load(ModelFile(home.Path())));
  EXPECT_EQ(model.Entries().size(), 30u) << "the opening balance and the 30 typed, less the one deleted";
  const std::string sExpected = model.FileBytes();
  EXPECT_EQ(ReadFileBytes(paths.sAccountFile), sExpected);
  std::vector<std::string> aNames;
  for (const auto& entry : std::filesystem::directory_iterator(home.Path() + "/Documents/Quendale/Tavrenn"))
    aNames.push_back(entry.path().filename().string());
  std::sort(aNames.begin(), aNames.end());
  // The balanced statement is remembered beside the account, not in it.
  EXPECT_EQ(aNames, (std::vector<std::string>{"CARD1.TVN", "CARD1.TVN.statements"}))
      << "one account file, its statements, and no leftovers";
  const std::vector<StatementRecord> aStatements = StatementHistory(paths.sAccountFile.c_str()).All();
  ASSERT_EQ(aStatements.size(), 1u) << "balanced once, then not";
  EXPECT_NEAR(aStatements[0].dBalance, model.OpeningBalance(), 0.001);
  EXPECT_EQ(aStatements[0].sSource, STATEMENT_FROM_BALANCE);
  // DD/MM/YY, a normal window at the place it was dragged to.
  const std::vector<std::int32_t> aOptions = {1, 1, 1, SESSION_WINDOW_LEFT, SESSION_WINDOW_TOP, 800, 600};
  EXPECT_EQ(OptionsFields(home.Path()), aOptions);

  const ChildOutcome next = RunTestInChild(NEXT_START, env, 120);
  ASSERT_TRUE(next.bStarted);
  ASSERT_FALSE(next.bTimedOut) << next.sOutput;
  ASSERT_EQ(next.iSignal, 0) << next.sOutput;
  EXPECT_EQ(next.iExitCode, 0) << next.sOutput;
  // Opening and closing without a change writes nothing to the account.
  EXPECT_EQ(ReadFileBytes(paths.sAccountFile), sExpected);
  EXPECT_EQ(OptionsFields(home.Path()), aOptions);
}

}  // namespace
