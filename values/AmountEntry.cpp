// Typed amounts: which characters they may hold, how they are cleaned and
// read, and the range each kind of entry accepts.
#include <charconv>
#include <cmath>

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

}  // namespace

char* StripToDigitsAndPoint(char* szText) {
  return StripInPlace(szText, [](char c, bool) { return IsDigit(c) || c == '.'; });
}

char* StripAmountText(char* szText) {
  return StripInPlace(szText,
                      [](char c, bool bFirst) { return IsDigit(c) || c == '.' || (c == '-' && bFirst); });
}

Amount ReadAmount(const char* szText) {
  const char* pBegin = szText;
  while (*pBegin == ' ' || *pBegin == '\t') {
    ++pBegin;
  }
  const char* pEnd = pBegin;
  while (*pEnd != '\0') {
    ++pEnd;
  }
  Amount dValue = 0.0;
  std::from_chars_result result = std::from_chars(pBegin, pEnd, dValue, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too many digits for a double: a whole part other than zero overflowed
    // (and is refused by every range check), anything else is a tiny
    // fraction.
    bool bNegative = *pBegin == '-';
    bool bWholePart = false;
    for (const char* p = pBegin + (bNegative ? 1 : 0); IsDigit(*p); ++p) {
      bWholePart = bWholePart || *p != '0';
    }
    dValue = bWholePart ? HUGE_VAL : 0.0;
    return bNegative ? -dValue : dValue;
  }
  return result.ec == std::errc() ? dValue : 0.0;
}

int CellAmountHasBadChars(const char* szText) {
  for (const char* p = szText; *p != '\0'; ++p) {
    if (!IsDigit(*p) && *p != '.' && *p != ',' && *p != ' ') {
      return 1;
    }
  }
  return 0;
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
  return 0;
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
