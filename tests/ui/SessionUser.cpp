// A person at the running program: keys typed, clicks and menu commands.
#include "SessionUser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <thread>

#include "common/ProgramGlobals.h"
#include "platform/gui/windows/WindowObject.h"
#include "support/FocusedTyping.h"

namespace {

// Plays a user against the live main window: input goes in through Qt widgets and menu actions,
// and results are read back as the text of the window's controls. Cells are addressed by control
// id, six to a row, so lookup by row and column and the reverse lookup from the focus share the
// same base id. The typing, clicking, menu and dragging actions work with Pump, so the program has
// handled its messages before the next step reads the window. A session starts through WhenReady,
// which polls until the register has the keyboard.
constexpr int FIRST_CELL_ID = 1030;
// 19 rows of 6 cells, ids 1030 to 1143; the totals read in AllTotals follow directly at 1144.
constexpr int CELL_COUNT = 114;
// Starting, with the dialogs answered at once, takes well under a second.
constexpr int READY_SECONDS = 60;

// Row 2, column 3 is 1030 + 12 + 3 = 1045. Nothing checks the range: column 6 would reach the
// first cell of the next row.
HWND CellWindow(int iRow, int iColumn) { return GetDlgItem(hMainWnd, FIRST_CELL_ID + 6 * iRow + iColumn); }

std::string WindowText(HWND hWnd) {
  // Text beyond 255 characters is cut off, and a null window reads as empty, so a missing control
  // looks like a blank one.
  char szText[256] = {};
  if (hWnd != nullptr) GetWindowTextA(hWnd, szText, sizeof szText);
  return szText;
}

// The menu bar's entry at the end of a path of entry texts; nullptr when
// the path leads nowhere.
QAction* MenuAction(const QStringList& asPath) {
  QWidget* pMain = WidgetOf(hMainWnd);
  QMenuBar* pBar = pMain != nullptr ? pMain->findChild<QMenuBar*>() : nullptr;
  if (pBar == nullptr) return nullptr;
  QList<QAction*> aActions = pBar->actions();
  QAction* pFound = nullptr;
  for (const QString& sText : asPath) {
    pFound = nullptr;
    for (QAction* pAction : aActions) {
      // The match is exact, the "&" included; among entries with equal texts the last wins.
      if (pAction->text() == sText) pFound = pAction;
    }
    if (pFound == nullptr) return nullptr;
    // An entry without a submenu leaves nothing to search, so a path that goes on past it ends in
    // nullptr.
    aActions = pFound->menu() != nullptr ? pFound->menu()->actions() : QList<QAction*>();
  }
  return pFound;
}

}  // namespace

bool SessionUser::Ready() const {
  if (hMainWnd == nullptr || !IsWindow(hMainWnd) || DialogOpen()) return false;
  // rfind with position 0 tests only the start of the caption.
  return Caption().rfind("Tavrenn - [", 0) == 0 && FocusedCell().first >= 0;
}

// The timer's callback keeps using this object, so it must outlive the wait.
void SessionUser::WhenReady(std::function<void()> fnSession) {
  auto* pTimer = new QTimer();
  auto pfn = std::make_shared<std::function<void()>>(std::move(fnSession));
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(READY_SECONDS);
  QObject::connect(pTimer, &QTimer::timeout, pTimer, [this, pTimer, pfn, giveUp]() {
    if (!pTimer->isActive()) return;
    if (!Ready()) {
      if (std::chrono::steady_clock::now() < giveUp) return;
      pTimer->stop();
      pTimer->deleteLater();
      ADD_FAILURE() << "the program never waited for the keyboard with an account open: caption \""
                    << Caption() << "\", focus in cell (" << FocusedCell().first << ", "
                    << FocusedCell().second << "), " << (DialogOpen() ? "a dialog open" : "no dialog open");
      if (hMainWnd != nullptr && IsWindow(hMainWnd)) DestroyWindow(hMainWnd);
      return;
    }
    // Stopped before Pump, which runs pending events: another timeout there could start the
    // session a second time.
    pTimer->stop();
    pTimer->deleteLater();
    Pump();
    (*pfn)();
  });
  pTimer->start(20);
}

bool SessionUser::DialogOpen() const {
  for (const ScriptedDriver::Dialog& d : driver.Dialogs()) {
    // The driver's list can hold dialogs already closed; only one whose window still exists
    // counts.
    if (IsWindow(d.hDlg)) return true;
  }
  return false;
}

void SessionUser::Pump() {
  // Handling a message may cause further events, so rounds repeat until one finds no message, at
  // most 100 times.
  for (int iRound = 0; iRound < 100; ++iRound) {
    ProcessPendingEvents();
    MSG msg;
    bool bAny = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      bAny = true;
      if (msg.message == WM_QUIT) {
        // Not ours to take: the program's own loop must see it.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      // A keystroke taken as an accelerator is not dispatched as well, or it would act twice.
      if (hAccel != nullptr && TranslateAcceleratorA(hMainWnd, hAccel, &msg) != 0) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (!bAny) break;
  }
}

void SessionUser::Pause(int iMilliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
  while (std::chrono::steady_clock::now() < end) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Runs what arrived during the last sleep; with a pause of 0 this is the only Pump.
  Pump();
}

void SessionUser::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  TypeKey(key, modifiers, [this] { Pump(); });
}

void SessionUser::Type(const std::string& sText) {
  TypeText(sText, [this] { Pump(); });
}

void SessionUser::Retype(const std::string& sText) {
  RetypeText(sText, [this] { Pump(); });
}

void SessionUser::Click(int iRow, int iColumn) {
  QWidget* pWidget = WidgetOf(CellWindow(iRow, iColumn));
  // A failed ASSERT leaves only this method; the calling test goes on unless it checks for the
  // failure.
  ASSERT_NE(pWidget, nullptr) << "no cell at row " << iRow << ", column " << iColumn;
  QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(4, pWidget->height() / 2));
  Pump();
}

void SessionUser::Choose(const QStringList& asPath) {
  QAction* pAction = MenuAction(asPath);
  ASSERT_NE(pAction, nullptr) << "no menu entry " << asPath.join(" > ").toStdString();
  // Triggering a disabled action does nothing, so the test would otherwise carry on unaware.
  ASSERT_TRUE(pAction->isEnabled()) << asPath.join(" > ").toStdString();
  pAction->trigger();
  Pump();
}

void SessionUser::DragWindowTo(int x, int y) {
  QWidget* pMain = WidgetOf(hMainWnd);
  ASSERT_NE(pMain, nullptr);
  pMain->move(x, y);
  Pump();
}

void SessionUser::CloseWindow() {
  QWidget* pMain = WidgetOf(hMainWnd);
  ASSERT_NE(pMain, nullptr);
  // No Pump here, unlike the other actions: what closing posts is left to the program's own loop.
  pMain->close();
}

std::string SessionUser::Caption() const { return WindowText(hMainWnd); }

bool SessionUser::Checked(const QStringList& asPath) const {
  QAction* pAction = MenuAction(asPath);
  // EXPECT because ASSERT cannot be used in a function that returns a value; a missing entry fails
  // the test and reads as unchecked.
  EXPECT_NE(pAction, nullptr) << "no menu entry " << asPath.join(" > ").toStdString();
  return pAction != nullptr && pAction->isChecked();
}

std::string SessionUser::CellText(int iRow, int iColumn) const {
  return WindowText(CellWindow(iRow, iColumn));
}

std::string SessionUser::RowTexts(int iRow) const {
  std::string s;
  // Six blank cells give "|||||".
  for (int c = 0; c < 6; ++c) s += (c > 0 ? "|" : "") + CellText(iRow, c);
  return s;
}

std::vector<std::string> SessionUser::AllRows() const {
  std::vector<std::string> a;
  for (int r = 0; r < 19; ++r) a.push_back(RowTexts(r));
  return a;
}

std::string SessionUser::TotalText(int iControlId) const {
  return WindowText(GetDlgItem(hMainWnd, iControlId));
}

std::vector<std::string> SessionUser::AllTotals() const {
  // Opening balance, new balance, limit, available.
  return {TotalText(1144), TotalText(1145), TotalText(1146), TotalText(1147)};
}

std::pair<int, int> SessionUser::FocusedCell() const {
  HWND hFocus = GetFocus();
  if (hFocus == nullptr) return {-1, -1};
  // Id 1045 gives index 15, so row 15 / 6 = 2 and column 15 % 6 = 3; a total at 1144 gives 114,
  // which is out of range.
  const int iIndex = GetDlgCtrlID(hFocus) - FIRST_CELL_ID;
  if (iIndex < 0 || iIndex >= CELL_COUNT) return {-1, -1};
  return {iIndex / 6, iIndex % 6};
}

int SessionUser::RowShowing(const std::string& sDescription) const {
  for (int r = 0; r < 19; ++r) {
    // The topmost exact match wins; an empty description finds the first row whose description is
    // blank.
    if (CellText(r, 2) == sDescription) return r;
  }
  return -1;
}

RECT SessionUser::WindowRect() const {
  RECT rc = {};
  GetWindowRect(hMainWnd, &rc);
  return rc;
}

bool SessionUser::SavePicture(const std::string& sPath) const {
  return SaveWindowImage(hMainWnd, sPath.c_str());
}
