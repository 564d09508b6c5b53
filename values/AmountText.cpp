// Amounts as the user sees them: two decimals, thousands commas, and stars
// for values too large for the boxes.
#include "values/AmountText.h"

#include <charconv>
#include <cmath>
#include <cstring>

void FormatAmountText(Amount dValue, char* szText) {
  // A damaged file can hold a value that is not a number; it shows as a
  // value that cannot be shown, never as the letters "nan".
  if (dValue > MAX_DISPLAY_AMOUNT || std::isnan(dValue)) {
    std::memcpy(szText, "*******.**", sizeof "*******.**");
    return;
  }
  if (dValue < -MAX_DISPLAY_AMOUNT) {
    std::memcpy(szText, "-*******.**", sizeof "-*******.**");
    return;
  }
  // "%1.2f", written without the locale's decimal point.
  std::to_chars_result result =
      std::to_chars(szText, szText + AMOUNT_TEXT_SIZE - 1, dValue, std::chars_format::fixed, 2);
  *result.ptr = '\0';
}

namespace {

// Moves the last nKeep characters and the terminator one place right and
// puts a comma in the place they left.
void CommaBefore(char* szText, std::size_t nLength, std::size_t nKeep) {
  char* pAt = szText + nLength - nKeep;
  std::memmove(pAt + 1, pAt, nKeep + 1);
  *pAt = ',';
}

}  // namespace

char* InsertThousandsCommas(char* szText) {
  bool bNegative = szText[0] == '-';
  std::size_t nLength = std::strlen(szText);
  // The text ends in the point and two places, so the thousands comma goes
  // before the last six characters and the millions comma (counting the
  // first comma) before the last ten.
  if (nLength > (bNegative ? 7u : 6u)) {
    CommaBefore(szText, nLength, 6);
    ++nLength;
    if (nLength > (bNegative ? 11u : 10u)) {
      CommaBefore(szText, nLength, 10);
    }
  }
  return szText;
}
