// Menu resources shown as the window's menu bar, check marks by command id,
// and menu entries posting WM_COMMAND.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "WindowTestSupport.h"

namespace {

// A flat list in which the first number is the depth: 0 for titles on the bar, 1 for their
// entries, 2 for entries of a nested pop-up. An entry belongs to the nearest shallower one before
// it, so the order matters. A null text is a separator, and the last field is the starting check
// mark.
const MenuItemSpec kTestMenu[] = {
    {0, "&File", 0, FALSE},        {1, "Create &New Account...", 1002, FALSE},
    {1, nullptr, 0, FALSE},        {1, "E&xit", 1023, FALSE},
    {0, "&View", 0, FALSE},        {1, "&Current", 1012, TRUE},
    {1, "&All", 1011, FALSE},      {0, "&Options", 0, FALSE},
    {1, "&Date Format", 0, FALSE}, {2, "MM/DD/YY", 1026, FALSE},
    {2, "DD/MM/YY", 1027, FALSE},  {1, "&Calculator\tF2", 1022, FALSE},
};

// Searches depth first, testing an entry's own text before its submenu. The text must match
// exactly, with the ampersand and anything after a tab. Null means that no entry matched.
QAction* ActionWithText(QWidget* pMenu, const QString& sText) {
  for (QAction* pAction : pMenu->actions()) {
    if (pAction->text() == sText) {
      return pAction;
    }
    if (pAction->menu() != nullptr) {
      if (QAction* p = ActionWithText(pAction->menu(), sText)) {
        return p;
      }
    }
  }
  return nullptr;
}

class MenuTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The menu is registered, then the class that names it, then the window is made, so that the
    // menu is there when the window needs it.
    RegisterMenuResource("TestMenu", kTestMenu, static_cast<int>(std::size(kTestMenu)));
    RegisterRecordingClass("MenuTestFrame", "TestMenu");
    hFrame = CreateWindowExA(0, "MenuTestFrame", "Menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400,
                             nullptr, nullptr, GetModuleInstance(), nullptr);
    aMade.push_back(hFrame);
    hMenu = GetMenu(hFrame);
    // The cast relies on a top-level frame being a QMainWindow. Its menuBar makes an empty bar if
    // there is none, so a missing menu shows up as missing titles rather than a null pointer.
    pBar = static_cast<QMainWindow*>(WidgetOf(hFrame))->menuBar();
  }
  HWND hFrame = nullptr;
  HMENU hMenu = nullptr;
  QMenuBar* pBar = nullptr;
};

}  // namespace

TEST_F(MenuTest, ResourceBecomesTheMenuBarWithMnemonicsPopupsAndSeparators) {
  ASSERT_NE(hMenu, nullptr);
  QStringList aTitles;
  for (QAction* pAction : pBar->actions()) {
    aTitles << pAction->text();
  }
  EXPECT_EQ(aTitles, (QStringList{"&File", "&View", "&Options"}));
  QMenu* pFile = pBar->actions()[0]->menu();
  ASSERT_NE(pFile, nullptr);
  ASSERT_EQ(pFile->actions().size(), 3);
  EXPECT_TRUE(pFile->actions()[1]->isSeparator());
  QAction* pDateFormat = ActionWithText(pBar, "&Date Format");
  ASSERT_NE(pDateFormat, nullptr);
  ASSERT_NE(pDateFormat->menu(), nullptr) << "depth 2 entries form a pop-up inside the drop-down";
  EXPECT_EQ(pDateFormat->menu()->actions().size(), 2);
  EXPECT_NE(ActionWithText(pBar, "&Calculator\tF2"), nullptr) << "the key text after the tab stays";
  // Every window gets its own copy of the resource.
  HMENU hOther = LoadMenuA(GetModuleInstance(), "testmenu");
  ASSERT_NE(hOther, nullptr);
  EXPECT_NE(hOther, hMenu);
  EXPECT_EQ(LoadMenuA(GetModuleInstance(), "NoSuchMenu"), nullptr);
}

TEST_F(MenuTest, CheckMarksByCommandIdAnswerTheirPreviousState) {
  // The steps build on each other. 1012 starts checked by the resource. 1011 is checked twice, so
  // the second call answers MF_CHECKED. 4242 is not in the menu, which gives 0xFFFFFFFF.
  const struct {
    UINT uId;
    UINT uCheck;
    DWORD dwPrevious;
  } kSteps[] = {
      {1012, MF_UNCHECKED, MF_CHECKED}, {1011, MF_CHECKED, MF_UNCHECKED}, {1011, MF_CHECKED, MF_CHECKED},
      {1026, MF_CHECKED, MF_UNCHECKED}, {1026, MF_UNCHECKED, MF_CHECKED}, {4242, MF_CHECKED, 0xFFFFFFFF},
  };
  EXPECT_EQ(GetMenuState(hMenu, 1012, MF_BYCOMMAND), MF_CHECKED) << "the resource's own mark";
  for (const auto& s : kSteps) {
    EXPECT_EQ(CheckMenuItem(hMenu, s.uId, MF_BYCOMMAND | s.uCheck), s.dwPrevious) << s.uId;
    if (s.dwPrevious != 0xFFFFFFFF) {
      EXPECT_EQ(GetMenuState(hMenu, s.uId, MF_BYCOMMAND), s.uCheck) << s.uId;
    }
  }
  EXPECT_EQ(GetMenuState(hMenu, 4242, MF_BYCOMMAND), 0xFFFFFFFF);
  EXPECT_EQ(CheckMenuItem(nullptr, 1011, MF_CHECKED), 0xFFFFFFFF);
  // After the steps 1011 is left checked and 1012 unchecked, and Qt's actions have to agree with
  // the menu handle.
  QAction* pAll = ActionWithText(pBar, "&All");
  QAction* pCurrent = ActionWithText(pBar, "&Current");
  ASSERT_TRUE(pAll != nullptr && pCurrent != nullptr);
  EXPECT_TRUE(pAll->isChecked()) << "the menu bar shows the mark";
  EXPECT_FALSE(pCurrent->isChecked());
}

TEST_F(MenuTest, ChoosingAnEntryPostsItsCommandAndLeavesTheMarksToTheProgram) {
  QAction* pCurrent = ActionWithText(pBar, "&Current");
  QAction* pExit = ActionWithText(pBar, "E&xit");
  ASSERT_TRUE(pCurrent != nullptr && pExit != nullptr);
  Seen().clear();
  // trigger stands for the user's choice and runs its handlers at once, so the empty record below
  // shows that the commands are posted and not sent.
  pExit->trigger();
  pCurrent->trigger();
  EXPECT_TRUE(SeenOf(hFrame, WM_COMMAND).empty()) << "commands come through the queue";
  Settle();
  std::vector<WPARAM> aIds;
  for (const SeenMessage& m : SeenOf(hFrame, WM_COMMAND)) {
    aIds.push_back(m.wParam);
    EXPECT_EQ(m.lParam, 0);
  }
  // The whole wParam is the bare command id, and the commands arrive in the order they were
  // chosen.
  EXPECT_EQ(aIds, (std::vector<WPARAM>{1023, 1012}));
  // Triggering a checkable action flips its mark, so this one, checked by the resource, would
  // otherwise be unchecked by now.
  EXPECT_TRUE(pCurrent->isChecked()) << "Qt's own toggle is undone: the mark is still the program's";
  EXPECT_EQ(GetMenuState(hMenu, 1012, MF_BYCOMMAND), MF_CHECKED);
}

TEST_F(MenuTest, MenuGoesWithItsWindow) {
  DestroyWindow(hFrame);
  // The old handle value must be known as dead and get the same answer as an unknown id.
  EXPECT_EQ(CheckMenuItem(hMenu, 1012, MF_CHECKED), 0xFFFFFFFF) << "the window's menu was destroyed with it";
}
