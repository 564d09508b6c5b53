// Statics, buttons and list boxes: their messages and what they tell their
// parent.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <set>

#include "WindowTestSupport.h"

namespace {

// Drives child controls from both sides and checks what the parent frame hears and what is drawn.
// Messages sent with SendMessageA play the program, while calls on the Qt widget behind a handle
// play the user. The frame's messages collect in a shared record, which tests clear just before
// the step they measure. This helper reduces the recorded WM_COMMAND messages to pairs of control
// id (low word) and notification code (high word), in order of arrival. The drawing tests compare
// single pixels of a picture of the frame.
std::vector<std::pair<WORD, WORD>> Commands(HWND hFrame) {
  std::vector<std::pair<WORD, WORD>> a;
  for (const SeenMessage& m : SeenOf(hFrame, WM_COMMAND)) {
    a.push_back({LOWORD(m.wParam), HIWORD(m.wParam)});
  }
  return a;
}

}  // namespace

TEST_F(WindowTest, ListBoxMessages) {
  HWND hFrame = MakeFrame();
  HWND hList = MakeControl(hFrame, "listbox", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 2110, "", 5, 5, 200, 100);
  EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(hList, LB_GETCURSEL, 0, 0), LB_ERR);
  // The texts cover a byte above 0x7F and an empty item. Lengths count the program's own bytes:
  // the second item is 9 long, though its é would take two bytes in UTF-8.
  const char* kItems[] = {"Household", "Caf\xE9 card", ""};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kItems[i])), i);
    EXPECT_EQ(SendMessageA(hList, LB_SETITEMDATA, i, 100 + i), 0);
  }
  EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 3);
  for (int i = 0; i < 3; ++i) {
    // LB_GETTEXT is given no buffer size, so the buffer must hold the longest item and its closing
    // zero, here 9 + 1 bytes.
    char sz[64];
    EXPECT_EQ(SendMessageA(hList, LB_GETTEXTLEN, i, 0), static_cast<LRESULT>(std::strlen(kItems[i])));
    EXPECT_EQ(SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz)),
              static_cast<LRESULT>(std::strlen(kItems[i])));
    EXPECT_STREQ(sz, kItems[i]);
    EXPECT_EQ(SendMessageA(hList, LB_GETITEMDATA, i, 0), 100 + i);
  }
  // The rows run in order on one list. Index 7 is past the end: it fails and also clears the
  // selection left by row 2. Index 0 then selects again, so that -1 has something to clear; it
  // answers LB_ERR although clearing is its purpose.
  const struct {
    WPARAM wIndex;
    LRESULT lAnswer;
    LRESULT lCurrent;
  } kSelections[] = {
      {1, 1, 1}, {2, 2, 2}, {7, LB_ERR, LB_ERR}, {0, 0, 0}, {static_cast<WPARAM>(-1), LB_ERR, LB_ERR}};
  Seen().clear();
  for (const auto& s : kSelections) {
    EXPECT_EQ(SendMessageA(hList, LB_SETCURSEL, s.wIndex, 0), s.lAnswer);
    EXPECT_EQ(SendMessageA(hList, LB_GETCURSEL, 0, 0), s.lCurrent);
  }
  EXPECT_TRUE(Commands(hFrame).empty()) << "a selection the program makes is not notified";
  // With three items, index 3 is the first one out of range.
  for (UINT u : {LB_GETTEXTLEN, LB_GETITEMDATA, LB_SETITEMDATA}) {
    EXPECT_EQ(SendMessageA(hList, u, 3, 0), LB_ERR) << u;
  }

  // The user's selection and double-click are.
  auto* pList = static_cast<QListWidget*>(WidgetOf(hList));
  // The last program selection left no current row, so moving to row 2 is a real change and gives
  // one LBN_SELCHANGE. The double-click signal is emitted directly, without mouse events, and adds
  // only LBN_DBLCLK.
  pList->setCurrentRow(2);
  emit pList->itemDoubleClicked(pList->item(2));
  EXPECT_EQ(Commands(hFrame),
            (std::vector<std::pair<WORD, WORD>>{{2110, LBN_SELCHANGE}, {2110, LBN_DBLCLK}}));
  EXPECT_EQ(reinterpret_cast<HWND>(SeenOf(hFrame, WM_COMMAND)[0].lParam), hList);
  SendMessageA(hList, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 0);

  HWND hQuiet = MakeControl(hFrame, "listbox", WS_BORDER, 2111, "", 5, 110, 200, 50);
  SendMessageA(hQuiet, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
  SendMessageA(hQuiet, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
  // Drops what the first list reported, so an empty result can only speak for the list without
  // LBS_NOTIFY.
  Seen().clear();
  static_cast<QListWidget*>(WidgetOf(hQuiet))->setCurrentRow(1);
  EXPECT_TRUE(Commands(hFrame).empty()) << "without LBS_NOTIFY the parent hears nothing";
}

TEST_F(WindowTest, ButtonsTellTheirClicksAndKeepTheirChecks) {
  HWND hFrame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND hPush = MakeControl(hFrame, "button", BS_DEFPUSHBUTTON | WS_TABSTOP, 1, "&OK");
  HWND hGroup = MakeControl(hFrame, "button", BS_GROUPBOX, 50, "Range", 0, 30, 200, 100);
  // WS_GROUP opens a group that runs until the next control with that style: hAuto1 and hAuto2
  // form one, hManual and hAuto3 the other.
  HWND hAuto1 = MakeControl(hFrame, "button", BS_AUTORADIOBUTTON | WS_GROUP, 61, "&All", 5, 40);
  HWND hAuto2 = MakeControl(hFrame, "button", BS_AUTORADIOBUTTON, 62, "&Range", 5, 60);
  HWND hManual = MakeControl(hFrame, "button", BS_RADIOBUTTON | WS_GROUP, 63, "Manual", 5, 80);
  HWND hAuto3 = MakeControl(hFrame, "button", BS_AUTORADIOBUTTON, 64, "Other group", 5, 100);
  ASSERT_NE(qobject_cast<QGroupBox*>(WidgetOf(hGroup)), nullptr);
  EXPECT_EQ(TextOf(hPush), "&OK");
  EXPECT_FALSE(static_cast<QPushButton*>(WidgetOf(hPush))->autoDefault()) << "Enter belongs to the dialog";
  Settle();
  Seen().clear();
  static_cast<QPushButton*>(WidgetOf(hPush))->click();
  EXPECT_EQ(Commands(hFrame), (std::vector<std::pair<WORD, WORD>>{{1, BN_CLICKED}}));
  EXPECT_EQ(reinterpret_cast<HWND>(SeenOf(hFrame, WM_COMMAND)[0].lParam), hPush);

  // Checks a button in the second group beforehand, so the table can show that clicks in the first
  // group, and on hManual beside it, leave it checked.
  SendMessageA(hAuto3, BM_SETCHECK, BST_CHECKED, 0);
  // Each row starts from the state the row before left. The click on hManual notifies the parent
  // but moves no check, as a button without the auto style leaves that to the program. The last
  // row clicks a button that is already checked: it still notifies once and stays checked.
  const struct {
    HWND hClicked;
    std::vector<LRESULT> aChecks;  // hAuto1, hAuto2, hManual, hAuto3
  } kClicks[] = {
      {hAuto1, {BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}},
      {hAuto2, {BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
      {hManual, {BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
      {hAuto2, {BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
  };
  for (const auto& c : kClicks) {
    Seen().clear();
    static_cast<QRadioButton*>(WidgetOf(c.hClicked))->click();
    EXPECT_EQ(Commands(hFrame).size(), 1U);
    std::vector<LRESULT> aChecks;
    for (HWND h : {hAuto1, hAuto2, hManual, hAuto3}) {
      aChecks.push_back(SendMessageA(h, BM_GETCHECK, 0, 0));
    }
    EXPECT_EQ(aChecks, c.aChecks) << GetDlgCtrlID(c.hClicked);
  }
  SendMessageA(hManual, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessageA(hManual, BM_GETCHECK, 0, 0), BST_CHECKED)
      << "the program sets a manual radio button";
  EXPECT_EQ(SendMessageA(hPush, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(WindowTest, StaticsShowTextOrShapesAndAskTheirParentForTheBackground) {
  HWND hFrame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
  HBRUSH hWhite = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // Answers the colour request with the white stock brush; the label's corner pixel below shows
  // whether the control painted with it.
  Reactions()[WM_CTLCOLORSTATIC] = [hWhite](HWND, WPARAM, LPARAM) -> LRESULT {
    return reinterpret_cast<LRESULT>(hWhite);
  };
  const struct {
    DWORD dwStyle;
    Qt::Alignment align;
  } kAligned[] = {{SS_LEFT, Qt::AlignLeft}, {SS_CENTER, Qt::AlignHCenter}, {SS_RIGHT, Qt::AlignRight}};
  int iId = 70;
  for (const auto& a : kAligned) {
    HWND h = MakeControl(hFrame, "static", a.dwStyle, iId++, "Label", 5, 5, 100, 20);
    // A Qt alignment can carry a vertical flag as well, so the horizontal one is tested with a
    // mask and not for equality.
    EXPECT_TRUE(static_cast<QLabel*>(WidgetOf(h))->alignment() & a.align) << a.dwStyle;
  }
  HWND hLabel = MakeControl(hFrame, "static", SS_LEFT, 80, "Text", 10, 40, 100, 20);
  MakeControl(hFrame, "static", SS_BLACKRECT, 81, "", 10, 70, 30, 30);
  MakeControl(hFrame, "static", SS_BLACKFRAME, 82, "", 50, 70, 30, 30);
  Settle();
  Seen().clear();
  const std::string sPath = ::testing::TempDir() + "layer_statics.png";
  const QImage img = WindowPicture(hFrame, sPath);
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(SeenOf(hFrame, WM_CTLCOLORSTATIC).empty());
  // A set, because a control may ask more than once while it is painted; what matters is that the
  // label is among those asking.
  std::set<HWND> aAsking;
  for (const SeenMessage& m : SeenOf(hFrame, WM_CTLCOLORSTATIC)) {
    aAsking.insert(reinterpret_cast<HWND>(m.lParam));
  }
  EXPECT_EQ(aAsking.count(hLabel), 1U) << "the control names itself in lParam";
  // The last pixel of the label, which spans x 10 to 109 and y 40 to 59. It lies far from the
  // left-aligned text, so only the background shows there.
  EXPECT_EQ(img.pixelColor(10 + 99, 40 + 19), QColor(Qt::white))
      << "the label's background is the parent's brush";
  EXPECT_EQ(img.pixelColor(25, 85), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(50, 70), QColor(Qt::black)) << "frame edge";
  // The middle of the 30 by 30 frame, 15 pixels in from its corner at (50, 70). It tells
  // SS_BLACKFRAME from the filled SS_BLACKRECT, whose middle at (25, 85) is black.
  EXPECT_NE(img.pixelColor(65, 85), QColor(Qt::black)) << "frame inside";
}

TEST_F(WindowTest, EditBorderIsAThinBlackLine) {
  HWND hFrame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  MakeControl(hFrame, "edit", WS_BORDER, 1030, "", 10, 10, 60, 22);
  // The first edit covers x 10 to 69 and this one starts at 69, so both borders fall on the same
  // column and look like a single line.
  MakeControl(hFrame, "edit", WS_BORDER, 1031, "", 69, 10, 60, 22);  // one pixel over its neighbour
  MakeControl(hFrame, "edit", 0, 1032, "", 10, 50, 60, 22);
  Settle();
  const QImage img = WindowPicture(hFrame, ::testing::TempDir() + "layer_edit_border.png");
  ASSERT_FALSE(img.isNull());
  const struct {
    int x;
    int y;
    // (128, 31) is the second edit's bottom right corner: 69 + 60 - 1 and 10 + 22 - 1. White at
    // (11, 11) shows that the border is one pixel thick, and white at (10, 60) that an edit
    // without WS_BORDER draws no line on its left edge.
    QColor color;
  } kPixels[] = {
      {10, 10, Qt::black}, {10, 20, Qt::black}, {69, 20, Qt::black}, {128, 31, Qt::black},
      {40, 20, Qt::white}, {11, 11, Qt::white}, {10, 60, Qt::white},
  };
  for (const auto& p : kPixels) {
    EXPECT_EQ(img.pixelColor(p.x, p.y), p.color) << p.x << "," << p.y;
  }
}
