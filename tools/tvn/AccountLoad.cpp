// An account file read the way Tavrenn opens it, for tvn's commands.
#include "tools/tvn/AccountLoad.h"

#include <cstdint>
#include <ostream>

#include "platform/CodePage1252.h"
#include "platform/Platform.h"
#include "storage/AccountRecords.h"
#include "storage/DataFile.h"
#include "tools/tvn/ToolMessages.h"
#include "tools/tvn/Tvn.h"

// Opens and loads an account file for the commands and puts each failure into words and an exit
// code. LoadAccountFile first goes through OpenAccountFile, which tests access, reads the header,
// checks the type and compares the record count with the room in memory; only then are the records
// read into the list. Each step opens the file by its path and shares it with nobody, so one step
// has to close its handle before the next begins. Messages raised on the way are collected and
// added to the one line written to err.
bool IsBlankRecord(const Transaction& t) {
  double dCharge = t.dCharge;
  double dCredit = t.dCredit;
  return t.szDateKey[0] == '\0' && t.szDescription[0] == '\0' && dCharge == 0.0 && dCredit == 0.0;
}

std::string FileAccessProblem(const std::string& sFile) {
  // DATAFILE_PATH_SIZE includes the terminator, so a path of exactly that length is already one
  // character too long.
  if (sFile.size() >= DATAFILE_PATH_SIZE) {
    return "the path is longer than " + std::to_string(DATAFILE_PATH_SIZE - 1) + " characters";
  }
  DWORD dwAttributes = GetFileAttributesA(sFile.c_str());
  if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
    DWORD dwError = GetLastError();
    if (dwError == ERROR_ACCESS_DENIED) return "permission denied";
    return "no such file";
  }
  // Tested before the open, because CreateFileA refuses a folder with "access denied", which would
  // be reported as a missing permission.
  if ((dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "is a folder, not an account file";
  // The same open that Tavrenn makes: read access, nobody else holding it.
  HANDLE hFile =
      CreateFileA(sFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    switch (GetLastError()) {
      case ERROR_ACCESS_DENIED:
        return "cannot be read: permission denied";
      case ERROR_SHARING_VIOLATION:
        return "is in use by another program (is Tavrenn saving it?)";
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
        return "no such file";
      default:
        return "cannot be read (error " + std::to_string(GetLastError()) + ")";
    }
  }
  // Closed at once: with share mode 0, a handle left open here would make the caller's own open
  // fail with a sharing violation.
  CloseHandle(hFile);
  return std::string();
}

namespace {

// The size of a file that can be opened; 0 when it cannot be told.
std::uint64_t FileSize(const std::string& sFile) {
  HANDLE hFile =
      CreateFileA(sFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return 0;
  DWORD dwHigh = 0;
  DWORD dwLow = GetFileSize(hFile, &dwHigh);
  CloseHandle(hFile);
  if (dwLow == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return 0;
  return (static_cast<std::uint64_t>(dwHigh) << 32) | dwLow;
}

void Fail(std::ostream& err, const std::string& sFile, const std::string& sWhy,
          const ToolMessages& messages) {
  err << "tvn: " << sFile << ": " << sWhy;
  std::string sSaid = messages.Joined();
  if (!sSaid.empty()) err << " (" << sSaid << ")";
  err << "\n";
}

// 1234567 as "1,234,567".
std::string Grouped(std::uint64_t iValue) {
  std::string sDigits = std::to_string(iValue);
  // Works from the right so that the positions still to come stay valid: in "1234567" commas go in
  // at 4 and then at 1, and the next i is -2. The index is signed because it has to fall below
  // zero; "123" starts at 0 and gets no comma.
  for (int i = static_cast<int>(sDigits.size()) - 3; i > 0; i -= 3)
    sDigits.insert(static_cast<std::size_t>(i), ",");
  return sDigits;
}

std::string TooManyTransactions(const std::string& sFile, int iRecords) {
  return sFile + ": too many transactions to open: the file holds " +
         Grouped(static_cast<std::uint64_t>(iRecords)) + ", this computer has room for about " +
         Grouped(TransactionRoom()) + " (Unable to open account " + sFile + ".)";
}

}  // namespace

int OpenAccountFile(const std::string& sFile, AccountHeader& header, int& iRecords, std::ostream& err) {
  // Stands before the DataFile calls so that what they report is collected and can go into Fail's
  // line.
  ToolMessages messages;
  iRecords = 0;
  std::string sProblem = FileAccessProblem(sFile);
  if (!sProblem.empty()) {
    Fail(err, sFile, sProblem, messages);
    return TVN_EXIT_ERROR;
  }

  DataFile file;
  // Cleared before the open, so a caller never finds the header of an earlier file after a
  // failure.
  header = AccountHeader{};
  if (file.OpenForRead(sFile.c_str()) == 0) {
    Fail(err, sFile, "cannot be opened", messages);
    return TVN_EXIT_ERROR;
  }
  file.ReadHeader(&header);
  // Must come before FileSize, which opens the file without sharing. With this handle still open
  // it would answer 0, and the header of a good file would be wiped by the next test.
  file.Close();
  // A file too short for a header holds none, whatever its first byte is.
  if (FileSize(sFile) < ACCOUNT_BLOCK_SIZE) header = AccountHeader{};
  if (header.bFileType != ACCOUNT_FILE_TYPE) {
    // Whatever the reading reported is dropped, so the refusal carries only its own reason.
    messages.Clear();
    Fail(err, sFile, "not a Tavrenn account file (Tavrenn would refuse it; see tvn check)", messages);
    return TVN_EXIT_REFUSED;
  }

  // A file of the header alone is an account without transactions; counting
  // it says nothing, so no message is expected here.
  iRecords = file.FileCountAcctRecords(sFile.c_str());
  if (static_cast<std::uint64_t>(iRecords) > TransactionRoom()) {
    err << "tvn: " << TooManyTransactions(sFile, iRecords) << "\n";
    return TVN_EXIT_REFUSED;
  }
  return TVN_EXIT_OK;
}

int LoadAccountFile(const std::string& sFile, LoadedAccount& account, std::ostream& err) {
  int iRecords = 0;
  int iOpened = OpenAccountFile(sFile, account.header, iRecords, err);
  if (iOpened != TVN_EXIT_OK) return iOpened;
  ToolMessages messages;
  DataFile file;
  // The count from OpenAccountFile is passed on, and the room can still turn out too small here,
  // so "too many" is answered in the same words and with the same exit code as there.
  switch (ReadAccountRecords(file, sFile.c_str(), iRecords, account.list)) {
    case ACCOUNT_READ_OK:
      break;
    case ACCOUNT_READ_CANNOT_OPEN:
      Fail(err, sFile, "cannot be opened", messages);
      return TVN_EXIT_ERROR;
    case ACCOUNT_READ_TOO_MANY:
      err << "tvn: " << TooManyTransactions(sFile, iRecords) << "\n";
      return TVN_EXIT_REFUSED;
    default:
      Fail(err, sFile, "too many transactions to hold in memory", messages);
      return TVN_EXIT_ERROR;
  }
  // Set only after a full load. The header, in contrast, may already be filled in when a later
  // step fails.
  account.iRecords = iRecords;
  return TVN_EXIT_OK;
}
