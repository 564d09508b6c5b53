// The input as a bank's CSV file: its first line, when it reads as a
// mapping text, is the mapping (which must read back to itself), otherwise
// the mapping is detected from the header. Every accepted statement and
// every refusal is checked.
#include <cstdint>
#include <string>

#include "import/CsvMapping.h"
#include "import/CsvReader.h"
#include "import/RawStatement.h"
#include "support/StatementChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  InstallFuzzDriver();
  const std::string sInput(reinterpret_cast<const char*>(pData), nSize);
  const std::size_t iBreak = sInput.find('\n');
  CsvMapping mapping;
  std::string sError;
  const std::string sFirst = sInput.substr(0, iBreak);
  std::string sText = sInput;
  if (iBreak != std::string::npos && ReadCsvMappingText(sFirst, mapping, sError)) {
    CsvMapping again;
    FUZZ_REQUIRE(ReadCsvMappingText(CsvMappingText(mapping), again, sError));
    FUZZ_REQUIRE(CsvMappingText(again) == CsvMappingText(mapping));
    sText = sInput.substr(iBreak + 1);
  } else {
    CsvDetection detection = DetectCsvMapping(sText);
    mapping = detection.mapping;
    FUZZ_REQUIRE(mapping.iDate >= -1 && mapping.iDescription >= -1 && mapping.iAmount >= -1);
  }
  RawStatement raw;
  Statement statement;
  StatementReadResult result = StatementReadResult::Refused;
  sError.clear();
  if (ReadCsv(sText, mapping, raw, sError) && FinishStatement(raw, statement, sError))
    result = StatementReadResult::Read;
  CheckStatementResult(result, statement, sError);
  return 0;
}
