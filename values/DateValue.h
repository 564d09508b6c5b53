// Dates as the user types and sees them (three two-digit numbers separated by
// "/", in one of four orders) and as the program keeps them: the DateKey
// YYYYMMDD, which sorts in date order whatever the display order is, with the
// year and the ordinal day of the year beside it.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

// The display order of a date's three numbers, an index from 0 to 3. Format 0
// is what a new DateValue holds and what the options fall back to.
using DateFormat = int;
constexpr DateFormat DATE_FORMAT_MMDDYY = 0;
constexpr DateFormat DATE_FORMAT_DDMMYY = 1;
constexpr DateFormat DATE_FORMAT_YYMMDD = 2;
constexpr DateFormat DATE_FORMAT_YYDDMM = 3;
constexpr int DATE_FORMAT_COUNT = 4;
// The Date Format menu entries carry this id plus the format.
constexpr int DATE_FORMAT_FIRST_COMMAND = 1026;

// A DateKey: eight digits and the terminator.
constexpr int DATE_KEY_SIZE = 9;
// The display text "12/31/04" and the pattern and example texts: eight
// characters and the terminator.
constexpr int DATE_TEXT_SIZE = 9;

// The message kinds of ShowDateError.
constexpr int DATE_ERROR_REGISTER = 0;    // the date cell of a register row
constexpr int DATE_ERROR_STATEMENT = 1;   // the statement-date dialog
constexpr int DATE_ERROR_RANGE_FROM = 2;  // the From date of a print range
constexpr int DATE_ERROR_RANGE_TO = 3;    // the To date of a print range

// The controls of the statement-date dialog that carry its two prompt lines.
constexpr int IDC_STATEMENT_PROMPT = 2501;
constexpr int IDC_STATEMENT_EXAMPLE = 2502;

class DateValue {
 public:
  DateValue();

  // Takes the format when it is 0 to 3, otherwise falls back to format 0.
  void SetDateFormat(int iFormat);

  // Reads a date typed in the current format. Answers 1 when it is a real
  // date and then leaves iDay, iMonth, iYear, iDayOfYear and szDateKey
  // describing it; answers 0 otherwise. Once the text has the shape of a date
  // (digits and exactly two "/", 5 to 8 characters) its two "/" are
  // overwritten with terminators, so pass a copy if the text is still needed.
  // Shows nothing: the caller reports a refusal with ShowDateError.
  int ParseDate(char* szText);

  int IsValidMonth() const;
  int IsValidDay() const;
  // Sets iDayOfYear from iDay, iMonth and iYear (January 1 is 1).
  void ComputeDayOfYear();

  // The key as display text in the current format, in one buffer shared by
  // every caller and overwritten by the next call: copy it before calling
  // again. An empty key is answered with the key itself.
  const char* DateKeyToText(const char* szKey);

  // Today's local date as a DateKey; szKey holds at least DATE_KEY_SIZE bytes.
  void GetTodayKey(char* szKey);

  // The pattern ("MM/DD/YY") and example ("12/31/04") of the current format;
  // each buffer holds at least DATE_TEXT_SIZE bytes.
  void GetDateFormatText(char* szPattern, char* szExample);

  // Sounds the default beep and shows the date message of the kind (one of
  // the DATE_ERROR_ values) with the current pattern and example, owned by
  // hOwner, caption "Incorrect Date Format".
  void ShowDateError(HWND hOwner, int iKind);

  // Puts the prompt for the current format into the statement-date dialog
  // (controls 2501 and 2502). Lives with the dialogs, as it needs the window
  // system; the command-line tool does without it.
  void SetStatementDatePrompt(HWND hDlg);

  // After a successful ParseDate the caller copies szDateKey, iYear and
  // iDayOfYear out at once: the next read replaces them.
  std::int16_t iDay;
  std::int16_t iMonth;
  std::int16_t iYear;
  char szDateKey[DATE_KEY_SIZE];
  std::int16_t iDayOfYear;
  std::int32_t iDateFormat;
};

// The program's one DateValue: every date read or shown goes through it, and
// its iDateFormat is the program's current date format.
extern DateValue DateReader;

// The number of days in the month (1 to 12) of the year, February having 29
// days in every year divisible by 4; 0 for a month outside 1 to 12.
int DaysInMonth(int iMonth, int iYear);
