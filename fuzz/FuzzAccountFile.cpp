// An account file of any content, read the way opening an account reads it
// (the header, the type check, the record count, then every record into
// the list, all through DataFile) and saved again. Nothing may be read
// outside a field or a buffer; every text ends inside its field; the
// records are the file's blocks; the saved file is the header and the
// records, the partial block gone.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "register/model/RegisterState.h"
#include "storage/AccountRecords.h"
#include "storage/AccountState.h"
#include "storage/DataFile.h"
#include "support/FuzzDriver.h"

namespace {

std::string gFolder;
std::string gInput;
std::string gSaved;

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <std::size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

// A block as read equals the file's block except where a text that ran to
// the end of its field was cut there.
bool SameBlockButCuts(const unsigned char* read, const uint8_t* file, std::size_t size,
                      std::initializer_list<std::size_t> cutAt) {
  for (std::size_t i = 0; i < size; ++i) {
    if (read[i] == file[i]) continue;
    bool isCut = false;
    for (std::size_t at : cutAt) isCut = isCut || (i == at && read[i] == 0);
    if (!isCut) return false;
  }
  return true;
}

// The private folder goes when the run ends.
void RemoveFolder() {
  unlink(gInput.c_str());
  unlink(gSaved.c_str());
  rmdir(gFolder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallFuzzDriver();
  // tmpfs when there is one: the save's fsyncs then cost nothing.
  std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  pattern += "/tavrenn-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) abort();
  gFolder = pattern;
  gInput = gFolder + "/INPUT.TVN";
  gSaved = gFolder + "/SAVED.TVN";
  atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(gInput, data, size);
  TheTransactionList.FreeAll();
  for (auto& p : apRowNode) p = nullptr;

  // The header, and the only content check.
  std::memset(&TheAccountHeader, 0, sizeof TheAccountHeader);
  FUZZ_REQUIRE(TheDataFile.OpenForRead(gInput.c_str()) == 1);
  TheDataFile.ReadHeader(&TheAccountHeader);
  TheDataFile.Close();
  FUZZ_REQUIRE(Terminated(TheAccountHeader.szAccountName) && Terminated(TheAccountHeader.szStatementDate));
  FUZZ_REQUIRE(SameBlockButCuts(reinterpret_cast<const unsigned char*>(&TheAccountHeader), data,
                                size < 128 ? size : 128, {90, 107}));
  if (TheAccountHeader.bFileType != ACCOUNT_FILE_TYPE) return 0;

  // The records, in file order.
  int n = TheDataFile.FileCountAcctRecords(gInput.c_str());
  FUZZ_REQUIRE(n == (size < 128 ? 0 : static_cast<int>((size - 128) / 128)));
  FUZZ_REQUIRE(ReadAccountRecords(TheDataFile, gInput.c_str(), n, TheTransactionList) == ACCOUNT_READ_OK);
  int i = 0;
  for (TransactionNode* p = TheTransactionList.pHead; p != nullptr; p = p->pNext, ++i) {
    const Transaction& t = *p->pTransaction;
    FUZZ_REQUIRE(Terminated(t.szMark) && Terminated(t.szDateKey) && Terminated(t.szDescription));
    if (n > 0)
      FUZZ_REQUIRE(SameBlockButCuts(reinterpret_cast<const unsigned char*>(&t), data + 128 * (i + 1), 128,
                                    {1, 10, 111}));
  }
  FUZZ_REQUIRE(i == (n > 0 ? n : 1));

  // Saved again: exactly the header and the records, in the same order.
  std::strcpy(szAccountPath, gSaved.c_str());
  bAccountOpen = 1;
  SaveAccount();
  std::string saved = ReadAll(gSaved);
  FUZZ_REQUIRE(saved.size() == 128u * (static_cast<std::size_t>(i) + 1));
  FUZZ_REQUIRE(std::memcmp(saved.data(), &TheAccountHeader, 128) == 0);
  std::size_t at = 128;
  for (TransactionNode* p = TheTransactionList.pHead; p != nullptr; p = p->pNext, at += 128)
    FUZZ_REQUIRE(std::memcmp(saved.data() + at, p->pTransaction, 128) == 0);
  return 0;
}
