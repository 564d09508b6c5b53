// One Find Next over 100,000 transactions that finds nothing (so it walks
// the whole list), beside a plain scan of the same description bytes for a
// byte that is not there, and the report's figures over the same list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "register/model/ReportFigures.h"
#include "register/model/TransactionSearch.h"

namespace {

constexpr int COUNT = 100000;

void FillList(TransactionList& list) {
  const char* aShops[] = {"Caf\xE9 de la Gare", "GROCERIES MARKET",        "Fuel Stop 24",
                          "Online Books Ltd",   "Pharmacy Central Square", "Restaurant Le Petit"};
  for (int i = 0; i < COUNT; ++i) {
    Transaction& t = *list.AppendTransaction()->pTransaction;
    const int iDay = i / 3;
    std::snprintf(t.szDateKey, sizeof t.szDateKey, "%04d%02d%02d", 1990 + iDay / 336, iDay / 28 % 12 + 1,
                  iDay % 28 + 1);
    std::snprintf(t.szDescription, sizeof t.szDescription, "%s %d", aShops[i % 6], i);
    t.dCharge = 10.00 + (i % 97) * 0.25;
  }
}

TransactionList& List() {
  static TransactionList list;
  if (list.pHead == nullptr) FillList(list);
  return list;
}

void BM_FindNextWholeList(benchmark::State& state) {
  TransactionList& list = List();
  const SearchQuery query = MakeDescriptionQuery("zebra crossing");
  for (auto _ : state) benchmark::DoNotOptimize(FindTransaction(list, list.pTail, query, true));
  state.SetItemsProcessed(state.iterations() * COUNT);
}

// The same descriptions, scanned by the C library for a byte none holds.
void BM_PlainScanOfTheDescriptions(benchmark::State& state) {
  TransactionList& list = List();
  for (auto _ : state) {
    const void* pFound = nullptr;
    for (const TransactionNode* p = list.pHead; p != nullptr && pFound == nullptr; p = p->pNext) {
      const char* szText = p->pTransaction->szDescription;
      pFound = std::memchr(szText, '~', strnlen(szText, DESCRIPTION_SIZE));
    }
    benchmark::DoNotOptimize(pFound);
  }
  state.SetItemsProcessed(state.iterations() * COUNT);
}

void BM_ReportFiguresWholeList(benchmark::State& state) {
  TransactionList& list = List();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeReportFigures(list, ReportPeriod{}, 10));
  state.SetItemsProcessed(state.iterations() * COUNT);
}

BENCHMARK(BM_FindNextWholeList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScanOfTheDescriptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportFiguresWholeList)->Unit(benchmark::kMillisecond);

}  // namespace
