// The balance pass and the ordering passes over lists of 1,000, 10,000 and
// 100,000 transactions.
#include <benchmark/benchmark.h>

#include <cstring>

#include "common/ErrorReporter.h"
#include "register/model/Balances.h"
#include "register/model/DateOrdering.h"

namespace {

class QuietReporter final : public ErrorReporter {
 public:
  void Report(const char*) override { ++iReports; }
  int iReports = 0;
};

// Three transactions a day; iDaysPerYear 366 spreads them over the years,
// 0 puts every one in the same year (each comparison then reaches the day
// and writes its trace line, which the log, switched off, drops).
void FillList(TransactionList& list, int iCount, bool bSameYear) {
  for (int i = 0; i < iCount; ++i) {
    Transaction& t = *list.AppendTransaction()->pTransaction;
    const int iDay = i / 3;
    if (i < iCount / 5) t.szMark[0] = 'R';
    std::memcpy(t.szDateKey, "20000101", 8);
    t.iYear = static_cast<std::uint16_t>(bSameYear ? 2000 : 2000 + iDay / 365);
    t.iDayOfYear =
        static_cast<std::uint16_t>(bSameYear ? 1 + (iDay * 365LL) / (iCount / 3 + 1) : 1 + iDay % 365);
    if (i % 7 == 6) {
      t.dCredit = 50.00;
    } else {
      t.dCharge = 10.00 + (i % 97) * 0.25;
    }
  }
}

void BM_RecomputeBalances(benchmark::State& state) {
  TransactionList list;
  FillList(list, static_cast<int>(state.range(0)), false);
  CreditLimit limit;
  limit.SetLimit(5000000.00);
  QuietReporter reporter;
  const ViewMode mode = state.range(1) != 0 ? VIEW_CURRENT : VIEW_ALL;
  for (auto _ : state) {
    BalanceTotals totals;
    benchmark::DoNotOptimize(RecomputeBalances(list, mode, limit, reporter, totals));
    benchmark::DoNotOptimize(totals);
  }
  state.SetComplexityN(state.range(0));
}

// The worst an edit can do: one transaction carried across the whole list,
// to the head by the backward pass, then back to the tail by the forward
// pass, and so on. Every other transaction keeps its place.
void BM_OrderingAcrossList(benchmark::State& state) {
  TransactionList list;
  FillList(list, static_cast<int>(state.range(0)), state.range(1) != 0);
  const std::uint16_t iLowYear = static_cast<std::uint16_t>(state.range(1) != 0 ? 2000 : 1999);
  const std::uint16_t iHighYear = static_cast<std::uint16_t>(state.range(1) != 0 ? 2000 : 9999);
  bool bToHead = true;
  for (auto _ : state) {
    TransactionNode* pNode = bToHead ? list.pTail : list.pHead;
    pNode->pTransaction->iYear = bToHead ? iLowYear : iHighYear;
    pNode->pTransaction->iDayOfYear = static_cast<std::uint16_t>(bToHead ? 0 : 400);
    SortList(list, pNode, VIEW_CURRENT, 0);
    bToHead = !bToHead;
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_RecomputeBalances)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->ArgNames({"n", "current"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderingAcrossList)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"n", "sameyear"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
