// Modal dialogs from hand-built templates: the controls at their converted
// rectangles, the initial message, the result of EndDialog, the dialog
// keyboard, the background brush, nested dialogs and message boxes, and the
// driver that stands in for a person.
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <functional>
#include <string>
#include <vector>

#include "DialogTemplateBytes.h"
#include "GuiTestApp.h"
#include "platform/gui/dialogs/DialogState.h"
#include "platform/gui/gdi/GdiObject.h"
#include "platform/gui/windows/WindowObject.h"
#include "support/ScriptedDriver.h"
#include "support/TempFolder.h"

namespace {

using Ordinal = DialogTemplateBytes::Ordinal;
constexpr DWORD kCaptionPopup = WS_POPUP | WS_CAPTION;

// What a test's dialog procedure saw and how it behaves.
struct Probe {
  // The lParam that arrived with WM_INITDIALOG, which should be the value handed to
  // DialogBoxIndirectParamA.
  LPARAM lInitParam = 0;
  WPARAM wInitFocus = 0;
  std::vector<std::pair<int, int>> commands;  // (id, notification)
  // Messages in order of arrival, noted before they are handled, so a test can count a message
  // that the procedure itself ignores.
  std::vector<UINT> messages;
  // Ends the dialog with the command's id unless this says otherwise.
  std::function<bool(HWND, int, int)> fnCommand;
  // Null makes the procedure answer 0, the same as not answering, and the dialog then keeps its
  // own grey face.
  HBRUSH hDialogBrush = nullptr;
  HBRUSH hStaticBrush = nullptr;
};
// A dialog procedure is a plain function with no place for test state, so it finds the probe here.
// The fixture sets this before a test and clears it afterwards; ProbeDlgProc uses it without a
// null check, so it must be set before a dialog with that procedure opens.
Probe* pProbe = nullptr;

// The procedure shared by most of the tests. Nested dialogs that both use it write into the same
// probe, so their commands and messages end up mixed in one list.
INT_PTR ProbeDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  pProbe->messages.push_back(uMsg);
  switch (uMsg) {
    case WM_INITDIALOG:
      pProbe->lInitParam = lParam;
      pProbe->wInitFocus = wParam;
      // TRUE leaves the focus to the dialog, which gives it to the control named in wParam.
      return TRUE;
    case WM_COMMAND: {
      const int iId = LOWORD(wParam);
      const int iCode = HIWORD(wParam);
      pProbe->commands.emplace_back(iId, iCode);
      // A test's own handler replaces the default below completely, so it has to call EndDialog
      // itself on some path.
      if (pProbe->fnCommand) return pProbe->fnCommand(hDlg, iId, iCode) ? TRUE : FALSE;
      // The check on the code matters because edits and list boxes send WM_COMMAND too. Without
      // it, an edit's notice of a focus change would end the dialog with 2120.
      if (iCode == BN_CLICKED) EndDialog(hDlg, iId);
      return TRUE;
    }
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(pProbe->hDialogBrush);
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<INT_PTR>(pProbe->hStaticBrush);
    default:
      return FALSE;
  }
}

// The standard test dialog: one of each kind of control, in table units of
// two pixels (base units 8 x 16).
DialogTemplateBytes StandardTemplate() {
  // 122 x 99 units become a client area of 244 x 198 pixels.
  DialogTemplateBytes t(kCaptionPopup, 122, 99, u"Open Existing Account");
  // The order of the items is the tab order: list, OK, Cancel, edit, although the edit stands at
  // the top of the dialog. The focus and Tab tests depend on it. Classes are given partly by name,
  // in both cases, and partly by ordinal, so that one template exercises each way of naming them.
  t.Item(WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 6, 17, 111, 43, 2110, u"LISTBOX", u"")
      .Item(SS_LEFT, 50, 63, 70, 9, 2113, u"STATIC", u"CARD1.TVN")
      .Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 26, 79, 31, 14, IDOK, u"BUTTON", u"&OK")
      .Item(BS_PUSHBUTTON | WS_TABSTOP, 65, 79, 31, 14, IDCANCEL, Ordinal{0x0080}, u"&Cancel")
      .Item(WS_BORDER | WS_TABSTOP, 6, 4, 60, 12, 2120, Ordinal{0x0081}, u"")
      .Item(SS_CENTER, 70, 4, 40, 9, 2500, u"static", u"Account:");
  return t;
}

// The geometry is relative to the parent widget. An unknown handle or a missing widget gives an
// empty rectangle, so a comparison fails where a null pointer would otherwise be followed.
QRect WidgetRect(HWND hWnd) {
  const WindowObject* p = WindowFromHandle(hWnd);
  return p != nullptr && p->pWidget != nullptr ? p->pWidget->geometry() : QRect();
}

QSize ClientSize(HWND hDlg) {
  // Zeroed first, so if GetClientRect writes nothing the answer is 0 x 0.
  RECT rc{};
  GetClientRect(hDlg, &rc);
  return QSize(rc.right - rc.left, rc.bottom - rc.top);
}

// Sends a key to the widget that has the keyboard focus, as Qt delivers a
// person's key press.
void PressKeyOnFocus(Qt::Key key) {
  const WindowObject* pFocused = WindowFromHandle(GetFocus());
  // An ASSERT in a helper returns from the helper alone; the calling test carries on after the
  // failure.
  ASSERT_NE(pFocused, nullptr);
  QWidget* pFocus = pFocused->pWidget;
  ASSERT_NE(pFocus, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(pFocus, &press);
  // The release goes to the widget found before the press, even if the press has moved the focus
  // or called EndDialog in the meantime. That widget therefore has to outlive the press.
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(pFocus, &release);
}

// The fixture for the dialog tests. Most of them queue a script on a driver, call Run, and then
// look at what the probe and the driver recorded.
class DialogTest : public ::testing::Test {
 protected:
  // The GUI is started through one shared call because a process can hold just one QApplication.
  static void SetUpTestSuite() { StartGuiOnce(); }
  void SetUp() override { pProbe = &probe; }
  void TearDown() override { pProbe = nullptr; }

  // Blocks until the dialog has ended and answers what EndDialog was given, or -1 if no dialog
  // could be made. Since nothing after the call runs while the dialog is open, the driver and its
  // script must be ready beforehand.
  INT_PTR Run(DialogTemplateBytes& t, LPARAM lParam = 0, HWND hOwner = nullptr) {
    return DialogBoxIndirectParamA(GetModuleInstance(), t.Data(), hOwner, ProbeDlgProc, lParam);
  }

  // gtest builds a new fixture for each test, so this starts out empty. A test that runs several
  // dialogs in a loop and counts commands or messages has to reset it itself.
  Probe probe;
  TempFolder folder;
};

// A dialog unit is a quarter of the base width and an eighth of the base height. With 8 / 4 = 2
// and 16 / 8 = 2, both directions use two pixels a unit, which the pixel numbers in the other
// tests take for granted.
TEST_F(DialogTest, BaseUnitsAreEightBySixteen) {
  const LONG lUnits = GetDialogBaseUnits();
  EXPECT_EQ(LOWORD(static_cast<DWORD>(lUnits)), 8);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(lUnits)), 16);
}

TEST_F(DialogTest, ControlsStandAtTheConvertedRectangles) {
  ScriptedDriver driver;
  struct Expected {
    int iId;
    QRect rc;  // pixels in the client area
    const char* szText;
    WindowKind eKind;
  };
  // The values are the template's units doubled: the list at 6, 17, 111, 43 becomes 12, 34, 222,
  // 86. Captions keep their ampersand, since the text of a control includes the mnemonic mark.
  const Expected expected[] = {
      {2110, QRect(12, 34, 222, 86), "", WindowKind::ListBox},
      {2113, QRect(100, 126, 140, 18), "CARD1.TVN", WindowKind::Static},
      {IDOK, QRect(52, 158, 62, 28), "&OK", WindowKind::Button},
      {IDCANCEL, QRect(130, 158, 62, 28), "&Cancel", WindowKind::Button},
      {2120, QRect(12, 8, 120, 24), "", WindowKind::Edit},
      {2500, QRect(140, 8, 80, 18), "Account:", WindowKind::Static},
  };
  // The steps are queued now and run later, inside Run. They capture locals by reference, which
  // works because those locals live until Run has returned.
  driver.NextDialog("Open Existing Account")
      .Call([&](HWND hDlg) {
        EXPECT_EQ(ClientSize(hDlg), QSize(244, 198));
        for (const Expected& e : expected) {
          SCOPED_TRACE(e.iId);
          HWND hItem = GetDlgItem(hDlg, e.iId);
          // Leaves just this step of the script, not the whole test.
          ASSERT_NE(hItem, nullptr);
          EXPECT_EQ(WidgetRect(hItem), e.rc);
          EXPECT_EQ(GetDlgCtrlID(hItem), e.iId);
          EXPECT_EQ(GetParent(hItem), hDlg);
          EXPECT_EQ(WindowFromHandle(hItem)->eKind, e.eKind) << "class names and atoms, any case";
          char sz[64] = {};
          GetDlgItemTextA(hDlg, e.iId, sz, sizeof sz);
          EXPECT_STREQ(sz, e.szText);
        }
        EXPECT_EQ(GetDlgItem(hDlg, 9999), nullptr);
      })
      .Press(IDOK);
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t), IDOK);
  // Must be an ASSERT, as the next lines index the first entry.
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].sCaption, "Open Existing Account");
  EXPECT_FALSE(driver.Dialogs()[0].bAbandoned);
}

TEST_F(DialogTest, InitDialogGetsTheParameterAndTheFirstTabStop) {
  ScriptedDriver driver;
  HWND hList = nullptr;
  driver.NextDialog()
      .Call([&](HWND hDlg) {
        hList = GetDlgItem(hDlg, 2110);
        // The list is the first item in the template with WS_TABSTOP; the edit lies higher on the
        // screen but comes later in the template.
        EXPECT_EQ(GetFocus(), hList) << "TRUE from WM_INITDIALOG focuses the first tab stop";
      })
      .Press(IDCANCEL);
  DialogTemplateBytes t = StandardTemplate();
  // An arbitrary value that no other part of the test produces, so finding it in the probe shows
  // that the parameter was passed through.
  EXPECT_EQ(Run(t, 0x12345678), IDCANCEL);
  EXPECT_EQ(probe.lInitParam, 0x12345678);
  // wParam names the control that is to get the focus. It was recorded before the focus was set,
  // and has to agree with where the focus really went.
  EXPECT_EQ(reinterpret_cast<HWND>(probe.wInitFocus), hList);
  ASSERT_FALSE(probe.messages.empty());
  EXPECT_EQ(std::count(probe.messages.begin(), probe.messages.end(), WM_INITDIALOG), 1);
}

// A procedure that puts the focus on a later control itself answers FALSE;
// that focus must outlast the dialog being shown and made active, so what
// the person types goes into the field the procedure chose.
INT_PTR FocusingDlgProc(HWND hDlg, UINT uMsg, WPARAM, LPARAM) {
  if (uMsg == WM_INITDIALOG) {
    SetFocus(GetDlgItem(hDlg, 2120));
    return FALSE;
  }
  return FALSE;
}

TEST_F(DialogTest, FocusPlacedByTheProcedureStaysThroughActivation) {
  ScriptedDriver driver;
  std::string sTyped;
  driver.NextDialog().Call([&](HWND hDlg) {
    QWidget* pDialog = WindowFromHandle(hDlg)->pWidget;
    ASSERT_NE(pDialog, nullptr);
    // activateWindow merely asks the window system, which may act later or not at all.
    // setActiveWindow tells Qt directly, so the activation that could disturb the focus does take
    // place, and draining the messages lets its consequences arrive before the check.
    pDialog->activateWindow();
    QApplication::setActiveWindow(pDialog);
    DrainMessages();
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 2120) << "the first tab stop took the focus";
    // The keys go to Qt's own focus widget and not to the window GetFocus names, so the test fails
    // if the two views of the focus disagree.
    QWidget* pTarget = QApplication::focusWidget();
    ASSERT_NE(pTarget, nullptr);
    for (const char c : std::string("abc")) {
      // The letters are consecutive in Qt's key codes, so 'c' gives Key_A + 2, which is Key_C. The
      // text in the event is what an edit inserts; the key code alone would type nothing.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
      QApplication::sendEvent(pTarget, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
      QApplication::sendEvent(pTarget, &release);
    }
    DrainMessages();
    char sz[16] = {};
    GetDlgItemTextA(hDlg, 2120, sz, sizeof sz);
    // Copied out now, because the edit is destroyed together with the dialog.
    sTyped = sz;
    // FocusingDlgProc does nothing with WM_COMMAND, so pressing OK would not close this dialog;
    // the script ends it directly.
    EndDialog(hDlg, IDOK);
  });
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(DialogBoxIndirectParamA(GetModuleInstance(), t.Data(), nullptr, FocusingDlgProc, 0), IDOK);
  EXPECT_EQ(sTyped, "abc");
}

TEST_F(DialogTest, TheResultIsWhatEndDialogWasGiven) {
  // 0, -7 and 123456 match no button in the template, so they can come back only if the value of
  // EndDialog is carried through unchanged. Zero and a negative number must not be mistaken for
  // failure.
  for (INT_PTR nValue : {INT_PTR{0}, INT_PTR{1}, INT_PTR{2}, INT_PTR{-7}, INT_PTR{123456}}) {
    ScriptedDriver driver;
    // nValue is captured by copy because the handler is stored in the probe, which outlives the
    // loop variable.
    probe.fnCommand = [nValue](HWND hDlg, int, int) {
      EndDialog(hDlg, nValue);
      return true;
    };
    driver.NextDialog().Press(IDOK);
    DialogTemplateBytes t = StandardTemplate();
    EXPECT_EQ(Run(t), nValue);
  }
}

TEST_F(DialogTest, EnterAndEscapeGiveTheDefaultButtonAndCancel) {
  struct Case {
    const char* szName;
    int iFocus;  // item with the focus
    Qt::Key key;
    int iResult;
  };
  // With the focus on an ordinary field Enter means the default button, but a push button that has
  // the focus takes Enter for itself, as the last case shows.
  const Case cases[] = {
      {"Enter in the edit", 2120, Qt::Key_Return, IDOK},
      {"keypad Enter in the edit", 2120, Qt::Key_Enter, IDOK},
      {"Escape in the edit", 2120, Qt::Key_Escape, IDCANCEL},
      {"Enter in the list", 2110, Qt::Key_Return, IDOK},
      {"Escape in the list", 2110, Qt::Key_Escape, IDCANCEL},
      {"Enter on the Cancel button presses it", IDCANCEL, Qt::Key_Return, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    // Assigning in place drops the commands of the previous case while pProbe still points at the
    // same object.
    probe = Probe{};
    ScriptedDriver driver;
    // No Press follows: the key alone has to end the dialog.
    driver.NextDialog().Call([&](HWND hDlg) {
      SetFocus(GetDlgItem(hDlg, c.iFocus));
      PressKeyOnFocus(c.key);
    });
    DialogTemplateBytes t = StandardTemplate();
    EXPECT_EQ(Run(t), c.iResult);
    // Edits also tell of focus changes; the clicks are what count here.
    std::vector<std::pair<int, int>> clicks;
    for (const auto& command : probe.commands) {
      if (command.second == static_cast<int>(BN_CLICKED) && command.first != 2120) clicks.push_back(command);
    }
    // The result by itself would prove little for Escape, because a dialog left open by its driver
    // is cancelled with IDCANCEL as well. The single click shows that the key really produced the
    // command.
    const std::vector<std::pair<int, int>> expected = {{c.iResult, static_cast<int>(BN_CLICKED)}};
    EXPECT_EQ(clicks, expected);
  }
}

TEST_F(DialogTest, EscapeWithoutACancelButtonStillSendsIdCancel) {
  // OK is the sole control, so the IDCANCEL command cannot come from a button and must be made by
  // the dialog keyboard. ProbeDlgProc then ends the dialog with that id.
  DialogTemplateBytes t(kCaptionPopup, 139, 60, u"About");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 48, 30, 42, 14, IDOK, u"BUTTON", u"&OK");
  ScriptedDriver driver;
  driver.NextDialog("About").Key(VK_ESCAPE);
  EXPECT_EQ(Run(t), IDCANCEL);
}

TEST_F(DialogTest, TheBackgroundIsTheBrushTheProcedureAnswers) {
  struct Case {
    const char* szName;
    int iStock;  // -1: the procedure answers nothing
    QRgb rgb;
  };
  const Case cases[] = {{"white", WHITE_BRUSH, qRgb(255, 255, 255)},
                        {"black", BLACK_BRUSH, qRgb(0, 0, 0)},
                        {"unanswered: the dialog face", -1, qRgb(192, 192, 192)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    probe = Probe{};
    probe.hDialogBrush = c.iStock < 0 ? nullptr : static_cast<HBRUSH>(GetStockObject(c.iStock));
    // The same brush serves the labels, so that one expected colour holds for both the dialog and
    // its statics.
    probe.hStaticBrush = probe.hDialogBrush;
    ScriptedDriver driver;
    QImage picture;
    driver.NextDialog()
        .Call([&](HWND hDlg) {
          // Lets waiting paint messages run before the picture is taken.
          DrainMessages();
          picture = WindowPicture(hDlg, folder.File("background.png"));
        })
        .Press(IDOK);
    DialogTemplateBytes t = StandardTemplate();
    EXPECT_EQ(Run(t), IDOK);
    ASSERT_FALSE(picture.isNull());
    // Between the list and the buttons no control lies.
    EXPECT_EQ(picture.pixel(20, 140), c.rgb);
    EXPECT_EQ(picture.pixel(240, 196), c.rgb);
    // The bottom-left corner of the centred "Account:" label, clear of its text.
    EXPECT_EQ(picture.pixel(141, 24), c.rgb) << "statics take the brush of WM_CTLCOLORSTATIC";
    // The question must be asked in the unanswered case too; there the procedure replies with
    // null.
    EXPECT_NE(std::count(probe.messages.begin(), probe.messages.end(), WM_CTLCOLORDLG), 0);
  }
}

TEST_F(DialogTest, CaptionAndBorderStylesGiveTheirFrames) {
  struct Case {
    DWORD dwStyle;
    bool bFrameless;
    QSize size;  // of the whole widget
  };
  // 50 x 30 units make a client area of 100 x 60. A caption is drawn by the window system outside
  // the widget, so the widget has exactly that size. A plain border has no such frame and is part
  // of the widget, one pixel on each side, which gives 102 x 62.
  const Case cases[] = {{WS_POPUP | WS_CAPTION, false, QSize(100, 60)},
                        {WS_POPUP | WS_BORDER, true, QSize(102, 62)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dwStyle);
    DialogTemplateBytes t(c.dwStyle, 50, 30, u"Framed");
    t.Item(BS_DEFPUSHBUTTON, 0, 0, 20, 10, IDOK, u"BUTTON", u"OK");
    ScriptedDriver driver;
    driver.NextDialog()
        .Call([&](HWND hDlg) {
          QWidget* pWidget = WindowFromHandle(hDlg)->pWidget;
          ASSERT_NE(pWidget, nullptr);
          const Qt::WindowFlags flags = pWidget->windowFlags();
          EXPECT_EQ((flags & Qt::FramelessWindowHint) != 0, c.bFrameless);
          EXPECT_EQ(flags & Qt::WindowCloseButtonHint, Qt::WindowFlags()) << "never a close box";
          EXPECT_EQ(pWidget->size(), c.size);
          EXPECT_EQ(ClientSize(hDlg), QSize(100, 60));
          EXPECT_EQ(pWidget->windowTitle().toStdString(), "Framed");
          EXPECT_TRUE(pWidget->isModal());
        })
        .Press(IDOK);
    EXPECT_EQ(Run(t), IDOK);
  }
}

TEST_F(DialogTest, AMessageBoxInsideADialogIsAnsweredAndTheDialogActsAgain) {
  // OK checks the edit: empty is refused with a message and the dialog stays.
  probe.fnCommand = [](HWND hDlg, int iId, int) {
    if (iId == IDOK) {
      char sz[32] = {};
      GetDlgItemTextA(hDlg, 2120, sz, sizeof sz);
      if (sz[0] == '\0') {
        MessageBoxA(hDlg, "Account must have a name.", "Name Error", MB_OK | MB_ICONINFORMATION);
        return true;
      }
    }
    EndDialog(hDlg, iId);
    return true;
  };
  ScriptedDriver driver;
  // The answer is arranged before the dialog runs, because MessageBoxA is called in the middle of
  // the script's first Press and needs its reply at once.
  driver.ExpectBox(IDOK, "Name Error", "Account must have a name.");
  HWND hSeen = nullptr;
  // AfterBox divides the script in two: the steps before it lead up to the message, those after it
  // run once the message has been answered. That is why two rounds are counted below.
  driver.NextDialog()
      .Call([&](HWND hDlg) { hSeen = hDlg; })
      .Press(IDOK)
      .AfterBox()
      .SetText(2120, "Household")
      .ExpectText(2120, "Household")
      .Press(IDOK);
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t), IDOK);
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(driver.Boxes()[0].hOwner, hSeen);
  EXPECT_EQ(driver.Boxes()[0].uType & MB_ICONMASK, MB_ICONINFORMATION);
  EXPECT_EQ(driver.Dialogs()[0].iRoundsRun, 2);
  EXPECT_TRUE(driver.AllBoxesShown());
  // The dialog is recorded on opening, so it comes before the box that is shown from inside it.
  EXPECT_EQ(driver.Events(), (std::vector<std::string>{"dialog", "box"}));
}

// A driver that does nothing, to see the layer end a dialog left open.
class IdleDriver : public ModalDriver {
 public:
  // Registers itself for its lifetime and leaves no driver behind on destruction. Since there is
  // one driver slot, two drivers must not be alive together, and the test for a dialog without a
  // driver relies on the slot being empty again.
  IdleDriver() { SetModalDriver(this); }
  ~IdleDriver() override { SetModalDriver(nullptr); }
  int OnMessageBox(HWND, LPCSTR, LPCSTR, UINT) override { return IDOK; }
  void OnDialog(HWND hDlg) override { aSeen.push_back(hDlg); }
  void OnDialogAbandoned(HWND hDlg) override { aAbandoned.push_back(hDlg); }
  std::vector<HWND> aSeen;
  std::vector<HWND> aAbandoned;
};

TEST_F(DialogTest, ADialogTheDriverLeavesOpenIsCancelled) {
  IdleDriver driver;
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t), IDCANCEL);
  ASSERT_EQ(driver.aSeen.size(), 1u);
  // The layer must report the same handle it announced, and report it once.
  EXPECT_EQ(driver.aAbandoned, driver.aSeen);
  EXPECT_FALSE(IsWindow(driver.aSeen[0])) << "the dialog is gone afterwards";
}

TEST_F(DialogTest, NestedDialogsEachReturnTheirOwnResult) {
  INT_PTR nInner = 0;
  DialogTemplateBytes inner(kCaptionPopup, 80, 40, u"Inner");
  inner.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 4, 30, 14, 77, u"BUTTON", u"Go");
  // Both dialogs run ProbeDlgProc and so share this handler; hDlg tells which one the command
  // belongs to. Id 5 opens the inner dialog from within the outer one's WM_COMMAND, and that call
  // does not return until the inner dialog has ended.
  probe.fnCommand = [&](HWND hDlg, int iId, int) {
    if (iId == 5) {
      nInner = DialogBoxIndirectParamA(GetModuleInstance(), inner.Data(), hDlg, ProbeDlgProc, 0);
      return true;
    }
    // 77 is turned into 770, which is no control's id, so the inner result cannot be confused with
    // a command or with the outer result.
    EndDialog(hDlg, iId == 77 ? 770 : iId);
    return true;
  };
  DialogTemplateBytes outer(kCaptionPopup, 100, 60, u"Outer");
  outer.Item(BS_PUSHBUTTON | WS_TABSTOP, 4, 4, 30, 14, 5, u"BUTTON", u"Nest")
      .Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 4, 30, 14, IDOK, u"BUTTON", u"OK");
  ScriptedDriver driver;
  // Press(5) does not finish until the inner dialog is closed, so Press(IDOK) finds the outer one
  // active again. The inner script is queued second because its dialog opens second.
  driver.NextDialog("Outer").Press(5).Press(IDOK);
  driver.NextDialog("Inner").Press(77);
  EXPECT_EQ(Run(outer), IDOK);
  EXPECT_EQ(nInner, 770);
  ASSERT_EQ(driver.Dialogs().size(), 2u);
  EXPECT_EQ(driver.Dialogs()[1].sCaption, "Inner");
}

// The main window runs its first dialogs from inside WM_PAINT; the window
// must go on painting while such a dialog is open.
int iOwnerPaints = 0;
// Points at a template local to the test, so the test has to clear it before that template goes
// out of scope. Null means that painting opens no dialog.
DialogTemplateBytes* pPaintTimeDialog = nullptr;
INT_PTR nPaintTimeResult = 0;

// The first paint fills the square black and opens the dialog between BeginPaint and EndPaint;
// later paints fill it white. The colour therefore tells which paint was the last to reach the
// screen.
LRESULT PaintingOwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg != WM_PAINT) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(hWnd, &ps);
  // Counted before the dialog opens, so a paint that arrives while it is open sees 2. Otherwise
  // that paint would open a further dialog, and so on.
  ++iOwnerPaints;
  const RECT rc = {0, 0, 10, 10};
  FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(iOwnerPaints == 1 ? BLACK_BRUSH : WHITE_BRUSH)));
  if (iOwnerPaints == 1 && pPaintTimeDialog != nullptr) {
    nPaintTimeResult =
        DialogBoxIndirectParamA(GetModuleInstance(), pPaintTimeDialog->Data(), hWnd, ProbeDlgProc, 0);
  }
  EndPaint(hWnd, &ps);
  return 0;
}

TEST_F(DialogTest, AWindowKeepsPaintingWhileItsPaintRunsADialog) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PaintingOwnerProc;
  wc.hInstance = GetModuleInstance();
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "PaintingOwnerClass";
  RegisterClassA(&wc);
  DialogTemplateBytes t = StandardTemplate();
  pPaintTimeDialog = &t;
  iOwnerPaints = 0;
  QRgb rgbDuringDialog = 0;
  ScriptedDriver driver;
  // Captured by reference and filled in further down. The window is created without WS_VISIBLE, so
  // it does not paint, and the script does not run, until ShowWindow, by which time the handle is
  // set.
  HWND hOwner = nullptr;
  driver.NextDialog()
      .Call([&](HWND) {
        ASSERT_EQ(iOwnerPaints, 1) << "the dialog opened from the first paint";
        // This runs while the owner's first WM_PAINT is still waiting for the dialog. Draining the
        // messages must deliver a second, nested WM_PAINT, and the picture is taken before the
        // dialog closes.
        InvalidateRect(hOwner, nullptr, TRUE);
        DrainMessages();
        rgbDuringDialog = WindowPicture(hOwner, folder.File("owner.png")).pixel(5, 5);
      })
      .Press(IDOK);
  hOwner = CreateWindowExA(0, "PaintingOwnerClass", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr,
                           nullptr, GetModuleInstance(), nullptr);
  ASSERT_NE(hOwner, nullptr);
  ShowWindow(hOwner, SW_SHOW);
  UpdateWindow(hOwner);
  DrainMessages();
  EXPECT_EQ(nPaintTimeResult, IDOK);
  EXPECT_GE(iOwnerPaints, 2);
  EXPECT_EQ(rgbDuringDialog, qRgb(255, 255, 255)) << "the second paint showed while the dialog was open";
  pPaintTimeDialog = nullptr;
  DestroyWindow(hOwner);
}

// Without a driver the dialog runs its own message loop, as for a person.
INT_PTR SelfEndingDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  if (uMsg == WM_INITDIALOG) {
    // A posted message waits in the queue, so it is handled only if the dialog runs a message
    // loop. The result, 41 + 1 = 42, shows that it got there.
    PostMessageA(hDlg, WM_USER + 1, 41, 0);
    return TRUE;
  }
  if (uMsg == WM_USER + 1) {
    EndDialog(hDlg, static_cast<INT_PTR>(wParam) + 1);
    return TRUE;
  }
  return FALSE;
}

TEST_F(DialogTest, WithoutADriverTheDialogRunsItsOwnLoop) {
  // With a driver still registered the dialog would not need its own loop and the test would prove
  // nothing.
  ASSERT_EQ(GetModalDriver(), nullptr);
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(DialogBoxIndirectParamA(GetModuleInstance(), t.Data(), nullptr, SelfEndingDlgProc, 0), 42);
}

TEST_F(DialogTest, ATemplateFontIsGivenToEveryItem) {
  DialogTemplateBytes t(kCaptionPopup | DS_SETFONT, 100, 40, u"Font");  // 8 points of "Arial"
  t.Item(SS_LEFT, 4, 4, 40, 9, 2500, u"STATIC", u"Label")
      .Item(BS_DEFPUSHBUTTON, 50, 20, 31, 14, IDOK, u"BUTTON", u"&OK");
  std::vector<HFONT> fonts;
  ScriptedDriver driver;
  driver.NextDialog("Font")
      .Call([&](HWND hDlg) {
        for (int iId : {2500, IDOK}) {
          auto hFont = reinterpret_cast<HFONT>(SendDlgItemMessageA(hDlg, iId, WM_GETFONT, 0, 0));
          fonts.push_back(hFont);
          ASSERT_NE(hFont, nullptr) << iId;
          // "Arial" resolves to the metric-compatible Liberation Sans. 8 points are 8 * 96 / 72 =
          // 10.67 pixels, which rounds to 11.
          const QFontInfo info(GdiFont(hFont));
          EXPECT_EQ(info.family().toStdString(), "Liberation Sans");
          EXPECT_EQ(info.pixelSize(), 11) << "8 points at 96 pixels to the inch";
        }
      })
      .Press(IDOK);
  EXPECT_EQ(Run(t), IDOK);
  ASSERT_EQ(fonts.size(), 2u);
  // The items share one font object; each does not get a copy of its own.
  EXPECT_EQ(fonts[0], fonts[1]);
  EXPECT_FALSE(IsGdiObject(fonts[0])) << "the dialog's font goes with the dialog";
}

TEST_F(DialogTest, AControlAsOwnerMeansItsWindowAndTheFocusComesBack) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleInstance();
  wc.lpszClassName = "DialogOwnerClass";
  RegisterClassA(&wc);
  HWND hOwner = CreateWindowExA(0, "DialogOwnerClass", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                nullptr, GetModuleInstance(), nullptr);
  ASSERT_NE(hOwner, nullptr);
  ShowWindow(hOwner, SW_SHOW);
  // For a child window the menu parameter carries the control's id, hence the cast of 1030.
  HWND hCell = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 5, 5, 80, 22,
                               hOwner, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(1030)),
                               GetModuleInstance(), nullptr);
  SetFocus(hCell);
  // Lets the focus settle in the cell before the dialog opens, as this is the focus that has to
  // come back.
  DrainMessages();
  HWND hDialog = nullptr;
  ScriptedDriver driver;
  driver.NextDialog()
      .Call([&](HWND hDlg) {
        hDialog = hDlg;
        EXPECT_EQ(GetParent(hDlg), hOwner) << "owned by the cell's window";
      })
      .Press(IDOK);
  DialogTemplateBytes t = StandardTemplate();
  // The owner passed here is the edit itself, not the top-level window that contains it.
  EXPECT_EQ(Run(t, 0, hCell), IDOK);
  EXPECT_FALSE(IsWindow(hDialog));
  EXPECT_FALSE(EndDialog(hDialog, 3)) << "a dialog that has gone cannot be ended";
  EXPECT_EQ(GetFocus(), hCell) << "the focus goes back where it was";
  DestroyWindow(hOwner);
}

TEST_F(DialogTest, UnusableTemplatesGiveMinusOne) {
  EXPECT_EQ(DialogBoxIndirectParamA(GetModuleInstance(), nullptr, nullptr, ProbeDlgProc, 0), -1);

  DialogTemplateBytes unknown(kCaptionPopup, 50, 30, u"Unknown");
  // One item of an unknown class makes the whole dialog fail; it is not opened with that item left
  // out.
  unknown.Item(0, 0, 0, 10, 10, 1, u"NoSuchClass", u"");
  EXPECT_EQ(Run(unknown), -1) << "an item that cannot be made";

  DialogTemplateBytes noClass(kCaptionPopup, 50, 30, u"No class");
  noClass.Item(0, 0, 0, 10, 10, 1, u"", u"");
  EXPECT_EQ(Run(noClass), -1);

  // The extended form starts with version 1 and 0xFFFF.
  std::vector<std::uint32_t> extended(64, 0);
  // Read in little-endian order, the low word is the version, 1, and the high word is 0xFFFF.
  extended[0] = 0xFFFF0001;
  EXPECT_EQ(DialogBoxIndirectParamA(GetModuleInstance(), extended.data(), nullptr, ProbeDlgProc, 0), -1);

  // A caption that never ends stops the reading instead of running on.
  std::vector<std::uint32_t> endless(70000 / 4, 0x00410041);
  endless[0] = kCaptionPopup;
  endless[1] = 0;
  endless[2] = 0;  // count 0, x 0
  endless[3] = 0;
  endless[4] = 0;  // cy 0, menu none
  EXPECT_EQ(DialogBoxIndirectParamA(GetModuleInstance(), endless.data(), nullptr, ProbeDlgProc, 0), -1);
  // The probe served every attempt above. None of them may reach WM_INITDIALOG, not even those
  // that fail on an item after the header has been read.
  EXPECT_EQ(std::count(probe.messages.begin(), probe.messages.end(), WM_INITDIALOG), 0)
      << "no dialog was made";
}

TEST_F(DialogTest, AnEmptyItemListMakesAnEmptyDialog) {
  DialogTemplateBytes t(kCaptionPopup, 40, 20, u"Empty");
  ScriptedDriver driver;
  // There is no button to press, so the script ends the dialog itself, with a value that belongs
  // to no control.
  driver.NextDialog("Empty").Call([](HWND hDlg) {
    EXPECT_TRUE(WindowFromHandle(hDlg)->aChildren.empty());
    EndDialog(hDlg, 9);
  });
  EXPECT_EQ(Run(t), 9);
}

TEST_F(DialogTest, UnhandledMessagesGetTheDefaultHandling) {
  ScriptedDriver driver;
  // ProbeDlgProc answers FALSE to WM_CLOSE, so the default handling takes over. It sends an
  // IDCANCEL command back to the same procedure, and that command ends the dialog.
  driver.NextDialog().Call([](HWND hDlg) { SendMessageA(hDlg, WM_CLOSE, 0, 0); });
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t), IDCANCEL) << "closing is Cancel";
  ASSERT_EQ(probe.commands.size(), 1u);
  EXPECT_EQ(probe.commands[0].first, IDCANCEL);
}

TEST_F(DialogTest, ItemOperationsReachTheItemsById) {
  ScriptedDriver driver;
  driver.NextDialog().Call([](HWND hDlg) {
    EXPECT_TRUE(SetDlgItemTextA(hDlg, 2113, "CARD2.TVN"));
    // Room for five characters and the terminating zero, so "CARD2.TVN" is cut to "CARD2" and the
    // count leaves out the zero.
    char sz[6] = {};
    EXPECT_EQ(GetDlgItemTextA(hDlg, 2113, sz, sizeof sz), 5u) << "cut to the buffer";
    EXPECT_STREQ(sz, "CARD2");
    // Filled beforehand, to show that asking for a missing item empties the buffer and does not
    // leave old text in it.
    char szNone[8] = "x";
    EXPECT_EQ(GetDlgItemTextA(hDlg, 4242, szNone, sizeof szNone), 0u);
    EXPECT_STREQ(szNone, "");
    EXPECT_FALSE(SetDlgItemTextA(hDlg, 4242, "nothing"));
    // LB_ADDSTRING answers the index of the new entry: 0 for the first, 1 for the second.
    EXPECT_EQ(SendDlgItemMessageA(hDlg, 2110, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Household")), 0);
    EXPECT_EQ(SendDlgItemMessageA(hDlg, 2110, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Travel")), 1);
    EXPECT_EQ(SendDlgItemMessageA(hDlg, 2110, LB_GETCOUNT, 0, 0), 2);
    // A message to a missing item answers 0, which a caller cannot tell apart from an empty list.
    EXPECT_EQ(SendDlgItemMessageA(hDlg, 4242, LB_GETCOUNT, 0, 0), 0);
    EndDialog(hDlg, IDOK);
  });
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t), IDOK);
}

TEST_F(DialogTest, RadioButtonsAreCheckedOneOfARange) {
  DialogTemplateBytes t(kCaptionPopup, 136, 119, u"Print Range");
  t.Item(BS_RADIOBUTTON, 15, 31, 23, 12, 1000, u"BUTTON", u"&All")
      .Item(BS_RADIOBUTTON, 15, 49, 32, 12, 1001, u"BUTTON", u"&Range")
      .Item(BS_GROUPBOX, 8, 13, 117, 71, 2504, u"button", u"Print Range")
      .Item(BS_DEFPUSHBUTTON, 29, 96, 31, 14, IDOK, u"BUTTON", u"&OK");
  // Without this handler the default would end the dialog at the click on radio button 1001.
  probe.fnCommand = [](HWND hDlg, int iId, int) {
    if (iId == IDOK) EndDialog(hDlg, 1);
    return true;
  };
  ScriptedDriver driver;
  driver.NextDialog("Print Range").Call([](HWND hDlg) {
    // The last step names id 0, which lies outside 1000 to 1001, so nothing gets checked and both
    // buttons are cleared. The press that follows therefore starts from an unchecked button.
    const struct {
      int iCheck;
      UINT uAll, uRange;
    } steps[] = {{1000, BST_CHECKED, BST_UNCHECKED}, {1001, BST_UNCHECKED, BST_CHECKED}, {0, 0, 0}};
    for (const auto& s : steps) {
      EXPECT_TRUE(CheckRadioButton(hDlg, 1000, 1001, s.iCheck));
      EXPECT_EQ(IsDlgButtonChecked(hDlg, 1000), s.uAll) << s.iCheck;
      EXPECT_EQ(IsDlgButtonChecked(hDlg, 1001), s.uRange) << s.iCheck;
    }
    // BS_RADIOBUTTON, unlike the automatic kind, just reports the click. The command arrives in
    // the probe while the mark stays as it was.
    PressDialogButton(hDlg, 1001);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 1001), BST_UNCHECKED)
        << "a plain radio button leaves checking to its owner";
    PressDialogButton(hDlg, IDOK);
  });
  EXPECT_EQ(Run(t), 1);
  EXPECT_EQ(probe.commands.front(), std::make_pair(1001, static_cast<int>(BN_CLICKED)));
}

TEST_F(DialogTest, TabWalksTheTabStopsInTemplateOrder) {
  // Tab stops of the standard dialog, in order: list, OK, Cancel, edit.
  std::vector<int> forward;
  std::vector<int> backward;
  ScriptedDriver driver;
  // Kept as a reference so that the loop and the later steps add to the script already queued in
  // the driver.
  DialogScript& script = driver.NextDialog().Call([](HWND hDlg) { SetDlgItemTextA(hDlg, 2120, "abc"); });
  // Starting from the list, four Tabs come round to the list again; the fifth shows that the walk
  // goes on after wrapping.
  for (int i = 0; i < 5; ++i) {
    script.Key(VK_TAB).Call([&](HWND) { forward.push_back(GetDlgCtrlID(GetFocus())); });
  }
  script.Call([&](HWND hDlg) {
    // Walking backwards from the first tab stop wraps to the last one, the edit, and then reaches
    // Cancel.
    SetFocus(GetDlgItem(hDlg, 2110));
    for (int i = 0; i < 2; ++i) {
      DialogKey(hDlg, VK_TAB, true);
      backward.push_back(GetDlgCtrlID(GetFocus()));
    }
  });
  // Deliberately different from the expected 0 and 3, so the test fails if EM_GETSEL writes
  // nothing.
  DWORD dwStart = 1, dwEnd = 0;
  script.Call([&](HWND hDlg) {
    SetFocus(GetDlgItem(hDlg, IDCANCEL));
    // Tab from a Qt button goes the same way as from an edit.
    PressKeyOnFocus(Qt::Key_Tab);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 2120);
    SendDlgItemMessageA(hDlg, 2120, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                        reinterpret_cast<LPARAM>(&dwEnd));
  });
  script.Press(IDOK);
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t), IDOK);
  EXPECT_EQ(forward, (std::vector<int>{IDOK, IDCANCEL, 2120, 2110, IDOK}));
  EXPECT_EQ(backward, (std::vector<int>{2120, IDCANCEL}));
  EXPECT_EQ(dwStart, 0u) << "an edit reached by Tab has its text selected";
  EXPECT_EQ(dwEnd, 3u);
}

TEST_F(DialogTest, ADisabledButtonCannotBePressed) {
  ScriptedDriver driver;
  driver.NextDialog()
      .Call([](HWND hDlg) {
        // The default button is disabled, so both ways of reaching it are tried, a press and
        // Enter. Cancel, which is still enabled, then closes the dialog.
        EnableWindow(GetDlgItem(hDlg, IDOK), FALSE);
        PressDialogButton(hDlg, IDOK);
      })
      .Key(VK_RETURN)
      .Press(IDCANCEL);
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t), IDCANCEL);
  ASSERT_EQ(probe.commands.size(), 1u) << "neither the press nor Enter reached the disabled default";
  // One beep in total: Enter beeps, while the refused press stays silent.
  EXPECT_EQ(driver.Beeps().size(), 1u) << "Enter on a disabled default button beeps";
}

TEST_F(DialogTest, ListBoxNotificationsCarryTheIdAndTheCode) {
  // The default handler would leave this dialog open, since it reacts to button clicks alone.
  // Different results for the double click and for Cancel show which of them ended it.
  probe.fnCommand = [](HWND hDlg, int iId, int iCode) {
    if (iId == 2110 && iCode == LBN_DBLCLK) EndDialog(hDlg, 1);
    if (iId == IDCANCEL) EndDialog(hDlg, 2);
    return true;
  };
  ScriptedDriver driver;
  driver.NextDialog()
      .Call([](HWND hDlg) {
        for (const char* sz : {"One", "Two", "Three"})
          SendDlgItemMessageA(hDlg, 2110, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
      })
      .Select(2110, 1)
      .DoubleClick(2110, 2);
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t), 1);
  // Selecting row 1 gives one change. The double click on row 2 moves the selection first and so
  // gives a second change before LBN_DBLCLK.
  const std::vector<std::pair<int, int>> expected = {
      {2110, LBN_SELCHANGE}, {2110, LBN_SELCHANGE}, {2110, LBN_DBLCLK}};
  EXPECT_EQ(probe.commands, expected);
}

TEST_F(DialogTest, AnEditWithoutAutoScrollTakesWhatFitsItsWidth) {
  struct Case {
    DWORD dwStyle;
    bool bAll;
  };
  const std::string sLong(60, 'W');
  for (const Case& c :
       {Case{WS_BORDER | WS_TABSTOP, false}, Case{WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, true}}) {
    DialogTemplateBytes t(kCaptionPopup, 112, 60, u"Edit");
    // 42 units make a field 84 pixels wide. The two runs differ just in ES_AUTOHSCROLL, which lets
    // the text scroll beyond that width.
    t.Item(c.dwStyle, 32, 18, 42, 12, 2120, u"EDIT", u"")
        .Item(BS_DEFPUSHBUTTON, 21, 38, 31, 14, IDOK, u"BUTTON", u"&OK");
    std::string sTaken;
    ScriptedDriver driver;
    driver.NextDialog()
        .Type(2120, sLong)
        .Call([&](HWND hDlg) {
          char sz[128] = {};
          GetDlgItemTextA(hDlg, 2120, sz, sizeof sz);
          sTaken = sz;
        })
        .Press(IDOK);
    EXPECT_EQ(Run(t), IDOK);
    if (c.bAll) {
      EXPECT_EQ(sTaken, sLong);
    } else {
      // Some text must get in, so that an edit refusing all input does not pass as one that stops
      // at its width.
      EXPECT_FALSE(sTaken.empty());
      EXPECT_LT(sTaken.size(), sLong.size()) << "an 84-pixel field cannot show sixty W";
    }
  }
}

TEST_F(DialogTest, AnIconStaticShowsTheNamedIcon) {
  QImage red(32, 32, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  const std::string sPath = folder.File("card.png");
  ASSERT_TRUE(red.save(QString::fromStdString(sPath)));
  // For an SS_ICON item the template's text is the name of an image, not a caption, so the image
  // must be registered under that name before the dialog is made.
  RegisterImageResource("CardIcon", sPath.c_str());
  DialogTemplateBytes t(kCaptionPopup, 139, 60, u"About");
  t.Item(SS_ICON, 60, 4, 16, 16, 2500, u"STATIC", u"CardIcon")
      .Item(BS_DEFPUSHBUTTON, 48, 40, 42, 14, IDOK, u"BUTTON", u"&OK");
  probe.hDialogBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  QImage picture;
  ScriptedDriver driver;
  driver.NextDialog()
      .Call([&](HWND hDlg) {
        DrainMessages();
        picture = WindowPicture(hDlg, folder.File("about.png"));
      })
      .Press(IDOK);
  EXPECT_EQ(Run(t), IDOK);
  ASSERT_FALSE(picture.isNull());
  // The item at 60, 4 units starts at pixel (120, 8); ten pixels further in each way is well
  // inside the 32 x 32 picture. The white dialog brush keeps the red unmistakable.
  EXPECT_EQ(picture.pixel(120 + 10, 8 + 10), qRgb(255, 0, 0)) << "the icon at the item's corner";
}

TEST_F(DialogTest, TheScriptedDriverRecordsWhatNobodyExpected) {
  ScriptedDriver driver;
  driver.SetStrict(false);
  // The answer of the box becomes the result of the dialog, so the test can read from Run what the
  // driver replied.
  probe.fnCommand = [](HWND hDlg, int iId, int) {
    if (iId == IDOK) {
      MessageBeep(MB_ICONEXCLAMATION);
      const int iAnswer = MessageBoxA(hDlg, "Are you sure?", "Delete", MB_YESNO | MB_ICONQUESTION);
      EndDialog(hDlg, iAnswer);
    }
    return true;
  };
  // No ExpectBox goes with this script, so the question comes as a surprise to the driver.
  driver.NextDialog().Press(IDOK);
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t), IDNO) << "an unexpected question is answered No";
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_FALSE(driver.Boxes()[0].bExpected);
  EXPECT_EQ(driver.Boxes()[0].uType & MB_TYPEMASK, MB_YESNO);
  EXPECT_EQ(driver.Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
  EXPECT_EQ(driver.Events(), (std::vector<std::string>{"dialog", "beep", "box"}));
}

}  // namespace

TEST_F(DialogTest, FocusGivenAfterADialogClosesBringsItsWindowBack) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleInstance();
  wc.lpszClassName = "DialogRefocusClass";
  RegisterClassA(&wc);
  HWND hOwner = CreateWindowExA(0, "DialogRefocusClass", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                nullptr, nullptr, GetModuleInstance(), nullptr);
  ASSERT_NE(hOwner, nullptr);
  ShowWindow(hOwner, SW_SHOW);
  HWND aCell[2];
  for (int i = 0; i < 2; ++i) {
    // The cells stand at x 5 and 95, each 80 wide, with ids 1030 and 1031.
    aCell[i] = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 5 + 90 * i, 5,
                               80, 22, hOwner, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(1030 + i)),
                               GetModuleInstance(), nullptr);
  }
  // The first cell has the focus when the dialog opens, so it is the one that closing the dialog
  // would restore.
  SetFocus(aCell[0]);
  DrainMessages();
  ScriptedDriver driver;
  driver.NextDialog().Press(IDOK);
  DialogTemplateBytes t = StandardTemplate();
  EXPECT_EQ(Run(t, 0, hOwner), IDOK);
  // What a program does after its dialog: put the cursor somewhere else.
  SetFocus(aCell[1]);
  // Closing the dialog may leave activation events in the queue. They must not carry the focus
  // back to the first cell after the program has moved it to the second.
  DrainMessages();
  EXPECT_EQ(GetFocus(), aCell[1]) << "the focus stays where it was put once the events have run";
  EXPECT_EQ(QApplication::focusWidget(), WindowFromHandle(aCell[1])->pWidget.data())
      << "and the cell really has the keyboard";
  DestroyWindow(hOwner);
}
