// Typed amounts: which characters they may hold, how they are cleaned and
// read, and the range each kind of entry accepts.
#include <charconv>
#include <cmath>
#include <string>

#include "values/AmountText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Keeps the characters the test lets through, closing the gaps in place.
template <typename Keep>
char* StripInPlace(char* szText, Keep keep) {
  char* pOut = szText;
  for (char* pIn = szText; *pIn != '\0'; ++pIn) {
    if (keep(*pIn, pIn == szText)) {
      *pOut++ = *pIn;
    }
  }
  *pOut = '\0';
  return szText;
}

// Commas may only separate thousands: before the point, a first group of one
// to three digits and then groups of exactly three ("1,234,567.89"). A
// decimal comma ("12,50") or a stray one ("1,2,3") would otherwise vanish
// and multiply the amount. Blanks (which the cells let through) are not
// counted as digits of a group.
bool CommasOutOfPlace(const char* szText) {
  const char* p = szText;
  if (*p == '-') {
    ++p;
  }
  bool bSeenComma = false;
  int iGroup = 0;
  for (; *p != '\0' && *p != '.'; ++p) {
    if (*p == ',') {
      if (iGroup == 0 || iGroup > 3 || (bSeenComma && iGroup != 3)) {
        return true;
      }
      bSeenComma = true;
      iGroup = 0;
    } else if (IsDigit(*p)) {
      ++iGroup;
    }
  }
  if (bSeenComma && iGroup != 3) {
    return true;
  }
  for (; *p != '\0'; ++p) {
    if (*p == ',') {
      return true;
    }
  }
  return false;
}

}  // namespace

char* StripToDigitsAndPoint(char* szText) {
  return StripInPlace(szText, [](char c, bool) { return IsDigit(c) || c == '.'; });
}

char* StripAmountText(char* szText) {
  return StripInPlace(szText,
                      [](char c, bool bFirst) { return IsDigit(c) || c == '.' || (c == '-' && bFirst); });
}

Amount ReadAmount(const char* szText) {
  const char* p = szText;
  while (*p == ' ' || *p == '\t') {
    ++p;
  }
  const bool bNegative = *p == '-';
  if (bNegative) {
    ++p;
  }
  // Money is kept in whole cents: the number is rounded to the cent on its
  // digits, half away from zero, before it becomes a double, so that what is
  // shown afterwards is exactly what was stored.
  std::string sWhole;
  for (; IsDigit(*p); ++p) {
    sWhole += *p;
  }
  std::string sCents;
  bool bRoundUp = false;
  if (*p == '.') {
    ++p;
    for (int iPlace = 0; IsDigit(*p); ++p, ++iPlace) {
      if (iPlace < 2) {
        sCents += *p;
      } else if (iPlace == 2) {
        bRoundUp = *p >= '5';
      }
    }
  }
  if (sWhole.empty() && sCents.empty()) {
    return 0.0;
  }
  while (sCents.size() < 2) {
    sCents += '0';
  }
  std::string sNumber = (sWhole.empty() ? std::string("0") : sWhole) + sCents;
  if (bRoundUp) {
    std::size_t i = sNumber.size();
    while (i > 0 && sNumber[i - 1] == '9') {
      sNumber[--i] = '0';
    }
    if (i == 0) {
      sNumber.insert(sNumber.begin(), '1');
    } else {
      ++sNumber[i - 1];
    }
  }
  sNumber.insert(sNumber.size() - 2, 1, '.');
  Amount dValue = 0.0;
  const std::from_chars_result result =
      std::from_chars(sNumber.data(), sNumber.data() + sNumber.size(), dValue, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too many digits for a double: refused by every range check.
    dValue = HUGE_VAL;
  } else if (result.ec != std::errc() || dValue == 0.0) {
    return 0.0;  // no "-0.00" from a negative fraction of a cent
  }
  return bNegative ? -dValue : dValue;
}

int CellAmountHasBadChars(const char* szText) {
  for (const char* p = szText; *p != '\0'; ++p) {
    if (!IsDigit(*p) && *p != '.' && *p != ',' && *p != ' ') {
      return 1;
    }
  }
  return CommasOutOfPlace(szText) ? 1 : 0;
}

int CellAmountOutOfRange(char* szText) {
  if (szText[0] == '\0') {
    return 0;
  }
  return ReadAmount(StripToDigitsAndPoint(szText)) > MAX_ENTRY_AMOUNT ? 1 : 0;
}

int AmountHasBadChars(const char* szText) {
  for (const char* p = szText; *p != '\0'; ++p) {
    if (!IsDigit(*p) && *p != '.' && *p != ',' && !(*p == '-' && p == szText)) {
      return 1;
    }
  }
  return CommasOutOfPlace(szText) ? 1 : 0;
}

int CheckStatementAmount(char* szText) {
  Amount dValue = ReadAmount(StripAmountText(szText));
  return (dValue > MAX_ENTRY_AMOUNT || dValue < -MAX_DISPLAY_AMOUNT) ? 1 : 0;
}

int CheckBalanceAmount(char* szText) {
  Amount dValue = ReadAmount(StripAmountText(szText));
  return (dValue > MAX_DISPLAY_AMOUNT || dValue < -MAX_DISPLAY_AMOUNT) ? 1 : 0;
}

AmountCheckResult CheckCreditLimit(char* szText) {
  Amount dValue = ReadAmount(StripAmountText(szText));
  if (dValue < 0.0) {
    return AMOUNT_NEGATIVE;
  }
  return dValue > MAX_ENTRY_AMOUNT ? AMOUNT_TOO_LARGE : AMOUNT_IN_RANGE;
}
