// The main window offscreen with an account opened into the register.
#include "support/register/RegisterFixture.h"

#include <sys/stat.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "platform/gui/windows/WindowObject.h"
#include "register/ControlTable.h"
#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "register/model/Balances.h"
#include "register/model/CreditLimit.h"
#include "resources/FontSet.h"
#include "shell/MainWindow.h"
#include "shell/PanelLayout.h"
#include "storage/AccountFingerprint.h"
#include "storage/AccountState.h"
#include "storage/DataFile.h"
#include "storage/DataFolder.h"
#include "storage/Options.h"
#include "storage/UndoHistory.h"
#include "support/FocusedTyping.h"
#include "support/ScrollBarOption.h"
#include "values/DateValue.h"

namespace {

// Starts the GUI on the first call and does nothing on later ones, since the tests of one process
// share a single start. The name, argv and argc are static because a Qt application object goes on
// referring to them for as long as it lives. bStarted is set only after a successful start, so a
// failed one is tried again by the next test.
void EnsureGui() {
  static bool bStarted = false;
  if (bStarted) return;
  static char szName[] = "register_tests";
  static char* argv[] = {szName, nullptr};
  static int argc = 1;
  ASSERT_TRUE(InitPlatformGui(argc, argv));
  bStarted = true;
}

// The register's state between tests: no account, nothing shown.
void ResetRegister() {
  // SetUp, TearDown and OpenAccount each go through here, so an account opened twice in one test
  // starts from the same state as the first time.
  TheRegisterGrid.ClearGrid();
  TheTransactionList.FreeAll();
  iCurRow = 0;
  iFirstShown = 0;
  bViewCurrent = 1;
  bAccountOpen = 0;
  bModified = 0;
  bUnsaved = 0;
  ForgetAccountFile();
  szAccountPath[0] = '\0';
  TheRegisterGrid.iCurCol = 1;
  TheEditingController.lastAction = CellAction{};
  TheCreditLimit.SetLimit(0.0);
}

}  // namespace

void RegisterFixture::SetUp() {
  // The environment is set before the GUI starts and before PrepareDataFolders and
  // BuildOptionsPath run, so that folders looked up through HOME or the XDG variables lie in this
  // test's own folder.
  home.UseAsHome();
  // No other test program may find this one's main window.
  setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
  // The XDG rules want a runtime folder that only its owner can enter, hence mode 0700.
  chmod(home.Path().c_str(), 0700);
  EnsureGui();
  pDriver = std::make_unique<ScriptedDriver>();

  // These globals outlive a test, so handles of the last test's window are dropped before a new
  // window is made.
  bFirstPaint = true;
  hMainWnd = nullptr;
  for (HWND& h : ahControlWnd) h = nullptr;
  hScrollBar = nullptr;
  ResetRegister();

  {
    DataFolder folders;
    folders.PrepareDataFolders();
  }
  BuildOptionsPath(szOptionsFilePath, OPTIONS_FILE_NAME);
  TheOptions.LoadOptions(szOptionsFilePath);
  DateReader.SetDateFormat(0);
  RegisterMainClass(GetModuleInstance());
  // If this fails, GoogleTest skips the test body but still runs TearDown, which is why TearDown
  // checks hMainWnd before destroying it.
  ASSERT_EQ(CreateMainWindow(GetModuleInstance(), SW_SHOWNORMAL), 1);
  hAccel = LoadAcceleratorsA(GetModuleInstance(), MAKEINTRESOURCEA(ACCEL_TABLE_MAIN));
  // The first paint would start the account choice; these tests open their
  // accounts themselves, so the cells get their font here instead.
  bFirstPaint = false;
  for (HWND hCtl : ahControlWnd) {
    // A null entry is a control that was not created, and has no window to take the font.
    if (hCtl != nullptr)
      SendMessageA(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(TheFontSet.CellFont()), TRUE);
  }
  // Offscreen there is no window manager to grant the activation, so Qt is also told directly;
  // without an active window no cell would hold the keyboard focus that typing needs.
  if (QWidget* pMain = WidgetOf(hMainWnd)) {
    pMain->activateWindow();
    QApplication::setActiveWindow(pMain);
  }
  Pump();
}

void RegisterFixture::TearDown() {
  EXPECT_TRUE(pDriver->AllBoxesShown()) << "a message the test expected was not shown";
  // The edit flags are cleared before the window goes, so its destruction never meets a changed
  // account.
  ResetRegister();
  if (hMainWnd != nullptr && IsWindow(hMainWnd)) DestroyWindow(hMainWnd);
  // Takes out what the destruction queued, a WM_QUIT included, so that it does not reach the next
  // test. The driver is released after this, for boxes shown meanwhile.
  Pump();
  hMainWnd = nullptr;
  for (HWND& h : ahControlWnd) h = nullptr;
  hScrollBar = nullptr;
  pDriver.reset();
}

// Writes the file first and then loads it back record by record, so the register shows what
// storage returns and not the caller's vector. A failed step ends the method through ASSERT with
// the account still marked closed.
void RegisterFixture::OpenAccount(const std::vector<Transaction>& aRecords, double dCreditLimit) {
  sAccountPath = home.File("REGISTER.TVN");
  header = MakeHeader("Household", dCreditLimit);
  ASSERT_TRUE(WriteAccountFile(sAccountPath, header, aRecords));

  ResetRegister();
  const int n = TheDataFile.FileCountAcctRecords(sAccountPath.c_str());
  ASSERT_EQ(TheDataFile.OpenForRead(sAccountPath.c_str()), 1);
  TheDataFile.ReadHeader(&TheAccountHeader);
  TheDataFile.SeekFirstRecord();
  for (int i = 0; i < n; ++i) {
    TransactionNode* pNode = TheTransactionList.AppendTransaction();
    ASSERT_NE(pNode, nullptr);
    TheDataFile.ReadRecord(pNode->pTransaction);
  }
  TheDataFile.Close();
  // An account without records still gets one empty line, so the list has a head to show.
  if (TheTransactionList.pHead == nullptr) TheTransactionList.AppendTransaction();
  std::strncpy(szAccountPath, sAccountPath.c_str(), PATH_BUFFER_SIZE - 1);
  // As an open does: the file is remembered as it was read.
  RememberAccountFile(sAccountPath.c_str());
  bAccountOpen = 1;
  bModified = 0;
  bUnsaved = 0;
  // The limit comes from the header just read back, not from the argument.
  TheCreditLimit.SetLimit(TheAccountHeader.dCreditLimit);
  Redisplay(1);
  // Started last, so that the history begins from the list as loaded, before any edit.
  TheUndoHistory.Start(szAccountPath, TheTransactionList, TheAccountHeader);
}

void RegisterFixture::Redisplay(int bCurrent) {
  bViewCurrent = bCurrent;
  RedisplayRegister();
  Pump();
}

// Qt events can post window messages and the reverse, so both queues are served in turn until a
// round finds no message. The limit of 100 rounds ends the loop even if handlers keep posting.
void RegisterFixture::Pump() {
  for (int iRound = 0; iRound < 100; ++iRound) {
    ProcessPendingEvents();
    MSG msg;
    bool bAny = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      bAny = true;
      // Dropped rather than obeyed: the test must go on after the program asks to quit.
      if (msg.message == WM_QUIT) continue;
      // As the program's message loop: accelerators first.
      if (hAccel != nullptr && hMainWnd != nullptr && TranslateAcceleratorA(hMainWnd, hAccel, &msg) != 0)
        continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (!bAny) break;
  }
}

void RegisterFixture::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  TypeKey(key, modifiers, [this] { Pump(); });
}

void RegisterFixture::Type(const std::string& sText) {
  TypeText(sText, [this] { Pump(); });
}

void RegisterFixture::Retype(const std::string& sText) {
  RetypeText(sText, [this] { Pump(); });
}

void RegisterFixture::Click(int iRow, int iColumn, Qt::MouseButton button) {
  // Controls are numbered row by row, six to a row: row 2, column 3 is 15. Columns must stay
  // within 0 to 5, as column 6 of row 2 would give 18, the first cell of row 3.
  const int iIndex = iRow * 6 + iColumn;
  ASSERT_TRUE(iIndex >= 0 && iIndex < GRID_CONTROL_COUNT);
  QWidget* pWidget = WidgetOf(ahControlWnd[iIndex]);
  ASSERT_NE(pWidget, nullptr);
  QTest::mouseClick(pWidget, button, Qt::NoModifier, QPoint(4, pWidget->height() / 2));
  Pump();
}

void RegisterFixture::Thumb(int iPosition) {
  // The request code goes in the low word and the position in the high word, so only 16 bits of
  // iPosition are carried.
  const WPARAM wParam = MAKELONG(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(iPosition));
  SendMessageA(hMainWnd, WM_VSCROLL, wParam, reinterpret_cast<LPARAM>(hScrollBar));
  Pump();
}

int RegisterFixture::DragThumb(double dFraction) {
  auto* pBar = qobject_cast<QScrollBar*>(WidgetOf(hScrollBar));
  EXPECT_NE(pBar, nullptr);
  if (pBar == nullptr) return -1;
  const QStyleOptionSlider opt = ScrollBarOption(pBar);
  const QPoint ptThumb =
      pBar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, pBar).center();
  // The last pixel is height - 1: in a bar 101 pixels high, 0.5 leads to y 50.
  const QPoint ptTo(ptThumb.x(), static_cast<int>(dFraction * (pBar->height() - 1)));
  auto Send = [pBar](QEvent::Type type, QPoint pt, Qt::MouseButtons buttons) {
    QMouseEvent ev(type, QPointF(pt), pBar->mapToGlobal(QPointF(pt)), Qt::LeftButton, buttons,
                   Qt::NoModifier);
    QApplication::sendEvent(pBar, &ev);
  };
  Send(QEvent::MouseButtonPress, ptThumb, Qt::LeftButton);
  // A stop halfway makes the bar track a movement, as a real drag does, instead of one jump.
  Send(QEvent::MouseMove, QPoint(ptThumb.x(), (ptThumb.y() + ptTo.y()) / 2), Qt::LeftButton);
  Send(QEvent::MouseMove, ptTo, Qt::LeftButton);
  // Read before the release, because the program's answer to the drop may set the bar anew.
  const int iDropped = pBar->sliderPosition();
  Send(QEvent::MouseButtonRelease, ptTo, Qt::NoButton);
  Pump();
  return iDropped;
}

void RegisterFixture::Scroll(int iCode) {
  // The high word stays 0, so this suits requests that carry no position; Thumb sends those that
  // do.
  SendMessageA(hMainWnd, WM_VSCROLL, static_cast<WPARAM>(iCode), reinterpret_cast<LPARAM>(hScrollBar));
  Pump();
}

void RegisterFixture::Command(int iId) {
  SendMessageA(hMainWnd, WM_COMMAND, static_cast<WPARAM>(iId), 0);
  Pump();
}

void RegisterFixture::ExpectMessage(const std::string& sCaption, const std::string& sText) {
  pDriver->ExpectBox(IDOK, sCaption, sText);
}

int RegisterFixture::ScrollPos() const { return GetScrollPos(hScrollBar, SB_CTL); }

std::pair<int, int> RegisterFixture::ScrollRange() const {
  // Stays at {-1, -1} if the call fills in nothing, which a test can tell from a real range.
  int iMin = -1;
  int iMax = -1;
  GetScrollRange(hScrollBar, SB_CTL, &iMin, &iMax);
  return {iMin, iMax};
}

std::string RegisterFixture::CellText(int iRow, int iColumn) const {
  char szText[128] = {};
  HWND hWnd = ControlWindow(iRow * 6 + iColumn);
  // A text over 127 characters is cut; a missing control gives an empty string.
  if (hWnd != nullptr) GetWindowTextA(hWnd, szText, sizeof szText);
  return szText;
}

std::string RegisterFixture::TotalText(int iControlId) const {
  char szText[128] = {};
  HWND hWnd = ControlWindow(iControlId - GRID_FIRST_CELL_ID);
  if (hWnd != nullptr) GetWindowTextA(hWnd, szText, sizeof szText);
  return szText;
}

std::string RegisterFixture::RowTexts(int iRow) const {
  std::string s;
  for (int c = 0; c < 6; ++c) {
    if (c > 0) s += "|";
    s += CellText(iRow, c);
  }
  return s;
}

std::pair<int, int> RegisterFixture::FocusedCell() const {
  HWND hFocus = GetFocus();
  if (hFocus == nullptr) return {-1, -1};
  // Undoes the numbering used by Click: index 15 gives {2, 3}. Focus on a control outside the
  // grid's ids counts as no cell.
  const int iIndex = GetDlgCtrlID(hFocus) - GRID_FIRST_CELL_ID;
  if (iIndex < 0 || iIndex >= GRID_CONTROL_COUNT) return {-1, -1};
  return {iIndex / 6, iIndex % 6};
}

std::vector<Transaction> RegisterFixture::ListRecords() const {
  // Holds copies, so a test can compare them with the list after later edits.
  std::vector<Transaction> a;
  for (TransactionNode* p = TheTransactionList.pHead; p != nullptr; p = p->pNext)
    a.push_back(*p->pTransaction);
  return a;
}
