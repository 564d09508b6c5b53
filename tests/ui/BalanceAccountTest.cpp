// Balance Account on an open account in the real main window: the question
// about the marks, the statement balance dialog and the one result message,
// with the account and the register left exactly as they were.
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/BalanceAccount.h"
#include "dialogs/DialogSpec.h"
#include "register/model/RegisterState.h"
#include "storage/AccountState.h"
#include "storage/StatementHistory.h"
#include "support/register/RegisterFixture.h"
#include "values/DateValue.h"

namespace {

constexpr UINT QUESTION_TYPE = MB_YESNO | MB_ICONINFORMATION;
constexpr UINT NOTICE_TYPE = MB_OK | MB_ICONINFORMATION;

// Reconciled: 1,000.00 + 300.00 - 50.00 = 1,250.00; one open charge of 75.00
// that the statement has not listed yet and that must not count.
std::vector<Transaction> Owing1250() {
  return {MakeTransaction("R", "20070101", "OPENING BALANCE", 1000.0, 0.0),
          MakeTransaction("R", "20070105", "Groceries", 300.0, 0.0),
          MakeTransaction("R", "20070110", "Refund", 0.0, 50.0),
          MakeTransaction("", "20070120", "Fuel", 75.0, 0.0)};
}

// Reconciled: exactly 1,000,000.00.
std::vector<Transaction> OwingAMillion() {
  return {MakeTransaction("R", "20070101", "OPENING BALANCE", 600000.0, 0.0),
          MakeTransaction("R", "20070102", "Boat", 400000.0, 0.0),
          MakeTransaction("", "20070103", "Fuel", 10.0, 0.0)};
}

// Six reconciled entries of 900,000.00 each: credits (the card owes the user
// 5,400,000.00) or charges (the user owes 5,400,000.00).
std::vector<Transaction> SixLarge(bool bCredits) {
  std::vector<Transaction> a;
  for (int i = 0; i < 6; ++i) {
    const std::string sDate = "2007010" + std::to_string(i + 1);
    a.push_back(MakeTransaction("R", sDate.c_str(), "Transfer", bCredits ? 0.0 : 900000.0,
                                bCredits ? 900000.0 : 0.0));
  }
  a.push_back(MakeTransaction("", "20070120", "Fuel", 10.0, 0.0));
  return a;
}

// A reconciled charge whose bytes in the file are no number (a damaged file):
// the opening balance and the difference are no number either.
std::vector<Transaction> DamagedReconciledAmount() {
  std::vector<Transaction> a = Owing1250();
  a[1].dCharge = std::numeric_limits<double>::quiet_NaN();
  return a;
}

// Nothing reconciled: the opening balance is 0.
std::vector<Transaction> NothingReconciled() {
  return {MakeTransaction("", "20070105", "Groceries", 30.0, 0.0),
          MakeTransaction("", "20070106", "Fuel", 20.0, 0.0)};
}

struct BalanceCase {
  const char* szName;
  std::vector<Transaction> (*pfnAccount)();
  int iMarksAnswer;       // IDYES or IDNO to the question about the marks
  const char* szTyped;    // typed into the emptied field and OK; nullptr: Cancel
  const char* szRefused;  // typed and refused first (Amount Error); nullptr: none
  const char* szResult;   // the one message after the dialog; nullptr: none
  int iState;             // iBalanceState afterwards
  double dDifference;     // dBalanceDifference afterwards
};

// gtest names a failing case by this rather than by its bytes.
void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.szName; }

std::string DifferenceText(const char* szAmount) {
  return std::string("Your account did not balance.\nThe difference is $  ") + szAmount + ".";
}

const std::string sTooLarge =
    "Your account did not balance. The difference is too large to display correctly.";
const std::string sDiff1235 = DifferenceText("12.35");
const std::string sDiffMinus250 = DifferenceText("-250.00");
const std::string sDiff12345 = DifferenceText("12,345.60");
const std::string sDiffCent = DifferenceText("0.01");
const std::string sDiffMinusCent = DifferenceText("-0.01");
const std::string sDiffMillions = DifferenceText("-5,400,000.00");

const BalanceCase aCases[] = {
    {"Balanced", Owing1250, IDYES, "1,250.00", nullptr, "Your account balanced.", BALANCE_STATE_BALANCED,
     0.0},
    {"BalancedWithoutCommaOrCents", Owing1250, IDYES, "1250", nullptr, "Your account balanced.",
     BALANCE_STATE_BALANCED, 0.0},
    {"BalancedWithinATenthOfACent", Owing1250, IDYES, "1,250.0004", nullptr, "Your account balanced.",
     BALANCE_STATE_BALANCED, 0.0},
    {"BalancedAfterARefusedEntry", Owing1250, IDYES, "1,250.00", "1,25x.00", "Your account balanced.",
     BALANCE_STATE_BALANCED, 0.0},
    {"StatementAboveRegister", Owing1250, IDYES, "1,262.35", nullptr, sDiff1235.c_str(),
     BALANCE_STATE_NOT_BALANCED, 12.35},
    {"StatementBelowRegister", Owing1250, IDYES, "1,000.00", nullptr, sDiffMinus250.c_str(),
     BALANCE_STATE_NOT_BALANCED, -250.0},
    {"DifferenceWithComma", Owing1250, IDYES, "13,595.60", nullptr, sDiff12345.c_str(),
     BALANCE_STATE_NOT_BALANCED, 12345.6},
    {"DifferenceInMillions", [] { return SixLarge(false); }, IDYES, "0", nullptr, sDiffMillions.c_str(),
     BALANCE_STATE_NOT_BALANCED, -5400000.0},
    {"OneCentAboveAMillion", OwingAMillion, IDYES, "1,000,000.01", nullptr, sDiffCent.c_str(),
     BALANCE_STATE_NOT_BALANCED, 0.01},
    {"OneCentBelowAMillion", OwingAMillion, IDYES, "999,999.99", nullptr, sDiffMinusCent.c_str(),
     BALANCE_STATE_NOT_BALANCED, -0.01},
    {"AMillionBalanced", OwingAMillion, IDYES, "1,000,000.00", nullptr, "Your account balanced.",
     BALANCE_STATE_BALANCED, 0.0},
    {"TooLargeAbove", [] { return SixLarge(true); }, IDYES, "9,000,000.00", nullptr, sTooLarge.c_str(),
     BALANCE_STATE_NOT_BALANCED, 14400000.0},
    {"TooLargeBelow", [] { return SixLarge(false); }, IDYES, "-9,000,000.00", nullptr, sTooLarge.c_str(),
     BALANCE_STATE_NOT_BALANCED, -14400000.0},
    {"DamagedAmountInTheFile", DamagedReconciledAmount, IDYES, "1,250.00", nullptr, sTooLarge.c_str(),
     BALANCE_STATE_NOT_BALANCED, 0.0},
    {"NothingReconciledEmptyField", NothingReconciled, IDYES, "", nullptr, "Your account balanced.",
     BALANCE_STATE_BALANCED, 0.0},
    {"NothingReconciledZero", NothingReconciled, IDYES, "0.00", nullptr, "Your account balanced.",
     BALANCE_STATE_BALANCED, 0.0},
    {"MarksNotDone", Owing1250, IDNO, nullptr, nullptr,
     "Select HELP for details on balancing your credit card account.", BALANCE_STATE_STOPPED, 99.0},
    {"Cancelled", Owing1250, IDYES, nullptr, nullptr, nullptr, BALANCE_STATE_STOPPED, 0.0},
};

// What the account and the register show, to be compared before and after.
struct RegisterPicture {
  std::string sFile;
  ino_t inode = 0;
  long long iModified = 0;
  std::vector<std::string> aRows;
  std::vector<std::string> aTotals;
  std::vector<Transaction> aList;
  double dOpening = 0.0;
  double dNew = 0.0;
};

class BalanceAccountTest : public RegisterFixture, public ::testing::WithParamInterface<BalanceCase> {
 protected:
  RegisterPicture Picture() const {
    RegisterPicture p;
    p.sFile = SavedBytes();
    struct stat st {};
    if (stat(sAccountPath.c_str(), &st) == 0) {
      p.inode = st.st_ino;
      p.iModified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    for (int iRow = 0; iRow < GRID_ROW_COUNT - 1; ++iRow) p.aRows.push_back(RowTexts(iRow));
    for (int iId = 1144; iId <= 1147; ++iId) p.aTotals.push_back(TotalText(iId));
    p.aList = ListRecords();
    p.dOpening = dOpeningBalance;
    p.dNew = dNewBalance;
    return p;
  }

  static void ExpectSame(const RegisterPicture& before, const RegisterPicture& after) {
    EXPECT_EQ(after.sFile, before.sFile) << "the account file changed";
    EXPECT_EQ(after.inode, before.inode) << "the account file was written again";
    EXPECT_EQ(after.iModified, before.iModified) << "the account file was written again";
    EXPECT_EQ(after.aRows, before.aRows);
    EXPECT_EQ(after.aTotals, before.aTotals);
    ASSERT_EQ(after.aList.size(), before.aList.size());
    for (size_t i = 0; i < after.aList.size(); ++i) {
      EXPECT_TRUE(SameRecord(after.aList[i], before.aList[i])) << "transaction " << i;
    }
    // Compared as bytes, so that a damaged (not-a-number) total compares too.
    EXPECT_EQ(std::memcmp(&after.dOpening, &before.dOpening, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&after.dNew, &before.dNew, sizeof(double)), 0);
  }
};

TEST_P(BalanceAccountTest, AsksComparesAndReportsWithoutChangingTheAccount) {
  const BalanceCase& c = GetParam();
  // Opening a damaged account has messages of its own, which are not the
  // command's; a sound account opens without any.
  pDriver->SetStrict(false);
  OpenAccount(c.pfnAccount());
  if (c.pfnAccount != DamagedReconciledAmount) {
    EXPECT_TRUE(pDriver->Boxes().empty()) << "opening the account showed a message";
  }
  pDriver.reset();
  pDriver = std::make_unique<ScriptedDriver>();
  // Left over from an earlier run: the state starts afresh, and only a
  // statement balance typed anew replaces the difference.
  iBalanceState = BALANCE_STATE_NOT_BALANCED;
  dBalanceDifference = 99.0;
  const RegisterPicture before = Picture();

  std::vector<std::string> aExpectedTexts = {BALANCE_MARKS_QUESTION};
  pDriver->ExpectBox(c.iMarksAnswer, "Balance Account", BALANCE_MARKS_QUESTION);
  if (c.iMarksAnswer == IDYES) {
    DialogScript& dialog =
        pDriver->NextDialog("Balance Account").ExpectText(IDC_ENTRY_FIELD, "0.00").Call([](HWND hDlg) {
          EXPECT_EQ(GetParent(hDlg), hMainWnd) << "the dialog's owner";
        });
    if (c.szRefused != nullptr) {
      pDriver->ExpectBox(IDOK, "Amount Error", "Enter a valid amount in the following\nformat 0,000,000.00.");
      aExpectedTexts.push_back("Enter a valid amount in the following\nformat 0,000,000.00.");
      dialog.SetText(IDC_ENTRY_FIELD, "").Type(IDC_ENTRY_FIELD, c.szRefused).Press(IDOK).AfterBox();
    }
    if (c.szTyped != nullptr) {
      dialog.SetText(IDC_ENTRY_FIELD, "").Type(IDC_ENTRY_FIELD, c.szTyped).Press(IDOK);
    } else {
      dialog.Press(IDCANCEL);
    }
  }
  if (c.szResult != nullptr) {
    pDriver->ExpectBox(IDOK, "Balance Account", c.szResult);
    aExpectedTexts.push_back(c.szResult);
  }

  BalanceAccount();
  Pump();

  const auto& boxes = pDriver->Boxes();
  ASSERT_EQ(boxes.size(), aExpectedTexts.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].sText, aExpectedTexts[i]) << "box " << i;
    EXPECT_TRUE(boxes[i].bExpected) << "box " << i;
  }
  // The question and the results belong to the main window; a refusal
  // belongs to the dialog that refused.
  EXPECT_EQ(boxes.front().hOwner, hMainWnd);
  EXPECT_EQ(boxes.front().uType, QUESTION_TYPE);
  if (c.szResult != nullptr) {
    EXPECT_EQ(boxes.back().hOwner, hMainWnd);
    EXPECT_EQ(boxes.back().uType, NOTICE_TYPE);
    EXPECT_EQ(boxes.back().sCaption, "Balance Account");
  }
  if (c.szRefused != nullptr) {
    EXPECT_NE(boxes[1].hOwner, hMainWnd);
    EXPECT_EQ(boxes[1].hOwner, pDriver->Dialogs().front().hDlg);
  }

  const size_t nDialogs = c.iMarksAnswer == IDYES ? 1 : 0;
  ASSERT_EQ(pDriver->Dialogs().size(), nDialogs)
      << "the statement balance is asked for once, and only after Yes";
  if (nDialogs == 1) {
    EXPECT_EQ(pDriver->Dialogs()[0].sCaption, "Balance Account");
    EXPECT_FALSE(pDriver->Dialogs()[0].bAbandoned);
  }
  EXPECT_TRUE(pDriver->AllScriptsUsed());
  EXPECT_TRUE(pDriver->Beeps().empty());

  EXPECT_EQ(iBalanceState, c.iState);
  if (std::isnan(before.dOpening)) {
    EXPECT_TRUE(std::isnan(dBalanceDifference));
  } else {
    EXPECT_NEAR(dBalanceDifference, c.dDifference, 1e-6);
  }
  if (c.iState == BALANCE_STATE_BALANCED) {
    EXPECT_EQ(dBalanceDifference, 0.0);
  }

  ExpectSame(before, Picture());
  EXPECT_EQ(bModified, 0);
  EXPECT_EQ(bAccountOpen, 1);

  // Only a balanced account records its statement beside the account file,
  // with today's date and the balance as typed.
  const std::vector<StatementRecord> aStatements = StatementHistory(sAccountPath.c_str()).All();
  if (c.iState == BALANCE_STATE_BALANCED) {
    ASSERT_EQ(aStatements.size(), 1u);
    char szToday[DATE_KEY_SIZE] = {};
    DateReader.GetTodayKey(szToday);
    EXPECT_EQ(aStatements[0].sClosingKey, szToday);
    EXPECT_NEAR(aStatements[0].dBalance, before.dOpening, 0.001);
    EXPECT_EQ(aStatements[0].sSource, STATEMENT_FROM_BALANCE);
  } else {
    EXPECT_TRUE(aStatements.empty());
  }
}

// The menu command, as the user chooses it: the register's check and the
// finishing of the cell being edited come first, so a mark typed a moment
// ago counts, and the command itself then saves nothing more.
class BalanceAccountCommandTest : public RegisterFixture {
 protected:
  void ChooseBalanceAccount() {
    PostMessageA(hMainWnd, WM_COMMAND, CMD_BALANCE_ACCOUNT, 0);
    Pump();
  }
  void ExpectBalancedAt(const char* szTyped) {
    pDriver->ExpectBox(IDYES, "Balance Account", BALANCE_MARKS_QUESTION);
    pDriver->NextDialog("Balance Account").SetText(IDC_ENTRY_FIELD, szTyped).Press(IDOK);
    pDriver->ExpectBox(IDOK, "Balance Account", "Your account balanced.");
  }
};

TEST_F(BalanceAccountCommandTest, AMarkJustTypedCountsAndOnlyTheFinishingOfTheCellSaves) {
  std::vector<Transaction> records = Owing1250();
  OpenAccount(records);
  ASSERT_EQ(CellText(0, 2), "Fuel") << "View Current shows the one open transaction";
  Click(0, 0);
  Type("r");
  ASSERT_EQ(CellText(0, 0), "R");
  ASSERT_EQ(SavedBytes(), AccountFileBytes(header, records)) << "not yet stored";

  ExpectBalancedAt("1,325.00");
  ChooseBalanceAccount();
  EXPECT_TRUE(pDriver->AllBoxesShown());
  EXPECT_TRUE(pDriver->AllScriptsUsed());
  EXPECT_EQ(iBalanceState, BALANCE_STATE_BALANCED);
  EXPECT_EQ(dOpeningBalance, 1325.0);
  records[3].szMark[0] = 'R';
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records))
      << "the row was stored and saved before the question";

  // Run again with nothing edited: the file is not written at all.
  struct stat stBefore {};
  ASSERT_EQ(stat(sAccountPath.c_str(), &stBefore), 0);
  ExpectBalancedAt("1325");
  ChooseBalanceAccount();
  EXPECT_TRUE(pDriver->AllBoxesShown());
  struct stat stAfter {};
  ASSERT_EQ(stat(sAccountPath.c_str(), &stAfter), 0);
  EXPECT_EQ(stAfter.st_ino, stBefore.st_ino);
  EXPECT_EQ(stAfter.st_mtim.tv_nsec, stBefore.st_mtim.tv_nsec);
  EXPECT_EQ(stAfter.st_mtim.tv_sec, stBefore.st_mtim.tv_sec);
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
  EXPECT_EQ(pDriver->Boxes().size(), 4u);
}

TEST_F(BalanceAccountCommandTest, NoAnswerFromTheMenuShowsOnlyTheHelpMessage) {
  OpenAccount(Owing1250());
  const std::string sFile = SavedBytes();
  pDriver->ExpectBox(IDNO, "Balance Account", BALANCE_MARKS_QUESTION);
  pDriver->ExpectBox(IDOK, "Balance Account",
                     "Select HELP for details on balancing your credit card account.");
  ChooseBalanceAccount();
  EXPECT_TRUE(pDriver->AllBoxesShown());
  EXPECT_EQ(pDriver->Boxes().size(), 2u);
  EXPECT_TRUE(pDriver->Dialogs().empty());
  EXPECT_EQ(iBalanceState, BALANCE_STATE_STOPPED);
  EXPECT_EQ(SavedBytes(), sFile);
}

INSTANTIATE_TEST_SUITE_P(Cases, BalanceAccountTest, ::testing::ValuesIn(aCases),
                         [](const ::testing::TestParamInfo<BalanceCase>& info) { return info.param.szName; });

}  // namespace
