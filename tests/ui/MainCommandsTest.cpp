// The main window's commands on an open account: the row check and the
// finishing of the current cell that stand before each, what each does, the
// View and Date Format marks, Credit Limit, and the register's scroll bar.
#include <sys/stat.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/DialogSpec.h"
#include "platform/gui/windows/WindowObject.h"
#include "register/ControlTable.h"
#include "register/GridLayout.h"
#include "register/RegisterGrid.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "storage/DataFolder.h"
#include "support/register/RegisterFixture.h"
#include "values/DateValue.h"

namespace {

using Cell = std::pair<int, int>;

const char* const DATE_MESSAGE =
    "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04) or delete this transaction.";
const char* const AMOUNT_MESSAGE =
    "Enter an amount from 0 to 999,999.99\nin the following format 000,000.00.";

// Every test runs without a calculator on PATH, so that a Calculator command
// that should not have run shows its message instead of starting one.
class EmptyPath {
 public:
  EmptyPath() {
    const char* szPath = std::getenv("PATH");
    sSaved = szPath != nullptr ? szPath : "";
    setenv("PATH", "", 1);
  }
  ~EmptyPath() { setenv("PATH", sSaved.c_str(), 1); }

 private:
  std::string sSaved;
};

class MainCommandsTest : public RegisterFixture {
 protected:
  void SetUp() override {
    // A window starts with the mark where the menu resource has it.
    iViewMenuId = CMD_VIEW_CURRENT;
    RegisterFixture::SetUp();
  }
  void TearDown() override {
    RegisterFixture::TearDown();
    DateReader.SetDateFormat(0);
    iViewMenuId = CMD_VIEW_CURRENT;
  }

  // A fresh driver for the next case of a table. The old one goes first: it
  // puts back the driver it replaced when it is destroyed.
  void NewDriver() {
    EXPECT_TRUE(pDriver->AllBoxesShown()) << "a message the case expected was not shown";
    pDriver.reset();
    pDriver = std::make_unique<ScriptedDriver>();
  }
  // The desktop gives the main window back the activation when a modal
  // dialog over it has gone (the offscreen platform does not); the keyboard
  // focus then goes where the program last put it.
  void ActivateMain() {
    if (WindowObject* pWindow = WindowFromHandle(hMainWnd)) {
      QWidget* pMain = pWindow->pWidget.data();
      pMain->activateWindow();
      QApplication::setActiveWindow(pMain);
    }
    Pump();
  }
  // The window's picture, kept in $TAVRENN_TEST_PICTURES (or
  // /tmp/tavrenn-ui-images) to look at.
  void SavePicture(const std::string& sName) const {
    const char* szFolder = std::getenv("TAVRENN_TEST_PICTURES");
    const std::string sFolder = szFolder != nullptr ? szFolder : "/tmp/tavrenn-ui-images";
    mkdir(sFolder.c_str(), 0700);
    EXPECT_TRUE(SaveWindowImage(hMainWnd, (sFolder + "/" + sName + ".png").c_str()));
  }
  // A menu entry chosen: the command is posted to the main window.
  void Command(int iId) {
    PostMessageA(hMainWnd, WM_COMMAND, static_cast<WPARAM>(iId), 0);
    Pump();
  }
  void Scroll(int iCode, int iPosition = 0) {
    SendMessageA(hMainWnd, WM_VSCROLL, MAKELONG(static_cast<WORD>(iCode), static_cast<WORD>(iPosition)),
                 reinterpret_cast<LPARAM>(hScrollBar));
    Pump();
  }
  bool Checked(int iId) const {
    return (GetMenuState(GetMenu(hMainWnd), static_cast<UINT>(iId), MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  // The commands that carry a mark, and which of them carry it now.
  std::string Marks() const {
    std::string s;
    for (int iId : {CMD_VIEW_ALL, CMD_VIEW_CURRENT, 1026, 1027, 1028, 1029}) {
      if (Checked(iId)) s += std::to_string(iId) + " ";
    }
    return s;
  }
  // Every row of the grid, joined.
  std::string Screen() const {
    std::string s;
    for (int r = 0; r < GRID_ROW_COUNT; ++r) s += RowTexts(r) + "\n";
    return s;
  }
  // The cursor goes below the last transaction, where a blank transaction is
  // appended for the next entry.
  void OpenBlankLastLine() {
    Key(Qt::Key_Down);
    ASSERT_EQ(FocusedCell(), Cell(3, 1));
    ASSERT_EQ(ListRecords().size(), 4u);
  }
  // The last line with a description but its date deleted, as a person
  // leaves it who changes their mind about the date.
  void TextWithoutDateOnLastLine() {
    OpenAccount(NumberedTransactions(3));
    OpenBlankLastLine();
    Type("01/09/07");
    Key(Qt::Key_Tab);
    Type("Lunch");
    Click(3, 1);
    ASSERT_EQ(FocusedCell(), Cell(3, 1));
    Retype("");
    Key(Qt::Key_Backspace);
    ASSERT_EQ(CellText(3, 1), "");
    ASSERT_EQ(CellText(3, 2), "Lunch");
    ASSERT_EQ(pDriver->Boxes().size(), 0u);
  }
  std::string BoxList() const {
    std::string s;
    for (const auto& box : pDriver->Boxes()) s += "[" + box.sCaption + ": " + box.sText + "] ";
    return s;
  }

  EmptyPath noCalculator;
};

// The commands that have a row check: a last line with text but no date
// stops each of them with the date message alone, before anything of its own.
TEST_F(MainCommandsTest, ACheckedCommandStopsAtALastLineWithTextButNoDate) {
  struct Case {
    const char* szName;
    int iId;
  };
  const Case cases[] = {
      {"About", CMD_ABOUT},
      {"Create New Account", CMD_NEW_ACCOUNT},
      {"Open Existing Account", CMD_OPEN_ACCOUNT},
      {"Delete Existing Account", CMD_DELETE_ACCOUNT},
      {"Print", CMD_PRINT},
      {"New Transaction", CMD_NEW_TRANSACTION},
      {"Balance Account", CMD_BALANCE_ACCOUNT},
      {"View All", CMD_VIEW_ALL},
      {"View Current", CMD_VIEW_CURRENT},
      {"Credit Limit", CMD_CREDIT_LIMIT},
      {"Calculator", CMD_CALCULATOR},
      {"Exit", CMD_EXIT},
      {"MM/DD/YY", 1026},
      {"DD/MM/YY", 1027},
      {"YY/MM/DD", 1028},
      {"YY/DD/MM", 1029},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    NewDriver();
    TextWithoutDateOnLastLine();
    const std::string sScreen = Screen();
    const std::string sSaved = SavedBytes();
    pDriver->ExpectBox(IDOK, "Incorrect Date Format", DATE_MESSAGE);

    Command(c.iId);

    EXPECT_EQ(pDriver->BoxCaptions(), std::vector<std::string>{"Incorrect Date Format"}) << BoxList();
    EXPECT_TRUE(pDriver->Dialogs().empty());
    EXPECT_TRUE(IsWindow(hMainWnd));
    EXPECT_TRUE(bAccountOpen);
    EXPECT_EQ(Screen(), sScreen);
    EXPECT_EQ(ListRecords().size(), 4u);
    EXPECT_EQ(SavedBytes(), sSaved);
    EXPECT_EQ(Marks(), "1012 1026 ");
    EXPECT_EQ(bViewCurrent, 1);
    EXPECT_EQ(DateReader.iDateFormat, 0);
    EXPECT_EQ(FocusedCell().first, 3);
  }
}

// The commands without a check run whatever the row holds.
TEST_F(MainCommandsTest, AnUncheckedCommandRunsWhateverTheLastLineHolds) {
  SYSTEMTIME today;
  GetLocalTime(&today);
  char szToday[16];
  wsprintfA(szToday, "%02d/%02d/%02d", today.wMonth, today.wDay, today.wYear % 100);
  struct Case {
    const char* szName;
    int iId;
    std::vector<std::string> aBoxes;  // in order, each answered No / OK
    const char* szDateAfter;
  };
  const Case cases[] = {
      {"Delete Transaction, answered No", CMD_DELETE_TRANSACTION, {"Delete Transaction"}, ""},
      {"Insert Date", CMD_INSERT_DATE, {}, szToday},
      // The close's own checks then keep the window open.
      {"close", CMD_CLOSE, {"Incorrect Date Format"}, ""},
      {"F1", CMD_HELP, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    NewDriver();
    TextWithoutDateOnLastLine();
    for (const std::string& sCaption : c.aBoxes) pDriver->ExpectBox(IDNO, sCaption);

    Command(c.iId);

    EXPECT_EQ(pDriver->BoxCaptions(), c.aBoxes) << BoxList();
    EXPECT_TRUE(IsWindow(hMainWnd));
    EXPECT_EQ(ListRecords().size(), 4u);
    EXPECT_EQ(CellText(3, 1), c.szDateAfter);
    EXPECT_EQ(CellText(3, 2), "Lunch");
    EXPECT_EQ(FocusedCell(), Cell(3, 1));
  }
}

// Which of the two checks stands before a command shows on a blank last
// line: the one for commands that leave the register as it is shown drops
// it (and saves), the other leaves it for the entry to come.
TEST_F(MainCommandsTest, OnlyTheCommitCheckDropsABlankLastLine) {
  using Script = std::function<void(ScriptedDriver&)>;
  struct Case {
    const char* szName;
    int iId;
    bool bDropped;
    Script script;
    bool bFocusBack;  // the command puts the focus back into a cell
  };
  const Case cases[] = {
      {"View Current", CMD_VIEW_CURRENT, true, [](ScriptedDriver&) {}, true},
      {"YY/MM/DD", 1028, true, [](ScriptedDriver&) {}, true},
      {"Credit Limit, cancelled", CMD_CREDIT_LIMIT, true,
       [](ScriptedDriver& d) { d.NextDialog("Edit Credit Limit").Press(IDCANCEL); }, true},
      {"Print, cancelled", CMD_PRINT, true,
       [](ScriptedDriver& d) { d.NextDialog("Print Range").Press(IDCANCEL); }, true},
      {"About", CMD_ABOUT, false, [](ScriptedDriver& d) { d.NextDialog("About").Press(IDOK); }, true},
      {"Exit, answered No", CMD_EXIT, false, [](ScriptedDriver& d) { d.ExpectBox(IDNO, "Quit"); }, true},
      {"Calculator", CMD_CALCULATOR, false, [](ScriptedDriver& d) { d.ExpectBox(IDOK, "Error"); }, false},
      {"Balance Account, answered No", CMD_BALANCE_ACCOUNT, false,
       [](ScriptedDriver& d) {
         d.ExpectBox(IDNO, "Balance Account");
         d.ExpectBox(IDOK, "Balance Account");
       },
       false},
      {"Delete Transaction, answered No", CMD_DELETE_TRANSACTION, false,
       [](ScriptedDriver& d) { d.ExpectBox(IDNO, "Delete Transaction"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    NewDriver();
    OpenAccount(NumberedTransactions(3));
    const std::string sSaved = SavedBytes();
    OpenBlankLastLine();
    c.script(*pDriver);

    Command(c.iId);

    EXPECT_TRUE(pDriver->AllBoxesShown()) << BoxList();
    EXPECT_TRUE(pDriver->AllScriptsUsed());
    EXPECT_EQ(ListRecords().size(), c.bDropped ? 3u : 4u);
    EXPECT_EQ(SavedBytes(), sSaved) << "the blank line was never in the file";
    ActivateMain();
    if (c.bFocusBack) {
      EXPECT_EQ(FocusedCell(), c.bDropped ? Cell(2, 1) : Cell(3, 1));
    }
    DateReader.SetDateFormat(0);
  }
}

// A command that runs without committing the row gives the focus back to
// the cell the user was typing in: the amount typed there is still the one
// that counts when the row is left.
TEST_F(MainCommandsTest, AnAmountTypedAndNotLeftOutlivesACommandThatGivesTheFocusBack) {
  using Script = std::function<void(ScriptedDriver&)>;
  struct Case {
    const char* szName;
    int iId;
    Script script;
  };
  const Case cases[] = {
      {"Delete Transaction, answered No", CMD_DELETE_TRANSACTION,
       [](ScriptedDriver& d) { d.ExpectBox(IDNO, "Delete Transaction"); }},
      {"About", CMD_ABOUT, [](ScriptedDriver& d) { d.NextDialog("About").Press(IDOK); }},
      {"Exit, answered No", CMD_EXIT, [](ScriptedDriver& d) { d.ExpectBox(IDNO, "Quit"); }},
      {"Insert Date", CMD_INSERT_DATE, [](ScriptedDriver& d) { d.ExpectBox(IDOK, "Incorrect Location"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    NewDriver();
    OpenAccount(NumberedTransactions(3));
    Key(Qt::Key_Up);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(FocusedCell(), Cell(1, 3));
    Retype("45.67");
    c.script(*pDriver);

    Command(c.iId);
    ActivateMain();

    EXPECT_TRUE(pDriver->AllBoxesShown()) << BoxList();
    ASSERT_EQ(FocusedCell(), Cell(1, 3));
    EXPECT_EQ(CellText(1, 3), "45.67");
    Key(Qt::Key_Down);
    const std::vector<Transaction> saved = SavedRecords();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1].dCharge, 45.67);
  }
}

// A scripted driver that also notes, at each box, what the account file
// holds at that moment.
class WatchingDriver : public ScriptedDriver {
 public:
  int OnMessageBox(HWND hOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) override {
    if (onBox) onBox();
    return ScriptedDriver::OnMessageBox(hOwner, lpText, lpCaption, uType);
  }
  std::function<void()> onBox;
};

// A command finds the row just typed saved before it does its own work, and
// does nothing when the row cannot be stored.
TEST_F(MainCommandsTest, TheEditedRowIsSavedBeforeTheCommandAndARefusalStopsIt) {
  struct Case {
    const char* szName;
    int iId;
    bool bBadAmount;
    std::vector<std::pair<int, std::string>> aBoxes;  // answer and caption, in order
    const char* szSavedAtFirstBox;                    // the description the file holds then
  };
  const Case cases[] = {
      {"Exit", CMD_EXIT, false, {{IDNO, "Quit"}}, "Groceries"},
      {"Balance Account",
       CMD_BALANCE_ACCOUNT,
       false,
       {{IDNO, "Balance Account"}, {IDOK, "Balance Account"}},
       "Groceries"},
      // Nothing stands before the question.
      {"Delete Transaction", CMD_DELETE_TRANSACTION, false, {{IDNO, "Delete Transaction"}}, "Item 1"},
      {"Exit, a charge above the largest", CMD_EXIT, true, {{IDOK, "Amount Error"}}, "Item 1"},
      {"Balance Account, a charge above the largest",
       CMD_BALANCE_ACCOUNT,
       true,
       {{IDOK, "Amount Error"}},
       "Item 1"},
      {"View All, a charge above the largest", CMD_VIEW_ALL, true, {{IDOK, "Amount Error"}}, "Item 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    // One driver at a time: the old one puts back what it replaced.
    pDriver.reset();
    auto watching = std::make_unique<WatchingDriver>();
    std::vector<std::string> aSavedAtBox;
    watching->onBox = [&] {
      const std::vector<Transaction> saved = SavedRecords();
      aSavedAtBox.push_back(saved.size() == 3 ? saved[1].szDescription : "?");
    };
    pDriver = std::move(watching);
    OpenAccount(NumberedTransactions(3));
    Key(Qt::Key_Up);
    Key(Qt::Key_Tab);
    ASSERT_EQ(FocusedCell(), Cell(1, 2));
    if (c.bBadAmount) {
      Key(Qt::Key_Tab);
      Retype("1000000");
    } else {
      Retype("Groceries");
    }
    ASSERT_TRUE(pDriver->Boxes().empty()) << "the cell took the text without a word";
    for (const auto& [iAnswer, sCaption] : c.aBoxes) pDriver->ExpectBox(iAnswer, sCaption);

    Command(c.iId);

    EXPECT_EQ(pDriver->Boxes().size(), c.aBoxes.size()) << BoxList();
    ASSERT_FALSE(aSavedAtBox.empty());
    EXPECT_EQ(aSavedAtBox[0], c.szSavedAtFirstBox);
    EXPECT_TRUE(IsWindow(hMainWnd));
    EXPECT_EQ(Marks(), "1012 1026 ");
    EXPECT_EQ(FocusedCell().first, 1);
    if (c.bBadAmount) {
      EXPECT_EQ(CellText(1, 3), "1000000");
    }
  }
}

TEST_F(MainCommandsTest, ExitAsksAndClosesOnlyOnYes) {
  for (const int iAnswer : {IDNO, IDYES}) {
    SCOPED_TRACE(iAnswer == IDYES ? "Yes" : "No");
    NewDriver();
    OpenAccount(NumberedTransactions(3));
    Key(Qt::Key_Up);
    Key(Qt::Key_Tab);
    ASSERT_EQ(FocusedCell(), Cell(1, 2));
    pDriver->ExpectBox(iAnswer, "Quit", "Are you sure?");

    Command(CMD_EXIT);

    ASSERT_EQ(pDriver->Boxes().size(), 1u) << BoxList();
    const auto& box = pDriver->Boxes()[0];
    EXPECT_EQ(box.uType, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(box.hOwner, hMainWnd);
    if (iAnswer == IDNO) {
      EXPECT_TRUE(IsWindow(hMainWnd));
      EXPECT_EQ(FocusedCell(), Cell(1, 2)) << "the focus is back in the cell that had it";
    } else {
      // The last round: the fixture's end finds no window to destroy.
      EXPECT_FALSE(IsWindow(hMainWnd)) << "the window was closed";
    }
  }
}

// Delete Transaction has no check before its question: even a row with a
// date that does not exist can be deleted.
TEST_F(MainCommandsTest, DeleteTransactionAsksEvenOnAnInvalidRow) {
  for (const int iAnswer : {IDNO, IDYES}) {
    SCOPED_TRACE(iAnswer == IDYES ? "Yes" : "No");
    NewDriver();
    OpenAccount(NumberedTransactions(3));
    Key(Qt::Key_Up);
    Retype("13/45/07");
    pDriver->ExpectBox(iAnswer, "Delete Transaction", "Are you sure?");

    Command(CMD_DELETE_TRANSACTION);

    EXPECT_EQ(pDriver->BoxCaptions(), std::vector<std::string>{"Delete Transaction"}) << BoxList();
    ASSERT_EQ(pDriver->Boxes().size(), 1u);
    EXPECT_EQ(pDriver->Boxes()[0].uType, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(pDriver->Boxes()[0].hOwner, hMainWnd);
    const std::vector<Transaction> saved = SavedRecords();
    if (iAnswer == IDYES) {
      ASSERT_EQ(saved.size(), 2u);
      EXPECT_STREQ(saved[0].szDescription, "Item 0");
      EXPECT_STREQ(saved[1].szDescription, "Item 2");
      EXPECT_EQ(ListRecords().size(), 2u);
    } else {
      EXPECT_EQ(saved.size(), 3u);
      EXPECT_EQ(CellText(1, 1), "13/45/07");
      EXPECT_EQ(FocusedCell(), Cell(1, 1));
    }
  }
}

// The View entries: the mark and the view change together; the register is
// shown again from the last page of the view, also when the entry chosen
// already carries the mark.
TEST_F(MainCommandsTest, TheViewMarkFollowsTheViewAndTheRegisterIsShownAgain) {
  std::vector<Transaction> records = NumberedTransactions(40);
  for (int i = 0; i < 5; ++i) std::memcpy(records[i].szMark, "R", 2);
  struct Case {
    const char* szName;
    std::vector<int> aCommands;
    const char* szMarks;
    int bView;
    int iShown;
    const char* szRowZero;  // the description in row 0
    const char* szLastRow;  // the description in row 17
  };
  const Case cases[] = {
      {"Current while Current is marked", {CMD_VIEW_CURRENT}, "1012 1026 ", 1, 35, "Item 22", "Item 39"},
      {"All", {CMD_VIEW_ALL}, "1011 1026 ", 0, 40, "Item 22", "Item 39"},
      {"All twice", {CMD_VIEW_ALL, CMD_VIEW_ALL}, "1011 1026 ", 0, 40, "Item 22", "Item 39"},
      {"All, then Current", {CMD_VIEW_ALL, CMD_VIEW_CURRENT}, "1012 1026 ", 1, 35, "Item 22", "Item 39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    NewDriver();
    OpenAccount(records);
    // The cursor elsewhere: on the first page of the view.
    Scroll(SB_THUMBPOSITION, 0);
    ASSERT_EQ(CellText(0, 2), "Item 5");
    ASSERT_EQ(FocusedCell(), Cell(0, 1));

    for (int iId : c.aCommands) Command(iId);

    EXPECT_EQ(Marks(), c.szMarks);
    EXPECT_EQ(iViewMenuId, c.aCommands.back());
    EXPECT_EQ(bViewCurrent, c.bView);
    EXPECT_EQ(iShownCount, c.iShown);
    EXPECT_EQ(CellText(0, 2), c.szRowZero);
    EXPECT_EQ(CellText(17, 2), c.szLastRow);
    EXPECT_EQ(RowTexts(18), "|||||");
    EXPECT_EQ(iLastFilledRow, 17);
    EXPECT_EQ(FocusedCell().first, 17);
    EXPECT_EQ(ScrollRange(), std::make_pair(0, c.iShown - 1));
    EXPECT_EQ(ScrollPos(), c.iShown - 1);
    EXPECT_TRUE(pDriver->Boxes().empty()) << BoxList();
  }
}

// A View entry needs no account: the mark and the view change, and there is
// nothing to show.
TEST_F(MainCommandsTest, WithoutAnAccountTheMarksStillMove) {
  ASSERT_FALSE(bAccountOpen);
  Command(CMD_VIEW_ALL);
  Command(1029);
  EXPECT_EQ(Marks(), "1011 1029 ");
  EXPECT_EQ(bViewCurrent, 0);
  EXPECT_EQ(DateReader.iDateFormat, 3);
  for (int r = 0; r < GRID_ROW_COUNT; ++r) EXPECT_EQ(RowTexts(r), "|||||") << "row " << r;
  EXPECT_TRUE(pDriver->Boxes().empty()) << BoxList();
}

// Each date format changes every date the grid shows, and its mark.
TEST_F(MainCommandsTest, EachDateFormatChangesEveryDateShownAndTheMark) {
  std::vector<Transaction> records = {
      MakeTransaction("", "20070102", "Rent", 10.0, 0.0),
      MakeTransaction("", "20071130", "Books", 20.0, 0.0),
      MakeTransaction("", "20081231", "Fuel", 30.0, 0.0),
  };
  struct Case {
    int iId;
    const char* aszDates[3];
    const char* szMarks;
  };
  const Case cases[] = {
      {1027, {"02/01/07", "30/11/07", "31/12/08"}, "1012 1027 "},
      {1028, {"07/01/02", "07/11/30", "08/12/31"}, "1012 1028 "},
      {1029, {"07/02/01", "07/30/11", "08/31/12"}, "1012 1029 "},
      {1026, {"01/02/07", "11/30/07", "12/31/08"}, "1012 1026 "},
  };
  OpenAccount(records);
  Key(Qt::Key_Up);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iId);
    Command(c.iId);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(CellText(r, 1), c.aszDates[r]) << "row " << r;
    EXPECT_EQ(Marks(), c.szMarks);
    EXPECT_EQ(DateReader.iDateFormat, c.iId - 1026);
    EXPECT_EQ(FocusedCell(), Cell(2, 1)) << "shown again from the last page";
    if (c.iId == 1028) SavePicture("commands-date-format-yy-mm-dd");
  }
  EXPECT_TRUE(pDriver->Boxes().empty()) << BoxList();
}

TEST_F(MainCommandsTest, CreditLimitIsSavedOnOkAndTheRegisterRedrawnEitherWay) {
  struct Case {
    const char* szName;
    double dLimitInFile;
    const char* szShown;  // what the dialog opens with
    const char* szTyped;  // nullptr: Cancel
    double dLimitAfter;
    const char* szLimitBox;
    const char* szAvailableBox;
    // The available credit cannot be shown until the limit is mended: its
    // message comes at the opening and again whenever the balances are
    // worked out, but it does not keep the command from running.
    bool bOverflow;
  };
  const Case cases[] = {
      {"Cancel", 5000.0, "5,000.00", nullptr, 5000.0, "5,000.00", "4,994.00", false},
      {"a new limit", 5000.0, "5,000.00", "7,500.50", 7500.5, "7,500.50", "7,494.50", false},
      {"no limit at all", 1234567.0, "1,234,567.00", "0", 0.0, "0.00", "-6.00", false},
      {"a limit damaged in the file", 1e300, "*,***,***.**", "250", 250.0, "250.00", "244.00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    NewDriver();
    pDriver->SetStrict(!c.bOverflow);
    OpenAccount(NumberedTransactions(3), c.dLimitInFile);
    const size_t nBoxesAtOpen = pDriver->Boxes().size();
    EXPECT_EQ(nBoxesAtOpen > 0, c.bOverflow);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    const std::string sSaved = SavedBytes();
    DialogScript& script = pDriver->NextDialog("Edit Credit Limit").ExpectText(IDC_ENTRY_FIELD, c.szShown);
    if (c.szTyped == nullptr) {
      script.Press(IDCANCEL);
    } else {
      script.SetText(IDC_ENTRY_FIELD, c.szTyped).Press(IDOK);
    }

    Command(CMD_CREDIT_LIMIT);

    EXPECT_TRUE(pDriver->AllScriptsUsed());
    EXPECT_EQ(TheCreditLimit.GetLimit(), c.dLimitAfter);
    EXPECT_EQ(double{TheAccountHeader.dCreditLimit}, c.dLimitAfter);
    if (c.szTyped == nullptr) {
      EXPECT_EQ(SavedBytes(), sSaved) << "not saved";
    } else {
      AccountHeader expected = header;
      expected.dCreditLimit = c.dLimitAfter;
      EXPECT_EQ(SavedBytes(), AccountFileBytes(expected, NumberedTransactions(3)));
    }
    EXPECT_EQ(TotalText(TOTALS_LIMIT_ID), c.szLimitBox);
    EXPECT_EQ(TotalText(TOTALS_AVAILABLE_ID), c.szAvailableBox);
    ActivateMain();
    EXPECT_EQ(FocusedCell().first, 2) << "redrawn from the last page";
    for (const auto& box : pDriver->Boxes()) EXPECT_EQ(box.sText, AVAILABLE_OVERFLOW_MESSAGE);
    if (!c.bOverflow) {
      EXPECT_TRUE(pDriver->Boxes().empty()) << BoxList();
    }
  }
}

// The scroll bar's arrows and page areas act exactly as the Up, Down, Page
// Up and Page Down keys in the focused cell.
TEST_F(MainCommandsTest, TheScrollBarArrowsAndPagesActAsTheKeys) {
  struct Case {
    const char* szName;
    int iCount;
    int iUpKeys;  // Up pressed first, to place the cursor
    int iCode;
    Qt::Key key;
  };
  const Case cases[] = {
      {"line up", 40, 0, SB_LINEUP, Qt::Key_Up},
      {"line up on row 0", 40, 17, SB_LINEUP, Qt::Key_Up},
      {"line down", 40, 3, SB_LINEDOWN, Qt::Key_Down},
      {"line down on the last line", 10, 0, SB_LINEDOWN, Qt::Key_Down},
      {"page up", 40, 0, SB_PAGEUP, Qt::Key_PageUp},
      {"page up on a short account", 10, 2, SB_PAGEUP, Qt::Key_PageUp},
      {"page down", 40, 17, SB_PAGEDOWN, Qt::Key_PageDown},
      {"page down on the last page", 40, 4, SB_PAGEDOWN, Qt::Key_PageDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    struct Outcome {
      std::string sScreen;
      Cell cursor;
      int iFirst;
      int iThumb;
      size_t nRecords;
    };
    Outcome outcomes[2];
    for (int iWay = 0; iWay < 2; ++iWay) {
      NewDriver();
      OpenAccount(NumberedTransactions(c.iCount));
      for (int i = 0; i < c.iUpKeys; ++i) Key(Qt::Key_Up);
      const std::string sBefore = Screen();
      const Cell before = FocusedCell();
      if (iWay == 0) {
        Key(c.key);
      } else {
        Scroll(c.iCode);
      }
      outcomes[iWay] = {Screen(), FocusedCell(), iFirstShown, ScrollPos(), ListRecords().size()};
      if (iWay == 0) {
        // The key must have done something for the comparison to mean it.
        EXPECT_TRUE(outcomes[0].sScreen != sBefore || outcomes[0].cursor != before) << "the key did nothing";
      }
      EXPECT_TRUE(pDriver->Boxes().empty()) << BoxList();
    }
    EXPECT_EQ(outcomes[1].sScreen, outcomes[0].sScreen);
    EXPECT_EQ(outcomes[1].cursor, outcomes[0].cursor);
    EXPECT_EQ(outcomes[1].iFirst, outcomes[0].iFirst);
    EXPECT_EQ(outcomes[1].iThumb, outcomes[0].iThumb);
    EXPECT_EQ(outcomes[1].nRecords, outcomes[0].nRecords);
  }
}

// A dropped thumb shows the transaction at its position in row 0, or, while
// the view fits the grid's first page, only moves the cursor to its row; the
// thumb's other codes change nothing.
TEST_F(MainCommandsTest, ADroppedThumbMovesTheGridOrTheCursor) {
  struct Case {
    const char* szName;
    int iCount;
    int iCode;
    int iPosition;
    const char* szRowZero;  // the description in row 0 afterwards
    int iFirstShownAfter;
    Cell cursor;
    int iFilledRowsAfter;
    bool bRedrawn;
  };
  const Case cases[] = {
      {"to 30 of 40", 40, SB_THUMBPOSITION, 30, "Item 30", 30, {0, 1}, 10, true},
      {"to 3 of 10", 10, SB_THUMBPOSITION, 3, "Item 0", 0, {3, 1}, 10, false},
      {"to 0 of 40", 40, SB_THUMBPOSITION, 0, "Item 0", 0, {0, 1}, 19, true},
      {"to 39 of 40", 40, SB_THUMBPOSITION, 39, "Item 39", 39, {0, 1}, 1, true},
      {"to 17 of 18", 18, SB_THUMBPOSITION, 17, "Item 17", 17, {0, 1}, 1, true},
      {"to 17 of 17", 17, SB_THUMBPOSITION, 16, "Item 0", 0, {16, 1}, 17, false},
      {"tracking", 40, SB_THUMBTRACK, 5, "Item 22", 22, {17, 1}, 18, false},
      {"top", 40, SB_TOP, 0, "Item 22", 22, {17, 1}, 18, false},
      {"bottom", 40, SB_BOTTOM, 0, "Item 22", 22, {17, 1}, 18, false},
      {"end of scroll", 40, SB_ENDSCROLL, 0, "Item 22", 22, {17, 1}, 18, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    NewDriver();
    OpenAccount(NumberedTransactions(c.iCount));
    const std::string sScreen = Screen();

    Scroll(c.iCode, c.iPosition);

    EXPECT_EQ(CellText(0, 2), c.szRowZero);
    EXPECT_EQ(iFirstShown, c.iFirstShownAfter);
    EXPECT_EQ(FocusedCell(), c.cursor);
    int iFilled = 0;
    while (iFilled < GRID_ROW_COUNT && !CellText(iFilled, 1).empty()) ++iFilled;
    EXPECT_EQ(iFilled, c.iFilledRowsAfter);
    for (int r = iFilled; r < GRID_ROW_COUNT; ++r) EXPECT_EQ(RowTexts(r), "|||||") << "row " << r;
    if (!c.bRedrawn) {
      EXPECT_EQ(Screen(), sScreen);
    }
    if (c.iPosition == 30) SavePicture("commands-thumb-30-of-40");
    EXPECT_TRUE(pDriver->Boxes().empty()) << BoxList();
  }
}

// A thumb dropped while the current row cannot be left: the register keeps
// the cursor in the row and the grid where it was.
TEST_F(MainCommandsTest, AThumbDroppedOnARowThatCannotBeLeftChangesNothing) {
  OpenAccount(NumberedTransactions(40));
  Key(Qt::Key_Up);
  Retype("13/45/07");
  const std::string sScreen = Screen();
  pDriver->ExpectBox(IDOK, "Incorrect Date Format", DATE_MESSAGE);

  Scroll(SB_THUMBPOSITION, 30);

  EXPECT_EQ(pDriver->Boxes().size(), 1u) << BoxList();
  EXPECT_EQ(Screen(), sScreen);
  EXPECT_EQ(iFirstShown, 22);
  EXPECT_EQ(FocusedCell(), Cell(16, 1));
}

// The commands that hand over to the account, register and printing
// operations reach them, with what each is given.
TEST_F(MainCommandsTest, EachCommandReachesItsOperation) {
  char szOther[PATH_BUFFER_SIZE];
  BuildAccountPath(szOther, "CARD1.TVN");
  ASSERT_TRUE(WriteAccountFile(szOther, MakeHeader("Travel", 800.0),
                               {MakeTransaction("", "20070301", "Ferry", 45.0, 0.0)}));
  using Script = std::function<void(ScriptedDriver&)>;
  struct Case {
    const char* szName;
    int iId;
    Script script;
    std::vector<std::string> aEvents;  // what the user saw, in order
    const char* szRowZero;             // the description in row 0 afterwards
    size_t nTransactions;
  };
  const Case cases[] = {
      {"Open Existing Account asks with the list",
       CMD_OPEN_ACCOUNT,
       [](ScriptedDriver& d) {
         d.NextDialog("Open Existing Account").Select(IDC_ACCOUNT_LIST, 0).Press(IDOK);
       },
       {"dialog"},
       "Ferry",
       1},
      {"Create New Account, cancelled, comes back to the account",
       CMD_NEW_ACCOUNT,
       [](ScriptedDriver& d) { d.NextDialog("Create New Account").Press(IDCANCEL); },
       {"dialog"},
       "Item 1",
       3},
      {"Delete Existing Account, cancelled",
       CMD_DELETE_ACCOUNT,
       [](ScriptedDriver& d) { d.NextDialog("Delete Existing Account").Press(IDCANCEL); },
       {"dialog"},
       "Item 1",
       3},
      // A blank transaction above the current row.
      {"New Transaction", CMD_NEW_TRANSACTION, [](ScriptedDriver&) {}, {}, "", 4},
      {"About",
       CMD_ABOUT,
       [](ScriptedDriver& d) { d.NextDialog("About").Press(IDOK); },
       {"dialog"},
       "Item 1",
       3},
      {"Balance Account",
       CMD_BALANCE_ACCOUNT,
       [](ScriptedDriver& d) {
         d.ExpectBox(IDYES, "Balance Account");
         d.NextDialog("Balance Account").SetText(IDC_ENTRY_FIELD, "1.00").Press(IDOK);
         d.ExpectBox(IDOK, "Balance Account", "Your account balanced.");
       },
       {"box", "dialog", "box"},
       "Item 1",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    NewDriver();
    // The first is reconciled: View Current shows the other two, and the
    // opening balance is its charge.
    std::vector<Transaction> records = NumberedTransactions(3);
    std::memcpy(records[0].szMark, "R", 2);
    OpenAccount(records);
    Key(Qt::Key_Up);
    ASSERT_EQ(FocusedCell(), Cell(0, 1));
    c.script(*pDriver);

    Command(c.iId);
    ActivateMain();

    EXPECT_EQ(pDriver->Events(), c.aEvents) << BoxList();
    EXPECT_TRUE(pDriver->AllScriptsUsed());
    EXPECT_TRUE(bAccountOpen);
    EXPECT_EQ(CellText(0, 2), c.szRowZero);
    EXPECT_EQ(ListRecords().size(), c.nTransactions);
  }
}

// A credit limit that the file holds far beyond what can be shown makes the
// available credit unshowable; the user is told, and can still close.
TEST_F(MainCommandsTest, ALimitDamagedInTheFileDoesNotKeepTheWindowOpen) {
  pDriver->SetStrict(false);
  OpenAccount(NumberedTransactions(3), 1e300);
  ASSERT_FALSE(pDriver->Boxes().empty());
  Command(CMD_CLOSE);
  EXPECT_FALSE(IsWindow(hMainWnd));
  for (const auto& box : pDriver->Boxes()) EXPECT_EQ(box.sText, AVAILABLE_OVERFLOW_MESSAGE);
}

}  // namespace
