// The widgets of "button" controls: push buttons, radio buttons and group boxes.
#include "platform/gui/controls/ButtonControl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/gui/controls/ControlCommon.h"
#include "platform/gui/controls/FocusMark.h"
#include "platform/gui/controls/StaticControl.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/windows/BuiltInProcedures.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

DWORD ButtonType(DWORD dwStyle) { return dwStyle & 0x0F; }

bool IsRadioStyle(DWORD dwStyle) {
  return ButtonType(dwStyle) == BS_RADIOBUTTON || ButtonType(dwStyle) == BS_AUTORADIOBUTTON;
}

// Qt would take the arrow keys as Tab; in a dialog they go round the
// button's group, which the dialog keyboard does.
bool LeaveArrowToDialog(QKeyEvent* pEvent) {
  switch (pEvent->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      pEvent->ignore();
      return true;
    default:
      return false;
  }
}

void FillWithParentColor(QWidget* pWidget, HWND hWnd) {
  const QColor col = ParentControlColor(hWnd, WM_CTLCOLORSTATIC);
  if (col.isValid()) {
    QPainter painter(pWidget);
    painter.fillRect(pWidget->rect(), col);
  }
}

}  // namespace

PushButtonControl::PushButtonControl(HWND hWnd, DWORD dwStyle, QWidget* pParent) : QPushButton(pParent) {
  // Enter and Escape belong to the dialog's own keyboard handling; a Qt
  // default button would click itself behind its back.
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy((dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  connect(this, &QPushButton::clicked, this, [hWnd]() { NotifyParent(hWnd, BN_CLICKED); });
}

void PushButtonControl::paintEvent(QPaintEvent* pEvent) {
  QPushButton::paintEvent(pEvent);
  if (hasFocus()) {
    // Inside the bevel, clear of the text, as the window system marks it.
    QPainter painter(this);
    DrawFocusMark(painter, rect().adjusted(3, 3, -4, -4), palette().color(QPalette::ButtonText));
  }
}

void PushButtonControl::keyPressEvent(QKeyEvent* pEvent) {
  if (!LeaveArrowToDialog(pEvent)) {
    QPushButton::keyPressEvent(pEvent);
  }
}

RadioButtonControl::RadioButtonControl(HWND hWnd, DWORD dwStyle, QWidget* pParent)
    : QRadioButton(pParent), hWindow(hWnd), bAuto(ButtonType(dwStyle) == BS_AUTORADIOBUTTON) {
  // The group is the platform's (WS_GROUP to the next WS_GROUP), not Qt's.
  setAutoExclusive(false);
  setFocusPolicy((dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  connect(this, &QRadioButton::clicked, this, [hWnd]() { NotifyParent(hWnd, BN_CLICKED); });
}

void RadioButtonControl::nextCheckState() {
  if (!bAuto) {
    return;  // the program decides with BM_SETCHECK
  }
  setChecked(true);
  ClearRadioGroup(hWindow);
}

void RadioButtonControl::paintEvent(QPaintEvent* pEvent) {
  FillWithParentColor(this, hWindow);
  QRadioButton::paintEvent(pEvent);
  if (hasFocus()) {
    // Round the label, as the window system marks a radio button.
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect rcText = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    const QRect rcLabel =
        fontMetrics().boundingRect(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    rcText = rcLabel.adjusted(-1, -1, 1, 1).intersected(rect());
    QPainter painter(this);
    DrawFocusMark(painter, rcText, palette().color(QPalette::WindowText));
  }
}

void RadioButtonControl::keyPressEvent(QKeyEvent* pEvent) {
  if (!LeaveArrowToDialog(pEvent)) {
    QRadioButton::keyPressEvent(pEvent);
  }
}

GroupBoxControl::GroupBoxControl(HWND hWnd, QWidget* pParent) : QGroupBox(pParent), hWindow(hWnd) {
  setFocusPolicy(Qt::NoFocus);
}

void GroupBoxControl::paintEvent(QPaintEvent* pEvent) {
  FillWithParentColor(this, hWindow);
  QGroupBox::paintEvent(pEvent);
}

QWidget* CreateButtonWidget(HWND hWnd, DWORD dwStyle, QWidget* pParent) {
  QWidget* pWidget = nullptr;
  if (IsRadioStyle(dwStyle)) {
    pWidget = new RadioButtonControl(hWnd, dwStyle, pParent);
  } else if (ButtonType(dwStyle) == BS_GROUPBOX) {
    pWidget = new GroupBoxControl(hWnd, pParent);
    // Group boxes are drawn under the controls they surround.
    pWidget->lower();
  } else {
    pWidget = new PushButtonControl(hWnd, dwStyle, pParent);
  }
  return pWidget;
}

void ClearRadioGroup(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  WindowObject* pParent = pObj == nullptr ? nullptr : WindowRegistry::Find(pObj->hParent);
  if (pParent == nullptr) {
    return;
  }
  const std::vector<HWND>& aSiblings = pParent->aChildren;
  auto it = std::find(aSiblings.begin(), aSiblings.end(), hWnd);
  if (it == aSiblings.end()) {
    return;
  }
  // The group runs from the last WS_GROUP control at or before this one to
  // the control before the next WS_GROUP.
  std::size_t iFirst = static_cast<std::size_t>(it - aSiblings.begin());
  while (iFirst > 0) {
    WindowObject* p = WindowRegistry::Find(aSiblings[iFirst]);
    if (p != nullptr && (p->dwStyle & WS_GROUP)) {
      break;
    }
    --iFirst;
  }
  for (std::size_t i = iFirst; i < aSiblings.size(); ++i) {
    WindowObject* p = WindowRegistry::Find(aSiblings[i]);
    if (p == nullptr) {
      continue;
    }
    if (i > iFirst && (p->dwStyle & WS_GROUP)) {
      break;
    }
    if (aSiblings[i] != hWnd && p->eKind == WindowKind::Button &&
        ButtonType(p->dwStyle) == BS_AUTORADIOBUTTON) {
      if (auto* pRadio = qobject_cast<QRadioButton*>(p->pWidget.data())) {
        pRadio->setChecked(false);
      }
    }
  }
}

LRESULT ButtonWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->eKind != WindowKind::Button || pObj->pWidget == nullptr) {
    return DefaultWindowHandling(hWnd, uMsg, wParam, lParam);
  }
  LRESULT lResult = 0;
  if (HandleCommonControlMessage(hWnd, uMsg, wParam, lParam, &lResult)) {
    return lResult;
  }
  auto* pButton = qobject_cast<QAbstractButton*>(pObj->pWidget.data());
  auto* pGroup = qobject_cast<QGroupBox*>(pObj->pWidget.data());
  switch (uMsg) {
    case WM_SETTEXT: {
      pObj->sText = reinterpret_cast<LPCSTR>(lParam) != nullptr ? reinterpret_cast<LPCSTR>(lParam) : "";
      const QString s = AnsiToQString(pObj->sText.c_str());
      if (pButton != nullptr) {
        pButton->setText(s);
        // The dialog keyboard answers the mnemonic, with the window
        // system's rules; Qt's own shortcut for it would act first and
        // only on Alt.
        pButton->setShortcut(QKeySequence());
      } else if (pGroup != nullptr) {
        pGroup->setTitle(s);
      }
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyToAnsiBuffer(AnsiToQString(pObj->sText.c_str()), reinterpret_cast<LPSTR>(lParam),
                              static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(pObj->sText.size());
    case BM_GETCHECK:
      return (pButton != nullptr && pButton->isCheckable() && pButton->isChecked()) ? BST_CHECKED
                                                                                    : BST_UNCHECKED;
    case BM_SETCHECK:
      if (pButton != nullptr && pButton->isCheckable()) {
        pButton->setChecked(wParam == BST_CHECKED);
      }
      return 0;
    default:
      return DefaultWindowHandling(hWnd, uMsg, wParam, lParam);
  }
}
