// Runs the benchmarks as usual and then sets the figures that have goals
// side by side: opening against the raw read, saving against the raw safe
// write, cost per transaction across the sizes, memory per transaction.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

// Passes results on to the usual console output while keeping the figures the goals need. The
// library calls ReportRuns as results arrive, which fills the maps under each run's name;
// PrintGoals only reads them, so it has to come after the run. A benchmark that was filtered out
// or gave no usable run has no entry, and its goal line is left out.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median stands for the benchmark;
    // otherwise its one run does. Times are in microseconds throughout.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string sName = run.run_name.str();
      const bool bMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Single runs are stored as they come until a median arrives under the same name; it
      // replaces them and bars later single runs. Other aggregates, such as the mean or the
      // complexity fit, are dropped here.
      if (!bMedian && (run.run_type != Run::RT_Iteration || medians.count(sName) != 0)) continue;
      if (bMedian) medians.insert(sName);
      times[sName] = run.GetAdjustedRealTime();
      auto it = run.counters.find("bytes_per_txn");
      if (it != run.counters.end()) memory[sName] = it->second.value;
      it = run.counters.find("heap_per_txn");
      if (it != run.counters.end()) heap[sName] = it->second.value;
      it = run.counters.find("ratio");
      const auto itOpen = run.counters.find("open_us");
      const auto itRaw = run.counters.find("raw_us");
      // Only a benchmark with all three counters is kept as a pair. The braces follow the field
      // order of Paired, and a missing cpu_ratio becomes 0.0.
      if (it != run.counters.end() && itOpen != run.counters.end() && itRaw != run.counters.end())
        paired[sName] = {it->second.value, itOpen->second.value, itRaw->second.value,
                         run.counters.count("cpu_ratio") != 0 ? run.counters.at("cpu_ratio").value : 0.0};
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintGoals() const {
    std::printf("\nGoals at 100,000 transactions and across sizes\n");
    Ratio("open / raw read", "BM_OpenAccount", "BM_RawRead", 2.0);
    Ratio("open + balances / raw read", "BM_OpenAccountWithBalances", "BM_RawRead", 2.0);
    Ratio("first open / raw read", "BM_OpenAccountFreshMemory", "BM_RawRead", 2.0);
    Ratio("straight-read floor / raw read", "BM_ReadStraightFloor", "BM_RawRead", 0.0);
    Ratio("block-buffer floor / raw read", "BM_ReadIntoArraysFloor", "BM_RawRead", 0.0);
    Ratio("SaveAccount / raw safe write", "BM_SaveAccount", "BM_RawSafeWrite", 1.5);
    for (const auto& [sName, figures] : paired) {
      std::printf("  %-32s %8.0f us / %8.0f us, median pair %5.2fx (goal <= 2.0x): %s; thread CPU %5.2fx\n",
                  sName.find("balances:1") != std::string::npos ? "paired open + balances / raw"
                                                                : "paired open / raw read",
                  figures.dOpen, figures.dRaw, figures.dRatio, figures.dRatio <= 2.0 ? "met" : "MISSED",
                  figures.dCpuRatio);
    }
    for (const char* szName :
         {"BM_OpenAccount", "BM_OpenAccountWithBalances", "BM_SaveAccount", "BM_RawRead", "BM_RawSafeWrite",
          "BM_RecomputeBalances/n:%d/current:1", "BM_OrderingAcrossList/n:%d/sameyear:0"}) {
      PerTransaction(szName);
    }
    // Only the bytes asked for decide whether the goal is met; the heap figure is shown beside
    // them, as 0.0 when there is none.
    for (const auto& [sName, dBytes] : memory) {
      const auto it = heap.find(sName);
      std::printf("  %-32s %7.1f bytes/txn asked for, %7.1f heap bytes/txn (goal <= 200): %s\n",
                  sName.c_str(), dBytes, it != heap.end() ? it->second : 0.0,
                  dBytes <= 200.0 ? "met" : "MISSED");
    }
  }

 private:
  // Answers 0.0 for a name without a recorded time, which the callers take as nothing to print.
  double Time(const std::string& sName) const {
    const auto it = times.find(sName);
    return it == times.end() ? 0.0 : it->second;
  }

  void Ratio(const char* szWhat, const char* szMeasured, const char* szBase, double dGoal) const {
    // The key must match the full run name, including the /real_time that UseRealTime adds, as in
    // BM_OpenAccount/100000/real_time. A measured 300 us over a base of 200 us gives 1.50x, which
    // meets a goal of 2.0.
    const double dMeasured = Time(std::string(szMeasured) + "/100000/real_time");
    const double dBase = Time(std::string(szBase) + "/100000/real_time");
    if (dMeasured <= 0 || dBase <= 0) return;
    const double dRatio = dMeasured / dBase;
    // A ratio without a goal is a reference point: what a reader of that
    // kind cannot avoid spending.
    if (dGoal <= 0) {
      std::printf("  %-32s %8.0f us / %8.0f us = %5.2fx (for comparison)\n", szWhat, dMeasured, dBase,
                  dRatio);
      return;
    }
    std::printf("  %-32s %8.0f us / %8.0f us = %5.2fx (goal <= %.1fx): %s\n", szWhat, dMeasured, dBase,
                dRatio, dGoal, dRatio <= dGoal ? "met" : "MISSED");
  }

  // Nanoseconds per transaction at each size; a linear cost keeps it flat.
  void PerTransaction(const char* szPattern) const {
    std::string sLine;
    for (int iCount : {1000, 10000, 100000}) {
      char szName[128];
      // A pattern holding %d is already a full name and only takes the count, as in
      // BM_RecomputeBalances/n:1000/current:1; a bare name gets the size and /real_time appended.
      if (std::string(szPattern).find('%') != std::string::npos) {
        std::snprintf(szName, sizeof szName, szPattern, iCount);
      } else {
        std::snprintf(szName, sizeof szName, "%s/%d/real_time", szPattern, iCount);
      }
      const double dTime = Time(szName);
      // One size without a time drops the whole line, so a printed line has all three sizes.
      if (dTime <= 0) return;
      char szPart[64];
      // Microseconds times 1000 over the count: 250 us at 10,000 transactions prints as 25.0 ns.
      std::snprintf(szPart, sizeof szPart, "  %7.1f ns @%d", dTime * 1000.0 / iCount, iCount);
      sLine += szPart;
    }
    std::string sShort(szPattern);
    sShort = sShort.substr(0, sShort.find('/'));
    std::printf("  %-32s per txn:%s\n", sShort.c_str(), sLine.c_str());
  }

  std::set<std::string> medians;
  std::map<std::string, double> times;
  std::map<std::string, double> memory;
  std::map<std::string, double> heap;
  // dRatio is the median of the pairs' own ratios, so it need not equal dOpen / dRaw.
  struct Paired {
    double dRatio, dOpen, dRaw, dCpuRatio;
  };
  std::map<std::string, Paired> paired;
};

}  // namespace

// Initialize takes the library's own flags out of argv, so an argument left over ends the program
// with 1. A missed goal is only printed and does not change the exit status.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintGoals();
  benchmark::Shutdown();
  return 0;
}
