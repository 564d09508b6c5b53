// Opening and saving an account beside the plain reads and writes of the
// same bytes, at 1,000, 10,000 and 100,000 transactions.
#include <benchmark/benchmark.h>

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
// appended to the list in file order, then the balances.
int ReadAccount(const char* szPath) {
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
    for (int i = 0; i < iCount; ++i) TheDataFile.ReadRecord(TheTransactionList.AppendTransaction()->pTransaction);
    TheDataFile.Close();
  } else {
    TheTransactionList.AppendTransaction();
  }
  bViewCurrent = VIEW_CURRENT;
  RecomputeBalances();
  return iCount;
}

void BM_RawRead(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  std::vector<unsigned char> aBuffer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RawRead(fixture.sPath, aBuffer));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.aBytes.size()));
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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.aBytes.size()));
  state.SetComplexityN(state.range(0));
  TheTransactionList.FreeAll();
}

void BM_RawSafeWrite(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!RawSafeWrite(fixture.folder.Path(), fixture.sPath, fixture.aBytes)) {
      state.SkipWithError("raw write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.aBytes.size()));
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
  if (aSaved.size() != fixture.aBytes.size() || std::memcmp(aSaved.data(), fixture.aBytes.data(), aSaved.size()) != 0)
    state.SkipWithError("the saved file differs from the bytes it was read from");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.aBytes.size()));
  state.SetComplexityN(state.range(0));
  TheTransactionList.FreeAll();
}

#define TAVRENN_SIZES RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->UseRealTime()
BENCHMARK(BM_RawRead)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAccount)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSafeWrite)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAccount)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);

}  // namespace
