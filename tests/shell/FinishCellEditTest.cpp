// The check that stands before most commands and before closing: the current
// row is stored, the balances must still show, and an edited account is
// saved; a refusal shows one message and keeps everything as it was.
#include <cstring>

#include "ShellFixture.h"
#include "common/ProgramGlobals.h"
#include "register/BalancePass.h"
#include "register/ControlTable.h"
#include "register/RegisterGrid.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "storage/Options.h"
#include "support/AccountFixture.h"

namespace {

class FinishCellEditTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ASSERT_EQ(StartProgram(), 1);
    Pump();
    ASSERT_TRUE(bAccountOpen);
    ASSERT_EQ(iCurRow, 2) << "the account opens on its last transaction";
    sAccount = home.Path() + "/Documents/Quendale/Tavrenn/CARD1.TVN";
    sSaved = ReadFileBytes(sAccount);
    ASSERT_FALSE(sSaved.empty());
  }

  // Types over the text of a cell of the current row as a person does: the
  // characters go through the cell's procedure.
  void Edit(int iColumn, const char* szText) {
    HWND hCell = ahControlWnd[6 * iCurRow + iColumn];
    SendMessageA(hCell, EM_SETSEL, 0, -1);
    SendMessageA(hCell, WM_CHAR, VK_BACK, 1);
    for (const char* p = szText; *p != '\0'; ++p)
      SendMessageA(hCell, WM_CHAR, static_cast<unsigned char>(*p), 1);
    Pump();
  }
  // A row with nothing but its date is not stored: only the balances speak.
  void BlankCurrentRow() {
    Edit(2, "");
    Edit(3, "");
  }
  std::string BoxList() const {
    std::string s;
    for (const auto& box : pDriver->Boxes()) s += "[" + box.sCaption + ": " + box.sText + "] ";
    return s;
  }

  std::string sAccount;
  std::string sSaved;
};

TEST_F(FinishCellEditTest, NothingEditedLetsTheCommandGoOnWithoutSaving) {
  EXPECT_EQ(FinishCellEdit(), 1);
  EXPECT_EQ(ReadFileBytes(sAccount), sSaved);
  EXPECT_TRUE(pDriver->Boxes().empty());
}

TEST_F(FinishCellEditTest, WithoutAnAccountThereIsNothingToCheck) {
  Edit(3, "12a");
  bAccountOpen = 0;
  EXPECT_EQ(FinishCellEdit(), 1);
  EXPECT_TRUE(pDriver->Boxes().empty());
  bAccountOpen = 1;
}

TEST_F(FinishCellEditTest, AnEditedRowIsStoredAndTheAccountSaved) {
  Edit(1, "01/09/07");
  Edit(2, "Groceries");
  EXPECT_EQ(FinishCellEdit(), 1) << BoxList();
  EXPECT_EQ(bModified, 0);
  const std::vector<Transaction> saved = ReadAccountRecords(sAccount);
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_STREQ(saved[2].szDescription, "Groceries");
  EXPECT_STREQ(saved[2].szDateKey, "20070109");
  EXPECT_TRUE(pDriver->Boxes().empty()) << BoxList();
}

TEST_F(FinishCellEditTest, AnOpeningBalanceTooLargeToShowIsRefused) {
  // Two reconciled transactions that cancel out: the reconciled balance
  // passes 20 million on the way, which no box can show, while the balances
  // of the shown transactions stay small.
  Transaction& first = *TheTransactionList.pHead->pTransaction;
  Transaction& second = *TheTransactionList.pHead->pNext->pTransaction;
  const Transaction keptFirst = first;
  const Transaction keptSecond = second;
  std::strcpy(first.szMark, "R");
  first.dCharge = 20000000.0;
  std::strcpy(second.szMark, "R");
  second.dCharge = 0.0;
  second.dCredit = 20000000.0;
  // Written as a file or an import hands them over; such writers tell the
  // balance pass, as here.
  BalancePass::Changed();
  BlankCurrentRow();
  EXPECT_EQ(FinishCellEdit(), 0);
  ASSERT_EQ(pDriver->Boxes().size(), 1u) << BoxList();
  EXPECT_EQ(pDriver->Boxes()[0].sCaption, "Data Entry Error");
  EXPECT_EQ(pDriver->Boxes()[0].sText, "The opening balance will be too large to display correctly.");
  EXPECT_EQ(ReadFileBytes(sAccount), sSaved);
  first = keptFirst;
  second = keptSecond;
}

TEST_F(FinishCellEditTest, ATypedAmountThatTakesTheEndingBalanceTooFarIsSaidOnce) {
  TheTransactionList.pHead->pTransaction->dCharge = 9500000.0;
  BalancePass::Changed();
  TheCreditLimit.SetLimit(20000000.0);
  Edit(3, "999999.00");
  EXPECT_EQ(FinishCellEdit(), 0);
  ASSERT_EQ(pDriver->Boxes().size(), 1u) << BoxList();
  EXPECT_EQ(pDriver->Boxes()[0].sText, "The ending balance will be too large to display correctly.");
  EXPECT_EQ(ReadFileBytes(sAccount), sSaved);
  TheTransactionList.pHead->pTransaction->dCharge = 1.0;
  TheCreditLimit.SetLimit(5000.0);
}

TEST_F(FinishCellEditTest, AnEndingBalanceTooLargeToShowIsRefused) {
  // No cell takes an amount that large, but the charges of an account can
  // add up to it; the limit is raised so that the available credit shows.
  Transaction& first = *TheTransactionList.pHead->pTransaction;
  const Transaction kept = first;
  first.dCharge = 999999.0;
  for (TransactionNode* p = TheTransactionList.pHead->pNext; p != nullptr; p = p->pNext) {
    if (p == TheTransactionList.pTail) break;
    p->pTransaction->dCharge = 9500000.0;
  }
  BalancePass::Changed();
  TheCreditLimit.SetLimit(20000000.0);
  BlankCurrentRow();
  EXPECT_EQ(FinishCellEdit(), 0);
  ASSERT_EQ(pDriver->Boxes().size(), 1u) << BoxList();
  EXPECT_EQ(pDriver->Boxes()[0].sCaption, "Data Entry Error");
  EXPECT_EQ(pDriver->Boxes()[0].sText, "The ending balance will be too large to display correctly.");
  EXPECT_EQ(ReadFileBytes(sAccount), sSaved);
  first = kept;
  TheTransactionList.pHead->pNext->pTransaction->dCharge = 2.0;
  TheCreditLimit.SetLimit(5000.0);
}

// Closing goes through the same checks: a row that fails them keeps the
// window open and the options unwritten.
TEST_F(FinishCellEditTest, CloseBoxWithABadRowKeepsTheWindowAndTheOptions) {
  const std::optional<OptionsRecord> before = ReadOptionsFile();
  ASSERT_TRUE(before.has_value());
  RECT rcMove = {111, 77, 911, 677};
  SendMessageA(hMainWnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rcMove));
  Edit(1, "13/45/07");
  SendMessageA(hMainWnd, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(IsWindow(hMainWnd));
  ASSERT_EQ(pDriver->Boxes().size(), 1u) << BoxList();
  EXPECT_EQ(pDriver->Boxes()[0].sCaption, "Incorrect Date Format");
  ASSERT_TRUE(ReadOptionsFile().has_value());
  EXPECT_EQ(ReadOptionsFile()->iLeft, before->iLeft);
  EXPECT_EQ(ReadFileBytes(sAccount), sSaved);

  Edit(1, "01/03/07");
  SendMessageA(hMainWnd, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(hMainWnd)) << BoxList();
  EXPECT_EQ(ReadOptionsFile()->iLeft, 111);
}

struct Refusal {
  const char* szWhat;
  int iColumn;
  const char* szText;
  const char* szCaption;  // of the refusing check's own message
};

class FinishCellEditRefusalTest : public FinishCellEditTest, public testing::WithParamInterface<Refusal> {};

TEST_P(FinishCellEditRefusalTest, ShowsOneMessageAndSavesNothing) {
  const Refusal& c = GetParam();
  Edit(c.iColumn, c.szText);
  EXPECT_EQ(FinishCellEdit(), 0);
  ASSERT_EQ(pDriver->Boxes().size(), 1u) << BoxList();
  EXPECT_EQ(pDriver->Boxes()[0].sCaption, c.szCaption);
  EXPECT_EQ(ReadFileBytes(sAccount), sSaved);
  EXPECT_EQ(GetFocus(), ahControlWnd[6 * iCurRow + TheRegisterGrid.iCurCol])
      << "the focus is back in the current cell";
}

const Refusal kRefusals[] = {
    {"BadAmount", 3, "12a", "Amount Error"},
    {"ImpossibleDate", 1, "02/30/07", "Incorrect Date Format"},
    {"BadMark", 0, "X", "Entry Error"},
};

INSTANTIATE_TEST_SUITE_P(Rows, FinishCellEditRefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return info.param.szWhat; });

}  // namespace
