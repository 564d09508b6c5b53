// Message boxes and the beep as the person at the desktop sees and hears them.
#include "platform/gui/dialogs/MessageBoxPresenter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/gdi/GdiObject.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

constexpr UINT MB_ABORTRETRYIGNORE_TYPE = 2;
constexpr UINT MB_RETRYCANCEL_TYPE = 5;

struct ButtonAnswer {
  QMessageBox::StandardButton button;
  int iAnswer;
};

std::vector<ButtonAnswer> ButtonsFor(UINT uType) {
  switch (uType & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE_TYPE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL_TYPE:
      return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
      return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon IconFor(UINT uType) {
  switch (uType & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The style may have its message box icons drawn for one density only; on
// a high-density screen the box then shows them crisp at twice the size
// rather than smoothed.
void ShowSharpIcon(QMessageBox& box, const QWidget* pParent) {
  if (box.icon() == QMessageBox::NoIcon) {
    return;
  }
  QLabel* pIconLabel = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  if (pIconLabel == nullptr || pIconLabel->pixmap().isNull()) {
    return;
  }
  const qreal dRatio = pParent != nullptr ? pParent->devicePixelRatioF() : qApp->devicePixelRatio();
  if (pIconLabel->pixmap().devicePixelRatio() >= dRatio) {
    return;
  }
  const int iSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  const QIcon icon(pIconLabel->pixmap());
  pIconLabel->setPixmap(QPixmap::fromImage(IconImageFor(icon, iSize, dRatio)));
}

}  // namespace

int PresentMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  WindowObject* pOwner = WindowRegistry::Find(hWnd);
  QWidget* pParent = pOwner != nullptr && pOwner->pWidget != nullptr ? pOwner->pWidget->window() : nullptr;
  QMessageBox box(pParent);
  box.setWindowModality(Qt::ApplicationModal);
  // The text is the program's, shown as it stands: never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(AnsiToQString(lpCaption != nullptr ? lpCaption : ""));
  box.setText(AnsiToQString(lpText != nullptr ? lpText : ""));
  box.setIcon(IconFor(uType));
  ShowSharpIcon(box, pParent);
  const std::vector<ButtonAnswer> aButtons = ButtonsFor(uType);
  for (const ButtonAnswer& b : aButtons) {
    box.addButton(b.button);
  }
  // The first button is the default, as on the platform.
  box.setDefaultButton(aButtons.front().button);
  bool bDone = false;
  QObject::connect(&box, &QMessageBox::finished, &box, [&bDone]() {
    bDone = true;
    WakeMessageLoop();
  });
  box.open();
  // The box runs inside the layer's own loop, so the program's windows keep
  // painting while it waits; typing meant for them stays queued.
  if (!RunModalLoop([&bDone]() { return bDone; }, nullptr, nullptr)) {
    box.reject();  // the program is ending; the quit message waits outside
  }
  const QAbstractButton* pClicked = box.clickedButton();
  for (const ButtonAnswer& b : aButtons) {
    if (pClicked != nullptr && pClicked == box.button(b.button)) {
      return b.iAnswer;
    }
  }
  // Closed without a button (Escape, the close box): the answer that
  // changes nothing.
  for (const ButtonAnswer& b : aButtons) {
    if (b.iAnswer == IDCANCEL || b.iAnswer == IDNO) {
      return b.iAnswer;
    }
  }
  return aButtons.front().iAnswer;
}

void PresentBeep(UINT) { QApplication::beep(); }

void InstallQtPresenters() {
  SetMessageBoxPresenter(&PresentMessageBox);
  SetBeepPresenter(&PresentBeep);
}
