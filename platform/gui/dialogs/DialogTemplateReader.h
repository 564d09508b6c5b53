// Reads the window system's in-memory dialog template: a header (style,
// extended style, item count, x, y, cx, cy, then menu, class and caption as
// 16-bit texts, then point size and font name only with DS_SETFONT) and the
// items, each on a four-byte boundary (style, extended style, x, y, cx, cy,
// id, class, text, creation-data size and data). A text is either
// terminated 16-bit characters (a lone 0 for none) or 0xFFFF and an ordinal.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "platform/PlatformTypes.h"

// A text field of a template: characters, or a number that names a
// resource or a built-in class.
struct TemplateName {
  QString sText;
  bool bOrdinal = false;
  WORD wOrdinal = 0;
  bool IsEmpty() const { return !bOrdinal && sText.isEmpty(); }
};

struct DialogItemTemplate {
  DWORD dwStyle = 0;
  DWORD dwExStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD wId = 0;
  TemplateName className;
  TemplateName text;
  const BYTE* pCreationData = nullptr;  // nullptr when there is none
  WORD cbCreationData = 0;
};

struct DialogTemplateData {
  DWORD dwStyle = 0;
  DWORD dwExStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  TemplateName menu;
  TemplateName className;
  TemplateName caption;
  WORD wPointSize = 0;
  QString sFontName;
  std::vector<DialogItemTemplate> items;
};

class DialogTemplateReader {
 public:
  // The template comes without its length, so reading stops with a failure
  // at a text without terminator within MAX_TEXT characters or a template
  // that would run past MAX_BYTES: a damaged block gives no dialog rather
  // than a read through the rest of memory.
  static constexpr std::size_t MAX_BYTES = 65536;
  static constexpr int MAX_TEXT = 4096;

  static bool Read(const void* pTemplate, DialogTemplateData* pData);
  // The built-in class an atom names ("button", "edit", ...), or empty.
  static QString ClassOfAtom(WORD wAtom);
};
