// What the main window shows of the open account's statement cycle: one
// line in the totals area, and the date cells of the transactions that
// belong to the next statement shaded. Nothing at all without a cycle.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "register/model/StatementCycle.h"

// The cycle of the open account and today's figures; false without an open
// account or a cycle.
bool CurrentCycleFigures(CycleSettings& cycle, CycleFigures& figures);
// The line as shown; empty without a cycle.
std::string CycleLineText();
// Paints the line between the grid's separator and the total boxes.
void DrawCycleLine(HDC hDC);
// The band the line takes, for repainting it.
RECT CycleLineRect();
// WM_CTLCOLOREDIT from a cell: the shading brush for the date cell of a
// transaction after the last closing date, otherwise nullptr (the default).
HBRUSH CycleCellBrush(HWND hCell);
// Reads the cycle again (after it was set) and repaints what shows it.
void RefreshCycleDisplay();
