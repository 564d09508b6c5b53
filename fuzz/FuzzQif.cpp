// The input as a QIF statement (given a !Type line when it has none, so that
// the records themselves are reached).
#include <cstdint>
#include <string>

#include "import/StatementFile.h"
#include "support/StatementChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  InstallFuzzDriver();
  std::string sText(reinterpret_cast<const char*>(pData), nSize);
  if (sText.rfind("!", 0) != 0) sText = "!Type:CCard\n" + sText;
  if (DetectStatementFormat(sText) != StatementFormat::Qif) return 0;
  Statement statement;
  std::string sError;
  const StatementReadResult result = ReadStatementText(sText, nullptr, statement, sError);
  FUZZ_REQUIRE(result != StatementReadResult::NeedsCsvMapping);
  CheckStatementResult(result, statement, sError);
  return 0;
}
