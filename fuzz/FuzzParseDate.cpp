// Typed dates in every format: whatever the text, ParseDate must neither read
// nor write outside it, and what it accepts must be a real date whose display
// text reads back to the same key. The display of arbitrary key bytes (as a
// damaged file would hold) must stay inside the key's nine bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "support/FuzzDriver.h"
#include "values/DateValue.h"

namespace {

bool IsDigits(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
  }
  return true;
}

void CheckAccepted(DateValue& date) {
  FUZZ_REQUIRE(std::strlen(date.szDateKey) == 8 && IsDigits(date.szDateKey, 8));
  FUZZ_REQUIRE(date.iYear >= 1980 && date.iYear <= 9999);
  FUZZ_REQUIRE(date.iMonth >= 1 && date.iMonth <= 12);
  FUZZ_REQUIRE(date.iDay >= 1 && date.iDay <= DaysInMonth(date.iMonth, date.iYear));
  FUZZ_REQUIRE(date.iDayOfYear >= 1 && date.iDayOfYear <= 366);
  // Only the last two year digits are shown, so the display reads back to
  // the same key for the years the two-digit rule produces.
  if (date.iYear <= 2079) {
    char szKey[DATE_KEY_SIZE];
    std::memcpy(szKey, date.szDateKey, DATE_KEY_SIZE);
    std::int16_t iDayOfYear = date.iDayOfYear;
    char szText[DATE_TEXT_SIZE];
    std::memcpy(szText, date.DateKeyToText(szKey), DATE_TEXT_SIZE);
    FUZZ_REQUIRE(date.ParseDate(szText) == 1);
    FUZZ_REQUIRE(std::memcmp(date.szDateKey, szKey, DATE_KEY_SIZE) == 0);
    FUZZ_REQUIRE(date.iDayOfYear == iDayOfYear);
  }
}

// An accepted text has been split into its three parts in place; their
// values, read independently, are exactly the fields of the date.
void CheckParts(const DateValue& date, const char* pText) {
  const char* apPart[3];
  apPart[0] = pText;
  apPart[1] = apPart[0] + std::strlen(apPart[0]) + 1;
  apPart[2] = apPart[1] + std::strlen(apPart[1]) + 1;
  unsigned long aulValue[3];
  for (int i = 0; i < 3; ++i) aulValue[i] = std::strtoul(apPart[i], nullptr, 10);
  static constexpr int kOrder[4][3] = {{1, 0, 2}, {0, 1, 2}, {2, 1, 0}, {1, 2, 0}};  // day, month, year
  const int* aOrder = kOrder[date.iDateFormat];
  FUZZ_REQUIRE(aulValue[aOrder[0]] == static_cast<unsigned long>(date.iDay));
  FUZZ_REQUIRE(aulValue[aOrder[1]] == static_cast<unsigned long>(date.iMonth));
  unsigned long ulYear = aulValue[aOrder[2]];
  if (std::strlen(apPart[aOrder[2]]) == 4) {
    // Four digits are the year itself, and only years two digits read back.
    FUZZ_REQUIRE(static_cast<unsigned long>(date.iYear) == ulYear);
    FUZZ_REQUIRE(ulYear >= 1980 && ulYear <= 2079);
    return;
  }
  FUZZ_REQUIRE(static_cast<unsigned long>(date.iYear) ==
               (ulYear >= 80 && ulYear <= 99 ? 1900 : 2000) + ulYear);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallFuzzDriver();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  DateValue date;
  // The first byte picks the format, any int the options file could hold.
  date.SetDateFormat(static_cast<std::int8_t>(data[0]) % 6);
  FUZZ_REQUIRE(date.iDateFormat >= 0 && date.iDateFormat <= 3);
  ++data;
  --size;

  // The text in a buffer of exactly its size, so any read past it is seen.
  std::unique_ptr<char[]> pText(new char[size + 1]);
  std::memcpy(pText.get(), data, size);
  pText[size] = '\0';
  if (date.ParseDate(pText.get()) == 1) {
    CheckParts(date, pText.get());
    CheckAccepted(date);
  }

  // Key bytes from a file: nine of them, not necessarily terminated.
  std::unique_ptr<char[]> pKey(new char[DATE_KEY_SIZE]);
  std::memset(pKey.get(), 0, DATE_KEY_SIZE);
  std::memcpy(pKey.get(), data, size < DATE_KEY_SIZE ? size : DATE_KEY_SIZE);
  const char* szShown = date.DateKeyToText(pKey.get());
  if (pKey[0] != '\0') {
    FUZZ_REQUIRE(std::strlen(szShown) == 8 && szShown[2] == '/' && szShown[5] == '/');
  }

  // The message for a refusal, with the format in force.
  if (size > 0 && data[0] < 8) {
    date.ShowDateError(nullptr, data[0] - 2);
  }
  return 0;
}
