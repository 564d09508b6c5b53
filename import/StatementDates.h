// Civil dates of statement files: checks, keys, day numbers, and the date
// orders banks write.
#pragma once

#include <string>

#include "import/Statement.h"

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// A real date in the years the register can show (1980 to 2079).
bool IsStatementDate(const StatementDate& date);
// YYYYMMDD.
std::string DateKeyOf(const StatementDate& date);
// From a YYYYMMDD key; false when it is not a real date.
bool DateFromKey(const char* szKey, StatementDate& date);
// Days since a fixed day, so that dates compare and subtract.
long DayNumber(const StatementDate& date);
// Day of the year, January 1 being 1.
int DayOfYear(const StatementDate& date);
// "2024-04-03": how tvn and the messages show a statement's dates.
std::string IsoDate(const StatementDate& date);

// Reads a date of three numbers separated by "/", "-", "." or "'" (QIF writes
// 4/ 3'24), in the given order, with a two- or four-digit year; "20240403"
// (eight digits, no separators) is read as year, month, day in any order.
// Two-digit years 00 to 79 are 2000 to 2079, 80 to 99 are 1980 to 1999.
// False for anything else, a date outside the register's years included.
bool ParseStatementDate(const std::string& sText, DateOrder order, StatementDate& date);
