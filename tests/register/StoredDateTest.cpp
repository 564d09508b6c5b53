// A stored date the user has not typed over stays as it was stored, even
// where the date cell cannot show it so that it reads back the same: a
// year outside the two-digit window, or a key from a damaged file. Only a
// typed date is read from the cell.
#include <cstring>
#include <string>
#include <vector>

#include "common/ResourceIds.h"
#include "register/RegisterGrid.h"
#include "register/RowChecks.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "support/register/RegisterFixture.h"

namespace {

using Cell = std::pair<int, int>;

class StoredDateTest : public RegisterFixture {
 protected:
  // Six transactions of 2007 with one more of iYear-05-20 in date order
  // among them; answers its index.
  int OpenWithYear(int iYear, std::vector<Transaction>& records) {
    records = NumberedTransactions(6);
    char szKey[16];
    std::snprintf(szKey, sizeof szKey, "%04d0520", iYear);
    const Transaction odd = MakeTransaction("", szKey, "Far away", 7.0, 0.0);
    const int iAt = iYear < 2007 ? 0 : 6;
    records.insert(records.begin() + iAt, odd);
    OpenAccount(records);
    return iAt;
  }
};

bool SameDate(const Transaction& a, const Transaction& b) {
  return std::memcmp(a.szDateKey, b.szDateKey, sizeof a.szDateKey) == 0 && a.iYear == b.iYear &&
         a.iDayOfYear == b.iDayOfYear;
}

TEST_F(StoredDateTest, ADateOutsideTheWindowSurvivesMovesAndCommitsInEveryViewAndFormat) {
  for (int iYear : {1975, 2080, 2256}) {
    for (int bCurrent : {1, 0}) {
      for (int iFormat = 0; iFormat < 4; ++iFormat) {
        SCOPED_TRACE(std::to_string(iYear) + " view " + std::to_string(bCurrent) + " format " +
                     std::to_string(iFormat));
        std::vector<Transaction> records;
        const int iAt = OpenWithYear(iYear, records);
        Command(CMD_DATE_FORMAT_FIRST + iFormat);
        if (bCurrent == 0) Command(CMD_VIEW_ALL);
        // Onto the far date's row and off it again, by keys and by a click,
        // then another row edited and committed.
        TheRegisterGrid.SetFocusCell(iAt, COLUMN_DESCRIPTION);
        for (int i = 0; i < 3; ++i) Key(iAt == 0 ? Qt::Key_Down : Qt::Key_Up);
        for (int i = 0; i < 3; ++i) Key(iAt == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(FocusedCell().first, iAt);
        Click(3, COLUMN_DESCRIPTION);
        Click(iAt, COLUMN_CHARGE);
        Click(2, COLUMN_DESCRIPTION);
        Retype("Edited");
        Key(Qt::Key_Down);
        const std::vector<Transaction> saved = SavedRecords();
        ASSERT_EQ(saved.size(), records.size());
        EXPECT_TRUE(SameDate(saved[iAt], records[iAt])) << saved[iAt].szDateKey;
        EXPECT_TRUE(SameDate(ListRecords()[iAt], records[iAt]));
        Command(CMD_DATE_FORMAT_FIRST);
        Command(CMD_VIEW_CURRENT);
      }
    }
  }
}

TEST_F(StoredDateTest, ATypedDateIsReadFromTheCell) {
  std::vector<Transaction> records;
  const int iAt = OpenWithYear(2256, records);
  TheRegisterGrid.SetFocusCell(iAt, COLUMN_DATE);
  Retype("05/21/56");
  Key(Qt::Key_Up);
  const std::vector<Transaction> saved = SavedRecords();
  ASSERT_EQ(saved.size(), records.size());
  EXPECT_STREQ(saved[iAt].szDateKey, "20560521");
  EXPECT_EQ(saved[iAt].iYear, 2056);
}

// Keys no date reader takes: such a row blocks neither a move, nor a
// command, nor closing, until the user types a date into it.
TEST_F(StoredDateTest, AnUnreadableStoredDateNeverBlocksWhileUntouched) {
  for (const char* szKey : {"ABCD0101", "00000000", "20070230", "    0101"}) {
    SCOPED_TRACE(szKey);
    std::vector<Transaction> records = NumberedTransactions(6);
    Transaction& damaged = records[2];
    std::memset(damaged.szDateKey, 0, sizeof damaged.szDateKey);
    std::memcpy(damaged.szDateKey, szKey, 8);
    OpenAccount(records);
    const size_t nBoxes = pDriver->Boxes().size();
    TheRegisterGrid.SetFocusCell(2, COLUMN_DESCRIPTION);
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    ASSERT_EQ(FocusedCell(), Cell(2, COLUMN_DESCRIPTION));
    Retype("Still damaged");
    EXPECT_EQ(CommitAllRows(), 1);
    EXPECT_EQ(CommitOrDiscardNewRow(), 1);
    EXPECT_EQ(FinishCellEdit(), 1);
    Command(CMD_VIEW_ALL);
    Command(CMD_VIEW_CURRENT);
    EXPECT_EQ(pDriver->Boxes().size(), nBoxes);
    const std::vector<Transaction> saved = SavedRecords();
    ASSERT_EQ(saved.size(), records.size());
    EXPECT_TRUE(SameDate(saved[2], damaged));
    EXPECT_STREQ(saved[2].szDescription, "Still damaged");

    // What the user types is still refused.
    TheRegisterGrid.SetFocusCell(2, COLUMN_DATE);
    Retype("02/31/07");
    ExpectMessage(
        "Incorrect Date Format",
        "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04) or delete this transaction.");
    Key(Qt::Key_Down);
    EXPECT_EQ(FocusedCell(), Cell(2, COLUMN_DATE));
  }
}

}  // namespace
