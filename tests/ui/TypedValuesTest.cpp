// Dates and amounts as the user types them into the register: a four-digit
// year is that year whichever key leaves the cell, amounts are kept in whole
// cents as they are shown, and a comma that is no thousands separator is
// refused instead of vanishing.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "storage/AccountState.h"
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

}  // namespace
