// The menu "CardMenu" as the user sees it, what each entry sends, and the
// accelerators of table 1020.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "ShellFixture.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "platform/gui/windows/WindowObject.h"
#include "shell/MainWindow.h"

namespace {

// Compares the Qt menu of the running window with a table written out by hand, then fires the
// entries and the accelerator keys to see which commands arrive. SetUp starts the program and
// swaps the window procedure for one that records each WM_COMMAND here, so no command is carried
// out. Both tests share this list and use it in the same order: clear it, trigger, pump the
// events, then look at what was collected.
std::vector<int> aCommands;

// Stands in front of the main window's procedure and keeps the commands
// instead of running them.
LRESULT RecordingWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Only the low word is kept, because WM_COMMAND carries the id there and uses the high word to
  // tell an accelerator from a menu. Returning 0 without calling MainWndProc is what keeps the
  // command from running.
  if (uMsg == WM_COMMAND) {
    aCommands.push_back(LOWORD(wParam));
    return 0;
  }
  return MainWndProc(hWnd, uMsg, wParam, lParam);
}

struct Entry {
  const char* szText;  // nullptr: a separator
  int iId;             // 0: a pop-up, whose entries follow with one more level
  bool bChecked;
  int iDepth;
  bool bGreyed = false;  // nothing to undo or redo yet: the entry sends nothing
};

// Stands in the order Walk visits the menu, a pop-up before its own entries. "&Date Format" at
// depth 1 is followed by its four formats at depth 2, and "&Statement Cycle..." is back at depth
// 1.
const Entry kMenu[] = {
    {"&File", 0, false, 0},
    {"Create &New Account...", 1002, false, 1},
    {"&Open Existing Account...", 1003, false, 1},
    {"&Import Statement...\tCtrl+I", 1005, false, 1},
    {"&Delete Existing Account...", 1004, false, 1},
    {"Restore &Backup...", 1170, false, 1},
    {nullptr, 0, false, 1},
    {"&Print...", 1007, false, 1},
    {nullptr, 0, false, 1},
    {"E&xit Tavrenn", 1023, false, 1},
    {"&Edit", 0, false, 0},
    {"&Undo\tCtrl+Z", 1210, false, 1, true},
    {"&Redo\tCtrl+Y", 1211, false, 1, true},
    {nullptr, 0, false, 1},
    {"&New Transaction", 1008, false, 1},
    {"&Delete Transaction", 1009, false, 1},
    {nullptr, 0, false, 1},
    {"Credit &Limit...", 1018, false, 1},
    {nullptr, 0, false, 1},
    {"&Insert Date\tAlt+D", 1017, false, 1},
    {nullptr, 0, false, 1},
    {"&Calculator\tF2", 1022, false, 1},
    {nullptr, 0, false, 1},
    {"&Balance Account...", 1010, false, 1},
    {nullptr, 0, false, 1},
    {"&Find...\tCtrl+F", 1241, false, 1},
    {"Find Ne&xt\tF3", 1242, false, 1},
    {"Find &Previous\tShift+F3", 1243, false, 1},
    {"&View", 0, false, 0},
    {"&Current", 1012, true, 1},
    {"&All", 1011, false, 1},
    {nullptr, 0, false, 1},
    {"&Reports...", 1245, false, 1},
    {"&Options", 0, false, 0},
    {"&Date Format", 0, false, 1},
    {"MM/DD/YY", 1026, true, 2},
    {"DD/MM/YY", 1027, false, 2},
    {"YY/MM/DD", 1028, false, 2},
    {"YY/DD/MM", 1029, false, 2},
    {"&Statement Cycle...", 1244, false, 1},
    {"&About", 0, false, 0},
    {"&About...", 1000, false, 1},
};

struct Seen {
  QAction* pAction;
  int iDepth;
};

// Goes depth first and records the parent before its children, so the flat result lines up index
// by index with kMenu. Separators are actions in Qt and are recorded too.
void Walk(const QList<QAction*>& actions, int iDepth, std::vector<Seen>& out) {
  for (QAction* pAction : actions) {
    out.push_back({pAction, iDepth});
    if (pAction->menu() != nullptr) Walk(pAction->menu()->actions(), iDepth + 1, out);
  }
}

class MainMenuTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ASSERT_EQ(StartProgram(), 1);
    Pump();
    aCommands.clear();
    SetWindowLongA(hMainWnd, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&RecordingWndProc));
  }
  void TearDown() override {
    // gtest calls TearDown even when SetUp stopped early, so there may be no window to give its
    // procedure back to.
    if (IsWindow(hMainWnd))
      SetWindowLongA(hMainWnd, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&MainWndProc));
    ShellFixture::TearDown();
  }
};

TEST_F(MainMenuTest, EveryEntryHasItsTextMarkPlaceAndCommand) {
  WindowObject* pWindow = WindowFromHandle(hMainWnd);
  ASSERT_NE(pWindow, nullptr);
  QMenuBar* pBar = pWindow->pWidget->findChild<QMenuBar*>();
  ASSERT_NE(pBar, nullptr);
  std::vector<Seen> seen;
  Walk(pBar->actions(), 0, seen);
  // Must stop the test on a mismatch, since the loop uses one index for both lists and could run
  // past the end of kMenu.
  ASSERT_EQ(seen.size(), std::size(kMenu));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const Entry& e = kMenu[i];
    QAction* pAction = seen[i].pAction;
    SCOPED_TRACE(testing::Message() << "entry " << i << " " << (e.szText ? e.szText : "(separator)"));
    EXPECT_EQ(seen[i].iDepth, e.iDepth);
    if (e.szText == nullptr) {
      EXPECT_TRUE(pAction->isSeparator());
      continue;
    }
    EXPECT_FALSE(pAction->isSeparator());
    EXPECT_EQ(pAction->text().toStdString(), e.szText);
    EXPECT_EQ(pAction->isChecked(), e.bChecked);
    if (e.iId == 0) {
      EXPECT_NE(pAction->menu(), nullptr);
      continue;
    }
    EXPECT_EQ(pAction->isEnabled(), !e.bGreyed);
    // A disabled QAction emits nothing on trigger(), so the check for exactly one command would
    // fail.
    if (e.bGreyed) continue;
    aCommands.clear();
    pAction->trigger();
    Pump();
    ASSERT_EQ(aCommands.size(), 1u);
    EXPECT_EQ(aCommands[0], e.iId);
  }
}

TEST_F(MainMenuTest, AcceleratorsSendTheirCommands) {
  HACCEL hTable = LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(ACCEL_TABLE_MAIN));
  ASSERT_NE(hTable, nullptr);
  struct Case {
    const char* szWhat;
    UINT uMessage;
    WPARAM wKey;
    int iCommand;  // 0: not an accelerator
  };
  // The letter is tried in both cases because 'd' and 'D' are different character codes. The last
  // three must send nothing: the letter without Alt, Alt with another letter, and a key without an
  // entry.
  const Case cases[] = {
      {"F1", WM_KEYDOWN, VK_F1, CMD_HELP},
      {"F2", WM_KEYDOWN, VK_F2, CMD_CALCULATOR},
      {"Alt+d", WM_SYSCHAR, 'd', CMD_INSERT_DATE},
      {"Alt+D", WM_SYSCHAR, 'D', CMD_INSERT_DATE},
      {"d typed", WM_CHAR, 'd', 0},
      {"Alt+e", WM_SYSCHAR, 'e', 0},
      {"Escape", WM_KEYDOWN, VK_ESCAPE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    aCommands.clear();
    MSG msg = {};
    msg.hwnd = hMainWnd;
    msg.message = c.uMessage;
    msg.wParam = c.wKey;
    // Bit 29 is the context code that Windows sets while Alt is down, so the WM_SYSCHAR cases get
    // 0x20000000 and the others 0.
    msg.lParam = c.uMessage == WM_SYSCHAR ? (1 << 29) : 0;  // Alt held
    const int iTranslated = TranslateAcceleratorA(hMainWnd, hTable, &msg);
    Pump();
    if (c.iCommand == 0) {
      EXPECT_EQ(iTranslated, 0);
      EXPECT_TRUE(aCommands.empty());
    } else {
      EXPECT_NE(iTranslated, 0);
      ASSERT_EQ(aCommands.size(), 1u);
      EXPECT_EQ(aCommands[0], c.iCommand);
    }
  }
}

}  // namespace
