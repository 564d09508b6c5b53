// What the user waits for in the register: one committed row (the row is
// stored, put in date order, the account saved, the grid shown again)
// beside a plain safe write of the same bytes, and a keystroke that moves
// within the row and saves nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "GridSession.h"
#include "platform/Platform.h"
#include "register/ControlTable.h"
#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "register/model/Balances.h"
#include "storage/AccountState.h"

namespace {

CellAction KeyAction(std::int32_t iKey) {
  return CellAction{CELL_ACTION_KEY, 0, iKey, CellIndexOf(iCurRow, TheRegisterGrid.iCurCol)};
}

// Each iteration types into the current row's description, as an edit
// leaves it, and leaves the row with Up, then Down: every iteration stores
// and saves one row.
void BM_CommitRow(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  const int iStartRow = iCurRow;
  bool bUp = true;
  int i = 0;
  for (auto _ : state) {
    SetWindowTextA(ControlWindow(CellIndexOf(iCurRow, 2)),
                   (i++ & 1) != 0 ? "Edited in the bench A" : "Edited B");
    bModified = 1;
    ProcessCellAction(KeyAction(bUp ? CELL_KEY_UP : CELL_KEY_DOWN));
    bUp = !bUp;
    state.PauseTiming();
    GridSession::Pump();
    state.ResumeTiming();
  }
  if (iCurRow != iStartRow && iCurRow != iStartRow - 1) state.SkipWithError("the cursor left its two rows");
  if (bModified != 0) state.SkipWithError("a row was left unsaved");
  state.counters["bytes"] = static_cast<double>(session.FileBytes().size());
}
BENCHMARK(BM_CommitRow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same bytes written safely by hand: temporary file, fsync, rename,
// fsync of the folder.
void BM_RawSafeWriteOfTheAccount(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  const std::vector<unsigned char> aBytes = session.FileBytes();
  for (auto _ : state) {
    if (!RawSafeWrite(session.Folder(), session.AccountPath(), aBytes)) state.SkipWithError("write failed");
  }
  state.counters["bytes"] = static_cast<double>(aBytes.size());
}
BENCHMARK(BM_RawSafeWriteOfTheAccount)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The parts of a committed row, measured alone on the same account: the
// balance pass and the save.
void BM_BalancePassAlone(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RecomputeBalances());
}
BENCHMARK(BM_BalancePassAlone)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveAccountAlone(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  for (auto _ : state) SaveAccount();
}
BENCHMARK(BM_SaveAccountAlone)->Arg(100000)->Unit(benchmark::kMillisecond);

// Tab from cell to cell of the last row: each one stores the row (and an
// amount cell recomputes the balances first) and saves nothing.
void BM_TabWithinRow(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  const std::vector<unsigned char> aBefore = session.FileBytes();
  for (auto _ : state) {
    ProcessCellAction(KeyAction(CELL_KEY_TAB));
    state.PauseTiming();
    GridSession::Pump();
    state.ResumeTiming();
  }
  if (session.FileBytes() != aBefore) state.SkipWithError("a Tab saved the account");
}
BENCHMARK(BM_TabWithinRow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Tab after a new charge was typed: the amount counts at once, so this Tab
// runs one balance pass over the whole list.
void BM_TabAfterTypingACharge(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    while (TheRegisterGrid.CurrentRow().iCol != 3) ProcessCellAction(KeyAction(CELL_KEY_TAB));
    SetWindowTextA(ControlWindow(CellIndexOf(iCurRow, 3)), (i++ & 1) != 0 ? "12.25" : "13.50");
    GridSession::Pump();
    state.ResumeTiming();
    ProcessCellAction(KeyAction(CELL_KEY_TAB));
  }
}
BENCHMARK(BM_TabAfterTypingACharge)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same Tab as the window system delivers it: the key-down message to
// the focused cell's procedure, which hands it on and passes it to the edit.
void BM_TabKeyMessage(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  const std::vector<unsigned char> aBefore = session.FileBytes();
  for (auto _ : state) {
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    state.PauseTiming();
    GridSession::Pump();
    state.ResumeTiming();
  }
  if (session.FileBytes() != aBefore) state.SkipWithError("a Tab saved the account");
}
BENCHMARK(BM_TabKeyMessage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A typed character: the cell procedure marks the account modified and the
// edit takes the character.
void BM_TypedCharacter(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  HWND hCell = GetFocus();
  int i = 0;
  for (auto _ : state) {
    SendMessageA(hCell, WM_CHAR, (i++ & 7) == 7 ? VK_BACK : 'a', 0);
  }
  bModified = 0;
}
BENCHMARK(BM_TypedCharacter)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Keeps the real time of every run, by name, so that the goals can be
// checked at the end (the median when repetitions were asked for).
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& aRuns) override {
    ConsoleReporter::ReportRuns(aRuns);
    for (const Run& run : aRuns) {
      if (run.error_occurred) continue;
      const std::string sName = run.benchmark_name();
      const bool bAggregate = run.run_type == Run::RT_Aggregate;
      if (bAggregate && run.aggregate_name != "median") continue;
      std::string sKey = sName.substr(0, sName.find("_median"));
      if (!bAggregate && amSeconds.count(sKey) != 0 && abMedian[sKey]) continue;
      amSeconds[sKey] = run.GetAdjustedRealTime() / UnitScale(run.time_unit);
      abMedian[sKey] = bAggregate;
    }
  }
  double Seconds(const std::string& sName) const {
    auto it = amSeconds.find(sName);
    return it == amSeconds.end() ? -1.0 : it->second;
  }

 private:
  static double UnitScale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e9;
      case benchmark::kMicrosecond:
        return 1e6;
      case benchmark::kMillisecond:
        return 1e3;
      default:
        return 1.0;
    }
  }
  std::map<std::string, double> amSeconds;
  std::map<std::string, bool> abMedian;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nGoals at 100,000 transactions:\n");
  const double dCommit = reporter.Seconds("BM_CommitRow/100000");
  const double dRaw = reporter.Seconds("BM_RawSafeWriteOfTheAccount/100000");
  if (dCommit > 0 && dRaw > 0) {
    std::printf("  one committed row %.1f ms, raw safe write %.1f ms: %.2fx (goal <= 2x) %s\n", dCommit * 1e3,
                dRaw * 1e3, dCommit / dRaw, dCommit / dRaw <= 2.0 ? "met" : "MISSED");
  }
  for (const char* szName : {"BM_TabWithinRow/100000", "BM_TabKeyMessage/100000"}) {
    const double d = reporter.Seconds(szName);
    if (d > 0) std::printf("  %s %.3f ms (goal < 1 ms) %s\n", szName, d * 1e3, d < 1e-3 ? "met" : "MISSED");
  }
  const double dTab = reporter.Seconds("BM_TabAfterTypingACharge/100000");
  if (dTab > 0)
    std::printf("  BM_TabAfterTypingACharge/100000 %.3f ms (goal < 1 ms) %s\n", dTab * 1e3,
                dTab < 1e-3 ? "met" : "MISSED");
  std::printf("Goals at 1,000,000 transactions:\n");
  const double dPageSmall = reporter.Seconds("BM_PageMove/1000");
  const double dPageLong = reporter.Seconds("BM_PageMove/1000000");
  if (dPageSmall > 0 && dPageLong > 0) {
    std::printf("  page move %.3f ms, at 1,000 %.3f ms: %.2fx (goal <= 1.2x) %s\n", dPageLong * 1e3,
                dPageSmall * 1e3, dPageLong / dPageSmall, dPageLong / dPageSmall <= 1.2 ? "met" : "MISSED");
  }
  for (const char* szName :
       {"BM_ViewChange/1000000/0", "BM_ViewChange/1000000/1", "BM_DateFormatChange/1000000"}) {
    const double d = reporter.Seconds(szName);
    if (d > 0) std::printf("  %s %.1f ms (goal < 50 ms) %s\n", szName, d * 1e3, d < 50e-3 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
