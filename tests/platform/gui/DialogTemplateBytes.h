// Builds dialog templates by hand, byte for byte, as a program lays them
// out in memory: the header, then each item on a four-byte boundary.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Platform.h"

class DialogTemplateBytes {
 public:
  // A text field given as an ordinal (0xFFFF and the number).
  struct Ordinal {
    WORD w;
  };

  DialogTemplateBytes(DWORD dwStyle, short cx, short cy, const std::u16string& sCaption, short x = 0,
                      short y = 0) {
    Dword(dwStyle);
    Dword(0);
    iCountAt = bytes.size();
    Word(0);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Text(u"");  // menu
    Text(u"");  // class
    Text(sCaption);
    if ((dwStyle & DS_SETFONT) != 0) {
      Word(8);
      Text(u"Arial");
    }
  }

  template <typename ClassName, typename Title>
  DialogTemplateBytes& Item(DWORD dwStyle, short x, short y, short cx, short cy, WORD id, ClassName className,
                            Title title) {
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    Dword(dwStyle | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Word(id);
    Field(className);
    Field(title);
    Word(0);
    ++nItems;
    bytes[iCountAt] = static_cast<BYTE>(nItems & 0xFF);
    bytes[iCountAt + 1] = static_cast<BYTE>(nItems >> 8);
    return *this;
  }

  // The template in memory that starts on a four-byte boundary.
  const void* Data() {
    aligned.assign((bytes.size() + 3) / 4 + 1, 0);
    std::memcpy(aligned.data(), bytes.data(), bytes.size());
    return aligned.data();
  }
  std::vector<BYTE>& Bytes() { return bytes; }

 private:
  void Word(WORD w) {
    bytes.push_back(static_cast<BYTE>(w & 0xFF));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  }
  void Dword(DWORD dw) {
    Word(static_cast<WORD>(dw & 0xFFFF));
    Word(static_cast<WORD>(dw >> 16));
  }
  void Text(const std::u16string& s) {
    for (char16_t c : s) Word(c);
    Word(0);
  }
  void Field(const char16_t* sz) { Text(sz); }
  void Field(Ordinal ordinal) {
    Word(0xFFFF);
    Word(ordinal.w);
  }

  std::vector<BYTE> bytes;
  std::vector<std::uint32_t> aligned;
  size_t iCountAt = 0;
  WORD nItems = 0;
};
