// Dates as the user sees them: the display text of a key, today's key, and
// the pattern and example of the current format.
#include <cstdio>
#include <cstring>

#include "platform/Platform.h"
#include "values/DateValue.h"

namespace {

struct FormatTexts {
  const char* szPattern;
  const char* szExample;
};

constexpr FormatTexts FORMAT_TEXTS[DATE_FORMAT_COUNT] = {
    {"MM/DD/YY", "12/31/04"},
    {"DD/MM/YY", "31/12/04"},
    {"YY/MM/DD", "04/12/31"},
    {"YY/DD/MM", "04/31/12"},
};

// Where each display field comes from in the key, by the index of its first
// character: 2 the year's last two digits, 4 the month, 6 the day.
constexpr int FIELD_SOURCE[DATE_FORMAT_COUNT][3] = {
    {4, 6, 2},
    {6, 4, 2},
    {2, 4, 6},
    {2, 6, 4},
};

// Shared by every caller, as the callers expect: they copy the text before
// the next call.
char szDisplayText[DATE_TEXT_SIZE];

int ValidFormat(int iFormat) { return (iFormat >= 0 && iFormat < DATE_FORMAT_COUNT) ? iFormat : 0; }

}  // namespace

const char* DateValue::DateKeyToText(const char* szKey) {
  if (szKey == nullptr || szKey[0] == '\0') {
    return szKey;
  }
  // A key from a damaged file may be short or lack its terminator: only its
  // first eight characters are looked at, and what is missing shows as "0".
  std::size_t nKey = 0;
  while (nKey < DATE_KEY_SIZE - 1 && szKey[nKey] != '\0') {
    ++nKey;
  }
  std::memcpy(szDisplayText, "00/00/00", DATE_TEXT_SIZE);
  const int* aSource = FIELD_SOURCE[ValidFormat(iDateFormat)];
  for (int iField = 0; iField < 3; ++iField) {
    for (int k = 0; k < 2; ++k) {
      const std::size_t nFrom = static_cast<std::size_t>(aSource[iField]) + static_cast<std::size_t>(k);
      if (nFrom < nKey) {
        szDisplayText[iField * 3 + k] = szKey[nFrom];
      }
    }
  }
  return szDisplayText;
}

void DateValue::GetTodayKey(char* szKey) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::snprintf(szKey, DATE_KEY_SIZE, "%4d%02d%02d", now.wYear % 10000, now.wMonth % 100, now.wDay % 100);
}

void DateValue::GetDateFormatText(char* szPattern, char* szExample) {
  const FormatTexts& texts = FORMAT_TEXTS[ValidFormat(iDateFormat)];
  std::memcpy(szPattern, texts.szPattern, DATE_TEXT_SIZE);
  std::memcpy(szExample, texts.szExample, DATE_TEXT_SIZE);
}
