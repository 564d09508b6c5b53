// Money amounts as banks write them in text files, read exactly into cents.
#pragma once

#include <cstdint>
#include <string>

// Reads "1,234.56", "-12.5", "(45.00)", "$12.00", "12.00-", "+3", and with
// bDecimalComma "1.234,56". The sign is the file's; no rounding: more than
// two decimals that are not zeros, two decimal marks, letters or an empty
// text are refused (false). Amounts above 99,999,999,999.99 are refused too.
bool ParseStatementAmount(const std::string& sText, bool bDecimalComma, std::int64_t& iCents);
// Cents of a double the OFX library read, rounded to the nearest cent; false
// for a value that is not finite or out of range.
bool CentsFromDouble(double dValue, std::int64_t& iCents);
// "1,234.56" / "-12.50": two decimals, thousands commas.
std::string CentsText(std::int64_t iCents);
