// Opening the reports window over an account of 100,000 transactions (its
// figures worked out and its charts and table built and painted), beside
// the figures alone.
#include <benchmark/benchmark.h>

#include "GridSession.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "platform/Platform.h"
#include "platform/PlatformReports.h"
#include "register/model/RegisterState.h"
#include "register/model/ReportFigures.h"
#include "shell/ReportsCommand.h"

namespace {

void BM_OpenReportsWindow(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SendMessageA(hMainWnd, WM_COMMAND, CMD_REPORTS, 0);
    GridSession::Pump();
    state.PauseTiming();
    CloseReportsWindow();
    GridSession::Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenReportsWindow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReportFiguresAlone(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ComputeReportFigures(TheTransactionList, ReportPeriod{}, 10));
}
BENCHMARK(BM_ReportFiguresAlone)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
