// Bank CSV files read through a column mapping.
#pragma once

#include <string>

#include "import/CsvMapping.h"
#include "import/RawStatement.h"

// False with one message naming the line for anything the mapping cannot
// read (a missing column, a date or amount that is none, too many lines).
bool ReadCsv(const std::string& sText, const CsvMapping& mapping, RawStatement& raw, std::string& sError);
