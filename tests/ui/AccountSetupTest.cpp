// The account choice at start-up and Create New Account, through the main
// window's first paint and the real dialogs.
#include <cstring>
#include <string>
#include <vector>

#include "AccountUiFixture.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "platform/files/FaultInjection.h"
#include "register/GridLayout.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "storage/AccountState.h"
#include "values/DateValue.h"

namespace {

// The entry field has the same number in all four dialogs of Create New Account, which also share
// one caption. The scripts tell them apart by order alone.
constexpr int ENTRY = 2120;
constexpr int LIST = 2110;
constexpr int FILE_NAME = 2113;
const char* const CREATE = "Create New Account";
// The dialog that asks the user to choose an account bears just the program's name as its caption.
const char* const MUST_CHOOSE = "Tavrenn";
const char* const OUTSTANDING =
    "You will now need to enter any outstanding transactions that are not shown on your last statement for "
    "this "
    "credit card.";

// Lists the captions in the order the driver recorded its dialogs, so one comparison checks which
// dialogs came up, how many and in what order.
std::vector<std::string> DialogCaptions(const ScriptedDriver& driver) {
  std::vector<std::string> a;
  for (const ScriptedDriver::Dialog& d : driver.Dialogs()) a.push_back(d.sCaption);
  return a;
}

// Most tests here queue their answers and then call FirstPaint(), which runs the whole start-up
// choice. How many account files lie in the folder decides where it begins: none leads to Create
// New Account, one to the start-up choice, two or more to the Open list.
class AccountSetupTest : public AccountUiFixture {
 protected:
  // Scripts the four dialogs of Create New Account with these answers.
  void ScriptCreation(const std::string& sName, const std::string& sBalance, const std::string& sDate,
                      const std::string& sLimit) {
    // The order is name, opening balance, statement date, credit limit. The two amounts come up as
    // "0.00", so SetText replaces that text, while the name is typed into an empty field.
    pDriver->NextDialog(CREATE).ExpectText(ENTRY, "").Type(ENTRY, sName).Press(IDOK);
    pDriver->NextDialog(CREATE).ExpectText(ENTRY, "0.00").SetText(ENTRY, sBalance).Press(IDOK);
    pDriver->NextDialog(CREATE).SetText(ENTRY, sDate).Press(IDOK);
    pDriver->NextDialog(CREATE).ExpectText(ENTRY, "0.00").SetText(ENTRY, sLimit).Press(IDOK);
    // The closing message belongs to a creation that was carried through, so a script that cancels
    // must not use this helper.
    ExpectMessage(CREATE, OUTSTANDING);
  }
  // Must Choose answered with Quit, then "Are you sure?" with the answer.
  void ScriptQuit(int iAnswer) {
    // The Cancel button is the one that means Quit here. No in the box that follows returns to the
    // choice, and Yes closes the window.
    pDriver->NextDialog(MUST_CHOOSE).Press(IDCANCEL);
    pDriver->ExpectBox(iAnswer, "Quit", "Are you sure?");
  }
  // Covers both a handle that was cleared and one that still has a value but whose window is
  // destroyed.
  bool WindowGone() const { return hMainWnd == nullptr || !IsWindow(hMainWnd); }
};

// Cancel in any of the four dialogs abandons the creation before anything is
// written; with no account before, Must Choose follows, and Quit with Yes
// ends the program.
TEST_F(AccountSetupTest, FirstStartCancelledInAnyCreateDialogWritesNothingAndQuitYesCloses) {
  for (int iCancelAt = 0; iCancelAt < 4; ++iCancelAt) {
    SCOPED_TRACE("cancelled in dialog " + std::to_string(iCancelAt + 1));
    Restart();
    const std::string asAnswers[] = {"Visa", "250.00", "12/31/04", "1500"};
    // Dialogs before iCancelAt get a valid answer and the one at iCancelAt is cancelled. For
    // iCancelAt = 2 the name and balance are answered and the date dialog is cancelled.
    for (int i = 0; i <= iCancelAt; ++i) {
      DialogScript& script = pDriver->NextDialog(CREATE);
      if (i == iCancelAt) {
        script.Press(IDCANCEL);
      } else {
        script.SetText(ENTRY, asAnswers[i]).Press(IDOK);
      }
    }
    ScriptQuit(IDYES);

    FirstPaint();
    EXPECT_TRUE(WindowGone()) << "Yes to Quit closes the main window";
    // This holds for a cancel in the last dialog too, so the first write must come after all four
    // answers are in.
    EXPECT_TRUE(FolderNames().empty()) << "a cancelled creation wrote a file";
    EXPECT_EQ(bAccountOpen, 0);
    // One Create caption for each dialog reached, then Must Choose: iCancelAt = 2 gives three
    // Create captions and four in all.
    std::vector<std::string> expected(static_cast<size_t>(iCancelAt + 1), CREATE);
    expected.push_back(MUST_CHOOSE);
    EXPECT_EQ(DialogCaptions(*pDriver), expected);
    ASSERT_EQ(pDriver->Boxes().size(), 1u);
    EXPECT_EQ(pDriver->Boxes()[0].uType, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  }
}

TEST_F(AccountSetupTest, MustChooseOkAndQuitNoStartOverUntilQuitIsConfirmed) {
  // The folder is empty, so each new start of the choice goes straight to Create New Account. The
  // script makes three rounds: OK, Quit with No, Quit with Yes.
  pDriver->NextDialog(CREATE).Press(IDCANCEL);
  pDriver->NextDialog(MUST_CHOOSE).Press(IDOK);  // start again
  PressEscape(pDriver->NextDialog(CREATE));
  ScriptQuit(IDNO);  // start again
  pDriver->NextDialog(CREATE).Press(IDCANCEL);
  PressEscape(pDriver->NextDialog(MUST_CHOOSE));  // Escape is Quit too
  pDriver->ExpectBox(IDYES, "Quit", "Are you sure?");

  FirstPaint();
  EXPECT_TRUE(WindowGone());
  EXPECT_EQ(DialogCaptions(*pDriver),
            (std::vector<std::string>{CREATE, MUST_CHOOSE, CREATE, MUST_CHOOSE, CREATE, MUST_CHOOSE}));
  // Quit was chosen twice, so there are two questions. The OK in the first round asks nothing.
  EXPECT_EQ(pDriver->Boxes().size(), 2u);
}

TEST_F(AccountSetupTest, MustChooseOkThenCreatingTheAccountEndsTheChoice) {
  pDriver->NextDialog(CREATE).Press(IDCANCEL);
  pDriver->NextDialog(MUST_CHOOSE).Press(IDOK);
  // The empty balance and limit are accepted and count as zero, so the creation still runs to its
  // end.
  ScriptCreation("Visa", "", "12/31/04", "");
  FirstPaint();
  EXPECT_FALSE(WindowGone());
  EXPECT_EQ(bAccountOpen, 1);
  EXPECT_EQ(Caption(), TitleWith("Visa"));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"CARD1.TVN"});
}

// One account file: the start-up choice. Its Escape and its Create button
// lead into Create New Account; Open and Enter (its default) to the Open
// list.
TEST_F(AccountSetupTest, OneAccountFileOffersTheStartupChoice) {
  // uKeyOrButton is a virtual key when bKey is set and a button number otherwise. bCreates tells
  // which of the two branches must follow.
  struct Case {
    const char* szWhat;
    bool bKey;
    WPARAM uKeyOrButton;
    bool bCreates;
  };
  const Case cases[] = {
      {"Escape", true, VK_ESCAPE, true},
      {"Create New Account button", false, 2, true},
      {"Open Existing Account button", false, 1, false},
      {"Enter", true, VK_RETURN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Restart();
    PlaceAccount("SAMPLE.TVN", "Sample Card", NumberedTransactions(3));
    DialogScript& choice = pDriver->NextDialog("");
    if (c.bKey) {
      // The focus is moved to the dialog itself so that the key is not taken by whichever control
      // has it. That makes Enter test the dialog's default and Escape its cancel.
      choice.Call([](HWND hDlg) { SetFocus(hDlg); }).Key(c.uKeyOrButton);
    } else {
      choice.Press(static_cast<int>(c.uKeyOrButton));
    }
    if (c.bCreates) {
      // The sample does not use up a card number, so the new account becomes CARD1.TVN beside it.
      ScriptCreation("Household", "10.00", "12/31/04", "500");
    } else {
      pDriver->NextDialog("Open Existing Account").ExpectText(FILE_NAME, "SAMPLE.TVN").Press(IDOK);
    }

    FirstPaint();
    EXPECT_EQ(bAccountOpen, 1);
    // Stops the test before entry 0 is read when no dialogs were recorded. Two is the least either
    // branch can show: the choice and what it leads to.
    ASSERT_GE(pDriver->Dialogs().size(), 2u);
    EXPECT_EQ(pDriver->Dialogs()[0].sCaption, "") << "the start-up choice has no caption";
    if (c.bCreates) {
      EXPECT_EQ(Caption(), TitleWith("Household"));
      EXPECT_EQ(FolderNames(), (std::vector<std::string>{"CARD1.TVN", "SAMPLE.TVN"}));
    } else {
      EXPECT_EQ(Caption(), TitleWith("Sample Card"));
      EXPECT_EQ(std::string(szAccountPath), AccountFile("SAMPLE.TVN"));
      EXPECT_EQ(FolderNames(), std::vector<std::string>{"SAMPLE.TVN"});
    }
  }
}

// Two or more account files: straight to the Open list, in list order.
TEST_F(AccountSetupTest, TwoOrMoreAccountFilesShowTheOpenListAtOnce) {
  struct Case {
    std::vector<std::string> asFiles;
    int iChoose;
    const char* szFileName;
  };
  // The files are placed out of order on purpose. SAMPLE.TVN comes after CARD1.TVN and before
  // CARD2.TVN, which puts CARD2.TVN at 2 in the third case. CARD10.TVN follows CARD2.TVN, by
  // number and not by letter.
  const Case cases[] = {
      {{"SAMPLE.TVN", "CARD1.TVN"}, 1, "SAMPLE.TVN"},
      {{"SAMPLE.TVN", "CARD1.TVN"}, 0, "CARD1.TVN"},
      {{"CARD2.TVN", "SAMPLE.TVN", "CARD1.TVN"}, 2, "CARD2.TVN"},
      {{"CARD10.TVN", "CARD2.TVN"}, 1, "CARD10.TVN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szFileName);
    Restart();
    // Each account is named after its file, so the window title later proves which file was
    // opened.
    for (const std::string& sFile : c.asFiles) PlaceAccount(sFile, ("Account " + sFile).c_str(), {});
    pDriver->NextDialog("Open Existing Account")
        .Call([&](HWND hDlg) {
          EXPECT_EQ(SendMessageA(GetDlgItem(hDlg, LIST), LB_GETCOUNT, 0, 0),
                    static_cast<LRESULT>(c.asFiles.size()));
        })
        .Select(LIST, c.iChoose)
        .ExpectText(FILE_NAME, c.szFileName)
        .Press(IDOK);
    FirstPaint();
    // A single caption shows that the choice offered for one account file was skipped.
    EXPECT_EQ(DialogCaptions(*pDriver), std::vector<std::string>{"Open Existing Account"});
    EXPECT_EQ(Caption(), TitleWith(std::string("Account ") + c.szFileName));
    EXPECT_EQ(std::string(szAccountPath), AccountFile(c.szFileName));
  }
}

TEST_F(AccountSetupTest, CancelInTheStartupOpenListComesBackToMustChoose) {
  PlaceAccount("CARD1.TVN", "One", {});
  PlaceAccount("SAMPLE.TVN", "Two", {});
  pDriver->NextDialog("Open Existing Account").Press(IDCANCEL);
  pDriver->NextDialog(MUST_CHOOSE).Press(IDOK);
  // OK is pressed without choosing an entry, so this also relies on the first one being selected
  // when the list comes up.
  pDriver->NextDialog("Open Existing Account").Press(IDOK);
  FirstPaint();
  EXPECT_EQ(Caption(), TitleWith("One"));
  EXPECT_EQ(bAccountOpen, 1);
  // Cancelling the list leads to Must Choose without a question. "Are you sure?" belongs to Quit
  // alone.
  EXPECT_TRUE(pDriver->Boxes().empty());
}

// The three strings are what the user enters and the four numbers what must be stored. dBalance
// keeps its sign, while dCharge and dCredit are never negative: -40.00 is stored as a balance of
// -40 and a credit of 40.
struct CreateCase {
  const char* szWhat;
  int iDateFormat;
  const char* szBalance;
  const char* szDate;
  const char* szLimit;
  double dBalance;
  double dCharge;
  double dCredit;
  double dLimit;
};

// Takes its helpers from AccountSetupTest and adds the parameter, so its tests run once for each
// CreateCase listed below.
class CreateAccountTest : public AccountSetupTest, public ::testing::WithParamInterface<CreateCase> {};

// The file after each of its two writes: the header alone, then the header
// and the opening balance; then the register in View Current on a blank row.
TEST_P(CreateAccountTest, WritesTheHeaderThenTheOpeningBalanceAndWaitsOnABlankRow) {
  const CreateCase& c = GetParam();
  // Set before the dialogs run, because the typed date is read by this format. Format 1 takes the
  // day first, so 31/12/04 is the same day as 12/31/04 in format 0.
  DateReader.SetDateFormat(c.iDateFormat);
  AccountHeader expected = MakeHeader("Visa Gold", c.dLimit);
  expected.dStatementBalance = c.dBalance;
  std::memcpy(expected.szStatementDate, "20041231", DATE_KEY_SIZE);
  expected.iStatementYear = 2004;
  // 2004 is a leap year, so December 31 is day 366.
  expected.iStatementDayOfYear = 366;
  // The opening balance is dated on the statement day and already carries the mark R, which is why
  // View Current leaves it out further down.
  const Transaction opening = MakeTransaction("R", "20041231", "OPENING BALANCE", c.dCharge, c.dCredit);
  const std::string sPath = AccountFile("CARD1.TVN");

  // A text no file would hold, so a message that never came up cannot be mistaken for an empty or
  // missing file.
  std::string sAtFirstWrite = "(no box)";
  // The hook runs when a box comes up, in the middle of the creation. That is the one moment at
  // which the file can be seen with its header and without the opening balance.
  pWatch->onBox = [&](const std::string& sCaption) {
    if (sCaption == CREATE) sAtFirstWrite = ReadFileBytes(sPath);
  };
  ScriptCreation("Visa Gold", c.szBalance, c.szDate, c.szLimit);
  FirstPaint();

  EXPECT_EQ(sAtFirstWrite, AccountFileBytes(expected, {})) << "the header alone, written before the message";
  // By now the second write has added the opening balance to the same header. Whole files are
  // compared, so a stray byte fails as well.
  EXPECT_EQ(ReadFileBytes(sPath), AccountFileBytes(expected, {opening}));
  EXPECT_EQ(Caption(), TitleWith("Visa Gold"));
  EXPECT_TRUE(Checked(CMD_VIEW_CURRENT));
  EXPECT_FALSE(Checked(CMD_VIEW_ALL));
  EXPECT_EQ(iViewMenuId, CMD_VIEW_CURRENT);
  EXPECT_EQ(bViewCurrent, 1);
  EXPECT_EQ(bModified, 0);
  EXPECT_DOUBLE_EQ(TheCreditLimit.GetLimit(), c.dLimit);
  ActivateMain();
  // The opening balance is hidden in View Current, so the blank row is row 0 on the screen
  // although it is the second record in the list.
  EXPECT_EQ(FocusedCell(), std::make_pair(0, COLUMN_DATE)) << "the cursor waits in the first row";
  EXPECT_EQ(CellText(0, COLUMN_DESCRIPTION), "");
  EXPECT_EQ(CellText(1, COLUMN_DATE), "");
  const std::vector<Transaction> list = ListRecords();
  ASSERT_EQ(list.size(), 2u) << "the opening balance and the blank row";
  EXPECT_TRUE(SameRecord(list[0], opening));
  EXPECT_TRUE(SameRecord(list[1], Transaction{}));

  // View All shows the reconciled opening balance above the blank row.
  Redisplay(0);
  // With nothing hidden, the opening balance takes row 0 and the blank row moves down to row 1.
  EXPECT_EQ(CellText(0, COLUMN_MARK), "R");
  EXPECT_EQ(CellText(0, COLUMN_DESCRIPTION), "OPENING BALANCE");
  EXPECT_EQ(CellText(1, COLUMN_DESCRIPTION), "");
  EXPECT_EQ(ReadFileBytes(sPath), AccountFileBytes(expected, {opening})) << "showing wrote nothing";
}

// Covers both signs, empty fields and rounding: 1,234.567 is read as 1234.57 and 999.999 as
// 1000.00. szWhat becomes part of the test's name, so it may hold letters and digits but no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Balances, CreateAccountTest,
    ::testing::Values(CreateCase{"Owed", 0, "250.00", "12/31/04", "1500", 250.0, 250.0, 0.0, 1500.0},
                      CreateCase{"InCredit", 0, "-40.00", "12/31/04", "0.00", -40.0, 0.0, 40.0, 0.0},
                      CreateCase{"Empty", 0, "", "12/31/04", "", 0.0, 0.0, 0.0, 0.0},
                      CreateCase{"Zero", 0, "0.00", "12/31/04", "2,500.75", 0.0, 0.0, 0.0, 2500.75},
                      // Rounded to the cent as they are read.
                      CreateCase{"CommasAndCents", 0, "1,234.567", "12/31/04", "999.999", 1234.57, 1234.57,
                                 0.0, 1000.0},
                      CreateCase{"DayMonthFormat", 1, "99.99", "31/12/04", "100", 99.99, 99.99, 0.0, 100.0}),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.szWhat); });

TEST_F(AccountSetupTest, CreatingPicturesTheRegisterWaitingForItsFirstTransaction) {
  ScriptCreation("Visa Gold", "1,250.00", "12/31/04", "5,000.00");
  FirstPaint();
  ASSERT_EQ(bAccountOpen, 1);
  // The new balance equals the opening one because nothing has been entered yet. What is available
  // is the limit less the balance: 5,000.00 - 1,250.00 = 3,750.00.
  EXPECT_EQ(TotalText(TOTALS_OPENING_BALANCE_ID), "1,250.00");
  EXPECT_EQ(TotalText(TOTALS_NEW_BALANCE_ID), "1,250.00");
  EXPECT_EQ(TotalText(TOTALS_LIMIT_ID), "5,000.00");
  EXPECT_EQ(TotalText(TOTALS_AVAILABLE_ID), "3,750.00");
  SavePicture("created-account");
}

// A failed first write is reported and the creation goes on; the save that
// follows writes the file whole.
TEST_F(AccountSetupTest, AFailedHeaderWriteIsReportedAndTheNextSaveWritesTheFile) {
  const std::string sPath = AccountFile("CARD1.TVN");
  pDriver->NextDialog(CREATE).Type(ENTRY, "Visa").Press(IDOK);
  pDriver->NextDialog(CREATE).SetText(ENTRY, "5.00").Press(IDOK);
  // The fault is armed from inside the date dialog. The header is not written until the fourth
  // dialog is answered, so the failing rename is the one that puts the header in place.
  pDriver->NextDialog(CREATE)
      .SetText(ENTRY, "12/31/04")
      .Call([](HWND) { ArmFault(FaultPoint::Rename, 1); })
      .Press(IDOK);
  pDriver->NextDialog(CREATE).Press(IDOK);
  // The error comes before the closing message, and the script then carries on: a failed write
  // does not end the creation.
  ExpectMessage("File Write Error", "Unable to save account " + sPath + ".");
  ExpectMessage(CREATE, OUTSTANDING);
  FirstPaint();
  // Faults are reset once the start-up is over, so that none is left armed for later file work.
  ResetFaults();
  EXPECT_EQ(bAccountOpen, 1);
  EXPECT_EQ(Caption(), TitleWith("Visa"));
  // 256 bytes are the header and one record together, so the later save wrote the header as well
  // and did not just add the opening balance.
  EXPECT_EQ(ReadFileBytes(sPath).size(), 256u);
  ASSERT_EQ(ReadAccountRecords(sPath).size(), 1u);
}

// Create New Account from an open account: its unsaved change is stored
// first; Cancel opens it again from its file, and a completed creation takes
// the next free CARDn.TVN, never SAMPLE.TVN.
TEST_F(AccountSetupTest, CreatingFromAnOpenAccountSavesItAndCancelReopensIt) {
  const std::string sCard1 = PlaceAccount("CARD1.TVN", "First", NumberedTransactions(3));
  OpenPath(sCard1);
  ASSERT_EQ(Caption(), TitleWith("First"));
  Click(0, COLUMN_DESCRIPTION);
  Retype("Edited");
  ASSERT_EQ(bModified, 1);

  // A cancel in the first dialog is enough here. By then the open account has been saved and left,
  // so it has to be opened again.
  pDriver->NextDialog(CREATE).Press(IDCANCEL);
  CreateNewAccount(TheAccountHeader);
  Pump();
  EXPECT_EQ(Caption(), TitleWith("First"));
  EXPECT_EQ(bAccountOpen, 1);
  EXPECT_EQ(std::string(szAccountPath), sCard1);
  // Read from the file itself. The register alone could show the edit even if it had not been
  // stored.
  const std::vector<Transaction> saved = ReadAccountRecords(sCard1);
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_STREQ(saved[0].szDescription, "Edited");
  EXPECT_EQ(CellText(0, COLUMN_DESCRIPTION), "Edited") << "reloaded from the file";
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"CARD1.TVN"});

  // Placed after the first half, which expects CARD1.TVN to be alone in the folder.
  PlaceAccount("SAMPLE.TVN", "Sample", {});
  ScriptCreation("Second", "1.00", "12/31/04", "10");
  CreateNewAccount(TheAccountHeader);
  Pump();
  EXPECT_EQ(Caption(), TitleWith("Second"));
  // CARD1.TVN is taken, so the next free number is 2. The sample in the folder makes no difference
  // to the numbering.
  EXPECT_EQ(std::string(szAccountPath), AccountFile("CARD2.TVN"));
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"CARD1.TVN", "CARD2.TVN", "SAMPLE.TVN"}));
  EXPECT_EQ(ReadAccountRecords(sCard1).size(), 3u) << "the first account's file is left alone";
}

TEST_F(AccountSetupTest, ARowThatFailsItsChecksKeepsTheOpenAccountAndOpensNoDialog) {
  const std::string sCard1 = PlaceAccount("CARD1.TVN", "First", NumberedTransactions(3));
  OpenPath(sCard1);
  // The file as it was before the edit. Nothing of the rejected row may reach it.
  const std::string sBefore = ReadFileBytes(sCard1);
  Click(1, COLUMN_DATE);
  // 13 is no month and 45 is no day, so the date fails whichever of the two is read first.
  Retype("13/45/07");
  ASSERT_EQ(bModified, 1);
  ExpectMessage("Incorrect Date Format", "");
  // No answer is scripted for a Create dialog, as none may come up. The row is checked before the
  // open account is left, so a failed check stops the command there.
  CreateNewAccount(TheAccountHeader);
  Pump();
  EXPECT_TRUE(pDriver->Dialogs().empty());
  // The account stays open with its row unsaved, which leaves the user able to correct the date.
  EXPECT_EQ(bAccountOpen, 1);
  EXPECT_EQ(Caption(), TitleWith("First"));
  EXPECT_EQ(ReadFileBytes(sCard1), sBefore);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"CARD1.TVN"});
}

}  // namespace
