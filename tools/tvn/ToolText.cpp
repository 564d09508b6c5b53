#include "tools/tvn/ToolText.h"

#include <charconv>
#include <cmath>
#include <cstring>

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

}  // namespace

std::string BoxAmount(double dValue) {
  if (std::isnan(dValue)) dValue = HUGE_VAL;
  char szText[AMOUNT_TEXT_SIZE];
  FormatAmountText(dValue, szText);
  return InsertThousandsCommas(szText);
}

std::string CellAmount(double dValue) {
  if (dValue == 0.0) return std::string();
  if (!std::isfinite(dValue)) return BoxAmount(dValue);
  std::string sText = FixedTwo(dValue);
  sText.resize(sText.size() + 2);
  InsertThousandsCommas(sText.data());
  sText.resize(std::strlen(sText.c_str()));
  return sText;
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

std::string DisplayText(const char* pField, std::size_t nSize) {
  std::string sSafe;
  for (std::size_t i = 0; i < nSize && pField[i] != '\0'; ++i) {
    unsigned char c = static_cast<unsigned char>(pField[i]);
    sSafe += IsControl(Cp1252ToUnicode(c)) ? '?' : pField[i];
  }
  return Cp1252ToUtf8(sSafe.c_str());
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
