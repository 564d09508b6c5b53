// tvn check: would Tavrenn open this file, and what in it looks damaged?
// Tavrenn itself tests only the type byte; everything else listed here it
// would load as it stands, so those findings do not change the answer.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"
#include "storage/AccountRecords.h"
#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ToolText.h"
#include "tools/tvn/Tvn.h"
#include "values/AmountText.h"

namespace {

// Reads an account file block by block and prints a line for each thing that looks damaged, then a
// summary. RunCheck tests access, header length, type byte and claimed record count in that order,
// and stops with an exit code at the first one that fails; after that it hands the header and each
// whole record to the Check functions. These share one Findings object, which writes each finding
// at once and counts it for the summary. Findings alone leave the exit code at OK.
class Findings {
 public:
  Findings(std::ostream& out, const std::string& sFile) : out(out), sFile(sFile) {}
  void Add(const std::string& sWhere, const std::string& sWhat) {
    out << sFile << ": " << sWhere << ": " << sWhat << "\n";
    ++iCount;
  }
  int Count() const { return iCount; }

 private:
  std::ostream& out;
  // A reference, not a copy: the string given to the constructor has to outlive this object, as
  // RunCheck's parameter does.
  const std::string& sFile;
  int iCount = 0;
};

bool HasTerminator(const char* pField, std::size_t nSize) {
  // The search is bounded by the field size; strlen would run on into the fields behind an
  // unterminated text.
  return std::memchr(pField, '\0', nSize) != nullptr;
}

void CheckText(Findings& findings, const std::string& sWhere, const char* szName, const char* pField,
               std::size_t nSize) {
  if (!HasTerminator(pField, nSize)) {
    findings.Add(sWhere, std::string(szName) + " has no terminator within its " + std::to_string(nSize) +
                             " bytes (Tavrenn cuts it to " + std::to_string(nSize - 1) + ")");
  }
}

void CheckAmount(Findings& findings, const std::string& sWhere, const char* szName, double dValue,
                 bool bMayBeNegative) {
  // The branches exclude each other, so an amount gets one finding at most. AmountProblem goes
  // first, and the comparisons and PlainAmount below see only values it has nothing against.
  if (!AmountProblem(dValue).empty()) {
    findings.Add(sWhere, std::string(szName) + " is " + AmountProblem(dValue));
  } else if (dValue < 0.0 && !bMayBeNegative) {
    findings.Add(sWhere, std::string(szName) + " is negative (" + PlainAmount(dValue) + ")");
  } else if (dValue > MAX_ENTRY_AMOUNT || dValue < -MAX_DISPLAY_AMOUNT) {
    // The lower bound matters only where bMayBeNegative is set, since other negative amounts were
    // caught above. Both bounds are exclusive: an amount of exactly MAX_ENTRY_AMOUNT passes.
    findings.Add(sWhere, std::string(szName) + " " + PlainAmount(dValue) + " is beyond what can be typed");
  }
}

void CheckHeader(Findings& findings, const AccountHeader& header) {
  const std::string sWhere = "header";
  CheckText(findings, sWhere, "account name", header.szAccountName, ACCOUNT_NAME_SIZE);
  // The year and day of year are stored beside the key, so all three are passed together to be
  // judged against each other.
  std::string sDate =
      DateKeyProblem(header.szStatementDate, header.iStatementYear, header.iStatementDayOfYear);
  if (!sDate.empty()) findings.Add(sWhere, "statement " + sDate);
  // A statement balance may be below zero; a credit limit, and the charge and credit of a record,
  // may not.
  CheckAmount(findings, sWhere, "statement balance", header.dStatementBalance, true);
  CheckAmount(findings, sWhere, "credit limit", header.dCreditLimit, false);
}

// iRecord counts from 1. As the header fills block 0, the number times the block size is also the
// record's offset: transaction 3 starts at byte 384. The multiplication is done in long long
// because the offset can exceed an int.
void CheckRecord(Findings& findings, int iRecord, const TransactionRecord& record) {
  const std::string sWhere = "transaction " + std::to_string(iRecord) + " (byte " +
                             std::to_string(static_cast<long long>(iRecord) * ACCOUNT_BLOCK_SIZE) + ")";
  // Taken as unsigned so that a byte above 127 is reported as, say, 233 and not as -23.
  unsigned char cMark = static_cast<unsigned char>(record.szMark[0]);
  if (cMark != '\0' && cMark != 'R') {
    findings.Add(sWhere, "mark \"" + DisplayText(record.szMark, 1) + "\" (byte " + std::to_string(cMark) +
                             ") is neither \"R\" nor empty");
  } else if (cMark == 'R' && record.szMark[1] != '\0') {
    // Reached only when something follows the "R". A second byte of zero already ends the text, so
    // there is nothing to search for.
    CheckText(findings, sWhere, "mark", record.szMark, MARK_SIZE);
  }
  std::string sDate = DateKeyProblem(record.szDateKey, record.iYear, record.iDayOfYear);
  if (!sDate.empty()) findings.Add(sWhere, sDate);
  CheckText(findings, sWhere, "description", record.szDescription, DESCRIPTION_SIZE);
  CheckAmount(findings, sWhere, "charge", record.dCharge, false);
  CheckAmount(findings, sWhere, "credit", record.dCredit, false);
}

// Reads one block; answers the bytes read (less than a block only at the end).
DWORD ReadBlock(HANDLE hFile, void* pBlock) {
  DWORD dwRead = 0;
  if (!ReadFile(hFile, pBlock, ACCOUNT_BLOCK_SIZE, &dwRead, nullptr)) return 0;
  return dwRead;
}

// The whole records after the header, as Tavrenn counts them.
std::uint64_t FileBlocks(HANDLE hFile) {
  DWORD dwHigh = 0;
  // A low half equal to INVALID_FILE_SIZE can also be part of a genuine size, and only the last
  // error tells the two apart. It is cleared first so that an old error is not mistaken for a
  // failure.
  SetLastError(ERROR_SUCCESS);
  DWORD dwLow = GetFileSize(hFile, &dwHigh);
  if (dwLow == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return 0;
  std::uint64_t iSize = (static_cast<std::uint64_t>(dwHigh) << 32) | dwLow;
  // The size test keeps the unsigned subtraction from wrapping for a file shorter than a header.
  // The division drops a partial block: 300 bytes are the header, one record and 44 bytes that do
  // not count.
  std::uint64_t iCount = iSize < ACCOUNT_BLOCK_SIZE ? 0 : (iSize - ACCOUNT_BLOCK_SIZE) / ACCOUNT_BLOCK_SIZE;
  // Records are counted in an int elsewhere, so the answer is capped there.
  return std::min<std::uint64_t>(iCount, INT_MAX);
}

}  // namespace

int RunCheck(const std::string& sFile, std::ostream& out, std::ostream& err) {
  // Asked first for its wording of the reason. It holds no handle afterwards, so the file can be
  // opened again below.
  std::string sProblem = FileAccessProblem(sFile);
  if (!sProblem.empty()) {
    err << "tvn: " << sFile << ": " << sProblem << "\n";
    return TVN_EXIT_ERROR;
  }
  HANDLE hFile =
      CreateFileA(sFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    err << "tvn: " << sFile << ": cannot be read\n";
    return TVN_EXIT_ERROR;
  }

  Findings findings(out, sFile);
  AccountHeader header{};
  DWORD dwHeader = ReadBlock(hFile, &header);
  // Has to precede the type test: with fewer bytes than a block, part of the header is only the
  // zeros it was initialized with.
  if (dwHeader < ACCOUNT_BLOCK_SIZE) {
    CloseHandle(hFile);
    findings.Add("file", dwHeader == 0 ? "is empty"
                                       : "is only " + std::to_string(dwHeader) +
                                             " bytes long, shorter than the 128-byte header");
    out << sFile << ": Tavrenn would refuse this file\n";
    return TVN_EXIT_REFUSED;
  }
  if (header.bFileType != ACCOUNT_FILE_TYPE) {
    CloseHandle(hFile);
    findings.Add("header", "type byte is " + std::to_string(header.bFileType) + ", not " +
                               std::to_string(ACCOUNT_FILE_TYPE) + ": not a Tavrenn account file");
    out << sFile << ": Tavrenn would refuse this file\n";
    return TVN_EXIT_REFUSED;
  }
  CheckHeader(findings, header);

  // Tavrenn refuses, before reading anything, a file that claims more
  // records than this computer could hold (a header, then a sparse hole).
  const std::uint64_t iClaimed = FileBlocks(hFile);
  // Asking for the size does not move the read position, so the loop below still starts at the
  // first block after the header.
  if (iClaimed > TransactionRoom()) {
    CloseHandle(hFile);
    findings.Add("file",
                 "holds " + std::to_string(iClaimed) +
                     " transactions: too many transactions to open on this computer (room for about " +
                     std::to_string(TransactionRoom()) + ")");
    out << sFile << ": Tavrenn would refuse this file\n";
    return TVN_EXIT_REFUSED;
  }

  int iRecords = 0;
  int iBlank = 0;
  for (;;) {
    TransactionRecord record{};
    DWORD dwRead = ReadBlock(hFile, &record);
    // No bytes at all means that the file ended on a block boundary, which is no finding; only a
    // count between zero and a full block is reported below.
    if (dwRead == 0) break;
    if (dwRead < ACCOUNT_BLOCK_SIZE) {
      findings.Add("end of file", "a partial block of " + std::to_string(dwRead) +
                                      " bytes (Tavrenn ignores it and drops it at the next save)");
      break;
    }
    // Blank records are checked and numbered like the others, so that the numbers and byte offsets
    // match the file.
    CheckRecord(findings, ++iRecords, record);
    if (IsBlankRecord(record)) ++iBlank;
  }
  CloseHandle(hFile);

  // The line kept open for the next entry is left in the file by some
  // saves; it is no transaction and no damage.
  const int iTransactions = iRecords - iBlank;
  // With five records, one of them blank, the line reads "4 transactions, 1 blank line, " and then
  // the number of problems.
  out << sFile << ": " << iTransactions << (iTransactions == 1 ? " transaction, " : " transactions, ");
  if (iBlank > 0) out << iBlank << (iBlank == 1 ? " blank line, " : " blank lines, ");
  out << findings.Count() << (findings.Count() == 1 ? " problem" : " problems")
      << "; Tavrenn would open this file\n";
  return TVN_EXIT_OK;
}
