// The main window from creation to destruction: what creation sets up, what
// closing writes to the options file, and the caption.
#include <cstring>

#include "ShellFixture.h"
#include "common/MessageReporter.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "shell/MainWindow.h"
#include "shell/PanelLayout.h"
#include "storage/AccountState.h"
#include "storage/Options.h"
#include "values/DateValue.h"

namespace {

// Takes the main window through whole runs of the program and checks its handles, menu marks,
// caption, quit message and the options record it leaves. Three of the tests repeat the run in one
// process: each round writes an options file, starts on it, closes, and sets the global
// bFirstPaint back to true so that the next start does not inherit the last window's state.
class MainWindowLifecycleTest : public ShellFixture {};

TEST_F(MainWindowLifecycleTest, CreationSetsUpTheShellsHandlesAndShowsTheWindow) {
  ASSERT_EQ(StartProgram(), 1);
  ASSERT_NE(hMainWnd, nullptr);
  EXPECT_TRUE(IsWindow(hMainWnd));
  EXPECT_TRUE(IsWindowVisible(hMainWnd));
  EXPECT_EQ(hInst, GetModuleInstance());
  EXPECT_EQ(hWhiteBrush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(hMainMenu, GetMenu(hMainWnd));
  EXPECT_NE(hMainMenu, nullptr);
  EXPECT_NE(hIntroBitmap, nullptr);
  EXPECT_EQ(TheMessageReporter.GetOwner(), hMainWnd);
  char szTitle[64] = {};
  GetWindowTextA(hMainWnd, szTitle, sizeof szTitle);
  EXPECT_STREQ(szTitle, "Tavrenn");
  EXPECT_EQ(FindWindowA("CardClass", nullptr), hMainWnd);
}

TEST_F(MainWindowLifecycleTest, FirstStartWritesTheDefaultsAndOpensANormalWindowAtTheTopLeft) {
  // Without this check, a record left from before could pass for the one the first start writes.
  ASSERT_FALSE(ReadOptionsFile().has_value());
  ASSERT_EQ(StartProgram(), 1);
  // Read while the program is still running, so the record comes from the start and not from
  // closing.
  const auto written = ReadOptionsFile();
  ASSERT_TRUE(written.has_value());
  const OptionsRecord expected = {0, 1, 1, 0, 0, 800, 600};
  EXPECT_EQ(std::memcmp(&*written, &expected, sizeof expected), 0);
  Pump();
  EXPECT_FALSE(IsZoomed(hMainWnd));
  EXPECT_FALSE(IsIconic(hMainWnd));
  RECT rc;
  GetWindowRect(hMainWnd, &rc);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 0);
}

TEST_F(MainWindowLifecycleTest, DateFormatMarkFollowsTheOptionsAndViewCurrentCarriesTheResourceMark) {
  struct Case {
    int iStoredFormat;
    int iShownFormat;
  };
  // Formats 0 to 3 are kept, and anything outside falls back to 0. With 7 stored, the mark is
  // expected on CMD_DATE_FORMAT_FIRST + 0 alone, and the file holds 0 after closing.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iStoredFormat);
    WriteOptionsFile({c.iStoredFormat, 1, 1, 0, 0, 800, 600});
    ASSERT_EQ(StartProgram(), 1);
    for (int iFormat = 0; iFormat < 4; ++iFormat) {
      // The whole state word is compared, so an entry that was also greyed would fail.
      EXPECT_EQ(GetMenuState(hMainMenu, CMD_DATE_FORMAT_FIRST + iFormat, MF_BYCOMMAND),
                iFormat == c.iShownFormat ? MF_CHECKED : MF_UNCHECKED)
          << iFormat;
    }
    EXPECT_EQ(GetMenuState(hMainMenu, CMD_VIEW_CURRENT, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(hMainMenu, CMD_VIEW_ALL, MF_BYCOMMAND), MF_UNCHECKED);
    CloseProgram();
    // What is saved is the format in use, not what the file held.
    ASSERT_TRUE(ReadOptionsFile().has_value());
    EXPECT_EQ(ReadOptionsFile()->iDateFormat, c.iShownFormat);
    bFirstPaint = true;
  }
}

TEST_F(MainWindowLifecycleTest, ClosingWritesShowStateAndRectangleForTheNextStart) {
  enum Action { NOTHING, MAXIMIZE, MINIMIZE, RESTORE, MOVE };
  struct Case {
    const char* szWhat;
    int iStartShowState;
    Action action;
    int iSavedShowState;
    int iSavedLeft;
    int iSavedTop;
  };
  // A show state of 3 is maximized. Minimizing is not remembered: the state from before it is
  // saved, so 1 stays 1 and 3 stays 3. Maximizing does not change the saved rectangle either,
  // which remains at 30, 20 for the restored window.
  const Case cases[] = {
      {"normal, left alone", 1, NOTHING, 1, 30, 20},
      {"normal, then moved", 1, MOVE, 1, 150, 90},
      {"normal, then maximized", 1, MAXIMIZE, 3, 30, 20},
      {"normal, then minimized", 1, MINIMIZE, 1, 30, 20},
      {"maximized, left alone", 3, NOTHING, 3, 30, 20},
      {"maximized, then minimized", 3, MINIMIZE, 3, 30, 20},
      {"maximized, then restored", 3, RESTORE, 1, 30, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    WriteOptionsFile({0, c.iStartShowState, c.iStartShowState, 30, 20, 800, 600});
    ASSERT_EQ(StartProgram(), 1);
    Pump();
    EXPECT_EQ(IsZoomed(hMainWnd) != 0, c.iStartShowState == 3);
    // Has the same size as the stored rectangle, 950 - 150 = 800 and 690 - 90 = 600, so the width
    // and height checks below hold for each case.
    RECT rcMove = {150, 90, 950, 690};
    switch (c.action) {
      case NOTHING:
        break;
      case MAXIMIZE:
        ShowWindow(hMainWnd, SW_MAXIMIZE);
        break;
      case MINIMIZE:
        ShowWindow(hMainWnd, SW_MINIMIZE);
        break;
      case RESTORE:
        ShowWindow(hMainWnd, SW_RESTORE);
        break;
      case MOVE:
        // This is the message Windows sends during a drag, with the proposed rectangle in lParam.
        // The test does not move the window itself, so the saved 150, 90 has to come from handling
        // this message.
        SendMessageA(hMainWnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rcMove));
        break;
    }
    Pump();
    CloseProgram();
    EXPECT_FALSE(IsWindow(hMainWnd));
    const auto saved = ReadOptionsFile();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->iShowState, c.iSavedShowState);
    EXPECT_EQ(saved->iStartShowState, c.iSavedShowState);
    EXPECT_EQ(saved->iLeft, c.iSavedLeft);
    EXPECT_EQ(saved->iTop, c.iSavedTop);
    EXPECT_EQ(saved->iWidth, 800);
    EXPECT_EQ(saved->iHeight, 600);
    EXPECT_EQ(hIntroBitmap, nullptr);
    bFirstPaint = true;
  }
}

TEST_F(MainWindowLifecycleTest, DestroyingTheWindowPostsQuitWithCodeZero) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  SendMessageA(hMainWnd, WM_CLOSE, 0, 0);
  MSG msg = {};
  bool bQuit = false;
  // The limit of 100 rounds makes a missing WM_QUIT fail the test instead of hanging it. The loop
  // is written out here because the test needs the message itself, whose wParam is the exit code.
  for (int i = 0; i < 100 && !bQuit; ++i) {
    ProcessPendingEvents();
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Ends the outer loop as well, before another peek could overwrite msg, which is still
        // read below.
        bQuit = true;
        break;
      }
      DispatchMessageA(&msg);
    }
  }
  ASSERT_TRUE(bQuit);
  EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(MainWindowLifecycleTest, CloseCommandClosesTheWindowAsTheCloseBoxDoes) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  SendMessageA(hMainWnd, WM_COMMAND, CMD_CLOSE, 0);
  EXPECT_TRUE(IsWindow(hMainWnd));  // posted, not done at once
  Pump();
  EXPECT_FALSE(IsWindow(hMainWnd));
  EXPECT_TRUE(ReadOptionsFile().has_value());
}

TEST_F(MainWindowLifecycleTest, HiddenOrMinimizedStartStateInTheFileStillShowsTheWindow) {
  // These are hidden (0), minimized (2 and 6) and a number that is no show state (42). Only the
  // start state varies, and each must open as a normal window.
  for (int iStored : {0, 2, 6, 42}) {
    SCOPED_TRACE(iStored);
    WriteOptionsFile({0, 1, iStored, 10, 10, 800, 600});
    ASSERT_EQ(StartProgram(), 1);
    Pump();
    EXPECT_TRUE(IsWindowVisible(hMainWnd));
    EXPECT_FALSE(IsIconic(hMainWnd));
    EXPECT_FALSE(IsZoomed(hMainWnd));
    CloseProgram();
    bFirstPaint = true;
  }
}

TEST_F(MainWindowLifecycleTest, CaptionCarriesTheOpenAccountsWholeName) {
  ASSERT_EQ(StartProgram(), 1);
  struct Case {
    const char* szWhat;
    std::string sName;  // bytes of szAccountName; a full 89 bytes has no terminator
    std::string sCaption;
  };
  const std::string s88(88, 'x');
  // Fills the field to its last byte, so the reader has to stop at the field's size. The caption
  // keeps the 88 'y', and the different last letter would show up if it slipped in.
  const std::string s89 = std::string(88, 'y') + 'Z';
  const Case cases[] = {
      {"a plain name", "Household", "Tavrenn - [Household]"},
      {"an empty name", "", "Tavrenn - []"},
      {"88 characters", s88, "Tavrenn - [" + s88 + "]"},
      {"a damaged header without terminator", s89, "Tavrenn - [" + std::string(88, 'y') + "]"},
      {"a Windows-1252 letter", "Caf\xE9", "Tavrenn - [Caf\xE9]"},
  };
  // The header is a global that outlives this test, so it is put back at the end. The checks in
  // the loop are EXPECT, not ASSERT, so a failing case still reaches that line.
  const AccountHeader saved = TheAccountHeader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    // memcpy brings no terminator, so the zeros left by this call end the shorter names and clear
    // away the rest of a longer one before it. A name longer than the field would write past it.
    std::memset(TheAccountHeader.szAccountName, 0, sizeof TheAccountHeader.szAccountName);
    std::memcpy(TheAccountHeader.szAccountName, c.sName.data(), c.sName.size());
    SetMainTitle(true);
    char szTitle[256] = {};
    GetWindowTextA(hMainWnd, szTitle, sizeof szTitle);
    EXPECT_EQ(std::string(szTitle), c.sCaption);
    // The header still holds the name here, so this shows that false alone takes it out of the
    // caption.
    SetMainTitle(false);
    GetWindowTextA(hMainWnd, szTitle, sizeof szTitle);
    EXPECT_STREQ(szTitle, "Tavrenn");
  }
  TheAccountHeader = saved;
}

}  // namespace
