// The input as an OFX or QFX file (given an OFX 1 header when it has none,
// so that the library's parser is reached), read through the platform's
// wrapper as the import reads it; then the ids of its lines remembered for
// an account and read back, as a second import of the file reads them.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/ImportMemory.h"
#include "import/StatementFile.h"
#include "import/StatementMatch.h"
#include "storage/CompanionFile.h"
#include "support/StatementChecks.h"

namespace {

std::string gFolder;
std::string gAccount;

const char* const OFX1_HEADER =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
    "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";

void RemoveFolder() {
  unlink(CompanionPath(gAccount.c_str(), IMPORT_COMPANION_KIND).c_str());
  rmdir(gFolder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallFuzzDriver();
  // tmpfs when there is one: the library reads a file, and the remembered
  // ids are written to one.
  std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  pattern += "/tavrenn-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) abort();
  gFolder = pattern;
  gAccount = gFolder + "/CARD1.TVN";
  setenv("TMPDIR", gFolder.c_str(), 1);
  atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  std::string sText(reinterpret_cast<const char*>(pData), nSize);
  if (DetectStatementFormat(sText) != StatementFormat::Ofx) sText = OFX1_HEADER + sText;
  if (DetectStatementFormat(sText) != StatementFormat::Ofx) return 0;
  Statement statement;
  std::string sError;
  const StatementReadResult result = ReadStatementText(sText, nullptr, statement, sError);
  FUZZ_REQUIRE(result != StatementReadResult::NeedsCsvMapping);
  CheckStatementResult(result, statement, sError);
  if (result != StatementReadResult::Read) return 0;

  // Whatever the bank put in a FITID, the id comes back as it was
  // remembered, so that the next import of the file skips the line.
  StatementMatch match;
  match.aLines.resize(statement.aLines.size());
  ImportMemory memory;
  std::string sProblem;
  unlink(CompanionPath(gAccount.c_str(), IMPORT_COMPANION_KIND).c_str());
  FUZZ_REQUIRE(memory.Load(gAccount, sProblem));
  memory.RememberMatch(statement, match);
  FUZZ_REQUIRE(memory.Save());
  ImportMemory again;
  FUZZ_REQUIRE(again.Load(gAccount, sProblem));
  FUZZ_REQUIRE(again.ImportedIds() == memory.ImportedIds());
  static TransactionList emptyRegister;
  const StatementMatch second = MatchStatement(statement, emptyRegister, again.ImportedIds());
  for (const LineMatch& line : second.aLines) FUZZ_REQUIRE(line.state == LineState::AlreadyImported);
  return 0;
}
