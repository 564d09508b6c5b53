// The text forms tvn writes: amounts, dates and safe texts.
#include "tools/tvn/ToolText.h"

#include <charconv>
#include <cmath>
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
  long long iCents = static_cast<long long>(dFloor) + (dHundreds - dFloor > 0.5 ? 1 : 0);
  char* p = pEnd;
  *--p = static_cast<char>('0' + iCents % 10);
  *--p = static_cast<char>('0' + iCents / 10 % 10);
  *--p = '.';
  long long iUnits = iCents / 100;
  int iGroup = 0;
  do {
    if (iGroup == 3) {
      *--p = ',';
      iGroup = 0;
    }
    *--p = static_cast<char>('0' + iUnits % 10);
    iUnits /= 10;
    ++iGroup;
  } while (iUnits > 0);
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

void AppendAmount(std::string& sOut, double dValue, bool bCell, std::size_t nWidth) {
  if (bCell && dValue == 0.0) {
    sOut.append(nWidth, ' ');
    return;
  }
  // A balance beyond what its box can show has one of two forms.
  if (!bCell && !(dValue <= MAX_DISPLAY_AMOUNT)) {
    sOut.append(nWidth > 12 ? nWidth - 12 : 0, ' ');
    sOut += "*,***,***.**";
    return;
  }
  if (!bCell && dValue < -MAX_DISPLAY_AMOUNT) {
    sOut.append(nWidth > 13 ? nWidth - 13 : 0, ' ');
    sOut += "-*,***,***.**";
    return;
  }
  char szText[24];
  char* pEnd = szText + sizeof szText;
  char* pStart = std::isfinite(dValue) ? QuickCommaText(dValue, pEnd) : nullptr;
  if (pStart == nullptr) {
    std::string sText = bCell ? CellAmount(dValue) : BoxAmount(dValue);
    if (sText.size() < nWidth) sOut.append(nWidth - sText.size(), ' ');
    sOut += sText;
    return;
  }
  std::size_t nLength = static_cast<std::size_t>(pEnd - pStart);
  if (nLength < nWidth) sOut.append(nWidth - nLength, ' ');
  sOut.append(pStart, nLength);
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

std::size_t AppendDisplayText(std::string& sOut, const char* pField, std::size_t nSize) {
  const void* pTerminator = std::memchr(pField, '\0', nSize);
  const std::size_t nLength = pTerminator != nullptr
                                  ? static_cast<std::size_t>(static_cast<const char*>(pTerminator) - pField)
                                  : nSize;
  // Plain ASCII, what nearly every text is, goes on in one piece.
  std::size_t nPlain = 0;
  while (nPlain < nLength && static_cast<unsigned char>(pField[nPlain]) >= 0x20 &&
         static_cast<unsigned char>(pField[nPlain]) < 0x7F) {
    ++nPlain;
  }
  sOut.append(pField, nPlain);
  std::size_t nCount = nPlain;
  for (; nCount < nLength; ++nCount) {
    unsigned char c = static_cast<unsigned char>(pField[nCount]);
    if (c >= 0x20 && c < 0x7F) {
      sOut += static_cast<char>(c);
      continue;
    }
    char32_t cp = Cp1252ToUnicode(c);
    if (IsControl(cp)) {
      sOut += '?';
    } else if (cp < 0x800) {
      sOut += static_cast<char>(0xC0 | (cp >> 6));
      sOut += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      sOut += static_cast<char>(0xE0 | (cp >> 12));
      sOut += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      sOut += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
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
