// A statement file read whatever its format, told apart by its content.
#include "import/StatementFile.h"

#include <cctype>

#include "import/CsvReader.h"
#include "import/QifReader.h"
#include "import/RawStatement.h"
#include "import/StatementAmounts.h"
#include "import/StatementDates.h"
#include "platform/OfxStatement.h"
#include "platform/PlatformFiles.h"

namespace {

// Turns a statement file into a Statement by loading its bytes whole and letting their content
// pick a reader. ReadStatementFile chains ReadStatementBytes and ReadStatementText; the latter
// asks DetectStatementFormat and sends the bytes down the OFX, QIF or CSV route. Each route fills
// a RawStatement first, and FinishStatement makes the caller's Statement from it. NeedsCsvMapping
// is returned without a text in sError.
const char* const NOT_A_STATEMENT =
    "The file is not a statement Tavrenn can read: it is neither OFX, QFX, QIF nor CSV text.";

// Lets format marks be compared without regard to case. The cast to unsigned char matters:
// std::tolower is undefined for the negative values that bytes above 0x7F have where char is
// signed.
std::string LowerPrefix(const std::string& sBytes, std::size_t nMax) {
  std::string s;
  for (std::size_t i = 0; i < sBytes.size() && i < nMax; ++i)
    s += static_cast<char>(std::tolower(static_cast<unsigned char>(sBytes[i])));
  return s;
}

// Judges by the first 64 KB at most. One zero byte settles it, so UTF-16 text with plain Latin
// letters counts as binary too.
bool LooksBinary(const std::string& sBytes) {
  const std::size_t nLook = sBytes.size() < 65536 ? sBytes.size() : 65536;
  std::size_t nControl = 0;
  for (std::size_t i = 0; i < nLook; ++i) {
    const unsigned char c = static_cast<unsigned char>(sBytes[i]);
    if (c == 0) return true;
    if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') ++nControl;
  }
  // More than one control character in twenty means binary: of 1000 bytes, 50 still pass (50 * 20
  // = 1000), 51 do not.
  return nControl * 20 > nLook;
}

bool ToStatementDate(const OfxDate& ofx, StatementDate& date) {
  date.iYear = ofx.iYear;
  date.iMonth = ofx.iMonth;
  date.iDay = ofx.iDay;
  return IsStatementDate(date);
}

// A single transaction without a usable date or amount refuses the whole file, whereas an unusable
// period or ledger balance is merely left out.
StatementReadResult FromOfx(const OfxStatement& ofx, Statement& statement, std::string& sError) {
  RawStatement raw;
  raw.format = StatementFormat::Ofx;
  raw.encoding = TextEncoding::Utf8;  // the OFX reader gives its texts in UTF-8
  if (ofx.aTransactions.size() > MAX_STATEMENT_LINES) {
    sError = "The statement holds more than " + std::to_string(MAX_STATEMENT_LINES) +
             " transactions; Tavrenn reads at most that many from one file.";
    return StatementReadResult::Refused;
  }
  // Transactions are counted from 1, and that number stands in for the source line, here and in
  // the messages.
  int iNumber = 0;
  for (const OfxTransaction& transaction : ofx.aTransactions) {
    ++iNumber;
    RawStatementLine line;
    line.iSourceLine = iNumber;
    const std::string sAt = "Transaction " + std::to_string(iNumber) + " of the statement ";
    if (!ToStatementDate(transaction.posted, line.date)) {
      sError = sAt + "has no posting date from 1980 to 2079.";
      return StatementReadResult::Refused;
    }
    if (!transaction.bHasAmount || !CentsFromDouble(transaction.dAmount, line.iRawCents)) {
      sError = sAt + "has no amount that is a number.";
      return StatementReadResult::Refused;
    }
    line.sName = transaction.sName;
    line.sMemo = transaction.sMemo;
    // An overlong id is dropped, not cut, since two ids cut short could become equal. For a line
    // without an id, LineId builds its key from date, amount and description.
    line.sFitId = transaction.sFitId.size() <= 255 ? transaction.sFitId : std::string();
    line.iDebit = transaction.iDebit;
    raw.aLines.push_back(std::move(line));
  }
  // The period counts only when both of its ends are real dates.
  if (ofx.bHasPeriod) {
    raw.bHasPeriod = ToStatementDate(ofx.start, raw.start) && ToStatementDate(ofx.end, raw.end);
  }
  if (ofx.bHasLedger) {
    std::int64_t iCents = 0;
    if (CentsFromDouble(ofx.dLedgerBalance, iCents)) {
      raw.bHasClosing = true;
      raw.iClosingRawCents = iCents;
      ToStatementDate(ofx.ledgerDate, raw.closingDate);
    }
  }
  return FinishStatement(raw, statement, sError) ? StatementReadResult::Read : StatementReadResult::Refused;
}

StatementReadResult OfxFromText(const std::string& sBytes, Statement& statement, std::string& sError) {
  OfxStatement ofx;
  if (!ReadOfxStatementText(sBytes, ofx)) {
    sError = "The OFX file is damaged or holds no statement.";
    return StatementReadResult::Refused;
  }
  return FromOfx(ofx, statement, sError);
}

}  // namespace

// sBytes is emptied first, so a refusal before the read loop leaves nothing of an earlier file in
// it.
bool ReadStatementBytes(const std::string& sPath, std::string& sBytes, std::string& sError) {
  sBytes.clear();
  // Asked before opening, so that a missing file and a folder get messages of their own;
  // CreateFileA with these flags would fail for both alike.
  const DWORD iAttributes = GetFileAttributesA(sPath.c_str());
  if (iAttributes == INVALID_FILE_ATTRIBUTES) {
    sError = "The statement file " + sPath + " does not exist.";
    return false;
  }
  if (iAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    sError = sPath + " is a folder, not a statement file.";
    return false;
  }
  HANDLE hFile = CreateFileA(sPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    sError = "The statement file " + sPath + " cannot be read.";
    return false;
  }
  DWORD iHigh = 0;
  const DWORD iLow = GetFileSize(hFile, &iHigh);
  const unsigned long long nSize = (static_cast<unsigned long long>(iHigh) << 32) | iLow;
  // INVALID_FILE_SIZE is also a valid low half: a file of 4294967295 bytes has it without any
  // error. Only GetLastError tells the two apart, so no other system call may come between.
  if (iLow == INVALID_FILE_SIZE && GetLastError() != 0) {
    CloseHandle(hFile);
    sError = "The statement file " + sPath + " cannot be read.";
    return false;
  }
  // Checked before the resize, so that the file's size cannot demand more memory than the limit.
  if (nSize > MAX_STATEMENT_BYTES) {
    CloseHandle(hFile);
    sError = "The file is larger than " + std::to_string(MAX_STATEMENT_BYTES / (std::size_t{1024} * 1024)) +
             " MB: it is not a statement Tavrenn can read.";
    return false;
  }
  sBytes.resize(static_cast<std::size_t>(nSize));
  std::size_t nDone = 0;
  bool bOk = true;
  // ReadFile may deliver less than it was asked for, so each turn continues at nDone.
  while (nDone < sBytes.size()) {
    DWORD nRead = 0;
    if (!ReadFile(hFile, &sBytes[nDone], static_cast<DWORD>(sBytes.size() - nDone), &nRead, nullptr)) {
      bOk = false;
      break;
    }
    // The end came before the size reported earlier; without this break the loop would never
    // finish. The resize below then trims sBytes to what was read.
    if (nRead == 0) break;
    nDone += nRead;
  }
  CloseHandle(hFile);
  sBytes.resize(nDone);
  if (!bOk) {
    sError = "The statement file " + sPath + " cannot be read.";
    return false;
  }
  return true;
}

// The order of the tests matters: OFX and QIF texts can hold commas in their first line as well,
// so CSV, with the weakest mark, comes last.
StatementFormat DetectStatementFormat(const std::string& sBytes) {
  if (sBytes.find_first_not_of(" \t\r\n") == std::string::npos) return StatementFormat::Unknown;
  if (LooksBinary(sBytes)) return StatementFormat::Unknown;
  std::size_t iStart = sBytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  iStart = sBytes.find_first_not_of(" \t\r\n", iStart);
  if (iStart == std::string::npos) return StatementFormat::Unknown;  // a byte-order mark and nothing else
  const std::string sHead = LowerPrefix(sBytes.substr(iStart), 4096);
  // rfind with position 0 tests only the start of the text, while find accepts the mark anywhere
  // in the 4096 bytes of sHead.
  if (sHead.rfind("ofxheader", 0) == 0 || sHead.find("<ofx>") != std::string::npos ||
      (sHead.rfind("<?xml", 0) == 0 && sHead.find("ofx") != std::string::npos))
    return StatementFormat::Ofx;
  if (sHead.rfind("!type:", 0) == 0 || sHead.rfind("!option:", 0) == 0 || sHead.rfind("!account", 0) == 0)
    return StatementFormat::Qif;
  // Without a line break iLineEnd is npos, and substr then takes all of sHead as the first line.
  const std::size_t iLineEnd = sHead.find('\n');
  const std::string sFirst = sHead.substr(0, iLineEnd);
  if (sFirst.find_first_of(",;\t") != std::string::npos) return StatementFormat::Csv;
  return StatementFormat::Unknown;
}

StatementReadResult ReadStatementText(const std::string& sBytes, const CsvMapping* pMapping,
                                      Statement& statement, std::string& sError, CsvDetection* pDetection) {
  statement = Statement{};
  const std::size_t iText = sBytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // Tested apart from the format, because DetectStatementFormat answers Unknown for an empty file
  // too and the user would get the wrong message.
  if (sBytes.find_first_not_of(" \t\r\n", iText) == std::string::npos) {
    sError = "The statement file is empty.";
    return StatementReadResult::Refused;
  }
  const StatementFormat format = DetectStatementFormat(sBytes);
  // Returns directly, since FromOfx has already called FinishStatement; the QIF and CSV routes
  // reach it at the end.
  if (format == StatementFormat::Ofx) return OfxFromText(sBytes, statement, sError);
  RawStatement raw;
  if (format == StatementFormat::Qif) {
    if (!ReadQif(sBytes, raw, sError)) return StatementReadResult::Refused;
  } else if (format == StatementFormat::Csv) {
    CsvMapping mapping;
    // A given mapping skips detection altogether, and *pDetection then stays as the caller left
    // it.
    if (pMapping != nullptr) {
      mapping = *pMapping;
    } else {
      CsvDetection detection = DetectCsvMapping(sBytes);
      // Copied before the test for missing columns, so the caller gets the detection whether or
      // not it sufficed.
      if (pDetection != nullptr) *pDetection = detection;
      if (!detection.aMissing.empty()) return StatementReadResult::NeedsCsvMapping;
      mapping = detection.mapping;
    }
    if (!ReadCsv(sBytes, mapping, raw, sError)) return StatementReadResult::Refused;
  } else {
    sError = NOT_A_STATEMENT;
    return StatementReadResult::Refused;
  }
  return FinishStatement(raw, statement, sError) ? StatementReadResult::Read : StatementReadResult::Refused;
}

StatementReadResult ReadStatementFile(const std::string& sPath, const CsvMapping* pMapping,
                                      Statement& statement, std::string& sError, CsvDetection* pDetection) {
  std::string sBytes;
  if (!ReadStatementBytes(sPath, sBytes, sError)) return StatementReadResult::Refused;
  return ReadStatementText(sBytes, pMapping, statement, sError, pDetection);
}
