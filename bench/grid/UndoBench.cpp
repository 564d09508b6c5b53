// Undo and Redo in the register: one step taken back (the account rebuilt
// from the history, saved, the grid shown at the changed line) beside a
// plain safe write of the same bytes, and the memory a thousand steps hold.
#include <benchmark/benchmark.h>

#include <string>

#include "GridSession.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "register/ControlTable.h"
#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "shell/CommandActions.h"
#include "storage/AccountState.h"
#include "storage/UndoHistory.h"

namespace {

// A description typed into the current row and the row left with Up: one
// committed change, so one step.
void CommitOneEdit(const char* szText) {
  SetWindowTextA(ControlWindow(CellIndexOf(iCurRow, 2)), szText);
  bModified = 1;
  ProcessCellAction(
      CellAction{CELL_ACTION_KEY, 0, CELL_KEY_UP, CellIndexOf(iCurRow, TheRegisterGrid.iCurCol)});
  GridSession::Pump();
}

// Each iteration is an Undo or a Redo of the same step, in turn: both put a
// whole account into the register and save it.
void BM_UndoOrRedo(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  TheUndoHistory.Start(szAccountPath, TheTransactionList, TheAccountHeader);
  CommitOneEdit("Changed for the undo bench");
  if (!TheUndoHistory.CanUndo()) state.SkipWithError("the edit made no step");
  bool bUndo = true;
  for (auto _ : state) {
    UndoCommand(hMainWnd, bUndo ? CMD_UNDO : CMD_REDO);
    bUndo = !bUndo;
    state.PauseTiming();
    GridSession::Pump();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(session.FileBytes().size());
  TheUndoHistory.Clear();
}
BENCHMARK(BM_UndoOrRedo)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A thousand committed edits at 100,000 transactions: what the steps hold
// beyond the copy of the account the history keeps.
void BM_MemoryOfAThousandSteps(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TheUndoHistory.Start(szAccountPath, TheTransactionList, TheAccountHeader);
    const std::size_t iBase = TheUndoHistory.BytesHeld();
    for (int i = 0; i < 1000; ++i) {
      CommitOneEdit((i & 1) != 0 ? "Step A" : "Step B");
      ProcessCellAction(
          CellAction{CELL_ACTION_KEY, 0, CELL_KEY_DOWN, CellIndexOf(iCurRow, TheRegisterGrid.iCurCol)});
    }
    state.counters["steps"] = static_cast<double>(TheUndoHistory.StepCount());
    state.counters["step_bytes"] = static_cast<double>(TheUndoHistory.BytesHeld() - iBase);
    state.counters["account_copy_bytes"] = static_cast<double>(iBase);
  }
  TheUndoHistory.Clear();
}
BENCHMARK(BM_MemoryOfAThousandSteps)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
