// Find in the real main window: Ctrl+F with each kind of search, F3 and
// Shift+F3 round the list, a reconciled match that View Current hides, no
// match at all, and the row being edited stored before the search.
#include <string>
#include <vector>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/FindDialog.h"
#include "register/model/RegisterState.h"
#include "shell/FindCommands.h"
#include "support/register/RegisterFixture.h"

namespace {

// Thirty transactions on the days of January 2026; the first fifteen are
// reconciled, so View Current shows the last fifteen.
std::vector<Transaction> ThirtyDays() {
  std::vector<Transaction> a;
  for (int i = 0; i < 30; ++i) {
    char szDate[9];
    std::snprintf(szDate, sizeof szDate, "202601%02d", i + 1);
    std::string sDescription = "Item " + std::to_string(i);
    double dCharge = 10.0 + i;
    double dCredit = 0.0;
    if (i == 3) sDescription = "Caf\xE9 Central";
    if (i == 20) sDescription = "CAFE NOIR";
    if (i == 25) sDescription = "cafeteria";
    if (i == 10) dCharge = 45.67;
    if (i == 27) {
      dCharge = 0.0;
      dCredit = 45.67;
    }
    a.push_back(MakeTransaction(i < 15 ? "R" : "", szDate, sDescription.c_str(), dCharge, dCredit));
  }
  return a;
}

class FindTest : public RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    LastFindRequest = FindRequest{};
    bHaveFindRequest = false;
    OpenAccount(ThirtyDays());
  }

  // Ctrl+F in the focused cell, the dialog answered by the script.
  DialogScript& ExpectFindDialog() { return pDriver->NextDialog(FIND_CAPTION); }
  void CtrlF() {
    Key(Qt::Key_F, Qt::ControlModifier);
    Pump();
  }
  std::string FocusedDescription() const { return CellText(FocusedCell().first, 2); }
};

TEST_F(FindTest, DescriptionWithoutCaseOrAccentsRoundTheListWithF3AndShiftF3) {
  ASSERT_EQ(bViewCurrent, 1);
  ASSERT_EQ(FocusedDescription(), "Item 29");
  ExpectFindDialog().SetText(IDC_FIND_TEXT, "cafe").Press(IDOK);
  CtrlF();
  EXPECT_TRUE(pDriver->AllScriptsUsed());
  // Round past the end to the first match, which is reconciled: the view
  // changes to All to show it.
  EXPECT_EQ(bViewCurrent, 0);
  EXPECT_EQ(GetMenuState(GetMenu(hMainWnd), CMD_VIEW_ALL, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(FocusedCell(), std::make_pair(3, 2));
  EXPECT_EQ(FocusedDescription(), "Caf\xE9 Central");

  Key(Qt::Key_F3);
  Pump();
  EXPECT_EQ(FocusedDescription(), "CAFE NOIR");
  EXPECT_EQ(FocusedCell().second, 2);
  EXPECT_EQ(iFirstShown + FocusedCell().first, 20) << "the grid paged to show it";
  Key(Qt::Key_F3);
  Pump();
  EXPECT_EQ(FocusedDescription(), "cafeteria");
  Key(Qt::Key_F3, Qt::ShiftModifier);
  Pump();
  EXPECT_EQ(FocusedDescription(), "CAFE NOIR");
  EXPECT_TRUE(pDriver->Boxes().empty());
}

TEST_F(FindTest, AmountFindsChargesAndCreditsAndDatesFindARange) {
  ExpectFindDialog()
      .ExpectText(IDC_FIND_TEXT, "")
      .Press(IDC_FIND_BY_AMOUNT)
      .SetText(IDC_FIND_AMOUNT, "45.67")
      .Press(IDOK);
  Command(CMD_FIND);
  EXPECT_EQ(FocusedDescription(), "Item 10");
  EXPECT_EQ(FocusedCell().second, 3) << "a charge: the cursor in the Charge column";
  EXPECT_EQ(bViewCurrent, 0);
  Command(CMD_FIND_NEXT);
  EXPECT_EQ(FocusedDescription(), "Item 27");
  EXPECT_EQ(FocusedCell().second, 4) << "a credit: the cursor in the Credit column";

  // The dialog offers the last search again; the dates are typed in the
  // current format (MM/DD/YY), an empty To meaning the one day.
  ExpectFindDialog()
      .ExpectText(IDC_FIND_AMOUNT, "45.67")
      .Press(IDC_FIND_BY_DATES)
      .SetText(IDC_FIND_FROM, "01/17/26")
      .SetText(IDC_FIND_TO, "01/19/26")
      .Press(IDOK);
  Command(CMD_FIND);
  EXPECT_EQ(FocusedDescription(), "Item 16");
  EXPECT_EQ(FocusedCell().second, 1);
  Command(CMD_FIND_NEXT);
  Command(CMD_FIND_NEXT);
  EXPECT_EQ(FocusedDescription(), "Item 18");
  Command(CMD_FIND_NEXT);
  EXPECT_EQ(FocusedDescription(), "Item 16") << "round the list";
  EXPECT_TRUE(pDriver->AllScriptsUsed());
}

TEST_F(FindTest, RefusedEntriesInTheDialogAndNoMatch) {
  const auto before = FocusedCell();
  ExpectFindDialog()
      .SetText(IDC_FIND_TEXT, "  ")
      .Press(IDOK)
      .AfterBox()
      .Press(IDC_FIND_BY_AMOUNT)
      .SetText(IDC_FIND_AMOUNT, "-4")
      .Press(IDOK)
      .AfterBox()
      .Press(IDC_FIND_BY_DATES)
      .SetText(IDC_FIND_FROM, "13/45/26")
      .Press(IDOK)
      .AfterBox()
      .Press(IDC_FIND_BY_TEXT)
      .SetText(IDC_FIND_TEXT, "groceries")
      .Press(IDOK);
  pDriver->ExpectBox(IDOK, FIND_CAPTION, FIND_NO_TEXT_MESSAGE);
  pDriver->ExpectBox(IDOK, "Amount Error",
                     "Enter an amount from 0 to 999,999.99\nin the following format 000,000.00.");
  pDriver->ExpectBox(IDOK, "Incorrect Date Format");
  pDriver->ExpectBox(IDOK, FIND_CAPTION, FIND_NO_MATCH_MESSAGE);
  Command(CMD_FIND);
  EXPECT_TRUE(pDriver->AllScriptsUsed());
  EXPECT_TRUE(pDriver->AllBoxesShown());
  EXPECT_EQ(FocusedCell(), before) << "nothing found: the cursor stays";
  EXPECT_EQ(bViewCurrent, 1);

  // Cancel finds nothing and leaves the query as it was.
  ExpectFindDialog().SetText(IDC_FIND_TEXT, "item").Press(IDCANCEL);
  Command(CMD_FIND);
  EXPECT_EQ(LastFindRequest.sText, "groceries");
}

TEST_F(FindTest, TheRowBeingEditedIsStoredFirstAndF3WithoutAQueryAsks) {
  // A description changed in its cell, not yet stored, is what Find sees.
  Click(2, 2);
  Retype("Zebra crossing");
  ExpectFindDialog().SetText(IDC_FIND_TEXT, "ZEBRA").Press(IDOK);
  Key(Qt::Key_F3);
  Pump();
  EXPECT_TRUE(pDriver->AllScriptsUsed()) << "F3 with nothing asked yet opens the dialog";
  EXPECT_EQ(FocusedDescription(), "Zebra crossing");
  EXPECT_EQ(FocusedCell().first, 2);
  bool bSaved = false;
  for (const Transaction& t : SavedRecords())
    bSaved = bSaved || std::string(t.szDescription) == "Zebra crossing";
  EXPECT_TRUE(bSaved) << "the edit was stored and saved before the search";
}

}  // namespace
