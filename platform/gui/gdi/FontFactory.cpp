// Font requests of the platform's form turned into Qt fonts.
#include "platform/gui/gdi/FontFactory.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace {

constexpr DWORD kNonAntialiasedQuality = 3;
constexpr DWORD kAntialiasedQuality = 4;
constexpr DWORD kFixedPitch = 1;
constexpr DWORD kFamilyMask = 0xF0;
constexpr DWORD kFamilyModern = 0x30;
constexpr int DEFAULT_CHAR_HEIGHT = 13;

struct StyleWord {
  const char* szWord;
  int iWeight;  // 0: leaves the weight
  bool bItalic;
};

// Longest first, so that "Bold Italic" is not read as "Italic" alone.
constexpr StyleWord STYLE_WORDS[] = {
    {"Bold Italic", 700, true}, {"Bold Oblique", 700, true}, {"Extra Bold", 800, false},
    {"Semibold", 600, false},   {"Demibold", 600, false},    {"Black", 900, false},
    {"Heavy", 900, false},      {"Bold", 700, false},        {"Medium", 500, false},
    {"Light", 300, false},      {"Thin", 100, false},        {"Italic", 0, true},
    {"Oblique", 0, true},       {"Regular", 400, false},
};

QString FamilyFor(DWORD iPitchAndFamily) {
  if ((iPitchAndFamily & kFamilyMask) == FF_ROMAN) {
    return QStringLiteral("Times New Roman");
  }
  if ((iPitchAndFamily & kFamilyMask) == kFamilyModern || (iPitchAndFamily & 0x3) == kFixedPitch) {
    return QStringLiteral("Courier New");
  }
  return QStringLiteral("Arial");
}

}  // namespace

QString FontFactory::SplitFaceName(const QString& sFace, int* piWeight, bool* pbItalic) {
  QString sFamily = sFace.trimmed();
  if (QFontDatabase::families().contains(sFamily, Qt::CaseInsensitive)) {
    return sFamily;
  }
  for (const StyleWord& style : STYLE_WORDS) {
    const QString sSuffix = QLatin1Char(' ') + QLatin1String(style.szWord);
    if (sFamily.size() > sSuffix.size() && sFamily.endsWith(sSuffix, Qt::CaseInsensitive)) {
      sFamily.chop(sSuffix.size());
      if (style.iWeight != 0 && piWeight != nullptr) {
        *piWeight = style.iWeight;
      }
      if (style.bItalic && pbItalic != nullptr) {
        *pbItalic = true;
      }
      return sFamily.trimmed();
    }
  }
  return sFamily;
}

QFont FontFactory::Build(const FontRequest& request) {
  int iFaceWeight = 0;
  bool bFaceItalic = false;
  QString sFamily = SplitFaceName(request.sFace, &iFaceWeight, &bFaceItalic);
  if (sFamily.isEmpty()) {
    sFamily = FamilyFor(request.iPitchAndFamily);
  }

  QFont font(sFamily);
  font.setStyleHint((request.iPitchAndFamily & kFamilyMask) == FF_ROMAN ? QFont::Serif : QFont::SansSerif);
  int iWeight = request.iWeight > 0 ? request.iWeight : (iFaceWeight > 0 ? iFaceWeight : FW_NORMAL);
  // A face named for its weight keeps it even when the request names a
  // lighter one, as asking for "Arial Bold" gives the bold face.
  iWeight = std::max(iWeight, iFaceWeight);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(iWeight, 100, 900)));
  font.setItalic(request.bItalic || bFaceItalic);
  font.setUnderline(request.bUnderline);
  font.setStrikeOut(request.bStrikeOut);
  if (request.iQuality == kNonAntialiasedQuality) {
    font.setStyleStrategy(QFont::NoAntialias);
  } else if (request.iQuality == kAntialiasedQuality) {
    font.setStyleStrategy(QFont::PreferAntialias);
  }

  if (request.iHeight < 0) {
    font.setPixelSize(std::max(1, -request.iHeight));
  } else if (request.iHeight > 0) {
    // A positive height is the whole cell (ascent and descent): take the
    // largest character height whose cell still fits.
    int iPixels = request.iHeight;
    font.setPixelSize(iPixels);
    while (iPixels > 1 && QFontMetrics(font).height() > request.iHeight) {
      font.setPixelSize(--iPixels);
    }
  } else {
    font.setPixelSize(DEFAULT_CHAR_HEIGHT);
  }

  if (request.iWidth > 0) {
    const int iAverage = QFontMetrics(font).averageCharWidth();
    if (iAverage > 0) {
      font.setStretch(std::clamp(request.iWidth * 100 / iAverage, 1, 4000));
    }
  }
  return font;
}
