// The widget of a "static" control: a label, a rectangle or an icon.
#include "platform/gui/controls/StaticControl.h"

#include <QPainter>

#include "platform/gui/controls/ControlCommon.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/gdi/GdiObject.h"
#include "platform/gui/gdi/Hairline.h"
#include "platform/gui/windows/BuiltInProcedures.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

// "&&" shows one ampersand; a single "&" only marks the mnemonic.
QString WithoutMnemonicMarks(const QString& s) {
  QString sOut;
  // A doubled ampersand adds one and skips its partner, and a lone one is dropped, even at the
  // end: "&Save && E&xit" becomes "Save & Exit".
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'&') {
      if (i + 1 < s.size() && s[i + 1] == u'&') {
        sOut += u'&';
        ++i;
      }
      continue;
    }
    sOut += s[i];
  }
  return sOut;
}

StaticControl* StaticOf(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->eKind != WindowKind::Static) {
    return nullptr;
  }
  return qobject_cast<StaticControl*>(pObj->pWidget.data());
}

}  // namespace

// Sends the colour message straight to the parent, so the parent's procedure runs before this
// returns. wParam is 0: the parent gets the control's handle but no device context to set colours
// on.
QColor ParentControlColor(HWND hControl, UINT uColorMessage) {
  WindowObject* pObj = WindowRegistry::Find(hControl);
  if (pObj == nullptr || pObj->hParent == nullptr || pObj->bDestroying) {
    return QColor();
  }
  const LRESULT lBrush = SendMessageA(pObj->hParent, uColorMessage, 0, reinterpret_cast<LPARAM>(hControl));
  HBRUSH hBrush = reinterpret_cast<HBRUSH>(lBrush);
  // The answer is whatever number the parent's procedure returned, so it is checked to be a live
  // GDI object before it is read as a brush.
  if (hBrush == nullptr || !IsGdiObject(hBrush)) {
    return QColor();
  }
  return GdiBrushColor(hBrush);
}

StaticControl::StaticControl(HWND hWnd, DWORD dwStyleIn, QWidget* pParent)
    : QLabel(pParent), hWindow(hWnd), dwStyle(dwStyleIn) {
  Qt::Alignment align = Qt::AlignLeft;
  if (Kind() == SS_CENTER) {
    align = Qt::AlignHCenter;
  } else if (Kind() == SS_RIGHT) {
    align = Qt::AlignRight;
  }
  setAlignment(align | Qt::AlignTop);
  // The text kinds are 0 to 2 (SS_LEFT, SS_CENTER, SS_RIGHT), so this one comparison picks them
  // out; only they wrap.
  setWordWrap(Kind() <= SS_RIGHT);
  // Without this QLabel would guess the format, and a text with tags in it could show as rich
  // text.
  setTextFormat(Qt::PlainText);
  setFrameShape((dwStyle & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
}

void StaticControl::SetProgramText(const QString& sText) {
  // Kept unchanged for every kind, so WM_GETTEXT gives back the ampersands that the label does not
  // show.
  sProgramText = sText;
  if (Kind() == SS_ICON) {
    const QByteArray baName = QStringToAnsi(sText);
    HICON hIcon = LoadIconA(GetModuleInstance(), baName.constData());
    const QImage img = GdiIconImage(hIcon, 32);
    // A name that yields no image clears the icon shown before.
    setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
    // An icon static takes the icon's size, whatever it was made with.
    resize(32, 32);
    return;
  }
  if (Kind() <= SS_RIGHT) {
    setText(WithoutMnemonicMarks(sText));
  }
}

void StaticControl::paintEvent(QPaintEvent* pEvent) {
  QPainter painter(this);
  const QRect rc = rect();
  switch (Kind()) {
    case SS_BLACKRECT:
      painter.fillRect(rc, Qt::black);
      return;
    case SS_WHITERECT:
      painter.fillRect(rc, Qt::white);
      return;
    case SS_BLACKFRAME:
      DrawHairlineFrame(painter, rc, Qt::black);
      return;
    default:
      break;
  }
  const QColor colBack = ParentControlColor(hWindow, WM_CTLCOLORSTATIC);
  if (colBack.isValid()) {
    painter.fillRect(rc, colBack);
  }
  // Qt allows one active painter on a widget at a time, so this one must end before QLabel opens
  // its own to draw the text or icon over the fill.
  painter.end();
  QLabel::paintEvent(pEvent);
}

LRESULT StaticWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  StaticControl* pStatic = StaticOf(hWnd);
  if (pStatic == nullptr) {
    return DefaultWindowHandling(hWnd, uMsg, wParam, lParam);
  }
  LRESULT lResult = 0;
  if (HandleCommonControlMessage(hWnd, uMsg, wParam, lParam, &lResult)) {
    return lResult;
  }
  switch (uMsg) {
    case WM_SETTEXT:
      pStatic->SetProgramText(AnsiToQString(reinterpret_cast<LPCSTR>(lParam)));
      return TRUE;
    case WM_GETTEXT:
      return CopyToAnsiBuffer(pStatic->ProgramText(), reinterpret_cast<LPSTR>(lParam),
                              static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      // Counted in bytes of the ANSI form, which can differ from the number of QString characters.
      return QStringToAnsi(pStatic->ProgramText()).size();
    default:
      return DefaultWindowHandling(hWnd, uMsg, wParam, lParam);
  }
}
