// Statement texts turned into the register's code page and cut to its fields.
#include "import/StatementText.h"

#include "records/TransactionRecord.h"

namespace {

// The code points of Windows-1252's bytes 0x80 to 0x9F; 0 where the code
// page leaves the byte unassigned.
constexpr char32_t HIGH_CONTROLS[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte for a code point, or 0 when the code page has none.
unsigned char ByteFor(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<unsigned char>(c);
  if (c >= 0xA0 && c <= 0xFF) return static_cast<unsigned char>(c);
  for (int i = 0; i < 32; ++i)
    if (HIGH_CONTROLS[i] != 0 && HIGH_CONTROLS[i] == c) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

// Decodes one UTF-8 sequence at i; answers the code point (0xFFFD for a
// malformed one) and moves i past it.
char32_t NextUtf8(const std::string& s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  int iMore = 0;
  char32_t value = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    iMore = 1;
    value = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    iMore = 2;
    value = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    iMore = 3;
    value = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= iMore; ++k) {
    if (i + k >= s.size()) {
      ++i;
      return 0xFFFD;
    }
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    value = (value << 6) | (d & 0x3F);
  }
  static const char32_t aLeast[] = {0, 0x80, 0x800, 0x10000};
  i += iMore + 1;
  if (value < aLeast[iMore] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  return value;
}

}  // namespace

bool IsUtf8(const std::string& sText) {
  std::size_t i = 0;
  while (i < sText.size()) {
    const unsigned char c = static_cast<unsigned char>(sText[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t iBefore = i;
    const char32_t value = NextUtf8(sText, i);
    // A genuine U+FFFD in the text is three bytes long; a malformed sequence
    // gives U+FFFD after one.
    if (value == 0xFFFD && i - iBefore != 3) return false;
  }
  return true;
}

std::string ToWindows1252(const std::string& sText, TextEncoding encoding, int* piReplaced) {
  std::string sOut;
  sOut.reserve(sText.size());
  bool bBlankPending = false;
  std::size_t i = 0;
  while (i < sText.size()) {
    // Printable ASCII, most of any bank's text, is the same in both
    // encodings and in the code page.
    const unsigned char first = static_cast<unsigned char>(sText[i]);
    if (first > ' ' && first < 0x7F) {
      if (bBlankPending) sOut += ' ';
      bBlankPending = false;
      sOut += static_cast<char>(first);
      ++i;
      continue;
    }
    char32_t c;
    if (encoding == TextEncoding::Utf8) {
      c = NextUtf8(sText, i);
    } else {
      const unsigned char b = static_cast<unsigned char>(sText[i++]);
      c = b >= 0x80 && b <= 0x9F ? HIGH_CONTROLS[b - 0x80] : b;
      if (c == 0) c = 0xFFFD;
    }
    if (c == ' ' || c == '\t' || c == 0xA0 || c == '\r' || c == '\n') {
      bBlankPending = !sOut.empty();
      continue;
    }
    unsigned char b = ByteFor(c);
    if (b == 0) {
      b = '?';
      if (piReplaced != nullptr) ++*piReplaced;
    }
    if (bBlankPending) sOut += ' ';
    bBlankPending = false;
    sOut += static_cast<char>(b);
  }
  return sOut;
}

std::string ShownInMessage(const std::string& sText) {
  std::string sShown;
  for (char c : sText) {
    if (sShown.size() >= 24) {
      sShown += "...";
      break;
    }
    const unsigned char b = static_cast<unsigned char>(c);
    sShown += b < 0x20 || b >= 0x7F ? '?' : c;
  }
  return "\"" + sShown + "\"";
}

bool CutToWidth(std::string& sText, std::size_t nMax) {
  if (sText.size() <= nMax) return false;
  sText.resize(nMax);
  while (!sText.empty() && sText.back() == ' ') sText.pop_back();
  return true;
}

std::string RegisterDescription(const std::string& sName, const std::string& sMemo, TextEncoding encoding,
                                int* piReplaced, int* piShortened) {
  std::string sText = ToWindows1252(sName, encoding, piReplaced);
  const std::string sExtra = ToWindows1252(sMemo, encoding, piReplaced);
  if (!sExtra.empty() && sExtra != sText && sText.find(sExtra) == std::string::npos) {
    sText = sText.empty() ? sExtra : sText + " - " + sExtra;
  }
  if (CutToWidth(sText, DESCRIPTION_SIZE - 1) && piShortened != nullptr) ++*piShortened;
  return sText;
}
