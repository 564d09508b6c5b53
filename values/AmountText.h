// Money amounts and their texts: the display form with two decimals, the
// thousands commas, the characters a typed amount may hold, the reading of a
// typed amount, and the range that each kind of entry accepts.
//
// Conversions here never depend on the process's locale: the account files
// and the dialogs use "." as the decimal point whatever the desktop's
// language is.
#pragma once

// A money value in dollars. A typed amount is rounded to the cent when it is
// read, so that it is stored as it is shown, with two decimals.
using Amount = double;

// The largest charge, credit, credit limit or statement ending balance that
// can be typed, and the largest magnitude the display form can show.
constexpr Amount MAX_ENTRY_AMOUNT = 999999.99;
constexpr Amount MAX_DISPLAY_AMOUNT = 9999999.99;

// Room for any display form with its commas: "-*******.**" with two commas,
// "-9,999,999.99", and the terminator.
constexpr int AMOUNT_TEXT_SIZE = 16;

// The answer of CheckCreditLimit.
enum AmountCheckResult : int {
  AMOUNT_IN_RANGE = 0,
  AMOUNT_TOO_LARGE = 1,
  AMOUNT_NEGATIVE = 2,
};

// The messages the callers show when a check refuses an amount.
inline constexpr const char* AMOUNT_ERROR_CAPTION = "Amount Error";
inline constexpr const char* CELL_AMOUNT_MESSAGE =
    "Enter an amount from 0 to 999,999.99\nin the following format 000,000.00.";
inline constexpr const char* DIALOG_AMOUNT_MESSAGE =
    "Enter a valid amount in the following\nformat 000,000.00.";
inline constexpr const char* BALANCE_AMOUNT_MESSAGE =
    "Enter a valid amount in the following\nformat 0,000,000.00.";
inline constexpr const char* NEGATIVE_LIMIT_MESSAGE = "The credit limit cannot be a negative number.";

// The display form without commas: "%1.2f", or "*******.**" above
// 9,999,999.99 (and for a value that is not a number) and "-*******.**"
// below -9,999,999.99. szText holds at least
// AMOUNT_TEXT_SIZE bytes.
void FormatAmountText(Amount dValue, char* szText);

// Puts up to two thousands commas into a text in display form, in place; the
// buffer needs room for two more characters. Answers szText.
char* InsertThousandsCommas(char* szText);

// Removes, in place, every character but digits and "."; answers szText.
// The register's amount cells use it to give the user the bare number.
char* StripToDigitsAndPoint(char* szText);

// Removes, in place, every character but digits and ".", keeping a "-" only
// as the first character; answers szText. The dialog checks share it.
char* StripAmountText(char* szText);

// Reads a stripped amount text: an optional leading "-", digits with at most
// one point; reading stops where the number cannot go on, and a text without
// a digit before that place reads as 0. The value is rounded to the cent
// (half away from zero) on the text's digits.
Amount ReadAmount(const char* szText);

// Register cells: 1 when a character is other than a digit, ".", "," or a
// blank (so any "-"), or a comma stands anywhere but between groups of
// thousands before the point; an empty text gives 0.
int CellAmountHasBadChars(const char* szText);
// Register cells: strips the text in place to digits and "." and answers 1
// when its value is above 999,999.99; an empty text gives 0 and stays as it is.
int CellAmountOutOfRange(char* szText);

// Dialogs: 1 when a character is other than a digit, "." or ",", a "-" being
// allowed as the first character only, or a comma stands anywhere but between
// groups of thousands before the point; an empty text gives 0.
int AmountHasBadChars(const char* szText);
// Statement ending balance: StripAmountText, then 1 when the value is above
// 999,999.99 or below -9,999,999.99.
int CheckStatementAmount(char* szText);
// Current balance of a statement: StripAmountText, then 1 when the value is
// above 9,999,999.99 or below -9,999,999.99.
int CheckBalanceAmount(char* szText);
// Credit limit: StripAmountText, then AMOUNT_NEGATIVE below 0,
// AMOUNT_TOO_LARGE above 999,999.99, otherwise AMOUNT_IN_RANGE.
AmountCheckResult CheckCreditLimit(char* szText);
