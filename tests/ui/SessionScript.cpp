// What the person of the whole-session test does, step by step.
#include "SessionScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "support/FileBytes.h"

namespace {

using Cell = std::pair<int, int>;

constexpr int ENTRY = 2120;
constexpr int MM_DD_YY = 0;
constexpr int DD_MM_YY = 1;

const char* const CREATE = "Create New Account";
const char* const OUTSTANDING =
    "You will now need to enter any outstanding transactions that are not shown on your last statement for "
    "this credit card.";
const char* const MARKS_QUESTION =
    "Have you typed the letter \"R\" beside each transaction that is listed on your credit card statement?";

// One transaction as the person types it.
struct Typed {
  ExpectedDate date;
  const char* szDescription;
  const char* szAmount;  // as typed
  double dAmount;
  bool bCredit;
  bool bTabs;  // Tab from cell to cell; otherwise Enter
};

ExpectedEntry EntryOf(const Typed& t) {
  ExpectedEntry e;
  e.date = t.date;
  e.sDescription = t.szDescription;
  (t.bCredit ? e.dCredit : e.dCharge) = t.dAmount;
  return e;
}

// The month after the statement, in the order the receipts came to hand:
// two of them later than the ones typed after them, two on one day, one
// with a wrong date (corrected later), amounts with and without cents and
// commas.
const Typed aApril[] = {
    {{2024, 4, 1}, "Corner Grocery", "58.23", 58.23, false, true},
    {{2024, 4, 2}, "City Transit Pass", "75", 75.0, false, false},
    {{2024, 4, 3}, "Payment - Thank You", "412.30", 412.3, true, true},
    {{2024, 4, 5}, "Bistro Lumiere", "64.80", 64.8, false, false},
    {{2024, 4, 5}, "Parking Garage", "12", 12.0, false, true},
    {{2024, 4, 8}, "Hardware Depot", "1,024.99", 1024.99, false, false},
    {{2024, 4, 9}, "Pharmacy", "23.47", 23.47, false, true},
    {{2024, 4, 7}, "Bookshop", "31.95", 31.95, false, false},
    {{2024, 4, 10}, "Streaming Service", "15.99", 15.99, false, true},
    {{2024, 4, 12}, "Gas Station", "48.10", 48.1, false, false},
    {{2024, 4, 21}, "Garden Centre", "89", 89.0, false, true},
    {{2024, 4, 14}, "Coffee Roasters", "9.75", 9.75, false, false},
    {{2024, 4, 15}, "Returned Jacket", "120.00", 120.0, true, false},
    {{2024, 4, 16}, "Supermarket", "142.36", 142.36, false, true},
    {{2024, 4, 17}, "Cinema", "27.00", 27.0, false, false},
    {{2024, 4, 18}, "Mobile Phone Bill", "55", 55.0, false, true},
    {{2024, 4, 19}, "Bakery", "8.40", 8.4, false, false},
    {{2024, 4, 20}, "Electric Utility", "96.12", 96.12, false, true},
    {{2024, 4, 22}, "Sports Shop", "210.50", 210.5, false, false},
    {{2024, 4, 23}, "Car Wash", "14.00", 14.0, false, true},
    {{2024, 4, 24}, "Florist", "36.25", 36.25, false, false},
    {{2024, 4, 2}, "Dry Cleaning", "18.60", 18.6, false, true},
    {{2024, 4, 26}, "Hotel Stay", "389.40", 389.4, false, false},
};

// Typed after the switch to DD/MM/YY: 02/05/24 is the second of May.
const Typed aLateApril[] = {
    {{2024, 4, 27}, "Bike Repair", "45.00", 45.0, false, true},
    {{2024, 4, 28}, "Concert Tickets", "120", 120.0, false, false},
    {{2024, 4, 29}, "Refund - Airline", "85.00", 85.0, true, true},
    {{2024, 4, 30}, "Groceries", "77.77", 77.77, false, false},
    {{2024, 5, 2}, "Internet Service", "49.99", 49.99, false, true},
    {{2024, 5, 1}, "Pet Supplies", "33.10", 33.1, false, false},
};

// The statement lists these; the person marks them R (one with a small r).
const char* const aOnStatement[] = {"Corner Grocery", "City Transit Pass", "Payment - Thank You",
                                    "Bistro Lumiere", "Parking Garage",    "Hardware Depot"};

// Date, description, then the amount in its column; the row is left with
// Enter, which goes on to the next row's date.
void TypeTransaction(SessionUser& user, const Typed& t, int iFormat) {
  const Qt::Key next = t.bTabs ? Qt::Key_Tab : Qt::Key_Return;
  user.Type(DateText(t.date, iFormat));
  user.Key(next);
  user.Type(t.szDescription);
  user.Key(next);
  if (t.bCredit) {
    user.Key(next);  // past the empty charge
    user.Type(t.szAmount);
  } else {
    user.Type(t.szAmount);
    if (t.bTabs) user.Key(Qt::Key_Tab);  // on to the empty credit
  }
  user.Key(Qt::Key_Return);
}

// The account on disk and the totals are what the typing should have made.
void ExpectSaved(const SessionUser& user, const ExpectedAccount& model, const SessionPaths& paths,
                 const std::string& sAfter) {
  EXPECT_EQ(ReadFileBytes(paths.sAccountFile), model.FileBytes()) << "the account file after " << sAfter;
  EXPECT_EQ(user.AllTotals(), model.TotalTexts()) << "the totals after " << sAfter;
}

void Picture(const SessionUser& user, const SessionPaths& paths, const std::string& sName) {
  if (paths.sPictures.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(paths.sPictures, ec);
  EXPECT_TRUE(user.SavePicture(paths.sPictures + "/" + sName + ".png")) << paths.sPictures;
}

void TypeAll(SessionUser& user, ExpectedAccount& model, const SessionPaths& paths, const Typed* pFirst,
             const Typed* pEnd, int iFormat) {
  for (const Typed* p = pFirst; p != pEnd; ++p) {
    SCOPED_TRACE(p->szDescription);
    const int iRow = user.FocusedCell().first;
    ASSERT_EQ(user.FocusedCell().second, 1) << "each transaction starts in the date cell";
    ASSERT_EQ(user.RowTexts(iRow).substr(0, 5), "|||||") << "on a blank line";
    TypeTransaction(user, *p, iFormat);
    model.Append(EntryOf(*p));
    EXPECT_EQ(user.FocusedCell(), Cell(std::min(iRow + 1, 18), 1)) << "on to the next line's date";
    ExpectSaved(user, model, paths, p->szDescription);
  }
}

// The transaction typed with a wrong date and amount is put right.
void CorrectOne(SessionUser& user, ExpectedAccount& model, const SessionPaths& paths) {
  const int iRow = user.RowShowing("Garden Centre");
  ASSERT_GE(iRow, 0) << "Garden Centre is on the screen";
  user.Click(iRow, 1);
  ASSERT_EQ(user.FocusedCell(), Cell(iRow, 1));
  user.Retype(DateText({2024, 4, 13}, MM_DD_YY));
  user.Key(Qt::Key_Tab);
  user.Key(Qt::Key_Tab);
  ASSERT_EQ(user.FocusedCell(), Cell(iRow, 3));
  EXPECT_EQ(user.CellText(iRow, 3), "89.00") << "the amount being edited shows without commas";
  user.Retype("98");
  user.Key(Qt::Key_Return);
  ExpectedEntry corrected = model.Entries()[static_cast<size_t>(model.Find("Garden Centre"))];
  corrected.date = {2024, 4, 13};
  corrected.dCharge = 98.0;
  model.Replace(model.Find("Garden Centre"), corrected);
  ExpectSaved(user, model, paths, "the correction");
}

// A receipt found late goes in with New Transaction above another line.
void InsertOne(SessionUser& user, ExpectedAccount& model, const SessionPaths& paths) {
  const int iRow = user.RowShowing("Cinema");
  ASSERT_GE(iRow, 0);
  user.Click(iRow, 1);
  user.Choose({"&Edit", "&New Transaction"});
  EXPECT_EQ(user.FocusedCell(), Cell(iRow, 1));
  EXPECT_EQ(user.RowTexts(iRow).substr(0, 5), "|||||") << "the new line is blank";
  EXPECT_EQ(user.CellText(iRow + 1, 2), "Cinema") << "the line it went above moved down";
  const Typed toll = {{2024, 4, 4}, "Toll Road", "6.50", 6.5, false, true};
  TypeTransaction(user, toll, MM_DD_YY);
  model.InsertBefore(model.Find("Cinema"), EntryOf(toll));
  ExpectSaved(user, model, paths, "the inserted transaction");
}

void DeleteOne(SessionUser& user, ScriptedDriver& driver, ExpectedAccount& model, const SessionPaths& paths) {
  const int iRow = user.RowShowing("Coffee Roasters");
  ASSERT_GT(iRow, 0);
  user.Click(iRow, 1);
  driver.ExpectBox(IDYES, "Delete Transaction", "Are you sure?");
  user.Choose({"&Edit", "&Delete Transaction"});
  EXPECT_TRUE(driver.AllBoxesShown());
  EXPECT_EQ(user.RowShowing("Coffee Roasters"), -1);
  EXPECT_EQ(user.FocusedCell(), Cell(iRow - 1, 1)) << "the cursor goes to the line above";
  model.Remove(model.Find("Coffee Roasters"));
  ExpectSaved(user, model, paths, "the deletion");
}

// In View Current each line marked R and left leaves the view, and the next
// open line takes its place under the cursor.
void Reconcile(SessionUser& user, ExpectedAccount& model, const SessionPaths& paths) {
  for (int i = 0; i < 3 && user.RowShowing(aOnStatement[0]) < 0; ++i) user.Key(Qt::Key_PageUp);
  bool bSmall = false;
  for (const char* szName : aOnStatement) {
    SCOPED_TRACE(szName);
    const int iRow = user.RowShowing(szName);
    ASSERT_GE(iRow, 0) << "on the screen";
    user.Click(iRow, 0);
    ASSERT_EQ(user.FocusedCell(), Cell(iRow, 0));
    user.Type(bSmall ? "r" : "R");
    bSmall = !bSmall;
    user.Key(Qt::Key_Down);
    EXPECT_EQ(user.RowShowing(szName), -1) << "a reconciled line leaves View Current";
    EXPECT_EQ(user.FocusedCell(), Cell(iRow, 0));
    const int i = model.Find(szName);
    ExpectedEntry marked = model.Entries()[static_cast<size_t>(i)];
    marked.sMark = "R";
    model.Replace(i, marked);
    ExpectSaved(user, model, paths, "marking it");
  }
}

// Balance Account against the statement's balance, then against a wrong one.
void Balance(SessionUser& user, ScriptedDriver& driver, const ExpectedAccount& model,
             const SessionPaths& paths) {
  const struct {
    double dStatement;
    const char* szResult;
  } aRuns[] = {
      {model.OpeningBalance(), "Your account balanced."},
      {model.OpeningBalance() + 12.35, "Your account did not balance.\nThe difference is $  12.35."},
  };
  for (const auto& run : aRuns) {
    SCOPED_TRACE(run.szResult);
    driver.ExpectBox(IDYES, "Balance Account", MARKS_QUESTION);
    driver.NextDialog("Balance Account")
        .ExpectText(ENTRY, "0.00")
        .SetText(ENTRY, MoneyText(run.dStatement))
        .Press(IDOK);
    driver.ExpectBox(IDOK, "Balance Account", run.szResult);
    user.Choose({"&Edit", "&Balance Account..."});
    EXPECT_TRUE(driver.AllBoxesShown());
    EXPECT_TRUE(driver.AllScriptsUsed());
    ExpectSaved(user, model, paths, "Balance Account, which changes nothing");
  }
}

void ExpectShown(const SessionUser& user, const ExpectedAccount& model, bool bViewAll, int iFormat) {
  EXPECT_EQ(user.AllRows(), model.GridRows(bViewAll, iFormat));
  EXPECT_EQ(user.AllTotals(), model.TotalTexts());
  EXPECT_EQ(user.Checked({"&View", "&All"}), bViewAll);
  EXPECT_EQ(user.Checked({"&View", "&Current"}), !bViewAll);
  EXPECT_EQ(user.Checked({"&Options", "&Date Format", "MM/DD/YY"}), iFormat == MM_DD_YY);
  EXPECT_EQ(user.Checked({"&Options", "&Date Format", "DD/MM/YY"}), iFormat == DD_MM_YY);
}

}  // namespace

void ScriptCreateFromStatement(ScriptedDriver& driver) {
  const auto selectAll = [](HWND hDlg) {
    HWND hEntry = GetDlgItem(hDlg, ENTRY);
    SetFocus(hEntry);
    SendMessageA(hEntry, EM_SETSEL, 0, -1);
  };
  driver.NextDialog(CREATE).ExpectText(ENTRY, "").Type(ENTRY, "Household Visa").Press(IDOK);
  driver.NextDialog(CREATE).ExpectText(ENTRY, "0.00").Call(selectAll).Type(ENTRY, "412.30").Press(IDOK);
  driver.NextDialog(CREATE).Call(selectAll).Type(ENTRY, "03/31/24").ExpectText(ENTRY, "03/31/24").Press(IDOK);
  driver.NextDialog(CREATE).ExpectText(ENTRY, "0.00").Call(selectAll).Type(ENTRY, "2,500.00").Press(IDOK);
  driver.ExpectBox(IDOK, CREATE, OUTSTANDING);
}

ExpectedAccount StatementAccount() {
  ExpectedAccount model;
  model.Create("Household Visa", 412.3, {2024, 3, 31}, 2500.0);
  return model;
}

void RunFirstSession(SessionUser& user, ScriptedDriver& driver, ExpectedAccount& model,
                     const SessionPaths& paths) {
  // Created: View Current hides the reconciled opening balance, and the
  // cursor waits on a blank line for the first outstanding transaction.
  EXPECT_EQ(user.Caption(), "Tavrenn - [Household Visa]");
  EXPECT_EQ(user.FocusedCell(), Cell(0, 1));
  std::vector<std::string> aCreated(19, "|||||");
  aCreated[0] = "|||||412.30";
  EXPECT_EQ(user.AllRows(), aCreated);
  EXPECT_EQ(user.AllTotals(), (std::vector<std::string>{"412.30", "412.30", "2,500.00", "2,087.70"}));
  EXPECT_EQ(ReadFileBytes(paths.sAccountFile), model.FileBytes()) << "the header and the opening balance";

  // A person's first drag comes a while after the window appeared.
  user.Pause(400);
  user.DragWindowTo(SESSION_WINDOW_LEFT, SESSION_WINDOW_TOP);
  const RECT rc = user.WindowRect();
  EXPECT_EQ(rc.left, SESSION_WINDOW_LEFT);
  EXPECT_EQ(rc.top, SESSION_WINDOW_TOP);

  TypeAll(user, model, paths, std::begin(aApril), std::end(aApril), MM_DD_YY);
  if (testing::Test::HasFatalFailure()) return;
  Picture(user, paths, "typed");
  CorrectOne(user, model, paths);
  InsertOne(user, model, paths);
  DeleteOne(user, driver, model, paths);
  if (testing::Test::HasFatalFailure()) return;
  Reconcile(user, model, paths);
  if (testing::Test::HasFatalFailure()) return;
  Balance(user, driver, model, paths);

  user.Choose({"&View", "&All"});
  ExpectShown(user, model, true, MM_DD_YY);
  Picture(user, paths, "view-all");
  user.Choose({"&Options", "&Date Format", "DD/MM/YY"});
  ExpectShown(user, model, true, DD_MM_YY);

  // Down from the last line opens a blank one under it.
  EXPECT_EQ(user.FocusedCell(), Cell(17, 1));
  user.Key(Qt::Key_Down);
  TypeAll(user, model, paths, std::begin(aLateApril), std::end(aLateApril), DD_MM_YY);
  Picture(user, paths, "late-april");
}

void CheckNextStart(SessionUser& user, const ExpectedAccount& model, const SessionPaths& paths) {
  EXPECT_EQ(user.Caption(), "Tavrenn - [Household Visa]");
  const RECT rc = user.WindowRect();
  EXPECT_EQ(rc.left, SESSION_WINDOW_LEFT);
  EXPECT_EQ(rc.top, SESSION_WINDOW_TOP);
  EXPECT_EQ(rc.right - rc.left, 800);
  EXPECT_EQ(rc.bottom - rc.top, 600);
  // Opened in View Current, dates as the last session left them.
  ExpectShown(user, model, false, DD_MM_YY);
  EXPECT_EQ(user.FocusedCell(), Cell(17, 1)) << "the cursor on the last line";
  Picture(user, paths, "next-start");
}
