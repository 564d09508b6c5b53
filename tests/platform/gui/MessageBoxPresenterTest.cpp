// Message boxes as a person sees them: a Qt message box with the caption,
// text, icon and buttons of the box type, answered with the platform's ids.
// With a test's driver installed, the driver answers and no box appears.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "WindowTestSupport.h"
#include "platform/gui/dialogs/MessageBoxPresenter.h"
#include "support/RecordingDriver.h"

namespace {

// Runs MessageBoxA for real against Qt and checks what a user would see and what the caller gets
// back. MessageBoxA blocks until the box is answered, so the first test arms a polling timer
// beforehand; the timer fires inside the box's own event loop, copies what is shown into a SeenBox
// and then presses a button. The second test installs a driver, which must answer in place of the
// box. SeenBox lives on the test's stack and is read only after MessageBoxA has returned.
struct SeenBox {
  bool bShown = false;
  QString sTitle;
  QString sText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> aButtons;
  bool bPostedDispatched = false;
};

// Searches the visible top-level widgets, so a box that is closed but not yet deleted is passed
// over. Null means no box is up at the moment.
QMessageBox* OpenBox() {
  for (QWidget* p : QApplication::topLevelWidgets()) {
    if (auto* pBox = qobject_cast<QMessageBox*>(p); pBox != nullptr && pBox->isVisible()) {
      return pBox;
    }
  }
  return nullptr;
}

// Waits for the box, notes what it shows, then answers it by pressing a
// button (or by Escape when none is given).
void AnswerWhenShown(SeenBox* pSeen, QMessageBox::StandardButton press,
                     const std::function<bool()>& fnPosted) {
  auto* pTimer = new QTimer;
  pTimer->setInterval(5);
  // Capturing by value copies fnPosted, so the callback outlives the argument it came from. pSeen
  // is copied as a bare pointer and must stay valid until the timer has fired.
  QObject::connect(pTimer, &QTimer::timeout, pTimer, [=]() {
    QMessageBox* pBox = OpenBox();
    if (pBox == nullptr) {
      return;
    }
    // Stopping before the answer keeps a later tick from noting or answering a second time;
    // deleteLater is used because the timer is still inside its own signal.
    pTimer->stop();
    pTimer->deleteLater();
    pSeen->bShown = true;
    pSeen->sTitle = pBox->windowTitle();
    pSeen->sText = pBox->text();
    pSeen->icon = pBox->icon();
    for (QAbstractButton* pButton : pBox->buttons()) {
      pSeen->aButtons << pBox->standardButton(pButton);
    }
    // Asked while the box is still open, since afterwards it would not show that delivery happened
    // during the wait.
    pSeen->bPostedDispatched = fnPosted();
    if (press == QMessageBox::NoButton) {
      pBox->reject();
    } else {
      pBox->button(press)->click();
    }
  });
  pTimer->start();
}

}  // namespace

TEST_F(WindowTest, PresenterShowsTheBoxAndAnswersWithTheButtonPressed) {
  HWND hOwner = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  using SB = QMessageBox::StandardButton;
  // NoButton rows stand for Escape: with Yes and No alone it must answer IDNO, and with a lone OK
  // it must answer IDOK.
  const struct {
    UINT uType;
    QList<SB> aButtons;
    QMessageBox::Icon icon;
    SB press;
    int iAnswer;
  } kCases[] = {
      {MB_OK | MB_ICONINFORMATION, {SB::Ok}, QMessageBox::Information, SB::Ok, IDOK},
      {MB_YESNO | MB_ICONQUESTION, {SB::Yes, SB::No}, QMessageBox::Question, SB::Yes, IDYES},
      {MB_YESNO | MB_ICONQUESTION, {SB::Yes, SB::No}, QMessageBox::Question, SB::No, IDNO},
      {MB_YESNO | MB_ICONQUESTION, {SB::Yes, SB::No}, QMessageBox::Question, SB::NoButton, IDNO},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, {SB::Ok, SB::Cancel}, QMessageBox::Warning, SB::Cancel, IDCANCEL},
      {MB_YESNOCANCEL | MB_ICONHAND,
       {SB::Yes, SB::No, SB::Cancel},
       QMessageBox::Critical,
       SB::Cancel,
       IDCANCEL},
      {MB_OK, {SB::Ok}, QMessageBox::NoIcon, SB::NoButton, IDOK},
  };
  for (const auto& c : kCases) {
    SeenBox seen;
    Seen().clear();
    // A message posted before the box is delivered while the box waits.
    PostMessageA(hOwner, WM_USER + 5, 0, 0);
    AnswerWhenShown(&seen, c.press, [hOwner] { return !SeenOf(hOwner, WM_USER + 5).empty(); });
    // The bytes are Windows-1252: 0xE9 must come out as é and 0x80 as the euro sign. The markup
    // must reach the box as plain characters.
    const int iAnswer = MessageBoxA(hOwner, "Are you <b>sure</b>?\nCaf\xE9", "Caption \x80", c.uType);
    EXPECT_EQ(iAnswer, c.iAnswer) << c.uType;
    ASSERT_TRUE(seen.bShown);
    EXPECT_EQ(seen.sTitle, QString::fromUtf8("Caption €"));
    EXPECT_EQ(seen.sText, QString::fromUtf8("Are you <b>sure</b>?\nCafé")) << "shown as it stands";
    EXPECT_EQ(seen.icon, c.icon);
    // Both lists are sorted because only the set of buttons matters here, not the order the box
    // returns them in.
    QList<SB> aSorted = seen.aButtons;
    std::sort(aSorted.begin(), aSorted.end());
    QList<SB> aExpected = c.aButtons;
    std::sort(aExpected.begin(), aExpected.end());
    EXPECT_EQ(aSorted, aExpected) << c.uType;
    EXPECT_TRUE(seen.bPostedDispatched) << "the program's windows keep getting their messages";
  }
}

TEST_F(WindowTest, DriverAnswersBeforeAnyBoxIsShown) {
  RecordingDriver driver;
  driver.QueueAnswer(IDYES);
  bool bBoxSeen = false;
  // Had MessageBoxA opened a box, this zero timer would fire in the box's event loop and find it.
  QTimer::singleShot(0, [&] { bBoxSeen = OpenBox() != nullptr; });
  EXPECT_EQ(MessageBoxA(nullptr, "Are you sure?", "Quit", MB_YESNO | MB_ICONQUESTION), IDYES);
  Settle();
  EXPECT_FALSE(bBoxSeen);
  ASSERT_EQ(driver.aBoxes.size(), 1U);
  EXPECT_EQ(driver.aBoxes[0].sCaption, "Quit");
  EXPECT_EQ(driver.aBoxes[0].sText, "Are you sure?");
  EXPECT_EQ(driver.aBoxes[0].uType, MB_YESNO | MB_ICONQUESTION);
  MessageBeep(0);
  EXPECT_EQ(driver.aBeeps.size(), 1U) << "the beep goes to the driver too";
}
