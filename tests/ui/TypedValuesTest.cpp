// Dates and amounts as the user types them into the register: a four-digit
// year is that year whichever key leaves the cell, amounts are kept in whole
// cents as they are shown, and a comma that is no thousands separator is
// refused instead of vanishing.
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "register/ControlTable.h"
#include "register/GridLayout.h"
#include "storage/AccountState.h"
#include "support/FocusedTyping.h"
#include "support/register/RegisterFixture.h"
#include "values/AmountText.h"

namespace {

using Cell = std::pair<int, int>;

class TypedValuesTest : public RegisterFixture {};

TEST_F(TypedValuesTest, AFourDigitYearIsThatYearWhicheverKeyLeavesTheCell) {
  for (Qt::Key leaveKey : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(leaveKey == Qt::Key_Down ? "Down" : leaveKey == Qt::Key_Tab ? "Tab" : "Enter");
    std::vector<Transaction> records = NumberedTransactions(3);
    OpenAccount(records);
    Click(2, 1);
    Retype("1/1/2024");
    Key(leaveKey);
    // Tab and Enter stay in the row; a click on another row leaves it.
    if (leaveKey != Qt::Key_Down) Click(0, 2);
    const std::vector<Transaction> listed = ListRecords();
    ASSERT_GE(listed.size(), 3u);
    EXPECT_STREQ(listed[2].szDateKey, "20240101");
    records[2].iYear = 2024;
    records[2].iDayOfYear = 1;
    std::memcpy(records[2].szDateKey, "20240101", DATE_KEY_SIZE);
    EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
    EXPECT_EQ(CellText(2, 1), "01/01/24");
  }
}

TEST_F(TypedValuesTest, ATypedAmountIsStoredInWholeCentsAsItIsShown) {
  std::vector<Transaction> records = NumberedTransactions(2);
  OpenAccount(records);
  Click(1, 3);
  Retype("12.345");
  Key(Qt::Key_Tab);
  EXPECT_EQ(CellText(1, 3), "12.35");
  // Leaving the row stores it again from what the cells show; the value
  // must not move.
  Click(0, 2);
  records[1].dCharge = 12.35;
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
  EXPECT_EQ(ListRecords()[1].dCharge, 12.35);
}

TEST_F(TypedValuesTest, ACommaThatSeparatesNoThousandsIsRefused) {
  for (const char* szTyped : {"12,50", "1,2,3", "1234,5"}) {
    SCOPED_TRACE(szTyped);
    const std::vector<Transaction> records = NumberedTransactions(2);
    OpenAccount(records);
    const std::string sOpened = SavedBytes();
    Click(1, 3);
    Retype(szTyped);
    ExpectMessage(AMOUNT_ERROR_CAPTION, CELL_AMOUNT_MESSAGE);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(pDriver->AllBoxesShown());
    EXPECT_EQ(FocusedCell(), Cell(1, 3));
    EXPECT_EQ(SavedBytes(), sOpened);
  }
}

TEST_F(TypedValuesTest, EachCellTakesWhatItsFieldStoresWhateverTheWidthsOfTheLetters) {
  std::vector<Transaction> records = NumberedTransactions(2);
  OpenAccount(records);
  Click(1, 2);
  // Wide and narrow letters mixed, more than the field holds.
  std::string sTyped;
  for (int i = 0; i < 100; ++i) sTyped += (i % 3 == 0) ? 'i' : 'W';
  const size_t nBeeps = pDriver->Beeps().size();
  Retype(sTyped);
  EXPECT_EQ(CellText(1, 2), sTyped.substr(0, 89)) << "the cell scrolls and takes the 89 characters stored";
  EXPECT_EQ(pDriver->Beeps().size(), nBeeps + 11) << "each character past them beeps";
  Click(1, 1);
  Retype("01/02/2007xyz");
  EXPECT_EQ(CellText(1, 1), "01/02/2007")
      << "a date takes ten characters, so that one too long is refused whole";
  Retype("1/2/2020");
  Click(1, 0);
  Retype("rx");
  EXPECT_EQ(CellText(1, 0), "R");
  Click(0, 2);
  const std::vector<Transaction> saved = SavedRecords();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(std::string(saved[1].szDescription), sTyped.substr(0, 89));
  EXPECT_STREQ(saved[1].szMark, "R");
  EXPECT_STREQ(saved[1].szDateKey, "20200102");
}

TEST_F(TypedValuesTest, ALongPasteIsCutOnceToTheFieldAndTheKeysAfterItAreKept) {
  std::vector<Transaction> records = NumberedTransactions(2);
  OpenAccount(records);
  Click(1, 2);
  std::string sLong;
  for (int i = 0; i < 30000; ++i) sLong += static_cast<char>('a' + i % 26);
  QApplication::clipboard()->setText(QString::fromStdString(sLong));
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(CellText(1, 2), sLong.substr(0, 89));
  Key(Qt::Key_Tab);
  Type("5");
  Key(Qt::Key_Return);
  EXPECT_EQ(FocusedCell(), Cell(2, 1));
  const std::vector<Transaction> saved = SavedRecords();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(std::string(saved[1].szDescription), sLong.substr(0, 89));
  EXPECT_EQ(saved[1].dCharge, 5.0);
}

// Keys typed while the program is still busy wait in the queue; each goes to
// the cell that has the focus when its turn comes.
TEST_F(TypedValuesTest, KeysTypedAheadGoWhereTheKeysBeforeThemLeadTheCursor) {
  std::vector<Transaction> records = NumberedTransactions(2);
  OpenAccount(records);
  Click(1, 2);
  QWidget* pDescription = WidgetOf(GetFocus());
  ASSERT_NE(pDescription, nullptr);
  // All typed before the program looks at any of them.
  QTest::keyClick(pDescription, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(pDescription, "Tea");
  QTest::keyClick(pDescription, Qt::Key_Tab);
  QTest::keyClicks(pDescription, "5");
  QTest::keyClick(pDescription, Qt::Key_Return);
  Pump();
  EXPECT_EQ(FocusedCell(), Cell(2, 1));
  const std::vector<Transaction> saved = SavedRecords();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_STREQ(saved[1].szDescription, "Tea");
  EXPECT_EQ(saved[1].dCharge, 5.0);
}

TEST_F(TypedValuesTest, ForeignCharactersPastedIntoADescriptionAreStoredAsQuestionMarks) {
  std::vector<Transaction> records = NumberedTransactions(2);
  OpenAccount(records);
  Click(1, 2);
  QApplication::clipboard()->setText(QString::fromUtf8("Tea \u5317\u4eac shop \U0001F600 ok\x7F\u0081"));
  Key(Qt::Key_A, Qt::ControlModifier);
  pDriver->ExpectBox(IDOK, "Entry Error",
                     "Only the characters of the Western European (Windows-1252) set can be stored;\n"
                     "each other character typed or pasted is stored as \"?\".");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(pDriver->AllBoxesShown());
  EXPECT_EQ(CellText(1, 2), "Tea ?? shop ? ok");
  Click(0, 2);
  EXPECT_STREQ(SavedRecords()[1].szDescription, "Tea ?? shop ? ok");
}

// Every amount box shows its text whole, in a smaller size of its font when
// the text is wider than the box, never cut at the left.
TEST_F(TypedValuesTest, AnAmountTooWideForItsBoxIsShownWhole) {
  std::vector<Transaction> records = {MakeTransaction("", "20070101", "Big", 12345678.90, 0.0),
                                      MakeTransaction("", "20070102", "Refund", 0.0, 9999999.99),
                                      MakeTransaction("", "20070103", "Small", 1.0, 0.0)};
  OpenAccount(records, 0.0);
  EXPECT_EQ(CellText(0, 3), "12,345,678.90");
  EXPECT_EQ(CellText(1, 4), "9,999,999.99");
  std::vector<int> aIndexes;
  for (int iRow = 0; iRow < 3; ++iRow) {
    for (int iColumn = 3; iColumn < 6; ++iColumn) aIndexes.push_back(iRow * 6 + iColumn);
  }
  for (int i = GRID_CELL_COUNT; i < GRID_CONTROL_COUNT; ++i) aIndexes.push_back(i);
  for (int iIndex : aIndexes) {
    auto* pEdit = qobject_cast<QLineEdit*>(WidgetOf(ahControlWnd[iIndex]));
    ASSERT_NE(pEdit, nullptr);
    SCOPED_TRACE("control " + std::to_string(iIndex) + " \"" + pEdit->text().toStdString() + "\"");
    // The text's room: the box less its one-pixel margins and the two
    // pixels the line edit keeps clear on each side.
    const int iRoom = pEdit->width() - 2 - 4;
    EXPECT_LE(QFontMetrics(pEdit->font()).horizontalAdvance(pEdit->text()), iRoom);
  }
  auto* pSmall = qobject_cast<QLineEdit*>(WidgetOf(ahControlWnd[2 * 6 + 3]));
  auto* pBig = qobject_cast<QLineEdit*>(WidgetOf(ahControlWnd[0 * 6 + 3]));
  EXPECT_LT(QFontInfo(pBig->font()).pixelSize(), QFontInfo(pSmall->font()).pixelSize())
      << "only the wide text is made smaller";
  EXPECT_EQ(QFontInfo(pSmall->font()).pixelSize(), 13);
}

}  // namespace
