// File > Import Statement in the real main window: the file dialog, the
// column mapping of a CSV file, the review of the lines and the
// reconciliation report, driven as a person would; then the register, its
// totals and the saved account file.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/ResourceIds.h"
#include "platform/StatementDialogs.h"
#include "register/GridLayout.h"
#include "register/model/RegisterState.h"
#include "storage/CompanionFile.h"
#include "support/register/RegisterFixture.h"
#include "tests/import/StatementFixtures.h"

namespace {

// Imports bank statements into an open account by standing in for the person at the dialogs, then
// compares screen, account file and companion files with what the import should leave. A test puts
// the statement's path in sFile and a function for each kind of dialog in actions, and only then
// issues the command. The driver hands over the path, notes each dialog's kind and runs its
// function, which reads rows and presses buttons. Both sFile and actions stay set between
// commands, so a later import in the same test meets the same answers unless they are replaced.
class StatementDriver final : public StatementDialogDriver {
 public:
  StatementDriver() { SetStatementDialogDriver(this); }
  // The registration is a plain pointer to this object, so it is withdrawn here; a dialog opened
  // later would otherwise call a driver that no longer exists.
  ~StatementDriver() override { SetStatementDialogDriver(nullptr); }
  bool OnChooseFile(std::string& sPath) override {
    ++iFileDialogs;
    // An empty sFile plays the user who cancels the file dialog. The count has gone up by then, so
    // a cancelled dialog is counted too.
    if (sFile.empty()) return false;
    sPath = sFile;
    return true;
  }
  void OnDialog(void* pDialog, const char* szKind) override {
    // Noted before the lookup, so a dialog that has no action still shows up in aKinds.
    aKinds.push_back(szKind);
    // Looked up with find because operator[] would add an empty function for an unknown kind, and
    // calling that throws.
    auto found = actions.find(szKind);
    if (found != actions.end()) found->second(pDialog);
  }
  std::string sFile;
  int iFileDialogs = 0;
  std::vector<std::string> aKinds;
  // Keyed by the kind the dialog reports: "mapping", "review" or "report". The functions mostly
  // capture a test's local variables by reference, so those must outlive the command that opens
  // the dialog.
  std::map<std::string, std::function<void(void*)>> actions;
};

// Keeps the dialog's picture beside the other pictures of the test run.
void KeepPicture(void* pDialog, const char* szName) {
  const char* szPictures = std::getenv("TAVRENN_TEST_PICTURES");
  const std::string sPath = std::string(szPictures != nullptr ? szPictures : "/tmp") + "/" + szName + ".png";
  StatementDialogGrab(pDialog, sPath.c_str());
}

// 500.00 reconciled; the statement's first purchase typed already, a bus
// pass the statement does not list yet.
std::vector<Transaction> April() {
  // Cafe Luna is dated April 2 here and April 3 in the statement, so matching it has to bridge a
  // day. Bus pass must stay open through every import.
  return {MakeTransaction("R", "20240331", "OPENING BALANCE", 500.0, 0.0),
          MakeTransaction("", "20240402", "Cafe Luna", 45.10, 0.0),
          MakeTransaction("", "20240425", "Bus pass", 30.00, 0.0)};
}

// The driver is a member, so it is registered before a test body starts and withdrawn before the
// base fixture's destructor runs.
class ImportStatementTest : public RegisterFixture {
 protected:
  std::string Place(const char* szName, const std::string& sText) {
    const std::string sPath = home.File(szName);
    WriteFileBytes(sPath, sText);
    return sPath;
  }
  // Built from the saved records and not from the screen, so a mark that was shown but not saved
  // fails the test. A mark other than R gives two blanks, as in "  20240425 Bus pass".
  std::vector<std::string> Marks() {
    std::vector<std::string> a;
    for (const Transaction& t : SavedRecords())
      a.push_back(std::string(t.szMark[0] == 'R' ? "R " : "  ") + t.szDateKey + " " + t.szDescription);
    return a;
  }
  // The companion file of the kind as it stands, or MISSING.
  std::string Companion(const char* szKind) const {
    const std::string sPath = CompanionPath(sAccountPath.c_str(), szKind);
    return std::filesystem::exists(sPath) ? ReadFileBytes(sPath) : MISSING;
  }
  // Tells an absent file from an empty one: an undo that merely emptied the companion file would
  // give "" and fail the comparison.
  static constexpr const char* MISSING = "<missing>";
  StatementDriver statements;
};

// Takes one statement the whole way from shortcut to saved marks, then imports the same file again
// to show that the second import has no effect.
TEST_F(ImportStatementTest, AnOfxStatementGoesInAndReconcilesInOneDialog) {
  OpenAccount(April());
  statements.sFile = Place("april.ofx", OfxSgmlStatement());
  std::vector<std::string> aReview;
  std::vector<std::string> aUnmatched;
  std::vector<std::string> aReport;
  statements.actions["review"] = [&](void* pDialog) {
    aReview = StatementDialogRows(pDialog);
    KeepPicture(pDialog, "import-review");
    EXPECT_TRUE(StatementDialogPress(pDialog, "Accept"));
  };
  statements.actions["report"] = [&](void* pDialog) {
    aReport = StatementDialogRows(pDialog);
    EXPECT_TRUE(StatementDialogPress(pDialog, "Close"));
  };
  // Ctrl+I, as typed in a cell.
  Key(Qt::Key_I, Qt::ControlModifier);
  Pump();
  EXPECT_EQ(statements.iFileDialogs, 1);
  // An ASSERT, since the rows are indexed below and a shorter list would be read past its end.
  ASSERT_EQ(aReview.size(), 4u);
  EXPECT_EQ(aReview[0], "Matched | 04/03/24 | CAFE LUNA | 45.10 charge | 04/02/24 Cafe Luna 45.10 charge");
  EXPECT_EQ(aReview[2], "New | 04/15/24 | PAYMENT THANK YOU | 200.00 credit | ");
  EXPECT_TRUE(aReport.empty());  // a balancing statement names nothing
  // The account file holds Ê as the single byte CA, while the dialog's rows give it as the UTF-8
  // pair C3 8A. The hex escape ends at P, which is not a hex digit. Bus pass is the one line the
  // statement does not list, so it alone stays without R.
  EXPECT_EQ(Marks(), (std::vector<std::string>{"R 20240331 OPENING BALANCE", "R 20240402 Cafe Luna",
                                               "R 20240410 BOOK STORE REFUND", "R 20240415 PAYMENT THANK YOU",
                                               "R 20240420 CR\xCAPERIE", "  20240425 Bus pass"}));
  // The reconciled lines add up to 500.00 + 45.10 - 12.00 - 200.00 + 11.00 = 344.10. The open Bus
  // pass of 30.00 brings the new balance to 374.10.
  EXPECT_EQ(TotalText(TOTALS_OPENING_BALANCE_ID), "344.10");
  EXPECT_EQ(TotalText(TOTALS_NEW_BALANCE_ID), "374.10");
  // View Current shows the one open line.
  EXPECT_EQ(CellText(0, 2), "Bus pass");
  EXPECT_TRUE(pDriver->Boxes().empty());

  // The same file again: everything was imported before and nothing changes.
  const std::string sBefore = SavedBytes();
  // Emptied so that the rows of the first import cannot satisfy the size check if the second
  // review never opens.
  aReview.clear();
  statements.actions["review"] = [&](void* pDialog) {
    aReview = StatementDialogRows(pDialog);
    // With Reconcile off and every line known, accepting has no line to add and no mark to set, so
    // the saved bytes must stay equal.
    StatementDialogCheck(pDialog, "Reconcile: mark R on every line the statement lists", false);
    StatementDialogPress(pDialog, "Accept");
  };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  ASSERT_EQ(aReview.size(), 4u);
  // rfind with start position 0 can match only at the beginning, which makes it a test for a
  // prefix.
  for (const std::string& sRow : aReview) EXPECT_EQ(sRow.rfind("Imported before", 0), 0u) << sRow;
  EXPECT_EQ(SavedBytes(), sBefore);
}

// Compares whole files and not just record counts, so the account and its "import" companion must
// move together through Undo and Redo.
TEST_F(ImportStatementTest, AnImportTakenBackWithUndoIsForgottenAndRedoneWithWhatItRemembered) {
  OpenAccount(April());
  statements.sFile = Place("april.ofx", OfxSgmlStatement());
  const std::string sBefore = SavedBytes();
  statements.actions["review"] = [](void* pDialog) {
    StatementDialogCheck(pDialog, "Reconcile: mark R on every line the statement lists", false);
    StatementDialogPress(pDialog, "Accept");
  };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  // Cafe Luna is matched and the other three statement lines are added: 3 + 3 = 6.
  ASSERT_EQ(SavedRecords().size(), 6u);
  const std::string sImported = SavedBytes();
  const std::string sRemembered = Companion("import");
  EXPECT_NE(sRemembered.find("imported=fitid:F2\n"), std::string::npos) << sRemembered;

  // Undo leaves the account as if it had never imported; Redo brings the
  // lines and what was remembered of them back, byte for byte.
  Command(CMD_UNDO);
  Pump();
  EXPECT_EQ(SavedBytes(), sBefore);
  // The account had no companion file before the import, so Undo must remove the file and not
  // leave an empty one.
  EXPECT_EQ(Companion("import"), MISSING);
  Command(CMD_REDO);
  Pump();
  EXPECT_EQ(SavedBytes(), sImported);
  EXPECT_EQ(Companion("import"), sRemembered);
  // Undone once more so that the import below starts from a forgotten statement; after the Redo
  // alone its lines would count as imported before.
  Command(CMD_UNDO);
  Pump();
  EXPECT_EQ(Companion("import"), MISSING);

  // The same statement again: Cafe Luna is in the register, the rest is new.
  std::vector<std::string> aReview;
  statements.actions["review"] = [&](void* pDialog) {
    aReview = StatementDialogRows(pDialog);
    StatementDialogCheck(pDialog, "Reconcile: mark R on every line the statement lists", false);
    StatementDialogPress(pDialog, "Accept");
  };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  ASSERT_EQ(aReview.size(), 4u);
  EXPECT_EQ(aReview[0].rfind("Matched |", 0), 0u) << aReview[0];
  // Starts at 1 because row 0 is the matched Cafe Luna.
  for (std::size_t i = 1; i < aReview.size(); ++i) EXPECT_EQ(aReview[i].rfind("New |", 0), 0u) << aReview[i];
  EXPECT_EQ(SavedBytes(), sImported);
  EXPECT_EQ(Companion("import"), sRemembered);
}

// Starts from companion files that already have entries, so Undo has to restore the earlier
// contents and cannot simply delete the files.
TEST_F(ImportStatementTest, UndoOfAReconcilingImportTakesBackOnlyWhatItRemembered) {
  OpenAccount(April());
  // Remembered before: an earlier import's line and a statement balanced by
  // hand, the latter on the closing date the import records again.
  const std::string sImportBefore = "imported=OLD1\nstatement=20240331 closing 500.00 lines 1\n";
  // The entry for 20240430 has another balance than the import will record, 340.00 against 344.10.
  // The entries on either side belong to other dates and must survive.
  const std::string sStatementsBefore =
      "statement=20240331;500.00;balance\nstatement=20240430;340.00;balance\nstatement=20240531;9.00;"
      "balance\n";
  ASSERT_TRUE(WriteFileBytes(CompanionPath(sAccountPath.c_str(), "import"), sImportBefore));
  ASSERT_TRUE(WriteFileBytes(CompanionPath(sAccountPath.c_str(), "statements"), sStatementsBefore));
  statements.sFile = Place("april.ofx", OfxSgmlStatement());
  const std::string sBefore = SavedBytes();
  statements.actions["review"] = [](void* pDialog) { StatementDialogPress(pDialog, "Accept"); };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  const std::string sImported = SavedBytes();
  const std::string sImportAfter = Companion("import");
  const std::string sStatementsAfter = Companion("statements");
  // The import's entry for 20240430 does not take the old one's place: the old entry goes and the
  // new one is added at the end, after 20240531. Undo therefore has to restore the order as well
  // as the balance, which the byte comparison below checks.
  EXPECT_EQ(sStatementsAfter,
            "statement=20240331;500.00;balance\nstatement=20240531;9.00;balance\nstatement=20240430;344.10;"
            "import\n");
  EXPECT_NE(sImportAfter.find("statement=20240430 closing 344.10 lines 4\n"), std::string::npos);

  // The second round shows that a Redo leaves behind all that the next Undo needs, and the other
  // way round.
  for (int iRound = 0; iRound < 2; ++iRound) {
    SCOPED_TRACE(iRound);
    Command(CMD_UNDO);
    Pump();
    EXPECT_EQ(SavedBytes(), sBefore);
    EXPECT_EQ(Companion("import"), sImportBefore);
    EXPECT_EQ(Companion("statements"), sStatementsBefore);
    Command(CMD_REDO);
    Pump();
    EXPECT_EQ(SavedBytes(), sImported);
    EXPECT_EQ(Companion("import"), sImportAfter);
    EXPECT_EQ(Companion("statements"), sStatementsAfter);
  }
  EXPECT_TRUE(pDriver->Boxes().empty());
}

// Two imports and an entry from elsewhere share one companion file. Undo and Redo must take out
// and put back their own entries; restoring a stored copy of the whole file would lose the foreign
// one.
TEST_F(ImportStatementTest, UndoOfAnOlderImportKeepsWhatLaterImportsRemembered) {
  OpenAccount(April());
  // Named so that the May review can first record its rows and then accept in the same way.
  const auto accept = [](void* pDialog) {
    StatementDialogCheck(pDialog, "Reconcile: mark R on every line the statement lists", false);
    StatementDialogPress(pDialog, "Accept");
  };
  statements.actions["review"] = accept;
  statements.sFile = Place("april.ofx", OfxSgmlStatement());
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  // A second statement overlapping the first: its May line is new, its
  // April line (without an id of the bank's) is the register's.
  statements.sFile = Place("may.qif",
                           "!Type:CCard\nD04/20/2024\nT-11.00\nPCR\xC3\x8APERIE\n^\n"
                           "D05/02/2024\nT-8.25\nPBAKERY\n^\n");
  std::vector<std::string> aReview;
  statements.actions["review"] = [&](void* pDialog) {
    aReview = StatementDialogRows(pDialog);
    accept(pDialog);
  };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  ASSERT_EQ(aReview.size(), 2u);
  EXPECT_EQ(aReview[0].rfind("Matched |", 0), 0u) << aReview[0];
  // What both imports remembered, before the foreign entry is added; its size is the measure for
  // the last check.
  const std::string sAfterMay = Companion("import");
  // Something else remembers a line meanwhile (tvn import of another file).
  CompanionEntries entries;
  // Writes to the companion file behind the open account's back, so no step of the undo history
  // knows of this entry.
  ASSERT_EQ(ReadCompanion(CompanionPath(sAccountPath.c_str(), "import"), entries), CompanionRead::Read);
  entries.emplace_back("imported", "ELSEWHERE");
  ASSERT_TRUE(WriteCompanion(CompanionPath(sAccountPath.c_str(), "import"), entries));

  Command(CMD_UNDO);  // May
  Pump();
  Command(CMD_UNDO);  // April
  Pump();
  // Undo runs backwards, May first and then April, which leaves the three lines of April().
  EXPECT_EQ(SavedRecords().size(), 3u);
  // Only the line remembered elsewhere is left: both imports are forgotten.
  EXPECT_EQ(Companion("import"), "imported=ELSEWHERE\n");
  Command(CMD_REDO);
  Pump();
  ASSERT_EQ(ReadCompanion(CompanionPath(sAccountPath.c_str(), "import"), entries), CompanionRead::Read);
  std::vector<std::string> aIds;
  for (const auto& [sKey, sValue] : entries) aIds.push_back(sKey + "=" + sValue);
  // All four ids return, including that of Cafe Luna, which was matched and not added. They come
  // after ELSEWHERE, since the Redo adds to the file as it now stands.
  EXPECT_EQ(aIds, (std::vector<std::string>{"imported=ELSEWHERE", "imported=fitid:F1", "imported=fitid:F2",
                                            "imported=fitid:F3", "imported=fitid:F4"}));
  Command(CMD_REDO);
  Pump();
  // Three lines at the start, three added by April and one by May, the bakery.
  EXPECT_EQ(SavedRecords().size(), 7u);
  EXPECT_NE(Companion("import").find("imported=ELSEWHERE\n"), std::string::npos);
  // The entries now stand in another order than in sAfterMay, so sizes are compared: the file must
  // be longer by exactly the foreign line of 19 bytes.
  EXPECT_EQ(Companion("import").size(), sAfterMay.size() + std::string("imported=ELSEWHERE\n").size());
}

// Covers two ways out: the first command ends at the file dialog because sFile is still empty, the
// second at the review.
TEST_F(ImportStatementTest, CancelInTheReviewOrTheFileDialogChangesNothing) {
  OpenAccount(April());
  const std::string sBefore = SavedBytes();
  Command(CMD_IMPORT_STATEMENT);  // no file chosen
  Pump();
  statements.sFile = Place("april.qfx", OfxXmlStatement());
  statements.actions["review"] = [](void* pDialog) { StatementDialogPress(pDialog, "Cancel"); };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  // One entry for two commands: the first never got as far as a review, and no report follows a
  // cancelled one.
  EXPECT_EQ(statements.aKinds, std::vector<std::string>{"review"});
  EXPECT_EQ(SavedBytes(), sBefore);
  CompanionEntries entries;
  EXPECT_EQ(ReadCompanion(CompanionPath(sAccountPath.c_str(), "import"), entries), CompanionRead::Missing);
}

TEST_F(ImportStatementTest, ADamagedStatementGivesOneMessageAndChangesNothing) {
  OpenAccount(April());
  const std::string sBefore = SavedBytes();
  statements.sFile = Place("april.qif", "!Type:CCard\nD04/03/2024\nTforty\n^\n");
  ExpectMessage("Import Statement",
                "Line 3 of the statement has the amount \"forty\", which is not a number.");
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  // The file is refused as a whole before any review opens, although its date line can be read.
  EXPECT_TRUE(statements.aKinds.empty());
  EXPECT_EQ(SavedBytes(), sBefore);
}

// Leaves out a line the balance depends on, so the reconciliation cannot come out even until the
// report puts the line back.
TEST_F(ImportStatementTest, ALeftOutLineIsNamedAndAddedFromTheReport) {
  OpenAccount(April());
  statements.sFile = Place("april.qif", QifStatement());
  std::vector<std::string> aReport;
  std::vector<std::string> aAfterAdd;
  statements.actions["review"] = [&](void* pDialog) {
    StatementDialogSelect(pDialog, 1);  // the refund
    EXPECT_TRUE(StatementDialogPress(pDialog, "Leave Out"));
    EXPECT_EQ(StatementDialogRows(pDialog)[1].rfind("Left out", 0), 0u);
    StatementDialogCheck(pDialog, "Reconcile: mark R on every line the statement lists", true);
    // This balance includes the refund. Without it the reconciled lines come to 500.00 + 45.10 -
    // 200.00 + 11.00 = 356.10, which is 12.00 too much, the amount of the line left out.
    StatementDialogType(pDialog, "Statement balance", "344.10");
    StatementDialogPress(pDialog, "Accept");
  };
  std::string sSummaryAfter;
  statements.actions["report"] = [&](void* pDialog) {
    aReport = StatementDialogRows(pDialog);
    KeepPicture(pDialog, "import-report");
    // Add to Register works on the selected row, so the selection comes first. The rows are read
    // again after the press because the added line must vanish from the list.
    StatementDialogSelect(pDialog, 0);
    EXPECT_TRUE(StatementDialogPress(pDialog, "Add to Register"));
    aAfterAdd = StatementDialogRows(pDialog);
    StatementDialogPress(pDialog, "Close");
  };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  ASSERT_EQ(aReport.size(), 1u) << ::testing::PrintToString(aReport);
  EXPECT_EQ(aReport[0],
            "The statement lists 04/10/24 BOOK STORE REFUND 12.00 credit, which the register does not hold.");
  EXPECT_TRUE(aAfterAdd.empty());
  // The total reaches the statement's balance only if the line added from the report is marked
  // reconciled as well.
  EXPECT_EQ(TotalText(TOTALS_OPENING_BALANCE_ID), "344.10");
  EXPECT_EQ(SavedRecords().size(), 6u);
}

TEST_F(ImportStatementTest, ACsvFileIsMappedOnceAndTheMappingRemembered) {
  OpenAccount(April());
  statements.sFile =
      Place("april.csv", "Date,Description,Amount\n04/13/2024,BAKERY,7.00\n04/14/2024,SHOP,-3.00\n");
  std::vector<std::string> aReadAs;
  statements.actions["mapping"] = [&](void* pDialog) {
    // Makes a positive amount a charge, so 7.00 is read as a charge of 7.00 and -3.00 as a credit
    // of 3.00. The rows are read after this choice because they show the lines under the mapping
    // chosen so far.
    EXPECT_TRUE(StatementDialogChoose(pDialog, "A charge is", 1));  // positive
    aReadAs = StatementDialogRows(pDialog);
    KeepPicture(pDialog, "import-csv-mapping");
    StatementDialogPress(pDialog, "OK");
  };
  statements.actions["review"] = [](void* pDialog) { StatementDialogPress(pDialog, "Accept"); };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  EXPECT_EQ(aReadAs, (std::vector<std::string>{"04/13/24 BAKERY 7.00 charge", "04/14/24 SHOP 3.00 credit"}));
  // Neither line resembles one in the register, so both are added: 3 + 2 = 5.
  EXPECT_EQ(SavedRecords().size(), 5u);
  CompanionEntries entries;
  ASSERT_EQ(ReadCompanion(CompanionPath(sAccountPath.c_str(), "import"), entries), CompanionRead::Read);
  // Searches within the stored value, so the test does not depend on what else the mapping records
  // or in which order.
  EXPECT_NE(CompanionValue(entries, "csv-mapping").find("charge=positive"), std::string::npos);
}

TEST_F(ImportStatementTest, ALineMatchedByHandAndARegisterLineGoneTo) {
  std::vector<Transaction> aAccount = April();
  // Goes in before Bus pass, which keeps the account in date order. It is marked R but absent from
  // the statement, and so gives the report its one line.
  aAccount.insert(aAccount.begin() + 2, MakeTransaction("R", "20240406", "Cinema", 18.00, 0.0));
  aAccount.push_back(MakeTransaction("", "20240428", "Creperie", 11.00, 0.0));  // posted a week late
  OpenAccount(aAccount);
  statements.sFile = Place("april.ofx", OfxSgmlStatement());
  std::vector<std::string> aReview;
  std::vector<std::string> aReport;
  statements.actions["review"] = [&](void* pDialog) {
    StatementDialogSelect(pDialog, 3);  // CRÊPERIE, eight days from the register's line
    ASSERT_EQ(StatementDialogRows(pDialog)[3].rfind("New", 0), 0u);
    // The candidates: the open lines within a month, in register order.
    EXPECT_TRUE(StatementDialogChoose(pDialog, "Match with", 2));
    EXPECT_TRUE(StatementDialogPress(pDialog, "Match"));
    // Read after Match was pressed, since the row changes from New to Matched and then names its
    // register line.
    aReview = StatementDialogRows(pDialog);
    StatementDialogPress(pDialog, "Accept");
  };
  statements.actions["report"] = [&](void* pDialog) {
    aReport = StatementDialogRows(pDialog);
    KeepPicture(pDialog, "import-report");
    StatementDialogSelect(pDialog, 0);
    EXPECT_TRUE(StatementDialogPress(pDialog, "Go to Line"));
  };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  ASSERT_EQ(aReview.size(), 4u);
  EXPECT_EQ(aReview[3],
            "Matched | 04/20/24 | CR\xC3\x8APERIE | 11.00 charge | 04/28/24 Creperie 11.00 charge");
  ASSERT_EQ(aReport.size(), 1u) << ::testing::PrintToString(aReport);
  EXPECT_EQ(aReport[0],
            "The register has 04/06/24 Cinema 18.00 charge marked R, but the statement does not list it.");
  // The reconciled line is shown in View All, with the cursor on it.
  EXPECT_EQ(bViewCurrent, 0);
  // Takes the row from the cursor and not from a fixed number, so it checks that the cursor was
  // moved to the line the report named.
  EXPECT_EQ(CellText(FocusedCell().first, 2), "Cinema");
  // Five lines at the start plus the refund and the payment make 7; Creperie was matched by hand
  // and is not added a second time.
  EXPECT_EQ(SavedRecords().size(), 7u);
}

// A statement whose every line is in the register already only marks
// them: no line is added, yet the totals and View Current must follow the
// marks at once.
TEST_F(ImportStatementTest, AStatementThatOnlyMarksIsShownAtOnce) {
  OpenAccount({MakeTransaction("R", "20240331", "OPENING BALANCE", 500.0, 0.0),
               MakeTransaction("", "20240403", "Cafe Luna", 45.10, 0.0),
               MakeTransaction("", "20240410", "Book store refund", 0.0, 12.00),
               MakeTransaction("", "20240415", "Payment", 0.0, 200.00),
               MakeTransaction("", "20240420", "Creperie", 11.00, 0.0),
               MakeTransaction("", "20240425", "Bus pass", 30.00, 0.0)});
  // Fixes the starting total, so that 344.10 further down can only come from the marks this import
  // sets.
  ASSERT_EQ(TotalText(TOTALS_OPENING_BALANCE_ID), "500.00");
  statements.sFile = Place("april.ofx", OfxSgmlStatement());
  std::vector<std::string> aReview;
  statements.actions["review"] = [&](void* pDialog) {
    aReview = StatementDialogRows(pDialog);
    EXPECT_TRUE(StatementDialogPress(pDialog, "Accept"));
  };
  Command(CMD_IMPORT_STATEMENT);
  Pump();
  ASSERT_EQ(aReview.size(), 4u);
  for (const std::string& sRow : aReview) EXPECT_EQ(sRow.rfind("Matched", 0), 0u) << sRow;
  EXPECT_EQ(SavedRecords().size(), 6u) << "nothing added";
  EXPECT_EQ(TotalText(TOTALS_OPENING_BALANCE_ID), "344.10");
  EXPECT_EQ(TotalText(TOTALS_NEW_BALANCE_ID), "374.10");
  EXPECT_EQ(CellText(0, 2), "Bus pass");
  // The row under Bus pass is blank: the lines just marked have left View Current.
  EXPECT_EQ(RowTexts(1), "|||||");
  EXPECT_TRUE(pDriver->Boxes().empty());
}

}  // namespace
