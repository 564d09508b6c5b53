// The text forms tvn writes: amounts as the register shows them or as plain
// numbers, dates, and texts from the account file made safe for a terminal.
#pragma once

#include <cstddef>
#include <string>

// A balance or total as its box shows it: two decimals, thousands commas,
// and the star forms beyond 9,999,999.99 (a value that is not a number
// included: it has no digits to show).
std::string BoxAmount(double dValue);
// A charge or credit as its cell shows it: empty for 0, the star forms for
// a value that is not finite, otherwise "%1.2f" with the thousands commas.
std::string CellAmount(double dValue);
// CellAmount (bCell) or BoxAmount of the value, right-aligned in nWidth
// characters, appended to sOut.
void AppendAmount(std::string& sOut, double dValue, bool bCell, std::size_t nWidth);
// The same written at p, for a row formed in a buffer; answers the end.
// There must be room for AMOUNT_ROOM characters or nWidth, the more.
constexpr std::size_t AMOUNT_ROOM = 448;
char* WriteAmount(char* p, double dValue, bool bCell, std::size_t nWidth);
// Two decimals, no commas, whatever the size; empty for a value that is not
// a finite number.
std::string PlainAmount(double dValue);
// What is wrong with an amount read from a file, in the words every command
// uses: "too large" (infinite), "not a number"; empty when it is finite.
std::string AmountProblem(double dValue);

// The Windows-1252 text of a fixed field in UTF-8 for an exported file: as
// it stands, except that the five bytes Windows-1252 leaves unassigned come
// out as "?", as everywhere else tvn shows them.
std::string ExportText(const char* pField, std::size_t nSize);

// The Windows-1252 text of a fixed field (at most nSize bytes, ending at its
// terminator) in UTF-8, with control characters shown as "?" so that a
// damaged file cannot steer the terminal.
std::string DisplayText(const char* pField, std::size_t nSize);
// The same appended to sOut; answers the characters appended.
std::size_t AppendDisplayText(std::string& sOut, const char* pField, std::size_t nSize);
// The same written at p (room for 3 * nSize bytes); answers the end, and
// the characters written in *pnCount.
char* WriteDisplayText(char* p, const char* pField, std::size_t nSize, std::size_t* pnCount);

// YYYY-MM-DD of a DateKey that holds a real date; false otherwise (an empty
// key included).
bool KeyToIsoDate(const char* pKey, std::string& sIso);

// Checks a DateKey field of nine bytes: digits, a real date, and the year and
// day of the year stored beside it. Answers an empty text when all is well,
// otherwise what is wrong.
std::string DateKeyProblem(const char* pKey, unsigned iYear, unsigned iDayOfYear);
