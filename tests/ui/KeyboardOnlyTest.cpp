// The whole program with the keyboard alone: every menu command reached
// through the menu bar's mnemonics (or its arrows and Enter) and every
// accelerator, and in every dialog each control reached with Tab,
// Shift+Tab, the arrows or its mnemonic, and the dialog ended with Enter or
// Escape. Keys go where the window system sends them: to an open menu,
// else to the widget with the keyboard focus.
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AccountUiFixture.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/FindDialog.h"
#include "dialogs/PrintRange.h"
#include "dialogs/StatementCycleDialog.h"
#include "platform/PlatformReports.h"
#include "platform/StatementDialogs.h"
#include "platform/gui/dialogs/DialogState.h"
#include "platform/gui/windows/WindowObject.h"
#include "support/FocusedTyping.h"
#include "tests/import/StatementFixtures.h"

namespace {

struct Stroke {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

QWidget* KeyTarget() {
  if (QWidget* p = QApplication::activePopupWidget()) return p;
  if (QWidget* p = QApplication::focusWidget()) return p;
  return QApplication::activeWindow();
}

// Lets a dialog take in a key as its own loop does.
void SettleDialog(HWND hDlg) {
  for (int i = 0; i < 1000; ++i) {
    ProcessPendingEvents();
    const DialogState* pState = DialogStateOf(hDlg);
    if (pState == nullptr || pState->bEnded) return;
    MSG msg{};
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    if (!DialogKeyboardFilter(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

// A key pressed while a dialog is up.
void PressInDialog(HWND hDlg, Stroke stroke) {
  QWidget* pDialog = WidgetOf(hDlg);
  ASSERT_NE(pDialog, nullptr);
  if (QApplication::activeWindow() != pDialog) {
    pDialog->activateWindow();
    QApplication::setActiveWindow(pDialog);
    ProcessPendingEvents();
  }
  QWidget* pTarget = KeyTarget();
  ASSERT_NE(pTarget, nullptr);
  QTest::keyClick(pTarget, stroke.key, stroke.modifiers);
  SettleDialog(hDlg);
}

bool Ended(HWND hDlg) {
  const DialogState* pState = DialogStateOf(hDlg);
  return pState == nullptr || pState->bEnded;
}

// The main window's procedure, standing in front of the program's own to
// note the commands that arrive instead of running them.
std::vector<int> aCommands;
WNDPROC pfnProgramProc = nullptr;

LRESULT NotingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_COMMAND && lParam == 0) {
    aCommands.push_back(LOWORD(wParam));
    return 0;
  }
  return CallWindowProcA(pfnProgramProc, hWnd, uMsg, wParam, lParam);
}

class KeyboardOnlyTest : public AccountUiFixture {
 protected:
  void Press(Stroke stroke) {
    QWidget* pTarget = KeyTarget();
    ASSERT_NE(pTarget, nullptr) << "no window takes the keyboard";
    QTest::keyClick(pTarget, stroke.key, stroke.modifiers);
    Pump();
  }
  void Press(const std::vector<Stroke>& aStrokes) {
    for (const Stroke& s : aStrokes) Press(s);
  }
};

constexpr Qt::KeyboardModifiers ALT = Qt::AltModifier;
constexpr Qt::KeyboardModifiers CTRL = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers SHIFT = Qt::ShiftModifier;
constexpr Stroke ESCAPE{Qt::Key_Escape};

TEST_F(KeyboardOnlyTest, EveryMenuCommandAndAcceleratorFromTheKeyboard) {
  OpenAccount(NumberedTransactions(3));
  ActivateMain();
  // With nothing done yet there is nothing to undo or redo, and the two
  // entries are greyed; the keys that reach them are the same either way.
  EnableMenuItem(GetMenu(hMainWnd), CMD_UNDO, MF_ENABLED);
  EnableMenuItem(GetMenu(hMainWnd), CMD_REDO, MF_ENABLED);
  pfnProgramProc = reinterpret_cast<WNDPROC>(
      SetWindowLongA(hMainWnd, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&NotingProc)));
  const struct Case {
    const char* szKeys;
    std::vector<Stroke> aStrokes;
    int iCommand;
  } aCases[] = {
      {"Alt+F N", {{Qt::Key_F, ALT}, {Qt::Key_N}}, CMD_NEW_ACCOUNT},
      {"Alt+F O", {{Qt::Key_F, ALT}, {Qt::Key_O}}, CMD_OPEN_ACCOUNT},
      {"Alt+F I", {{Qt::Key_F, ALT}, {Qt::Key_I}}, CMD_IMPORT_STATEMENT},
      {"Alt+F D", {{Qt::Key_F, ALT}, {Qt::Key_D}}, CMD_DELETE_ACCOUNT},
      {"Alt+F B", {{Qt::Key_F, ALT}, {Qt::Key_B}}, CMD_RESTORE_BACKUP},
      {"Alt+F P", {{Qt::Key_F, ALT}, {Qt::Key_P}}, CMD_PRINT},
      {"Alt+F X", {{Qt::Key_F, ALT}, {Qt::Key_X}}, CMD_EXIT},
      {"Alt+F Down Enter", {{Qt::Key_F, ALT}, {Qt::Key_Down}, {Qt::Key_Return}}, CMD_OPEN_ACCOUNT},
      {"Alt+E U", {{Qt::Key_E, ALT}, {Qt::Key_U}}, CMD_UNDO},
      {"Alt+E R", {{Qt::Key_E, ALT}, {Qt::Key_R}}, CMD_REDO},
      {"Alt+E N", {{Qt::Key_E, ALT}, {Qt::Key_N}}, CMD_NEW_TRANSACTION},
      {"Alt+E D", {{Qt::Key_E, ALT}, {Qt::Key_D}}, CMD_DELETE_TRANSACTION},
      {"Alt+E L", {{Qt::Key_E, ALT}, {Qt::Key_L}}, CMD_CREDIT_LIMIT},
      {"Alt+E I", {{Qt::Key_E, ALT}, {Qt::Key_I}}, CMD_INSERT_DATE},
      {"Alt+E C", {{Qt::Key_E, ALT}, {Qt::Key_C}}, CMD_CALCULATOR},
      {"Alt+E B", {{Qt::Key_E, ALT}, {Qt::Key_B}}, CMD_BALANCE_ACCOUNT},
      {"Alt+E F", {{Qt::Key_E, ALT}, {Qt::Key_F}}, CMD_FIND},
      {"Alt+E X", {{Qt::Key_E, ALT}, {Qt::Key_X}}, CMD_FIND_NEXT},
      {"Alt+E P", {{Qt::Key_E, ALT}, {Qt::Key_P}}, CMD_FIND_PREVIOUS},
      {"Alt+V C", {{Qt::Key_V, ALT}, {Qt::Key_C}}, CMD_VIEW_CURRENT},
      {"Alt+V A", {{Qt::Key_V, ALT}, {Qt::Key_A}}, CMD_VIEW_ALL},
      {"Alt+V R", {{Qt::Key_V, ALT}, {Qt::Key_R}}, CMD_REPORTS},
      {"Alt+O D Enter", {{Qt::Key_O, ALT}, {Qt::Key_D}, {Qt::Key_Return}}, CMD_DATE_FORMAT_FIRST + 0},
      {"Alt+O D Down Enter",
       {{Qt::Key_O, ALT}, {Qt::Key_D}, {Qt::Key_Down}, {Qt::Key_Return}},
       CMD_DATE_FORMAT_FIRST + 1},
      {"Alt+O D Down Down Enter",
       {{Qt::Key_O, ALT}, {Qt::Key_D}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Return}},
       CMD_DATE_FORMAT_FIRST + 2},
      {"Alt+O D Up Enter",
       {{Qt::Key_O, ALT}, {Qt::Key_D}, {Qt::Key_Up}, {Qt::Key_Return}},
       CMD_DATE_FORMAT_FIRST + 3},
      {"Alt+O S", {{Qt::Key_O, ALT}, {Qt::Key_S}}, CMD_STATEMENT_CYCLE},
      {"Alt+A A", {{Qt::Key_A, ALT}, {Qt::Key_A}}, CMD_ABOUT},
      // The accelerators, from a cell.
      {"F1", {{Qt::Key_F1}}, CMD_HELP},
      {"F2", {{Qt::Key_F2}}, CMD_CALCULATOR},
      {"Ctrl+Z", {{Qt::Key_Z, CTRL}}, CMD_UNDO},
      {"Ctrl+Y", {{Qt::Key_Y, CTRL}}, CMD_REDO},
      {"Ctrl+Shift+Z", {{Qt::Key_Z, CTRL | SHIFT}}, CMD_REDO},
      {"Ctrl+I", {{Qt::Key_I, CTRL}}, CMD_IMPORT_STATEMENT},
      {"Alt+D", {{Qt::Key_D, ALT}}, CMD_INSERT_DATE},
      {"Ctrl+F", {{Qt::Key_F, CTRL}}, CMD_FIND},
      {"F3", {{Qt::Key_F3}}, CMD_FIND_NEXT},
      {"Shift+F3", {{Qt::Key_F3, SHIFT}}, CMD_FIND_PREVIOUS},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szKeys);
    aCommands.clear();
    Press(c.aStrokes);
    EXPECT_EQ(aCommands, std::vector<int>{c.iCommand});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu was left open";
    EXPECT_NE(FocusedCell().first, -1) << "the keyboard went away from the register";
  }
  SetWindowLongA(hMainWnd, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(pfnProgramProc));
}

// One dialog as a keyboard user meets it: the control the focus starts on,
// the controls Tab then visits in turn (and Shift+Tab in the other
// direction), mnemonics and arrows with the control each leads to, and the
// key that ends it.
struct DialogWalk {
  const char* szCaption;
  int iCommand;
  const char* szQuestionFirst;  // a Yes or No the command asks before the dialog, answered Yes
  int iFirst;
  std::vector<int> aTabbed;
  struct Move {
    Stroke stroke;
    int iFocused;
  };
  std::vector<Move> aMoves;
};

TEST_F(KeyboardOnlyTest, EveryDialogFromTheKeyboard) {
  PlaceAccount("CARD1.TVN", "Household", NumberedTransactions(2));
  PlaceAccount("CARD2.TVN", "Travel", NumberedTransactions(2));
  OpenAccount(NumberedTransactions(3));
  // A move to control 0 is the key that ends the dialog.
  const DialogWalk aWalks[] = {
      {"Edit Credit Limit",
       CMD_CREDIT_LIMIT,
       nullptr,
       IDC_ENTRY_FIELD,
       {IDC_ENTRY_FIELD},
       {{{Qt::Key_O, ALT}, 0}}},
      {"Balance Account",
       CMD_BALANCE_ACCOUNT,
       "Balance Account",
       IDC_ENTRY_FIELD,
       {IDC_ENTRY_FIELD},
       {{{Qt::Key_C, ALT}, 0}}},
      {"Find",
       CMD_FIND,
       nullptr,
       IDC_FIND_TEXT,
       {IDOK, IDCANCEL, IDC_FIND_BY_TEXT, IDC_FIND_BY_AMOUNT, IDC_FIND_BY_DATES, IDC_FIND_TEXT},
       {{{Qt::Key_M, ALT}, IDC_FIND_AMOUNT},
        {{Qt::Key_T, ALT}, IDC_FIND_FROM},
        {{Qt::Key_Tab}, IDC_FIND_TO},
        {{Qt::Key_D, ALT}, IDC_FIND_TEXT},
        {ESCAPE, 0}}},
      {"Statement Cycle",
       CMD_STATEMENT_CYCLE,
       nullptr,
       IDC_CYCLE_CLOSING,
       {IDC_CYCLE_BY_DAY, IDC_CYCLE_BY_DAYS_AFTER, IDC_CYCLE_DAYS_AFTER, IDC_CYCLE_PERCENT, IDC_CYCLE_FLOOR,
        IDOK, IDC_CYCLE_NONE, IDCANCEL, IDC_CYCLE_CLOSING},
       {{{Qt::Key_D, ALT}, IDC_CYCLE_DUE_DAY},
        {{Qt::Key_A, ALT}, IDC_CYCLE_DAYS_AFTER},
        {{Qt::Key_Up}, IDC_CYCLE_DAYS_AFTER},
        {ESCAPE, 0}}},
      {"Print Range",
       CMD_PRINT,
       nullptr,
       IDC_PRINT_ALL,
       {IDC_PRINT_ALL},
       {{{Qt::Key_Down}, IDC_RANGE_FROM},
        {{Qt::Key_Tab}, IDC_RANGE_TO},
        {{Qt::Key_A, ALT}, IDC_PRINT_ALL},
        {{Qt::Key_R}, IDC_RANGE_FROM},
        {{Qt::Key_C, ALT}, 0}}},
      {"Open Existing Account",
       CMD_OPEN_ACCOUNT,
       nullptr,
       IDC_ACCOUNT_LIST,
       {IDC_ACCOUNT_LIST},
       {{{Qt::Key_Down}, IDC_ACCOUNT_LIST}, {{Qt::Key_C, ALT}, 0}}},
      {"Delete Existing Account",
       CMD_DELETE_ACCOUNT,
       nullptr,
       IDC_ACCOUNT_LIST,
       {IDC_ACCOUNT_LIST},
       {{{Qt::Key_Down}, IDC_ACCOUNT_LIST}, {ESCAPE, 0}}},
      {"About", CMD_ABOUT, nullptr, -1, {}, {{{Qt::Key_Return}, 0}}},
  };
  for (const DialogWalk& walk : aWalks) {
    SCOPED_TRACE(walk.szCaption);
    bool bRan = false;
    if (walk.szQuestionFirst != nullptr) pDriver->ExpectBox(IDYES, walk.szQuestionFirst);
    pDriver->NextDialog(walk.szCaption).Call([&](HWND hDlg) {
      bRan = true;
      SettleDialog(hDlg);
      if (walk.iFirst >= 0) {
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), walk.iFirst) << "where the focus starts";
      }
      for (int iId : walk.aTabbed) {
        PressInDialog(hDlg, {Qt::Key_Tab});
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), iId) << "after Tab";
      }
      // Shift+Tab goes back the same way.
      for (std::size_t i = walk.aTabbed.size(); i >= 2; --i) {
        PressInDialog(hDlg, {Qt::Key_Tab, SHIFT});
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), walk.aTabbed[i - 2]) << "after Shift+Tab";
      }
      for (const DialogWalk::Move& move : walk.aMoves) {
        PressInDialog(hDlg, move.stroke);
        if (move.iFocused == 0) {
          EXPECT_TRUE(Ended(hDlg)) << "the key did not end the dialog";
          return;
        }
        ASSERT_FALSE(Ended(hDlg));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), move.iFocused) << "after key " << move.stroke.key;
      }
      ADD_FAILURE() << "no key ended the dialog";
    });
    Command(walk.iCommand);
    EXPECT_TRUE(bRan);
  }
}

// A Qt window of the program at the front, as the desktop puts a window the
// user opened; keys then go to its focused control.
void Activate(QWidget* pWindow) {
  pWindow->activateWindow();
  QApplication::setActiveWindow(pWindow);
  ProcessPendingEvents();
}

void PressInQt(Stroke stroke) {
  QWidget* pTarget = KeyTarget();
  ASSERT_NE(pTarget, nullptr);
  QTest::keyClick(pTarget, stroke.key, stroke.modifiers);
  ProcessPendingEvents();
  // A button reached by its mnemonic is shown pressed for a moment before
  // it acts.
  if (stroke.modifiers & Qt::AltModifier) QTest::qWait(150);
}

QWidget* ShownReportsWindow() {
  for (QWidget* p : QApplication::topLevelWidgets())
    if (p->isVisible() && p->inherits("ReportsWindow")) return p;
  return nullptr;
}

TEST_F(KeyboardOnlyTest, TheReportsWindowFromTheKeyboard) {
  OpenAccount(NumberedTransactions(30));
  ActivateMain();
  Press({{Qt::Key_V, ALT}, {Qt::Key_R}});
  QWidget* pReports = ShownReportsWindow();
  ASSERT_NE(pReports, nullptr) << "View > Reports did not open the window";
  Activate(pReports);
  // The period's label leads to its chooser, where the arrows choose; the
  // account's dates lie long before the last 12 months, so: All.
  PressInQt({Qt::Key_E, ALT});
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(QApplication::focusWidget()->inherits("QComboBox"));
  PressInQt({Qt::Key_Down});
  // Tab goes round every control that is in use (the range's fields wait
  // for a range), the two charts and the table among them, and out of the
  // table again.
  std::vector<std::string> aVisited;
  for (int i = 0; i < 8; ++i) {
    PressInQt({Qt::Key_Tab});
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    aVisited.push_back(pFocus->metaObject()->className());
  }
  EXPECT_EQ(aVisited, (std::vector<std::string>{"QPushButton", "QPushButton", "QPushButton", "QChartView",
                                                "QChartView", "QTableWidget", "QComboBox", "QPushButton"}));
  // A chart with the keyboard says what it shows to a screen reader.
  PressInQt({Qt::Key_Tab});
  PressInQt({Qt::Key_Tab});
  PressInQt({Qt::Key_Tab});
  ASSERT_TRUE(QApplication::focusWidget()->inherits("QChartView"));
  QAccessibleInterface* pChart = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
  ASSERT_NE(pChart, nullptr);
  EXPECT_TRUE(pChart->state().focused);
  EXPECT_EQ(pChart->text(QAccessible::Name).toStdString(), "Charges and credits per month");
  EXPECT_NE(pChart->text(QAccessible::Description).toStdString().find("charges "), std::string::npos);
  PressInQt({Qt::Key_Escape});
  EXPECT_FALSE(IsReportsWindowOpen());
  CloseReportsWindow();
}

class StatementKeys final : public StatementDialogDriver {
 public:
  StatementKeys() { SetStatementDialogDriver(this); }
  ~StatementKeys() override { SetStatementDialogDriver(nullptr); }
  bool OnChooseFile(std::string& sPath) override {
    sPath = sFile;
    return !sFile.empty();
  }
  void OnDialog(void* pDialog, const char* szKind) override {
    aKinds.push_back(szKind);
    auto* pWindow = static_cast<QWidget*>(pDialog);
    Activate(pWindow);
    if (std::string(szKind) == "review") onReview(pWindow);
    if (std::string(szKind) == "report") onReport(pWindow);
  }
  std::string sFile;
  std::vector<std::string> aKinds;
  std::function<void(QWidget*)> onReview = [](QWidget*) {};
  std::function<void(QWidget*)> onReport = [](QWidget*) {};
};

// The statement's review and the reconciliation's report with keys alone:
// a line left out, the reconciliation asked for with its balance typed,
// the review accepted, and the missing line added from the report.
TEST_F(KeyboardOnlyTest, TheStatementWindowsFromTheKeyboard) {
  OpenAccount({MakeTransaction("R", "20240331", "OPENING BALANCE", 500.0, 0.0),
               MakeTransaction("", "20240402", "Cafe Luna", 45.10, 0.0),
               MakeTransaction("", "20240425", "Bus pass", 30.00, 0.0)});
  ActivateMain();
  StatementKeys statements;
  statements.sFile = home.File("april.qif");
  WriteFileBytes(statements.sFile, QifStatement());
  std::vector<std::string> aReview;
  statements.onReview = [&](QWidget* pDialog) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget()->inherits("QTableWidget")) << "the lines have the keyboard first";
    PressInQt({Qt::Key_Home, CTRL});
    PressInQt({Qt::Key_Down});  // the refund
    PressInQt({Qt::Key_L, ALT});
    aReview = StatementDialogRows(pDialog);
    PressInQt({Qt::Key_R, ALT});
    PressInQt({Qt::Key_B, ALT});
    PressInQt({Qt::Key_A, CTRL});
    for (char c : std::string("344.10")) PressInQt({static_cast<Qt::Key>(c)});
    PressInQt({Qt::Key_A, ALT});
  };
  std::vector<std::string> aAfterAdd = {"not reached"};
  statements.onReport = [&](QWidget* pDialog) {
    PressInQt({Qt::Key_Down});
    PressInQt({Qt::Key_A, ALT});
    aAfterAdd = StatementDialogRows(pDialog);
    PressInQt({Qt::Key_Escape});
  };
  Press({{Qt::Key_I, CTRL}});
  Pump();
  EXPECT_EQ(statements.aKinds, (std::vector<std::string>{"review", "report"}));
  ASSERT_GE(aReview.size(), 2u);
  EXPECT_EQ(aReview[1].rfind("Left out", 0), 0u) << aReview[1];
  EXPECT_TRUE(aAfterAdd.empty()) << "the missing line was not added";
}

}  // namespace
