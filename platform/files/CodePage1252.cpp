// Windows-1252 texts turned into UTF-8 for the terminal and exported files.
#include "platform/CodePage1252.h"

#include <cstring>

namespace {

// 0x80 to 0x9F, where Windows-1252 differs from ISO 8859-1.
constexpr char32_t HIGH_CONTROL_CHARACTERS[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes at most three bytes, so cp must not exceed 0xFFFF; the largest value Cp1252ToUnicode
// returns is 0x2122.
void AppendUtf8(std::string& sOut, char32_t cp) {
  if (cp < 0x80) {
    sOut += static_cast<char>(cp);
  } else if (cp < 0x800) {
    sOut += static_cast<char>(0xC0 | (cp >> 6));
    sOut += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // The euro sign, byte 0x80, arrives as 0x20AC and leaves as E2 82 AC.
    sOut += static_cast<char>(0xE0 | (cp >> 12));
    sOut += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    sOut += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) {
    return HIGH_CONTROL_CHARACTERS[c - 0x80];
  }
  // Outside 0x80 to 0x9F the byte value is already the code point: 0xE9 gives U+00E9.
  return c;
}

std::string Cp1252ToUtf8(const char* pText, std::size_t nLength) {
  std::string sOut;
  if (pText == nullptr) {
    return sOut;
  }
  // nLength is an upper limit: a zero byte ends the text earlier, so a buffer without a terminator
  // can be passed with its size.
  for (std::size_t i = 0; i < nLength && pText[i] != '\0'; ++i) {
    AppendUtf8(sOut, Cp1252ToUnicode(static_cast<unsigned char>(pText[i])));
  }
  return sOut;
}

std::string Cp1252ToUtf8(const char* szText) {
  // The null test must come first, since strlen needs a valid pointer.
  return szText == nullptr ? std::string() : Cp1252ToUtf8(szText, std::strlen(szText));
}
