// The widget of an "edit" control, driven through the edit control's procedure.
#include "platform/gui/controls/EditControl.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/PlatformUser.h"
#include "platform/gui/controls/FocusMark.h"
#include "platform/gui/controls/StaticControl.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/gdi/Hairline.h"
#include "platform/gui/messages/KeyMapping.h"
#include "platform/gui/messages/MessageQueue.h"
#include "platform/gui/windows/WindowRegistry.h"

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
  fontOwn = font();
  connect(this, &QLineEdit::textChanged, this, [this]() { FitTextToBox(); });
}

void EditControl::paintEvent(QPaintEvent* pEvent) {
  // The parent may colour the control's background (WM_CTLCOLOREDIT); an
  // answer of no brush leaves the system's colour.
  if (!colDefaultBase.isValid()) colDefaultBase = palette().color(QPalette::Base);
  const QColor colBack = ParentControlColor(hWindow, WM_CTLCOLOREDIT);
  const QColor colWanted = colBack.isValid() ? colBack : colDefaultBase;
  if (colWanted.isValid() && palette().color(QPalette::Base) != colWanted) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colWanted);
    setPalette(pal);
  }
  QLineEdit::paintEvent(pEvent);
  QPainter painter(this);
  if (dwStyle & WS_BORDER) {
    DrawHairlineFrame(painter, rect(), Qt::black);
  }
  // The caret alone does not show where the keyboard is: a read-only box
  // has none, and an empty one shows it against nothing. The mark keeps a
  // pixel clear of the border, which neighbouring cells share.
  if (hasFocus()) {
    DrawFocusMark(painter, rect().adjusted(2, 2, -3, -3), palette().color(QPalette::Text));
  }
}

void EditControl::SetReadOnlyStyle(bool bReadOnly) {
  dwStyle = bReadOnly ? (dwStyle | ES_READONLY) : (dwStyle & ~ES_READONLY);
  setReadOnly(bReadOnly);
}

int EditControl::TextRoom() const {
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect rcContents = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
  const QMargins margins = textMargins();
  // The line edit keeps two pixels clear on each side of its text.
  return rcContents.width() - margins.left() - margins.right() - 4;
}

bool EditControl::FitsWidth(const QString& sNewText) const {
  if (dwStyle & ES_AUTOHSCROLL) {
    return true;
  }
  return fontMetrics().horizontalAdvance(sNewText) <= TextRoom();
}

void EditControl::FitTextToBox() {
  if (!(dwStyle & ES_RIGHT) || bFitting) {
    return;
  }
  bFitting = true;
  QFont fontShown = fontOwn;
  const QString sText = text();
  const int iRoom = TextRoom();
  const int iWidth = QFontMetrics(fontOwn).horizontalAdvance(sText);
  if (!sText.isEmpty() && iRoom > 0 && iWidth > iRoom) {
    const int iOwnPixels = QFontInfo(fontOwn).pixelSize();
    for (int iPixels = std::max(1, iOwnPixels * iRoom / iWidth); iPixels >= 1; --iPixels) {
      fontShown.setPixelSize(iPixels);
      if (QFontMetrics(fontShown).horizontalAdvance(sText) <= iRoom) {
        break;
      }
    }
  }
  if (font() != fontShown) {
    setFont(fontShown);
  }
  bFitting = false;
}

void EditControl::changeEvent(QEvent* pEvent) {
  QLineEdit::changeEvent(pEvent);
  if (pEvent->type() == QEvent::FontChange && !bFitting) {
    fontOwn = font();
    FitTextToBox();
  }
}

void EditControl::resizeEvent(QResizeEvent* pEvent) {
  QLineEdit::resizeEvent(pEvent);
  FitTextToBox();
}

bool AnsiCanType(QChar ch) {
  const char16_t u = ch.unicode();
  // C0 controls, DEL and C1 controls: the last are where the code page's
  // unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) come back from.
  if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
    return false;
  }
  return AnsiCanHold(ch);
}

EditControl::Cleaned EditControl::CleanTyped(const QString& sText) {
  Cleaned cleaned;
  cleaned.sText.reserve(sText.size());
  for (qsizetype i = 0; i < sText.size(); ++i) {
    const QChar ch = sText[i];
    if (AnsiCanType(ch)) {
      cleaned.sText += ch;
      continue;
    }
    const char16_t u = ch.unicode();
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
      cleaned.bLeftOut = true;
      continue;
    }
    // One character of a text, though it takes two UTF-16 units.
    if (ch.isHighSurrogate() && i + 1 < sText.size() && sText[i + 1].isLowSurrogate()) {
      ++i;
    }
    cleaned.sText += QLatin1Char('?');
    cleaned.bReplaced = true;
  }
  return cleaned;
}

void EditControl::TellReplaced() {
  if (bToldReplaced) {
    return;
  }
  bToldReplaced = true;
  HWND hOwner = TopLevelOf(hWindow);
  MessageBoxA(hOwner != nullptr ? hOwner : hWindow,
              "Only the characters of the Western European (Windows-1252) set can be stored;\n"
              "each other character typed or pasted is stored as \"?\".",
              "Entry Error", MB_OK | MB_ICONINFORMATION);
}

bool EditControl::InsertTyped(const QString& sTextIn) {
  if (isReadOnly()) {
    return false;
  }
  const QString sOld = text();
  const int iSelStart = hasSelectedText() ? selectionStart() : cursorPosition();
  const int iSelLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  const int iRoomByLimit = iLimit_ - static_cast<int>(sOld.size()) + iSelLength;
  if (iRoomByLimit <= 0) {
    return false;
  }
  // Cut once to what the control takes: a long paste costs no more than its
  // length.
  QString sText;
  sText.reserve(std::min<qsizetype>(sTextIn.size(), iRoomByLimit));
  for (QChar ch : sTextIn) {
    if (sText.size() >= iRoomByLimit) {
      break;
    }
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
  // Without automatic scrolling the box takes only what it can show: the
  // longest beginning of the text that fits, found by halving.
  auto fits = [&](qsizetype n) {
    QString sNew = sOld;
    sNew.replace(iSelStart, iSelLength, sText.left(n));
    return FitsWidth(sNew);
  };
  if (!fits(sText.size())) {
    qsizetype nLow = 0;
    qsizetype nHigh = sText.size() - 1;
    while (nLow < nHigh) {
      const qsizetype nMid = (nLow + nHigh + 1) / 2;
      if (fits(nMid)) {
        nLow = nMid;
      } else {
        nHigh = nMid - 1;
      }
    }
    sText.truncate(nLow);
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
  const Cleaned cleaned = CleanTyped(sCommit);
  if (cleaned.bLeftOut) {
    MessageBeep(0);
  }
  for (qsizetype i = 0; i < cleaned.sText.size(); ++i) {
    const QChar ch = cleaned.sText[i];
    const QByteArray ba = QStringToAnsi(QString(ch));
    if (ba.size() != 1) {
      continue;
    }
    // A "?" that stands for a character the code page lacks says so.
    const bool bStandsIn = cleaned.bReplaced && ch == QLatin1Char('?');
    MSG msg{
        hWindow,       WM_CHAR, static_cast<unsigned char>(ba[0]), 1 | (bStandsIn ? CHAR_REPLACED_BIT : 0),
        MessageTime(), {0, 0}};
    MessageQueue::PostInput(msg, 0);
  }
}
