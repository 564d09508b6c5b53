// Dates and amounts for the statement cycle's line and the reports window.
#include "shell/ShownFigures.h"

#include <cstring>

#include "values/AmountText.h"
#include "values/DateValue.h"

std::string TodayKey() {
  char szToday[DATE_KEY_SIZE] = {};
  DateReader.GetTodayKey(szToday);
  return szToday;
}

std::string DateText(const std::string& sKey) {
  // An empty key is answered here without asking DateReader.
  if (sKey.empty()) return "";
  char szKey[DATE_KEY_SIZE] = {};
  // The zeroed buffer keeps a terminator after the copy; a key longer than DATE_KEY_SIZE - 1
  // characters is cut.
  std::strncpy(szKey, sKey.c_str(), DATE_KEY_SIZE - 1);
  return DateReader.DateKeyToText(szKey);
}

std::string AmountText(double dValue) {
  char szAmount[AMOUNT_TEXT_SIZE + 2] = {};
  FormatAmountText(dValue, szAmount);
  return InsertThousandsCommas(szAmount);
}
