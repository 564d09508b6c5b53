// Reads a built dialog template back, field by field, so that the tests can
// compare what was written with the dialog's description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Walks a dialog template in memory with one running byte offset: an 18-byte header, three texts,
// an optional font, then the items, each with an 18-byte head, two texts and a count. ReadTemplate
// fills a TemplateHeader and its list of TemplateItem through the small readers. No length is
// passed in, so the block must be complete and its texts must end in a zero word.
struct TemplateItem {
  std::uint32_t dwStyle = 0;
  std::uint32_t dwExStyle = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::uint16_t id = 0;
  std::u16string sClass;
  std::u16string sText;
  std::uint16_t cbExtra = 0;
  std::size_t offset = 0;  // where the item starts, from the block's start
};

struct TemplateHeader {
  std::uint32_t dwStyle = 0;
  std::uint32_t dwExStyle = 0;
  std::uint16_t nItems = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::u16string sMenu, sClass, sCaption;
  std::uint16_t iPointSize = 0;
  std::u16string sFont;
  std::vector<TemplateItem> aItems;
  std::size_t length = 0;  // to the end of the last item
};

inline std::uint16_t ReadWord(const std::uint8_t* p, std::size_t at) {
  return static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
}
inline std::uint32_t ReadDword(const std::uint8_t* p, std::size_t at) {
  return ReadWord(p, at) | (static_cast<std::uint32_t>(ReadWord(p, at + 2)) << 16);
}
// Leaves at just behind the zero word, where the next field starts; an empty text still takes two
// bytes.
inline std::u16string ReadText(const std::uint8_t* p, std::size_t& at) {
  std::u16string s;
  for (std::uint16_t c; (c = ReadWord(p, at)) != 0; at += 2) s.push_back(static_cast<char16_t>(c));
  at += 2;
  return s;
}

inline TemplateHeader ReadTemplate(const void* pTemplate) {
  const auto* p = static_cast<const std::uint8_t*>(pTemplate);
  TemplateHeader h;
  h.dwStyle = ReadDword(p, 0);
  h.dwExStyle = ReadDword(p, 4);
  h.nItems = ReadWord(p, 8);
  h.x = static_cast<std::int16_t>(ReadWord(p, 10));
  h.y = static_cast<std::int16_t>(ReadWord(p, 12));
  h.cx = static_cast<std::int16_t>(ReadWord(p, 14));
  h.cy = static_cast<std::int16_t>(ReadWord(p, 16));
  std::size_t at = 18;
  h.sMenu = ReadText(p, at);
  h.sClass = ReadText(p, at);
  h.sCaption = ReadText(p, at);
  // The point size and font name are there only when this style bit is set; otherwise the items
  // follow the caption.
  if ((h.dwStyle & 0x40) != 0) {
    h.iPointSize = ReadWord(p, at);
    at += 2;
    h.sFont = ReadText(p, at);
  }
  for (int i = 0; i < h.nItems; ++i) {
    // Each item starts on a multiple of four from the block's start: 46 is rounded up to 48, and
    // 48 stays.
    at = (at + 3) & ~static_cast<std::size_t>(3);
    TemplateItem item;
    item.offset = at;
    item.dwStyle = ReadDword(p, at);
    item.dwExStyle = ReadDword(p, at + 4);
    item.x = static_cast<std::int16_t>(ReadWord(p, at + 8));
    item.y = static_cast<std::int16_t>(ReadWord(p, at + 10));
    item.cx = static_cast<std::int16_t>(ReadWord(p, at + 12));
    item.cy = static_cast<std::int16_t>(ReadWord(p, at + 14));
    item.id = ReadWord(p, at + 16);
    at += 18;
    item.sClass = ReadText(p, at);
    item.sText = ReadText(p, at);
    item.cbExtra = ReadWord(p, at);
    at += 2;
    h.aItems.push_back(item);
  }
  h.length = at;
  return h;
}
