// The main window's two fonts.
#include "resources/FontSet.h"

FontSet TheFontSet;

namespace {

// Everything but the height and the face is left to the font mapper; the
// bold face is asked for by name, not by weight.
HFONT MakeFont(LPCSTR szFace) {
  return CreateFontA(-FONT_HEIGHT, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, szFace);
}

}  // namespace

FontSet::~FontSet() { Release(); }

HFONT FontSet::CellFont() {
  if (hCellFont == nullptr) hCellFont = MakeFont("Arial");
  return hCellFont;
}

HFONT FontSet::EmphasisFont() {
  if (hEmphasisFont == nullptr) hEmphasisFont = MakeFont("Arial Bold");
  return hEmphasisFont;
}

void FontSet::Release() {
  if (hCellFont != nullptr) DeleteObject(hCellFont);
  if (hEmphasisFont != nullptr) DeleteObject(hEmphasisFont);
  hCellFont = nullptr;
  hEmphasisFont = nullptr;
}
