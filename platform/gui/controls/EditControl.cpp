#include "platform/gui/controls/EditControl.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/messages/KeyMapping.h"
#include "platform/gui/messages/MessageQueue.h"

QValidator::State Cp1252Validator::validate(QString& sInput, int&) const {
  for (QChar ch : sInput) {
    if (!AnsiCanHold(ch)) {
      return Invalid;
    }
  }
  return Acceptable;
}

EditControl::EditControl(HWND hWnd, DWORD dwStyleIn, QWidget* pParent)
    : QLineEdit(pParent), hWindow(hWnd), dwStyle(dwStyleIn) {
  // WS_BORDER is the platform's thin black line, not a styled frame: the
  // register's cells overlap by one pixel so that their lines coincide.
  setFrame(false);
  if (dwStyle & WS_BORDER) {
    setTextMargins(1, 1, 1, 1);
  }
  Qt::Alignment align = Qt::AlignLeft;
  if (dwStyle & ES_CENTER) {
    align = Qt::AlignHCenter;
  } else if (dwStyle & ES_RIGHT) {
    align = Qt::AlignRight;
  }
  setAlignment(align | Qt::AlignVCenter);
  // Qt's limit would cut text the program sets; the control keeps its own.
  setMaxLength(32767);
  setValidator(new Cp1252Validator(this));
  // The Tab chain may reach the control (dialogs walk it); a click focuses
  // it through its procedure, as the platform's edit does on WM_LBUTTONDOWN.
  setFocusPolicy(Qt::TabFocus);
  // The procedure shows the context menu, whose entries are messages.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setAcceptDrops(false);
  setDragEnabled(false);
  SetReadOnlyStyle((dwStyle & ES_READONLY) != 0);
}

void EditControl::paintEvent(QPaintEvent* pEvent) {
  QLineEdit::paintEvent(pEvent);
  if (dwStyle & WS_BORDER) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void EditControl::SetReadOnlyStyle(bool bReadOnly) {
  dwStyle = bReadOnly ? (dwStyle | ES_READONLY) : (dwStyle & ~ES_READONLY);
  setReadOnly(bReadOnly);
}

bool EditControl::FitsWidth(const QString& sNewText) const {
  if (dwStyle & ES_AUTOHSCROLL) {
    return true;
  }
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect rcContents = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
  const QMargins margins = textMargins();
  // The line edit keeps two pixels clear on each side of its text.
  const int iRoom = rcContents.width() - margins.left() - margins.right() - 4;
  return fontMetrics().horizontalAdvance(sNewText) <= iRoom;
}

bool EditControl::InsertTyped(const QString& sTextIn) {
  if (isReadOnly()) {
    return false;
  }
  QString sText;
  for (QChar ch : sTextIn) {
    if (!AnsiCanHold(ch)) {
      continue;
    }
    if (dwStyle & ES_UPPERCASE) {
      const QString sUpper = QString(ch).toUpper();
      // A capital the code page lacks (the micro sign's) leaves the letter.
      if (sUpper.size() == 1 && AnsiCanHold(sUpper[0])) {
        ch = sUpper[0];
      }
    }
    sText += ch;
  }
  if (sText.isEmpty()) {
    return false;
  }
  const QString sOld = text();
  const int iSelStart = hasSelectedText() ? selectionStart() : cursorPosition();
  const int iSelLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  const int iRoomByLimit = iLimit_ - static_cast<int>(sOld.size()) + iSelLength;
  if (iRoomByLimit <= 0) {
    return false;
  }
  sText.truncate(iRoomByLimit);
  // Without automatic scrolling the box takes only what it can show.
  while (!sText.isEmpty()) {
    QString sNew = sOld;
    sNew.replace(iSelStart, iSelLength, sText);
    if (FitsWidth(sNew)) {
      break;
    }
    sText.chop(1);
  }
  if (sText.isEmpty()) {
    return false;
  }
  insert(sText);
  return true;
}

void EditControl::inputMethodEvent(QInputMethodEvent* pEvent) {
  const QString sCommit = pEvent->commitString();
  pEvent->accept();
  for (QChar ch : sCommit) {
    const QByteArray ba = QStringToAnsi(QString(ch));
    if (!AnsiCanHold(ch) || ba.size() != 1) {
      MessageBeep(0);
      continue;
    }
    MSG msg{hWindow, WM_CHAR, static_cast<unsigned char>(ba[0]), 1, MessageTime(), {0, 0}};
    MessageQueue::PostInput(msg, 0);
  }
}
