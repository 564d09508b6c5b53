// Opening and saving an account beside the plain reads and writes of the
// same bytes, at 1,000, 10,000 and 100,000 transactions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>

#include "BenchFiles.h"
#include "register/model/Balances.h"
#include "register/model/RegisterState.h"
#include "storage/AccountState.h"
#include "storage/DataFile.h"

namespace {

struct AccountFixture {
  BenchFolder folder;
  std::string sPath;
  std::vector<unsigned char> aBytes;
};

// One file per size, made once for the whole run.
AccountFixture& FixtureFor(int iCount) {
  static std::map<int, std::unique_ptr<AccountFixture>> fixtures;
  std::unique_ptr<AccountFixture>& pFixture = fixtures[iCount];
  if (!pFixture) {
    pFixture = std::make_unique<AccountFixture>();
    pFixture->sPath = pFixture->folder.File("CARD1.TVN");
    pFixture->aBytes = MakeAccountBytes(iCount);
    WriteWholeFile(pFixture->sPath, pFixture->aBytes);
  }
  return *pFixture;
}

// The file steps of opening an account: header, record count, every record
// appended to the list in file order; then, when asked, the balances that
// opening computes before anything is shown.
int ReadAccount(const char* szPath, bool bBalances = false) {
  TheTransactionList.FreeAll();
  AccountHeader header{};
  if (TheDataFile.OpenForRead(szPath) == 0) return -1;
  TheDataFile.ReadHeader(&header);
  TheDataFile.Close();
  if (header.bFileType != ACCOUNT_FILE_TYPE) return -1;
  TheCreditLimit.SetLimit(header.dCreditLimit);
  const int iCount = TheDataFile.FileCountAcctRecords(szPath);
  if (iCount > 0) {
    if (TheDataFile.OpenForRead(szPath) == 0) return -1;
    TheDataFile.SeekFirstRecord();
    for (int i = 0; i < iCount; ++i)
      TheDataFile.ReadRecord(TheTransactionList.AppendTransaction()->pTransaction);
    TheDataFile.Close();
  } else {
    TheTransactionList.AppendTransaction();
  }
  bViewCurrent = VIEW_CURRENT;
  if (bBalances) RecomputeBalances();
  return iCount;
}

void BM_RawRead(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  std::vector<unsigned char> aBuffer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RawRead(fixture.sPath, aBuffer));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fixture.aBytes.size()));
  state.SetComplexityN(state.range(0));
}

void BM_OpenAccount(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const int iRead = ReadAccount(fixture.sPath.c_str());
    if (iRead != state.range(0)) {
      state.SkipWithError("the account did not read back whole");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fixture.aBytes.size()));
  state.SetComplexityN(state.range(0));
  TheTransactionList.FreeAll();
}

void BM_OpenAccountWithBalances(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (ReadAccount(fixture.sPath.c_str(), true) != state.range(0)) {
      state.SkipWithError("the account did not read back whole");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
  TheTransactionList.FreeAll();
}

// The first account opened in a run builds its list in memory the system
// has still to hand over page by page; later opens reuse the list's slabs.
void BM_OpenAccountFreshMemory(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    TheTransactionList.ReleaseMemory();
    state.ResumeTiming();
    if (ReadAccount(fixture.sPath.c_str()) != state.range(0)) {
      state.SkipWithError("the account did not read back whole");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
  TheTransactionList.ReleaseMemory();
}

// The least any reader can do that ends with 128 bytes and a linked node
// per record: the file read in 64 KiB blocks into arrays made beforehand.
void BM_ReadIntoArraysFloor(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  const std::size_t iCount = static_cast<std::size_t>(state.range(0));
  std::vector<Transaction> aRecords(iCount);
  std::vector<TransactionNode> aNodes(iCount);
  static unsigned char aBlock[65536];
  for (auto _ : state) {
    const int fd = open(fixture.sPath.c_str(), O_RDONLY | O_CLOEXEC);
    lseek(fd, ACCOUNT_BLOCK_SIZE, SEEK_SET);
    std::size_t iHave = 0, iAt = 0;
    for (std::size_t i = 0; i < iCount; ++i) {
      if (iAt + sizeof(Transaction) > iHave) {
        const ssize_t iRead = read(fd, aBlock, sizeof aBlock);
        iHave = iRead > 0 ? static_cast<std::size_t>(iRead) : 0;
        iAt = 0;
      }
      std::memcpy(&aRecords[i], aBlock + iAt, sizeof(Transaction));
      iAt += sizeof(Transaction);
      aNodes[i] = TransactionNode{&aRecords[i], 0.0, nullptr, i > 0 ? &aNodes[i - 1] : nullptr};
      if (i > 0) aNodes[i - 1].pNext = &aNodes[i];
    }
    close(fd);
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
}

void BM_RawSafeWrite(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!RawSafeWrite(fixture.folder.Path(), fixture.sPath, fixture.aBytes)) {
      state.SkipWithError("raw write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fixture.aBytes.size()));
  state.SetComplexityN(state.range(0));
}

void BM_SaveAccount(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  if (ReadAccount(fixture.sPath.c_str()) != state.range(0)) {
    state.SkipWithError("the account did not read");
    return;
  }
  std::memcpy(&TheAccountHeader, fixture.aBytes.data(), sizeof TheAccountHeader);
  std::snprintf(szAccountPath, sizeof szAccountPath, "%s", fixture.sPath.c_str());
  bAccountOpen = 1;
  // The cursor on the last transaction, already in its place: the ordering
  // passes run and find nothing to move, as after most edits.
  iCurRow = 0;
  apRowNode[0] = TheTransactionList.pTail;
  for (auto _ : state) SaveAccount();
  apRowNode[0] = nullptr;
  bAccountOpen = 0;
  // What was saved must be what the raw write writes.
  std::vector<unsigned char> aSaved;
  RawRead(fixture.sPath, aSaved);
  if (aSaved.size() != fixture.aBytes.size() ||
      std::memcmp(aSaved.data(), fixture.aBytes.data(), aSaved.size()) != 0)
    state.SkipWithError("the saved file differs from the bytes it was read from");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fixture.aBytes.size()));
  state.SetComplexityN(state.range(0));
  TheTransactionList.FreeAll();
}

#define TAVRENN_SIZES RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->UseRealTime()
BENCHMARK(BM_RawRead)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAccount)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAccountWithBalances)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAccountFreshMemory)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIntoArraysFloor)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSafeWrite)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAccount)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);

}  // namespace
