// Turns a font request of the platform's form (height in logical units,
// weight, face name) into a Qt font. A face name may carry its style, as the
// full names of the platform's fonts do ("Arial Bold"); the family part goes
// to fontconfig, which substitutes a metric-compatible font for the common
// proprietary faces.
#pragma once

#include <QFont>

#include "platform/PlatformTypes.h"

struct FontRequest {
  int iHeight = 0;  // < 0: character height in pixels; > 0: cell height; 0: default
  int iWidth = 0;   // average character width; 0: the face's own
  int iWeight = 0;  // 0: as the face name says, else 1 to 1000
  bool bItalic = false;
  bool bUnderline = false;
  bool bStrikeOut = false;
  DWORD iQuality = 0;
  DWORD iPitchAndFamily = 0;
  QString sFace;
};

class FontFactory {
 public:
  static QFont Build(const FontRequest& request);
  // Splits a trailing style ("Bold", "Italic", "Bold Italic" ...) off a face
  // name; answers the family and sets the weight and slant it names. A name
  // that is a family of its own is left whole.
  static QString SplitFaceName(const QString& sFace, int* piWeight, bool* pbItalic);
};
