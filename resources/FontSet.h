// The main window's two fonts, 13 units high: "Arial" for the register's
// cells and most labels, "Arial Bold" for the "New Balance " label and for
// every control of every dialog.
#pragma once

#include "platform/Platform.h"

class FontSet {
 public:
  FontSet() = default;
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The fonts are made on first use, once the window system is up, and kept
  // to the end of the run.
  HFONT CellFont();
  HFONT EmphasisFont();

  // Deletes both fonts; a later request makes them again.
  void Release();

 private:
  HFONT hCellFont = nullptr;
  HFONT hEmphasisFont = nullptr;
};

extern FontSet TheFontSet;
// The character height of both fonts, in logical units.
constexpr int FONT_HEIGHT = 13;
