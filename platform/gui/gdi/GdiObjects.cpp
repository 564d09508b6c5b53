// Creation, stock set and deletion of fonts, pens and brushes, and the
// conversions the rest of the GUI half asks of them.
#include <QApplication>
#include <QFontDatabase>
#include <array>
#include <memory>
#include <unordered_set>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/gdi/FontFactory.h"
#include "platform/gui/gdi/GdiObject.h"
#include "platform/gui/gdi/GdiRegistry.h"

namespace {

constexpr int kNullPen = 8;
constexpr int kOemFixedFont = 10;
constexpr int kAnsiFixedFont = 11;
constexpr int kDeviceDefaultFont = 14;
constexpr int kSystemFixedFont = 16;
// Size of the stock table, so valid stock numbers run from 0 to 17; a new stock object numbered
// higher needs this raised, or Stock refuses it.
constexpr int kStockCount = 18;

constexpr int kPsDash = 1;
constexpr int kPsDot = 2;
constexpr int kPsDashDot = 3;
constexpr int kPsDashDotDot = 4;
constexpr int kPsNull = 5;

// Built on first call, so a registration made while other globals are still being constructed
// finds a ready set. It holds bare addresses and frees nothing by itself.
std::unordered_set<const GdiObject*>& LiveObjects() {
  static std::unordered_set<const GdiObject*> live;
  return live;
}

// The Make helpers only allocate. Until the result goes through Adopt or Add, the handle functions
// treat it as unknown, and DeleteObject cannot free it.
GdiObject* MakeBrush(const QColor& color, bool bNull) {
  auto* p = new GdiObject;
  p->kind = GdiObject::Kind::Brush;
  p->color = color;
  p->bNull = bNull;
  return p;
}

GdiObject* MakePen(const QColor& color, int iWidth, bool bNull) {
  auto* p = new GdiObject;
  p->kind = GdiObject::Kind::Pen;
  p->color = color;
  p->iPenWidth = iWidth;
  p->bNull = bNull;
  return p;
}

GdiObject* MakeFont(const QFont& font) {
  auto* p = new GdiObject;
  p->kind = GdiObject::Kind::Font;
  p->font = font;
  return p;
}

QFont StockFont(int i) {
  FontRequest request;
  request.sFace = QStringLiteral("Arial");
  switch (i) {
    case SYSTEM_FONT:
      // The system font is a bold sans serif in a 16-pixel cell; dialogs
      // without a font of their own are measured by it.
      request.iHeight = 16;
      request.iWeight = FW_BOLD;
      break;
    case kOemFixedFont:
    case kAnsiFixedFont:
    case kSystemFixedFont:
      request.sFace = QStringLiteral("Courier New");
      // Negative heights give the character size directly: -13 becomes a pixel size of 13, with no
      // fitting to a cell.
      request.iHeight = -13;
      break;
    default:
      request.iHeight = -11;
      break;
  }
  return FontFactory::Build(request);
}

// Numbers inside the table can still have no object: 9 matches no case and gives nullptr.
GdiObject* MakeStock(int i) {
  switch (i) {
    case WHITE_BRUSH:
      return MakeBrush(QColor(255, 255, 255), false);
    case LTGRAY_BRUSH:
      return MakeBrush(QColor(192, 192, 192), false);
    case GRAY_BRUSH:
      return MakeBrush(QColor(128, 128, 128), false);
    case DKGRAY_BRUSH:
      return MakeBrush(QColor(64, 64, 64), false);
    case BLACK_BRUSH:
      return MakeBrush(QColor(0, 0, 0), false);
    case NULL_BRUSH:
      return MakeBrush(QColor(), true);
    case WHITE_PEN:
      return MakePen(QColor(255, 255, 255), 1, false);
    case BLACK_PEN:
      return MakePen(QColor(0, 0, 0), 1, false);
    case kNullPen:
      return MakePen(QColor(), 1, true);
    case kOemFixedFont:
    case kAnsiFixedFont:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case kDeviceDefaultFont:
    case kSystemFixedFont:
    case DEFAULT_GUI_FONT:
      return MakeFont(StockFont(i));
    default:
      return nullptr;
  }
}

}  // namespace

void GdiRegistry::Add(GdiObject* p) { LiveObjects().insert(p); }

// Looks the address up without following it, so a handle whose object is already freed can be
// tested. Callers must ask this before reading any field.
bool GdiRegistry::Contains(const GdiObject* p) { return p != nullptr && LiveObjects().count(p) != 0; }

void GdiRegistry::Remove(GdiObject* p) {
  LiveObjects().erase(p);
  delete p;
}

// Each stock object is made on its first request and kept from then on, so repeated calls return
// the same handle. A number without an object stays null in the table and is tried again, with the
// same result, on the next call.
GdiObject* GdiRegistry::Stock(int i) {
  static std::array<GdiObject*, kStockCount> aStock{};
  if (i < 0 || i >= kStockCount) {
    return nullptr;
  }
  if (aStock[i] == nullptr) {
    aStock[i] = MakeStock(i);
    if (aStock[i] != nullptr) {
      // The mark makes DeleteObject report success without freeing; otherwise this table would
      // keep a dangling pointer.
      aStock[i]->bStock = true;
      Add(aStock[i]);
    }
  }
  return aStock[i];
}

GdiObject* GdiRegistry::Adopt(GdiObject* p) {
  Add(p);
  return p;
}

// Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is
// ignored.
QColor ColorFromRef(COLORREF color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// Alpha is dropped, and an invalid colour, such as GdiBrushColor's answer for the null brush,
// comes out as black.
COLORREF RefFromColor(const QColor& color) {
  return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()),
             static_cast<BYTE>(color.blue()));
}

bool IsGdiObject(HGDIOBJ h) { return GdiRegistry::Contains(h); }

QFont GdiFont(HFONT hFont) {
  if (GdiRegistry::Contains(hFont) && hFont->kind == GdiObject::Kind::Font) {
    return hFont->font;
  }
  // Dereferenced unchecked: this relies on MakeStock having a case for SYSTEM_FONT and on
  // DeleteObject sparing stock objects.
  return GdiRegistry::Stock(SYSTEM_FONT)->font;
}

QColor GdiBrushColor(HBRUSH hBrush) {
  if (GdiRegistry::Contains(hBrush) && hBrush->kind == GdiObject::Kind::Brush && !hBrush->bNull) {
    return hBrush->color;
  }
  return QColor();
}

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                  DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  // Turned text and the precision and character-set hints have no Qt
  // counterpart worth having here: every text of the program is level and
  // in one code page.
  (void)cEscapement;
  (void)cOrientation;
  (void)iCharSet;
  (void)iOutPrecision;
  (void)iClipPrecision;
  FontRequest request;
  request.iHeight = cHeight;
  request.iWidth = cWidth;
  request.iWeight = cWeight;
  request.bItalic = bItalic != 0;
  request.bUnderline = bUnderline != 0;
  request.bStrikeOut = bStrikeOut != 0;
  request.iQuality = iQuality;
  request.iPitchAndFamily = iPitchAndFamily;
  request.sFace = AnsiToQString(pszFaceName);
  return GdiRegistry::Adopt(MakeFont(FontFactory::Build(request)));
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  if (iStyle < PS_SOLID || iStyle > kPsNull) {
    return nullptr;
  }
  // Widths of zero or below become 1. The null style keeps its colour, but bNull marks the pen as
  // drawing nothing.
  GdiObject* p = MakePen(ColorFromRef(color), std::max(1, cWidth), iStyle == kPsNull);
  p->iPenStyle = iStyle;
  return GdiRegistry::Adopt(p);
}

HBRUSH CreateSolidBrush(COLORREF color) { return GdiRegistry::Adopt(MakeBrush(ColorFromRef(color), false)); }

HGDIOBJ GetStockObject(int i) { return GdiRegistry::Stock(i); }

BOOL DeleteObject(HGDIOBJ ho) {
  if (!GdiRegistry::Contains(ho)) {
    return FALSE;
  }
  // Tested before the selection count, so deleting a stock object succeeds even while it is
  // selected.
  if (ho->bStock) {
    return TRUE;
  }
  if (ho->iSelected > 0) {
    return FALSE;
  }
  GdiRegistry::Remove(ho);
  return TRUE;
}

Qt::PenStyle QtPenStyle(int iStyle) {
  switch (iStyle) {
    case kPsDash:
      return Qt::DashLine;
    case kPsDot:
      return Qt::DotLine;
    case kPsDashDot:
      return Qt::DashDotLine;
    case kPsDashDotDot:
      return Qt::DashDotDotLine;
    case kPsNull:
      return Qt::NoPen;
    // Takes in PS_SOLID and any number not listed above.
    default:
      return Qt::SolidLine;
  }
}
