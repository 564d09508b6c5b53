// What grows with the account in the register: a page move, a view or date
// format change, the one Enter in a charge cell and opening an account,
// each at 1,000 transactions beside a long account.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "GridSession.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "platform/Platform.h"
#include "platform/gui/windows/WindowObject.h"
#include "register/ControlTable.h"
#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "register/model/Balances.h"
#include "storage/AccountState.h"
#include "values/DateValue.h"

namespace {

CellAction Key(std::int32_t iKey) {
  return CellAction{CELL_ACTION_KEY, 0, iKey, CellIndexOf(iCurRow, TheRegisterGrid.iCurCol)};
}

void Command(int iId) { SendMessageA(hMainWnd, WM_COMMAND, static_cast<WPARAM>(iId), 0); }

// Page Up and Page Down in turn, from where opening leaves the cursor (the
// end of the view): every key moves the grid by a page.
void BM_PageMove(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  bool bUp = true;
  for (auto _ : state) {
    ProcessCellAction(Key(bUp ? CELL_KEY_PAGE_UP : CELL_KEY_PAGE_DOWN));
    bUp = !bUp;
    state.PauseTiming();
    GridSession::Pump();
    state.ResumeTiming();
  }
  if (bModified != 0) state.SkipWithError("a page move left the account modified");
}
BENCHMARK(BM_PageMove)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The scroll bar's thumb dragged with the mouse to iTarget and let go, as a
// person does; answers the position it was let go at (pixel steps make it
// the nearest one the bar can reach).
int DragThumbTo(int iTarget) {
  WindowObject* pWindow = WindowFromHandle(hScrollBar);
  auto* pBar = pWindow != nullptr ? qobject_cast<QScrollBar*>(pWindow->pWidget.data()) : nullptr;
  if (pBar == nullptr) return -1;
  QStyleOptionSlider opt;
  opt.initFrom(pBar);
  opt.orientation = Qt::Vertical;
  opt.minimum = pBar->minimum();
  opt.maximum = pBar->maximum();
  opt.sliderPosition = pBar->sliderPosition();
  opt.sliderValue = pBar->value();
  opt.singleStep = pBar->singleStep();
  opt.pageStep = pBar->pageStep();
  opt.subControls = QStyle::SC_All;
  QStyle* pStyle = pBar->style();
  const QRect rcGroove = pStyle->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, pBar);
  const QRect rcThumb = pStyle->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, pBar);
  const int iSpan = rcGroove.height() - rcThumb.height();
  auto Offset = [&](int iValue) {
    return QStyle::sliderPositionFromValue(pBar->minimum(), pBar->maximum(), iValue, iSpan);
  };
  const QPoint ptFrom = rcThumb.center();
  const QPoint ptTo(ptFrom.x(), ptFrom.y() + Offset(iTarget) - Offset(pBar->sliderPosition()));
  auto Send = [pBar](QEvent::Type type, QPoint pt, Qt::MouseButtons buttons) {
    QMouseEvent ev(type, QPointF(pt), pBar->mapToGlobal(QPointF(pt)), Qt::LeftButton, buttons,
                   Qt::NoModifier);
    QApplication::sendEvent(pBar, &ev);
  };
  Send(QEvent::MouseButtonPress, ptFrom, Qt::LeftButton);
  Send(QEvent::MouseMove, ptTo, Qt::LeftButton);
  const int iDropped = pBar->sliderPosition();
  Send(QEvent::MouseButtonRelease, ptTo, Qt::NoButton);
  return iDropped;
}

// The thumb dragged near the end of the view and let go, then near its
// start, in turn: press, move and release through the bar, the register's
// check and the new page included.
void BM_ThumbJump(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  bool bEnd = true;
  int iNearEnd = 0;
  const unsigned long iPassesBefore = iBalancePassCount;
  for (auto _ : state) {
    const int iDropped = DragThumbTo(bEnd ? iShownCount - 40 : 20);
    if (bEnd) iNearEnd = iDropped;
    if (iDropped < 0 || iFirstShown != iDropped)
      state.SkipWithError("the grid is not where the thumb was let go");
    bEnd = !bEnd;
    state.PauseTiming();
    GridSession::Pump();
    state.ResumeTiming();
  }
  state.counters["near_end"] = iNearEnd;
  state.counters["passes"] = benchmark::Counter(static_cast<double>(iBalancePassCount - iPassesBefore),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThumbJump)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// View All (range 1: 0) or View Current (1) picked from the menu while the
// other one is shown; the change back is not timed.
void BM_ViewChange(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  const bool bToCurrent = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    Command(bToCurrent ? CMD_VIEW_ALL : CMD_VIEW_CURRENT);
    GridSession::Pump();
    state.ResumeTiming();
    Command(bToCurrent ? CMD_VIEW_CURRENT : CMD_VIEW_ALL);
  }
  Command(CMD_VIEW_CURRENT);
}
BENCHMARK(BM_ViewChange)->ArgsProduct({{1000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);

// A date format picked from the menu, two formats in turn.
void BM_DateFormatChange(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    Command(CMD_DATE_FORMAT_FIRST + (++i & 1));
    state.PauseTiming();
    GridSession::Pump();
    state.ResumeTiming();
  }
  Command(CMD_DATE_FORMAT_FIRST);
}
BENCHMARK(BM_DateFormatChange)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The cursor in the last transaction's charge cell after a new amount was
// typed, then Enter: the amount counts, the row is stored, put in order and
// saved, and the cursor goes on to a new blank line. Up (not timed) drops
// the blank line again for the next round.
void BM_EnterInChargeCell(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TheRegisterGrid.SetFocusCell(iCurRow, COLUMN_CHARGE);
    SetWindowTextA(ControlWindow(CellIndexOf(iCurRow, COLUMN_CHARGE)), (i++ & 1) != 0 ? "12.25" : "13.50");
    bModified = 1;
    GridSession::Pump();
    state.ResumeTiming();
    ProcessCellAction(Key(CELL_KEY_ENTER));
    state.PauseTiming();
    GridSession::Pump();
    ProcessCellAction(Key(CELL_KEY_UP));
    GridSession::Pump();
    state.ResumeTiming();
  }
  if (bModified != 0) state.SkipWithError("a row was left unsaved");
}
BENCHMARK(BM_EnterInChargeCell)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Right after that Enter the cursor stands on the new blank line; View All
// picked then (the change back and the Up are not timed).
void BM_ViewAllRightAfterEnter(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TheRegisterGrid.SetFocusCell(iLastFilledRow, COLUMN_CHARGE);
    SetWindowTextA(ControlWindow(CellIndexOf(iCurRow, COLUMN_CHARGE)), (i++ & 1) != 0 ? "12.25" : "13.50");
    bModified = 1;
    ProcessCellAction(Key(CELL_KEY_ENTER));
    GridSession::Pump();
    state.ResumeTiming();
    Command(CMD_VIEW_ALL);
    state.PauseTiming();
    GridSession::Pump();
    Command(CMD_VIEW_CURRENT);
    GridSession::Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ViewAllRightAfterEnter)->Arg(100000)->Unit(benchmark::kMillisecond);

// Opening an account as the Open command does once the file is chosen
// (reading it, the balances, the first page), timed in pairs with a plain
// read of the same file; ratio is the median of the pairs' ratios.
void BM_LoadAccountPairedWithRawRead(benchmark::State& state) {
  GridSession session(static_cast<int>(state.range(0)));
  std::vector<unsigned char> aBuffer;
  std::vector<double> aRatios, aLoad, aRaw, aCpuRatios;
  bool bRawFirst = false;
  for (auto _ : state) {
    double dLoadCpu = 0, dRawCpu = 0;
    auto Load = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      const double dCpu0 = ThreadCpuMicroseconds();
      std::strncpy(szAccountPath, session.AccountPath().c_str(), PATH_BUFFER_SIZE - 1);
      LoadAccount();
      dLoadCpu = ThreadCpuMicroseconds() - dCpu0;
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    auto Raw = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      const double dCpu0 = ThreadCpuMicroseconds();
      benchmark::DoNotOptimize(RawRead(session.AccountPath(), aBuffer));
      dRawCpu = ThreadCpuMicroseconds() - dCpu0;
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    double dRaw = 0, dLoad = 0;
    if (bRawFirst) {
      dRaw = Raw();
      dLoad = Load();
    } else {
      dLoad = Load();
      dRaw = Raw();
    }
    bRawFirst = !bRawFirst;
    aLoad.push_back(dLoad);
    aRaw.push_back(dRaw);
    aRatios.push_back(dLoad / dRaw);
    if (dRawCpu > 0) aCpuRatios.push_back(dLoadCpu / dRawCpu);
  }
  auto Median = [](std::vector<double> a) {
    std::sort(a.begin(), a.end());
    return a.empty() ? 0.0 : a[a.size() / 2];
  };
  state.counters["ratio"] = Median(aRatios);
  state.counters["cpu_ratio"] = Median(aCpuRatios);
  state.counters["load_us"] = Median(aLoad) * 1e6;
  state.counters["raw_us"] = Median(aRaw) * 1e6;
}
BENCHMARK(BM_LoadAccountPairedWithRawRead)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
