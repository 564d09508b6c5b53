// Keys, characters, clicks and clipboard commands on an edit control reach a
// subclass procedure first; only what it passes on to the edit's own
// procedure is edited.
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <set>

#include "WindowTestSupport.h"
#include "support/RecordingDriver.h"

namespace {

// Read once from hEdit1 and then used to chain messages for both edits. That holds because both
// are created from the same "edit" class, so a control of another class must not be given
// SubclassProc without its own saved procedure.
WNDPROC pfnOriginalEdit = nullptr;
// (message, wParam) pairs the subclass keeps from the edit.
std::set<std::pair<UINT, WPARAM>>& Swallowed() {
  // The set lives as long as the process, so an entry left by one test would still swallow
  // messages in the next. That is why both SetUp and TearDown empty it.
  static std::set<std::pair<UINT, WPARAM>> s;
  return s;
}

LRESULT SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  Seen().push_back({hWnd, uMsg, wParam, lParam});
  // An entry matches either the exact wParam or, with all bits set in its second half, whatever
  // wParam the message carries. {WM_CHAR, 'c'} keeps back just the letter c, while {WM_PASTE,
  // ~WPARAM{0}} keeps back each paste. The message is recorded before this check, so a swallowed
  // one still counts in Seen().
  if (Swallowed().count({uMsg, wParam}) != 0 || Swallowed().count({uMsg, ~WPARAM{0}}) != 0) {
    return 0;
  }
  return CallWindowProcA(pfnOriginalEdit, hWnd, uMsg, wParam, lParam);
}

class EditInputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Swallowed().clear();
    hFrame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 300);
    hEdit1 = MakeControl(hFrame, "edit", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 1030, "", 10, 10, 200, 22);
    hEdit2 = MakeControl(hFrame, "edit", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 1031, "", 10, 40, 200, 22);
    // Must be read before the loop below replaces the procedure. Read afterwards it would be
    // SubclassProc itself, and each message passed on would call it again without end.
    pfnOriginalEdit = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hEdit1, GWL_WNDPROC));
    for (HWND h : {hEdit1, hEdit2}) {
      SetWindowLongA(h, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&SubclassProc));
    }
    Settle();
    SetFocus(hEdit1);
    Settle();
    // Creating the controls and moving the focus send messages of their own. Dropping them here
    // lets a test count from zero, with hEdit1 focused and both edits empty.
    Seen().clear();
  }
  void TearDown() override {
    // Emptied before the base class tears down, so whatever messages that brings are passed on to
    // the edit's own procedure.
    Swallowed().clear();
    WindowTest::TearDown();
  }
  // The cast is unchecked, so h must be an edit whose widget really is a QLineEdit.
  QLineEdit* Line(HWND h) { return static_cast<QLineEdit*>(WidgetOf(h)); }
  // Runs the loop until the queue is empty.
  void Pump() { Settle(); }

  HWND hFrame = nullptr;
  HWND hEdit1 = nullptr;
  HWND hEdit2 = nullptr;
};

// Keeps the order of arrival and any repeats, so the result's size tells how often the listed
// messages came.
std::vector<UINT> MessagesOf(HWND h, std::initializer_list<UINT> aKinds) {
  std::vector<UINT> a;
  for (const SeenMessage& m : Seen()) {
    if (m.hWnd == h && std::find(aKinds.begin(), aKinds.end(), m.uMsg) != aKinds.end()) {
      a.push_back(m.uMsg);
    }
  }
  return a;
}

}  // namespace

TEST_F(EditInputTest, SubclassSeesKeysFirstAndCanSwallowThem) {
  QtType(Line(hEdit1), "ab");
  EXPECT_EQ(Line(hEdit1)->text(), QString()) << "Qt must not edit before the procedure has the message";
  Pump();
  EXPECT_EQ(TextOf(hEdit1), "ab");
  // Each key comes as WM_KEYDOWN, then its character as WM_CHAR.
  std::vector<std::pair<UINT, WPARAM>> aSeen;
  // Other messages, such as key releases, are left out so the exact sequence of key-downs and
  // characters can be compared.
  for (const SeenMessage& m : Seen()) {
    if (m.hWnd == hEdit1 && (m.uMsg == WM_KEYDOWN || m.uMsg == WM_CHAR)) {
      aSeen.push_back({m.uMsg, m.wParam});
    }
  }
  const std::vector<std::pair<UINT, WPARAM>> aExpected = {
      {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYDOWN, 'B'}, {WM_CHAR, 'b'}};
  EXPECT_EQ(aSeen, aExpected);

  // This entry stays in force to the end of the test. Of "cdc" just the d gets through, which
  // makes "ab" into "abd".
  Swallowed().insert({WM_CHAR, 'c'});
  QtType(Line(hEdit1), "cdc");
  Pump();
  EXPECT_EQ(TextOf(hEdit1), "abd") << "a swallowed character never reaches the edit";

  // Left is kept back, so the caret stays behind the d and Backspace removes it, leaving "ab". Had
  // Left reached the edit, Backspace would have taken the b and left "ad".
  Swallowed().insert({WM_KEYDOWN, VK_LEFT});
  QtKey(Line(hEdit1), Qt::Key_Left);
  QtKey(Line(hEdit1), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
  Pump();
  EXPECT_EQ(TextOf(hEdit1), "ab") << "the caret did not move, so Backspace took the last character";
}

TEST_F(EditInputTest, TabAndEnterReachTheSubclassAsKeysAndCharacters) {
  // The Backtab row has no Qt text and still expects character 9, so the WM_CHAR cannot depend on
  // the text of the Qt event.
  const struct {
    int iQtKey;
    Qt::KeyboardModifiers mods;
    QString sText;
    WPARAM vk;
    WPARAM ch;
    bool bShift;
  } kCases[] = {
      {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), VK_TAB, 9, false},
      {Qt::Key_Backtab, Qt::ShiftModifier, QString(), VK_TAB, 9, true},
      {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), VK_RETURN, 13, false},
      {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), VK_RETURN, 13, false},
  };
  ASSERT_EQ(QApplication::focusWidget(), Line(hEdit1)) << "Qt's focus is where the program put it";
  for (const auto& c : kCases) {
    Seen().clear();
    QtKey(Line(hEdit1), c.iQtKey, c.mods, c.sText);
    Pump();
    const auto aDown = SeenOf(hEdit1, WM_KEYDOWN);
    ASSERT_EQ(aDown.size(), 1U) << c.vk;
    EXPECT_EQ(aDown[0].wParam, c.vk);
    // Tab and Backtab share VK_TAB and character 9. Bit 16 of lParam is what differs between them
    // here, set for the Backtab row and clear for the other three.
    EXPECT_EQ((aDown[0].lParam & (LPARAM{1} << 16)) != 0, c.bShift) << "the shift state travels with the key";
    const auto aChar = SeenOf(hEdit1, WM_CHAR);
    ASSERT_EQ(aChar.size(), 1U) << c.vk;
    EXPECT_EQ(aChar[0].wParam, c.ch);
    EXPECT_EQ(GetFocus(), hEdit1) << "Qt's focus chain must not take the Tab";
    EXPECT_EQ(QApplication::focusWidget(), Line(hEdit1));
    EXPECT_EQ(TextOf(hEdit1), "") << "Tab and Enter are no text";
  }
}

TEST_F(EditInputTest, EditingKeysPassedOnAreQtsOwnEditing) {
  struct Key {
    int iQtKey;
    Qt::KeyboardModifiers mods;
    const char* szText;
  };
  // Each row is a start text, a caret position, the keys and the result. In the first, Left moves
  // the caret from 5 to 4 and Backspace takes the second l, giving "helo". In the seventh,
  // Ctrl+Left jumps from 7 to the start of "def" at 4 and Delete removes the d, giving "abc ef".
  const struct {
    const char* szStart;
    int iCaret;
    std::vector<Key> aKeys;
    const char* szExpected;
  } kCases[] = {
      {"hello", 5, {{Qt::Key_Left, {}, ""}, {Qt::Key_Backspace, {}, "\b"}}, "helo"},
      {"hello", 5, {{Qt::Key_Home, {}, ""}, {Qt::Key_Delete, {}, ""}}, "ello"},
      {"hello", 2, {{Qt::Key_End, {}, ""}, {Qt::Key_X, {}, "x"}}, "hellox"},
      {"hello", 5, {{Qt::Key_Home, Qt::ShiftModifier, ""}, {Qt::Key_Z, {}, "z"}}, "z"},
      {"hello", 0, {{Qt::Key_Right, {}, ""}, {Qt::Key_Right, {}, ""}, {Qt::Key_Y, {}, "y"}}, "heyllo"},
      {"hello", 3, {{Qt::Key_A, Qt::ControlModifier, ""}, {Qt::Key_Q, {}, "q"}}, "q"},
      {"abc def", 7, {{Qt::Key_Left, Qt::ControlModifier, ""}, {Qt::Key_Delete, {}, ""}}, "abc ef"},
      {"abc", 3, {{Qt::Key_Z, {}, "z"}, {Qt::Key_Z, Qt::ControlModifier, ""}}, "abc"},
  };
  for (const auto& c : kCases) {
    SetWindowTextA(hEdit1, c.szStart);
    Line(hEdit1)->setCursorPosition(c.iCaret);
    for (const Key& k : c.aKeys) {
      QtKey(Line(hEdit1), k.iQtKey, k.mods, QString::fromLatin1(k.szText));
    }
    // The whole key sequence is queued before the loop runs, so this also shows that the keys are
    // handled in the order they were sent.
    Pump();
    EXPECT_EQ(TextOf(hEdit1), c.szExpected) << c.szStart << " at " << c.iCaret;
  }
}

TEST_F(EditInputTest, ClipboardCommandsComeAsMessagesTheSubclassCanKeep) {
  const struct {
    int iQtKey;
    Qt::KeyboardModifiers mods;
    UINT uMsg;
  } kCases[] = {
      {Qt::Key_X, Qt::ControlModifier, WM_CUT},   {Qt::Key_Delete, Qt::ShiftModifier, WM_CUT},
      {Qt::Key_V, Qt::ControlModifier, WM_PASTE}, {Qt::Key_Insert, Qt::ShiftModifier, WM_PASTE},
      {Qt::Key_C, Qt::ControlModifier, WM_COPY},  {Qt::Key_Insert, Qt::ControlModifier, WM_COPY},
  };
  for (bool bSwallow : {true, false}) {
    for (const auto& c : kCases) {
      Swallowed().clear();
      if (bSwallow) {
        // The wildcard makes the match independent of the wParam the clipboard message carries.
        Swallowed().insert({c.uMsg, ~WPARAM{0}});
      }
      // Set anew for each case, because a cut or copy that gets through replaces it with the
      // selected text.
      QApplication::clipboard()->setText(QStringLiteral("clip"));
      SetWindowTextA(hEdit1, "0123456789");
      // Selects "234", the characters from 2 up to but not including 5. A cut leaves "01" and
      // "56789", and a paste puts "clip" between them.
      SendMessageA(hEdit1, EM_SETSEL, 2, 5);
      Seen().clear();
      QtKey(Line(hEdit1), c.iQtKey, c.mods);
      Pump();
      ASSERT_EQ(SeenOf(hEdit1, c.uMsg).size(), 1U) << c.uMsg << " swallow " << bSwallow;
      // These start values are what a swallowed command must leave: text and clipboard both
      // untouched. The branches below change them just for commands that are passed on.
      std::string sExpected = "0123456789";
      QString sClipExpected = QStringLiteral("clip");
      if (!bSwallow && c.uMsg == WM_CUT) {
        sExpected = "0156789";
        sClipExpected = QStringLiteral("234");
      } else if (!bSwallow && c.uMsg == WM_PASTE) {
        sExpected = "01clip56789";
      } else if (!bSwallow && c.uMsg == WM_COPY) {
        sClipExpected = QStringLiteral("234");
      }
      EXPECT_EQ(TextOf(hEdit1), sExpected) << c.uMsg << " swallow " << bSwallow;
      EXPECT_EQ(QApplication::clipboard()->text(), sClipExpected) << c.uMsg << " swallow " << bSwallow;
    }
  }
}

TEST_F(EditInputTest, CharactersTheCodePageCannotHoldAreStoredAsQuestionMarks) {
  RecordingDriver driver;
  QtKey(Line(hEdit1), Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("€"));
  QtKey(Line(hEdit1), Qt::Key_E, Qt::NoModifier, QString::fromUtf8("é"));
  QtKey(Line(hEdit1), Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("Ω"));
  QtKey(Line(hEdit1), Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("😀"));
  Pump();
  // The euro sign is byte 0x80 and e acute is 0xE9. The emoji takes two UTF-16 units in a QString
  // but must give a single "?", hence two question marks and not three.
  EXPECT_EQ(TextOf(hEdit1), "\x80\xE9??")
      << "euro sign and e acute are in the code page, the others are \"?\"";
  EXPECT_EQ(SeenOf(hEdit1, WM_CHAR).size(), 4U) << "the subclass sees each \"?\" as typed";
  ASSERT_EQ(driver.aBoxes.size(), 1U) << "the user is told once, not for every character";
  EXPECT_NE(driver.aBoxes[0].sText.find("\"?\""), std::string::npos) << driver.aBoxes[0].sText;
  EXPECT_EQ(driver.aBeeps.size(), 0U);

  SetWindowTextA(hEdit1, "");
  QApplication::clipboard()->setText(QString::fromUtf8("Tea 北京 shop 😀 ok\nsecond line"));
  SendMessageA(hEdit1, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(hEdit1), "Tea ?? shop ? ok") << "the first line, each foreign character a \"?\"";
  EXPECT_EQ(driver.aBoxes.size(), 1U) << "already told while the control has the focus";
  // Leaving the control and coming back is what allows the notice again. The clipboard still holds
  // the same text, so the second paste meets the same foreign characters.
  SetFocus(hEdit2);
  SetFocus(hEdit1);
  Pump();
  SetWindowTextA(hEdit1, "");
  SendMessageA(hEdit1, WM_PASTE, 0, 0);
  EXPECT_EQ(driver.aBoxes.size(), 2U) << "told again on the next visit";

  // Controls and the code page's unassigned bytes are never stored, typed
  // or pasted.
  SetWindowTextA(hEdit1, "");
  // Five characters lie between the four letters: 0x7F, 0x81, a tab, 0x9D and 0x90. They are
  // dropped without a "?" in their place, and together they give one beep.
  QApplication::clipboard()->setText(QString::fromUtf8("a\x7F\u0081b\tc\u009D\u0090d"));
  const size_t nBeeps = driver.aBeeps.size();
  SendMessageA(hEdit1, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(hEdit1), "abcd");
  EXPECT_EQ(driver.aBeeps.size(), nBeeps + 1) << "what was left out is heard";
  // Sent straight to the control, so these values skip the translation from Qt keys. This shows
  // that the edit's handling of WM_CHAR refuses them by itself.
  for (WPARAM c : {WPARAM{0x7F}, WPARAM{0x81}, WPARAM{0x8D}, WPARAM{0x8F}, WPARAM{0x90}, WPARAM{0x9D}}) {
    SendMessageA(hEdit1, WM_CHAR, c, 1);
  }
  EXPECT_EQ(TextOf(hEdit1), "abcd");
  QtKey(Line(hEdit1), Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u0081"));
  Pump();
  EXPECT_EQ(TextOf(hEdit1), "abcd");

  // Nothing that bypasses the procedure can bring such a character in.
  Line(hEdit1)->insert(QString::fromUtf8("Ω"));
  EXPECT_EQ(TextOf(hEdit1), "abcd");
}

TEST_F(EditInputTest, StylesShapeWhatTypingBrings) {
  RecordingDriver driver;
  HWND hUpper = MakeControl(hFrame, "edit", WS_BORDER | ES_CENTER | ES_UPPERCASE | ES_AUTOHSCROLL, 1040, "",
                            10, 70, 30, 22);
  HWND hNarrow = MakeControl(hFrame, "edit", WS_BORDER | ES_RIGHT, 1041, "", 10, 100, 60, 22);
  HWND hWide = MakeControl(hFrame, "edit", WS_BORDER | ES_AUTOHSCROLL, 1042, "", 10, 130, 60, 22);
  EXPECT_TRUE(Line(hUpper)->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(Line(hNarrow)->alignment() & Qt::AlignRight);
  for (HWND h : {hUpper, hNarrow, hWide}) {
    SetFocus(h);
    QtType(Line(h), h == hUpper ? QStringLiteral("r\xE9") : QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    Pump();
  }
  EXPECT_EQ(TextOf(hUpper), "R\xC9") << "ES_UPPERCASE makes capitals of what is typed";
  EXPECT_EQ(TextOf(hWide).size(), 20U) << "ES_AUTOHSCROLL scrolls to take it all";
  const std::string sNarrow = TextOf(hNarrow);
  // How many W's fit depends on the font, so the test sets bounds instead of a fixed count: more
  // than none, fewer than the 20 typed, and no wider than the 60 pixel control.
  EXPECT_GT(sNarrow.size(), 0U);
  EXPECT_LT(sNarrow.size(), 20U) << "without ES_AUTOHSCROLL the box takes only what it shows";
  EXPECT_LE(Line(hNarrow)->fontMetrics().horizontalAdvance(QString::fromStdString(sNarrow)), 60);
  EXPECT_GT(driver.aBeeps.size(), 0U);
  // A paste into it takes the same: the longest beginning that fits.
  SetWindowTextA(hNarrow, "");
  SetFocus(hNarrow);
  // Far more than fits, so the paste has to be cut. Comparing with sNarrow ties pasting to the
  // same limit that typing met.
  QApplication::clipboard()->setText(QString(5000, QLatin1Char('W')));
  SendMessageA(hNarrow, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(hNarrow), sNarrow);

  // The limit of 3 stops the fourth typed letter, yet the 21 characters set through SetWindowTextA
  // below stay whole.
  SendMessageA(hWide, EM_LIMITTEXT, 3, 0);
  SetWindowTextA(hWide, "");
  SetFocus(hWide);
  QtType(Line(hWide), QStringLiteral("abcd"));
  Pump();
  EXPECT_EQ(TextOf(hWide), "abc");
  SetWindowTextA(hWide, "longer than the limit");
  EXPECT_EQ(TextOf(hWide), "longer than the limit") << "the program's own text is not cut";
}

TEST_F(EditInputTest, ClicksComeFirstToTheSubclassWhichDecidesTheFocus) {
  RecordingDriver driver;  // no context menu waits for a person
  const QPoint pt(20, 10);
  Swallowed().insert({WM_LBUTTONDOWN, ~WPARAM{0}});
  QtClick(Line(hEdit2), pt);
  Pump();
  auto aDown = SeenOf(hEdit2, WM_LBUTTONDOWN);
  ASSERT_EQ(aDown.size(), 1U);
  // The click position travels packed in lParam, x in the low word and y in the high word, so (20,
  // 10) arrives as 10 * 65536 + 20.
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(aDown[0].lParam)), 20);
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(aDown[0].lParam)), 10);
  EXPECT_EQ(GetFocus(), hEdit1) << "a swallowed click does not move the focus";

  // The same click is repeated with nothing kept back. The focus moves this time, so it is the
  // edit's own handling of WM_LBUTTONDOWN that takes it.
  Swallowed().clear();
  Seen().clear();
  QtClick(Line(hEdit2), pt);
  Pump();
  EXPECT_EQ(GetFocus(), hEdit2);
  // The old cell hears it lost the focus before the new one hears it got it.
  EXPECT_EQ(MessagesOf(hEdit1, {WM_KILLFOCUS}).size(), 1U);
  std::vector<UINT> aOrder;
  // Seen() is one list for both edits, so filtering it once shows the order across the two
  // windows, which separate lists per window could not.
  for (const SeenMessage& m : Seen()) {
    if ((m.hWnd == hEdit1 && m.uMsg == WM_KILLFOCUS) || (m.hWnd == hEdit2 && m.uMsg == WM_SETFOCUS)) {
      aOrder.push_back(m.uMsg);
    }
  }
  EXPECT_EQ(aOrder, (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));

  Seen().clear();
  QtClick(Line(hEdit1), pt, Qt::RightButton);
  Pump();
  EXPECT_EQ(SeenOf(hEdit1, WM_RBUTTONDOWN).size(), 1U);
  EXPECT_EQ(SeenOf(hEdit1, WM_RBUTTONUP).size(), 1U);
}

TEST_F(EditInputTest, SelectionMessages) {
  SetWindowTextA(hEdit1, "abcdef");
  // An end of -1 means the end of the text, a reversed pair is put in order, and 99 is cut to the
  // length 6. A start of -1 drops the selection, leaving the caret at 3 where the loop put it.
  const struct {
    WPARAM wStart;
    LPARAM lEnd;
    DWORD dwStart;
    DWORD dwEnd;
  } kCases[] = {
      {0, -1, 0, 6}, {2, 4, 2, 4},  {4, 2, 2, 4},
      {3, 3, 3, 3},  {1, 99, 1, 6}, {static_cast<WPARAM>(-1), 0, 3, 3},
  };
  for (const auto& c : kCases) {
    // Gives each case the same known start. The last row depends on it, since its expected 3, 3
    // comes from here.
    SendMessageA(hEdit1, EM_SETSEL, 3, 3);
    SendMessageA(hEdit1, EM_SETSEL, c.wStart, c.lEnd);
    // 99 is no expected answer, so a value that EM_GETSEL failed to write would show.
    DWORD dwStart = 99;
    DWORD dwEnd = 99;
    const LRESULT l =
        SendMessageA(hEdit1, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, c.dwStart) << c.wStart << "," << c.lEnd;
    EXPECT_EQ(dwEnd, c.dwEnd) << c.wStart << "," << c.lEnd;
    // The result packs the same pair, start in the low word and end in the high word: 2 and 4 give
    // 4 * 65536 + 2.
    EXPECT_EQ(l, static_cast<LRESULT>(MAKELONG(static_cast<WORD>(c.dwStart), static_cast<WORD>(c.dwEnd))));
  }
}

TEST_F(EditInputTest, FocusAndChangeNotificationsReachTheParent) {
  Seen().clear();
  EXPECT_EQ(SetFocus(hEdit2), hEdit1) << "answers the window that had the focus";
  EXPECT_EQ(GetFocus(), hEdit2);
  const auto aKill = SeenOf(hEdit1, WM_KILLFOCUS);
  ASSERT_EQ(aKill.size(), 1U);
  // WM_KILLFOCUS names the window that gains the focus, and WM_SETFOCUS below names the one that
  // lost it.
  EXPECT_EQ(reinterpret_cast<HWND>(aKill[0].wParam), hEdit2);
  const auto aSet = SeenOf(hEdit2, WM_SETFOCUS);
  ASSERT_EQ(aSet.size(), 1U);
  EXPECT_EQ(reinterpret_cast<HWND>(aSet[0].wParam), hEdit1);
  std::vector<WPARAM> aCommands;
  for (const SeenMessage& m : SeenOf(hFrame, WM_COMMAND)) {
    aCommands.push_back(m.wParam);
  }
  // The low word is the control's id and the high word the notification code. The loss by 1030
  // must be reported before the gain by 1031.
  EXPECT_EQ(aCommands, (std::vector<WPARAM>{MAKELONG(1030, EN_KILLFOCUS), MAKELONG(1031, EN_SETFOCUS)}));
  Seen().clear();
  SetWindowTextA(hEdit2, "x");
  ASSERT_EQ(SeenOf(hFrame, WM_COMMAND).size(), 1U);
  EXPECT_EQ(SeenOf(hFrame, WM_COMMAND)[0].wParam, MAKELONG(1031, EN_CHANGE));
  EXPECT_EQ(reinterpret_cast<HWND>(SeenOf(hFrame, WM_COMMAND)[0].lParam), hEdit2);
  Seen().clear();
  EXPECT_EQ(SetFocus(hEdit2), hEdit2) << "focusing the focused window changes nothing";
  EXPECT_TRUE(SeenOf(hEdit2, WM_SETFOCUS).empty());
}

TEST_F(EditInputTest, ContextMenuEntriesAreMessagesToTheControl) {
  QApplication::clipboard()->setText(QStringLiteral("menu"));
  SetWindowTextA(hEdit1, "xy");
  // Puts the caret behind "xy". The pasted text must land there, so the right click near the left
  // edge must not have moved it.
  SendMessageA(hEdit1, EM_SETSEL, 2, 2);
  QtClick(Line(hEdit1), QPoint(5, 5), Qt::RightButton);
  Pump();
  QMenu* pMenu = Line(hEdit1)->findChild<QMenu*>();
  ASSERT_NE(pMenu, nullptr) << "the edit's own menu opens on the right button";
  QAction* pPaste = nullptr;
  for (QAction* pAction : pMenu->actions()) {
    // The text is compared with its "&" mnemonic mark, so a change to the menu's wording or
    // shortcut letter makes this search come up empty.
    if (pAction->text() == QStringLiteral("&Paste")) {
      pPaste = pAction;
    }
  }
  ASSERT_NE(pPaste, nullptr);
  EXPECT_TRUE(pPaste->isEnabled());
  // Cleared after the menu has opened, so the single WM_PASTE counted below can come just from
  // triggering the entry.
  Seen().clear();
  pPaste->trigger();
  pMenu->close();
  Pump();
  EXPECT_EQ(SeenOf(hEdit1, WM_PASTE).size(), 1U) << "a subclass sees the menu's paste as it sees a typed one";
  EXPECT_EQ(TextOf(hEdit1), "xymenu");
}
