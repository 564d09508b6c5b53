// The Qt window of a modal dialog, its frame and its keys.
#include "platform/gui/dialogs/DialogWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "platform/gui/dialogs/DialogState.h"
#include "platform/gui/gdi/Hairline.h"
#include "platform/gui/windows/WindowObject.h"

namespace {

Qt::WindowFlags FlagsFor(bool bCaption, bool bBorder) {
  Qt::WindowFlags flags = Qt::Dialog;
  if (bCaption) {
    // A title bar and nothing else: no close box, no system menu.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  } else {
    flags |= Qt::FramelessWindowHint;
  }
  (void)bBorder;
  return flags;
}

}  // namespace

DialogWidget::DialogWidget(QWidget* pParent, bool bCaption, bool bBorderOnly)
    : QDialog(pParent, FlagsFor(bCaption, bBorderOnly)), bBorder(bBorderOnly && !bCaption) {
  setModal(true);
  setWindowModality(Qt::ApplicationModal);
  setSizeGripEnabled(false);
}

void DialogWidget::reject() {
  // QDialog would hide itself; the dialog procedure decides instead.
  if (HWND hDlg = WindowFromWidget(this)) {
    DialogKey(hDlg, VK_ESCAPE, false);
  }
}

void DialogWidget::keyPressEvent(QKeyEvent* pEvent) {
  HWND hDlg = WindowFromWidget(this);
  const bool bShift = (pEvent->modifiers() & Qt::ShiftModifier) != 0;
  WPARAM vk = 0;
  switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      vk = VK_RETURN;
      break;
    case Qt::Key_Escape:
      vk = VK_ESCAPE;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      vk = VK_TAB;
      break;
    default:
      break;
  }
  if (hDlg != nullptr && vk != 0 && (pEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    DialogKey(hDlg, vk, bShift || pEvent->key() == Qt::Key_Backtab);
    pEvent->accept();
    return;
  }
  // Not QDialog's handler: it would accept or reject on its own.
  QWidget::keyPressEvent(pEvent);  // NOLINT(bugprone-parent-virtual-call)
}

void DialogWidget::closeEvent(QCloseEvent* pEvent) {
  pEvent->ignore();
  if (HWND hDlg = WindowFromWidget(this)) {
    SendMessageA(hDlg, WM_CLOSE, 0, 0);
  }
}

bool DialogWidget::focusNextPrevChild(bool bNext) {
  HWND hDlg = WindowFromWidget(this);
  return hDlg != nullptr && DialogKey(hDlg, VK_TAB, !bNext);
}

void DialogWidget::paintEvent(QPaintEvent* pEvent) {
  QDialog::paintEvent(pEvent);
  if (bBorder) {
    QPainter painter(this);
    DrawHairlineFrame(painter, rect(), Qt::black);
  }
}
