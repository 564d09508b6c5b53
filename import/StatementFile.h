// Reading a statement file whatever its format: OFX and QFX, QIF or CSV,
// told apart by what the file holds, not by its name.
#pragma once

#include <string>

#include "import/CsvMapping.h"
#include "import/Statement.h"

enum class StatementReadResult {
  Read,            // the statement is in hand
  Refused,         // sError says why, in one sentence for the user
  NeedsCsvMapping  // a CSV file whose columns the caller must map first
};

// The file's bytes, refused when it is missing, unreadable, a folder or
// larger than a statement can be.
bool ReadStatementBytes(const std::string& sPath, std::string& sBytes, std::string& sError);

// The format the bytes are in; Unknown for anything else (binary data, an
// empty file).
StatementFormat DetectStatementFormat(const std::string& sBytes);

// Reads the statement at sPath. A CSV file is read with *pMapping when one
// is given; without one its detected mapping is used when it is complete and
// unambiguous, otherwise the answer is NeedsCsvMapping with *pDetection
// (when asked for) saying what the header told and what it left open.
StatementReadResult ReadStatementFile(const std::string& sPath, const CsvMapping* pMapping,
                                      Statement& statement, std::string& sError,
                                      CsvDetection* pDetection = nullptr);

// The same for bytes already in memory; an OFX text is written to a
// temporary file for the OFX reader, which reads files only.
StatementReadResult ReadStatementText(const std::string& sBytes, const CsvMapping* pMapping,
                                      Statement& statement, std::string& sError,
                                      CsvDetection* pDetection = nullptr);
