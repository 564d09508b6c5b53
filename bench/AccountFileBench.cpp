// Opening and saving an account beside the plain reads and writes of the
// same bytes, at 1,000, 10,000 and 100,000 transactions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "BenchFiles.h"
#include "register/model/Balances.h"
#include "register/model/RegisterState.h"
#include "storage/AccountFileReader.h"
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

// Opening's file steps as the program takes them (ReadAccountFile: the
// header and its type check, the credit limit, the record count, every
// record into the list in file order); then, when asked, the balances that
// opening computes before anything is shown, summed as opening sums them:
// each run of records as it is read.
bool ReadAccount(const char* szPath, bool bBalances = false) {
  BalanceWalk walk(VIEW_CURRENT);
  if (ReadAccountFile(szPath, nullptr, bBalances ? &walk : nullptr) != ACCOUNT_READ_OK) return false;
  bViewCurrent = VIEW_CURRENT;
  if (bBalances) RecomputeBalances(walk);
  return true;
}

// After the timed runs: the list holds the file's records, byte for byte
// and in file order (the generated records need no cutting).
bool ListHoldsFile(const AccountFixture& fixture) {
  std::size_t iAt = ACCOUNT_BLOCK_SIZE;
  for (const TransactionNode* pNode = TheTransactionList.pHead; pNode != nullptr; pNode = pNode->pNext) {
    if (iAt + sizeof(Transaction) > fixture.aBytes.size() ||
        std::memcmp(pNode->pTransaction, fixture.aBytes.data() + iAt, sizeof(Transaction)) != 0)
      return false;
    iAt += sizeof(Transaction);
  }
  return iAt == fixture.aBytes.size();
}

void BM_RawRead(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  // Into page-aligned memory, kept between runs: the kernel's copy is at its
  // fastest there, so the program is measured against the best plain read
  // (a buffer 16 bytes past a 64-byte line, where malloc puts large blocks,
  // takes this machine three times as long).
  const std::size_t iSize = fixture.aBytes.size();
  std::unique_ptr<unsigned char, decltype(&std::free)> pBuffer(
      static_cast<unsigned char*>(std::aligned_alloc(4096, (iSize + 4095) / 4096 * 4096)), &std::free);
  for (auto _ : state) {
    if (RawRead(fixture.sPath, pBuffer.get(), iSize) != static_cast<long>(iSize)) {
      state.SkipWithError("the raw read fell short");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fixture.aBytes.size()));
  state.SetComplexityN(state.range(0));
}

void BM_OpenAccount(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!ReadAccount(fixture.sPath.c_str())) {
      state.SkipWithError("the account did not read back whole");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fixture.aBytes.size()));
  state.SetComplexityN(state.range(0));
  if (!ListHoldsFile(fixture)) state.SkipWithError("the list differs from the file");
  TheTransactionList.FreeAll();
}

void BM_OpenAccountWithBalances(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!ReadAccount(fixture.sPath.c_str(), true)) {
      state.SkipWithError("the account did not read back whole");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
  if (!ListHoldsFile(fixture)) state.SkipWithError("the list differs from the file");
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
    if (!ReadAccount(fixture.sPath.c_str())) {
      state.SkipWithError("the account did not read back whole");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
  if (!ListHoldsFile(fixture)) state.SkipWithError("the list differs from the file");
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

// The least a reader can do that reads the records straight into their
// final memory: one read of every record into an array made beforehand, then
// a linked node per record. What opening adds above this is its own work.
void BM_ReadStraightFloor(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  const std::size_t iCount = static_cast<std::size_t>(state.range(0));
  // The records on a page boundary, as in the raw read.
  const std::size_t iSize = (iCount * sizeof(Transaction) + 4095) / 4096 * 4096;
  std::unique_ptr<Transaction, decltype(&std::free)> pRecords(
      static_cast<Transaction*>(std::aligned_alloc(4096, iSize)), &std::free);
  Transaction* aRecords = pRecords.get();
  std::vector<TransactionNode> aNodes(iCount);
  for (auto _ : state) {
    const int fd = open(fixture.sPath.c_str(), O_RDONLY | O_CLOEXEC);
    lseek(fd, ACCOUNT_BLOCK_SIZE, SEEK_SET);
    benchmark::DoNotOptimize(read(fd, aRecords, iCount * sizeof(Transaction)));
    close(fd);
    for (std::size_t i = 0; i < iCount; ++i) {
      aNodes[i] = TransactionNode{&aRecords[i], 0.0, nullptr, i > 0 ? &aNodes[i - 1] : nullptr};
      if (i > 0) aNodes[i - 1].pNext = &aNodes[i];
    }
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
}

// Opening and the raw read measured in pairs, one right after the other and
// in alternating order, so that both meet the same state of a machine whose
// memory bandwidth others share: the ratio is the median of the pairs'
// ratios. balances:1 adds the balance pass to opening.
void BM_OpenPairedWithRawRead(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  const bool bBalances = state.range(1) != 0;
  const std::size_t iSize = fixture.aBytes.size();
  std::unique_ptr<unsigned char, decltype(&std::free)> pBuffer(
      static_cast<unsigned char*>(std::aligned_alloc(4096, (iSize + 4095) / 4096 * 4096)), &std::free);
  using Clock = std::chrono::steady_clock;
  std::vector<double> aRaw, aOpen, aRatio, aCpuRatio;
  bool bOpenFirst = false;
  for (auto _ : state) {
    double dRaw = 0, dOpen = 0, dRawCpu = 0, dOpenCpu = 0;
    for (int iStep = 0; iStep < 2; ++iStep) {
      const Clock::time_point tStart = Clock::now();
      const double dCpuStart = ThreadCpuMicroseconds();
      if ((iStep == 0) == bOpenFirst) {
        if (!ReadAccount(fixture.sPath.c_str(), bBalances)) state.SkipWithError("the account did not read");
        dOpen = std::chrono::duration<double, std::micro>(Clock::now() - tStart).count();
        dOpenCpu = ThreadCpuMicroseconds() - dCpuStart;
      } else {
        if (RawRead(fixture.sPath, pBuffer.get(), iSize) != static_cast<long>(iSize))
          state.SkipWithError("the raw read fell short");
        dRaw = std::chrono::duration<double, std::micro>(Clock::now() - tStart).count();
        dRawCpu = ThreadCpuMicroseconds() - dCpuStart;
      }
    }
    bOpenFirst = !bOpenFirst;
    aRaw.push_back(dRaw);
    aOpen.push_back(dOpen);
    aRatio.push_back(dOpen / dRaw);
    if (dRawCpu > 0) aCpuRatio.push_back(dOpenCpu / dRawCpu);
  }
  auto Median = [](std::vector<double>& a) {
    if (a.empty()) return 0.0;
    std::nth_element(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(a.size() / 2), a.end());
    return a[a.size() / 2];
  };
  state.counters["raw_us"] = Median(aRaw);
  state.counters["open_us"] = Median(aOpen);
  state.counters["ratio"] = Median(aRatio);
  state.counters["cpu_ratio"] = Median(aCpuRatio);
  if (!ListHoldsFile(fixture)) state.SkipWithError("the list differs from the file");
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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fixture.aBytes.size()));
  state.SetComplexityN(state.range(0));
}

void BM_SaveAccount(benchmark::State& state) {
  AccountFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
  if (!ReadAccount(fixture.sPath.c_str())) {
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
BENCHMARK(BM_ReadStraightFloor)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenPairedWithRawRead)
    ->ArgsProduct({{100000}, {0, 1}})
    ->ArgNames({"n", "balances"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSafeWrite)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAccount)->TAVRENN_SIZES->Unit(benchmark::kMicrosecond);

}  // namespace
