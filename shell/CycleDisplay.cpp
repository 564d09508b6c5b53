// The statement cycle's line in the totals area and the shading of the
// date cells that belong to the next statement.
#include "shell/CycleDisplay.h"

#include <cstring>

#include "common/ProgramGlobals.h"
#include "common/RegisterEvents.h"
#include "register/ControlTable.h"
#include "register/model/RegisterState.h"
#include "resources/FontSet.h"
#include "shell/PanelLayout.h"
#include "shell/ShownFigures.h"
#include "storage/AccountState.h"
#include "storage/CycleSettingsFile.h"
#include "storage/StatementHistory.h"

namespace {

// The band between the line under the grid (y 484) and the total labels
// (from y 505), clear of the frame on both sides.
constexpr int CYCLE_LINE_TOP = 487;
constexpr int CYCLE_LINE_BOTTOM = 503;
constexpr int CYCLE_LINE_INSET = 8;
constexpr COLORREF COLOR_LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF COLOR_NEXT_STATEMENT = RGB(255, 244, 204);

// The cycle as last read, for the cells that ask for their colour on
// every paint: read again when another account is open or it was set.
struct CycleCache {
  std::string sAccountPath;
  bool bRead = false;
  CycleSettings cycle;
} Cache;

HBRUSH hNextStatementBrush = nullptr;

const CycleSettings* CachedCycle() {
  if (!bAccountOpen) return nullptr;
  if (!Cache.bRead || Cache.sAccountPath != szAccountPath) {
    Cache.sAccountPath = szAccountPath;
    Cache.bRead = true;
    ReadCycleSettings(szAccountPath, Cache.cycle);
  }
  return Cache.cycle.IsSet() ? &Cache.cycle : nullptr;
}

std::string DaysText(int iDays, const char* szOne, const char* szMany) {
  if (iDays == 1) return szOne;
  return std::to_string(iDays) + szMany;
}

// The line repaints with the totals, which every committed change shows.
void OnRegisterShown() {
  // Another account may stand at the same path now (one deleted, another
  // created under its name): the cycle is read again with the totals.
  Cache.bRead = false;
  if (hMainWnd == nullptr) return;
  const RECT rc = CycleLineRect();
  InvalidateRect(hMainWnd, &rc, TRUE);
}

}  // namespace

bool CurrentCycleFigures(CycleSettings& cycle, CycleFigures& figures) {
  AddRegisterShownListener(OnRegisterShown);
  const CycleSettings* pCycle = CachedCycle();
  if (pCycle == nullptr) return false;
  cycle = *pCycle;
  const std::string sToday = TodayKey();
  StatementRecord statement;
  const bool bHave = StatementHistory(szAccountPath).LatestOnOrBefore(sToday.c_str(), statement);
  figures = ComputeCycleFigures(cycle, sToday, bHave, statement.sClosingKey, statement.dBalance,
                                TheTransactionList);
  return true;
}

std::string CycleLineText() {
  CycleSettings cycle;
  CycleFigures f;
  if (!CurrentCycleFigures(cycle, f)) return "";
  if (!f.bHaveStatement) {
    return "No statement recorded yet.   Next closing " + DateText(f.sNextClosingKey) + ", " +
           DaysText(f.iDaysToNextClosing, "tomorrow", " days from now") + ".";
  }
  std::string sLine = "Statement " + DateText(f.sStatementKey) + ": " + AmountText(f.dStatementBalance) +
                      "   Paid since: " + AmountText(f.dPaymentsSince) +
                      "   Still due: " + AmountText(f.dStillDue) +
                      "   Minimum: " + AmountText(f.dMinimumDue) + "   Due " + DateText(f.sDueKey);
  if (f.dStillDue <= 0.0) return sLine + ", paid.";
  if (f.iDaysLeft > 0) return sLine + ", " + DaysText(f.iDaysLeft, "1 day left", " days left") + ".";
  if (f.iDaysLeft == 0) return sLine + ", today.";
  return sLine + ", " + DaysText(-f.iDaysLeft, "1 day late", " days late") + ".";
}

RECT CycleLineRect() {
  return {iPanelLeft + CYCLE_LINE_INSET, CYCLE_LINE_TOP, iPanelLeft + iPanelWidth - CYCLE_LINE_INSET,
          CYCLE_LINE_BOTTOM};
}

void DrawCycleLine(HDC hDC) {
  const std::string sLine = CycleLineText();
  if (sLine.empty()) return;
  RECT rc = CycleLineRect();
  SetBkColor(hDC, COLOR_LIGHT_GREY);
  SelectObject(hDC, TheFontSet.CellFont());
  DrawTextA(hDC, sLine.c_str(), -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

HBRUSH CycleCellBrush(HWND hCell) {
  const int iIndex = GetDlgCtrlID(hCell) - GRID_FIRST_CELL_ID;
  if (iIndex < 0 || iIndex >= GRID_CELL_COUNT || iIndex % GRID_COLUMN_COUNT != COLUMN_DATE) return nullptr;
  const TransactionNode* pNode = apRowNode[iIndex / GRID_COLUMN_COUNT];
  if (pNode == nullptr || pNode->pTransaction->szDateKey[0] == '\0') return nullptr;
  const CycleSettings* pCycle = CachedCycle();
  if (pCycle == nullptr) return nullptr;
  const std::string sLastClosing = ClosingOnOrBefore(*pCycle, TodayKey());
  if (std::strncmp(pNode->pTransaction->szDateKey, sLastClosing.c_str(), 8) <= 0) return nullptr;
  if (hNextStatementBrush == nullptr) hNextStatementBrush = CreateSolidBrush(COLOR_NEXT_STATEMENT);
  return hNextStatementBrush;
}

void RefreshCycleDisplay() {
  Cache.bRead = false;
  if (hMainWnd == nullptr) return;
  InvalidateRect(hMainWnd, nullptr, TRUE);
  for (int iRow = 0; iRow < GRID_ROW_COUNT; ++iRow) {
    HWND hDate = ControlWindow(GRID_COLUMN_COUNT * iRow + COLUMN_DATE);
    if (hDate != nullptr) InvalidateRect(hDate, nullptr, TRUE);
  }
}
