// The text forms tvn writes: amounts, dates and safe texts.
#include "tools/tvn/ToolText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/CodePage1252.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

namespace {

// "%1.2f" of any double: 308 digits, the sign, the point and two places.
constexpr std::size_t WIDEST_FIXED = 320;

std::string FixedTwo(double dValue) {
  char szText[WIDEST_FIXED + 3];
  std::to_chars_result result =
      std::to_chars(szText, szText + WIDEST_FIXED, dValue, std::chars_format::fixed, 2);
  *result.ptr = '\0';
  return szText;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// Below this the quick form below is exact and its commas are the usual
// ones, which are also the two that InsertThousandsCommas puts in.
constexpr double QUICK_LIMIT = 1e7;

// "000" to "999".
struct ThreeDigits {
  char a[1000][3]{};
  constexpr ThreeDigits() {
    for (int i = 0; i < 1000; ++i) {
      a[i][0] = static_cast<char>('0' + i / 100);
      a[i][1] = static_cast<char>('0' + i / 10 % 10);
      a[i][2] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr ThreeDigits THOUSAND{};

// "%1.2f" with the thousands commas, without the general conversion, for a
// value under QUICK_LIMIT whose hundredfold is not within 1e-4 of a half:
// the product is then within 1e-5 of the exact one, so both round to the
// same cent. Writes the text backwards from pEnd and answers where it
// starts; nullptr (nothing written) for any other value.
char* QuickCommaText(double dValue, char* pEnd) {
  if (!(std::fabs(dValue) < QUICK_LIMIT)) return nullptr;
  const double dHundreds = std::fabs(dValue) * 100.0;
  const double dFloor = std::floor(dHundreds);
  if (std::fabs(dHundreds - dFloor - 0.5) < 1e-4) return nullptr;
  // Below 1e9 cents: every step fits 32 bits, and the digits go in by
  // threes from a table.
  const auto iCents = static_cast<std::uint32_t>(dFloor) + (dHundreds - dFloor > 0.5 ? 1U : 0U);
  char* p = pEnd;
  const std::uint32_t iFraction = iCents % 100;
  p -= 2;
  std::memcpy(p, &THOUSAND.a[iFraction][1], 2);
  *--p = '.';
  std::uint32_t iUnits = iCents / 100;
  while (iUnits >= 1000) {
    p -= 3;
    std::memcpy(p, THOUSAND.a[iUnits % 1000], 3);
    *--p = ',';
    iUnits /= 1000;
  }
  const int iLead = iUnits >= 100 ? 0 : (iUnits >= 10 ? 1 : 2);
  p -= 3 - iLead;
  std::memcpy(p, &THOUSAND.a[iUnits][iLead], static_cast<std::size_t>(3 - iLead));
  if (std::signbit(dValue)) *--p = '-';
  return p;
}

bool QuickCommaText(double dValue, std::string& sText) {
  char szText[24];
  char* pStart = QuickCommaText(dValue, szText + sizeof szText);
  if (pStart == nullptr) return false;
  sText.assign(pStart, szText + sizeof szText);
  return true;
}

}  // namespace

std::string BoxAmount(double dValue) {
  if (std::isnan(dValue)) dValue = HUGE_VAL;
  std::string sQuick;
  if (QuickCommaText(dValue, sQuick)) return sQuick;
  char szText[AMOUNT_TEXT_SIZE];
  FormatAmountText(dValue, szText);
  return InsertThousandsCommas(szText);
}

std::string CellAmount(double dValue) {
  if (dValue == 0.0) return std::string();
  if (!std::isfinite(dValue)) return BoxAmount(dValue);
  std::string sText;
  if (QuickCommaText(dValue, sText)) return sText;
  sText = FixedTwo(dValue);
  sText.resize(sText.size() + 2);
  InsertThousandsCommas(sText.data());
  sText.resize(std::strlen(sText.c_str()));
  return sText;
}

char* WriteAmount(char* p, double dValue, bool bCell, std::size_t nWidth) {
  auto Padded = [&p, nWidth](const char* pText, std::size_t nLength) {
    if (nLength < nWidth) {
      std::memset(p, ' ', nWidth - nLength);
      p += nWidth - nLength;
    }
    std::memcpy(p, pText, nLength);
    return p + nLength;
  };
  if (bCell && dValue == 0.0) {
    std::memset(p, ' ', nWidth);
    return p + nWidth;
  }
  // A balance beyond what its box can show has one of two forms.
  if (!bCell && !(dValue <= MAX_DISPLAY_AMOUNT)) return Padded("*,***,***.**", 12);
  if (!bCell && dValue < -MAX_DISPLAY_AMOUNT) return Padded("-*,***,***.**", 13);
  if (std::isfinite(dValue)) {
    // The quick form is at most "-9,999,999.99": written backwards from the
    // field's end, the padding in front.
    constexpr std::size_t QUICK_WIDEST = 13;
    char szText[24];
    char* pEnd = nWidth >= QUICK_WIDEST ? p + nWidth : szText + sizeof szText;
    char* pStart = QuickCommaText(dValue, pEnd);
    if (pStart != nullptr) {
      if (nWidth < QUICK_WIDEST) return Padded(pStart, static_cast<std::size_t>(pEnd - pStart));
      std::memset(p, ' ', static_cast<std::size_t>(pStart - p));
      return pEnd;
    }
  }
  const std::string sText = bCell ? CellAmount(dValue) : BoxAmount(dValue);
  return Padded(sText.data(), sText.size());
}

void AppendAmount(std::string& sOut, double dValue, bool bCell, std::size_t nWidth) {
  const std::size_t nOld = sOut.size();
  sOut.resize(nOld + std::max(nWidth, AMOUNT_ROOM));
  char* pEnd = WriteAmount(sOut.data() + nOld, dValue, bCell, nWidth);
  sOut.resize(static_cast<std::size_t>(pEnd - sOut.data()));
}

std::string PlainAmount(double dValue) {
  if (!std::isfinite(dValue)) return std::string();
  return FixedTwo(dValue);
}

std::string AmountProblem(double dValue) {
  if (std::isnan(dValue)) return "not a number";
  if (std::isinf(dValue)) return "too large";
  return std::string();
}

std::string ExportText(const char* pField, std::size_t nSize) {
  std::string sText;
  for (std::size_t i = 0; i < nSize && pField[i] != '\0'; ++i) {
    unsigned char c = static_cast<unsigned char>(pField[i]);
    bool bUnassigned = c >= 0x80 && c < 0xA0 && Cp1252ToUnicode(c) == c;
    sText += bUnassigned ? '?' : pField[i];
  }
  return Cp1252ToUtf8(sText.c_str());
}

char* WriteDisplayText(char* p, const char* pField, std::size_t nSize, std::size_t* pnCount) {
  const void* pTerminator = std::memchr(pField, '\0', nSize);
  const std::size_t nLength = pTerminator != nullptr
                                  ? static_cast<std::size_t>(static_cast<const char*>(pTerminator) - pField)
                                  : nSize;
  // Plain ASCII, what nearly every text is, goes on in one piece; it is
  // looked at eight bytes at a time (exact for bytes below 0x80: no borrow
  // runs between them).
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
  constexpr std::uint64_t LOWS = 0x7F7F7F7F7F7F7F7FULL;
  std::size_t nCount = 0;
  while (nCount + 8 <= nLength) {
    std::uint64_t w = 0;
    std::memcpy(&w, pField + nCount, 8);
    const std::uint64_t w7 = w & LOWS;
    const std::uint64_t iPrintable = (w7 + 0x60 * ONES) & HIGHS;
    const std::uint64_t iNotDelete = ((w7 ^ LOWS) + LOWS) & HIGHS;
    if (((w & HIGHS) | (~iPrintable & HIGHS) | (~iNotDelete & HIGHS)) != 0) break;
    nCount += 8;
  }
  while (nCount < nLength) {
    const unsigned char c = static_cast<unsigned char>(pField[nCount]);
    if (c < 0x20 || c >= 0x7F) break;
    ++nCount;
  }
  std::memcpy(p, pField, nCount);
  p += nCount;
  for (; nCount < nLength; ++nCount) {
    const unsigned char c = static_cast<unsigned char>(pField[nCount]);
    if (c >= 0x20 && c < 0x7F) {
      *p++ = static_cast<char>(c);
      continue;
    }
    char32_t cp = Cp1252ToUnicode(c);
    if (IsControl(cp)) {
      *p++ = '?';
    } else if (cp < 0x800) {
      *p++ = static_cast<char>(0xC0 | (cp >> 6));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *p++ = static_cast<char>(0xE0 | (cp >> 12));
      *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  *pnCount = nCount;
  return p;
}

std::size_t AppendDisplayText(std::string& sOut, const char* pField, std::size_t nSize) {
  const std::size_t nOld = sOut.size();
  sOut.resize(nOld + 3 * nSize);
  std::size_t nCount = 0;
  char* pEnd = WriteDisplayText(sOut.data() + nOld, pField, nSize, &nCount);
  sOut.resize(static_cast<std::size_t>(pEnd - sOut.data()));
  return nCount;
}

std::string DisplayText(const char* pField, std::size_t nSize) {
  std::string sSafe;
  AppendDisplayText(sSafe, pField, nSize);
  return sSafe;
}

namespace {

// Year, month and day of an eight-digit key; false when it is not one.
bool SplitKey(const char* pKey, int& iYear, int& iMonth, int& iDay) {
  for (int i = 0; i < 8; ++i) {
    if (pKey[i] < '0' || pKey[i] > '9') return false;
  }
  if (pKey[8] != '\0') return false;
  auto Number = [pKey](int iFrom, int iCount) {
    int iValue = 0;
    for (int i = iFrom; i < iFrom + iCount; ++i) iValue = iValue * 10 + (pKey[i] - '0');
    return iValue;
  };
  iYear = Number(0, 4);
  iMonth = Number(4, 2);
  iDay = Number(6, 2);
  return true;
}

bool IsRealDate(int iYear, int iMonth, int iDay) {
  return iYear > 0 && iDay >= 1 && iDay <= DaysInMonth(iMonth, iYear);
}

}  // namespace

bool KeyToIsoDate(const char* pKey, std::string& sIso) {
  int iYear = 0;
  int iMonth = 0;
  int iDay = 0;
  if (!SplitKey(pKey, iYear, iMonth, iDay) || !IsRealDate(iYear, iMonth, iDay)) return false;
  sIso = std::string(pKey, 4) + "-" + std::string(pKey + 4, 2) + "-" + std::string(pKey + 6, 2);
  return true;
}

std::string DateKeyProblem(const char* pKey, unsigned iYear, unsigned iDayOfYear) {
  if (std::memchr(pKey, '\0', DATE_KEY_SIZE) == nullptr) return "date key has no terminator";
  if (pKey[0] == '\0') {
    if (iYear != 0 || iDayOfYear != 0) {
      return "no date, but year " + std::to_string(iYear) + " and day " + std::to_string(iDayOfYear) +
             " are set";
    }
    return std::string();
  }
  int iKeyYear = 0;
  int iMonth = 0;
  int iDay = 0;
  std::string sShown = "date key \"" + DisplayText(pKey, DATE_KEY_SIZE) + "\"";
  if (!SplitKey(pKey, iKeyYear, iMonth, iDay)) return sShown + " is not eight digits";
  if (!IsRealDate(iKeyYear, iMonth, iDay)) return sShown + " is not a real date";
  DateValue date;
  date.iYear = static_cast<std::int16_t>(iKeyYear);
  date.iMonth = static_cast<std::int16_t>(iMonth);
  date.iDay = static_cast<std::int16_t>(iDay);
  date.ComputeDayOfYear();
  if (static_cast<unsigned>(iKeyYear) != iYear || static_cast<unsigned>(date.iDayOfYear) != iDayOfYear) {
    return sShown + " disagrees with year " + std::to_string(iYear) + " and day " +
           std::to_string(iDayOfYear) + " (expected " + std::to_string(iKeyYear) + " and " +
           std::to_string(date.iDayOfYear) + ")";
  }
  return std::string();
}
