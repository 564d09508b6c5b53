// QIF bank and credit-card statements (!Type:Bank, !Type:CCard).
#pragma once

#include <string>

#include "import/RawStatement.h"

// Reads the whole text of a QIF file. False with one message naming the
// line for anything it cannot take: another account type, a record without
// a date or amount, a date or amount that is no date or number, too many
// lines.
bool ReadQif(const std::string& sText, RawStatement& raw, std::string& sError);
