// How the register's 118 edit controls are numbered: 19 rows of six cells,
// then the four totals boxes. A control's index is its id minus 1030; its row
// is the index divided by six (19 for the totals) and its column the rest.
#pragma once

constexpr int GRID_FIRST_CELL_ID = 1030;
constexpr int GRID_COLUMN_COUNT = 6;
constexpr int GRID_CELL_COUNT = 114;     // 19 rows of six cells
constexpr int GRID_CONTROL_COUNT = 118;  // the cells and the four totals boxes
constexpr int GRID_TOTALS_ROW = 19;      // the row number of a totals box
// How many rows Page Up and Page Down move, and how many the paging rule
// keeps above the empty last row.
constexpr int GRID_PAGE_ROWS = 18;
constexpr int GRID_LAST_ROW = 18;

// Columns.
constexpr int COLUMN_MARK = 0;
constexpr int COLUMN_DATE = 1;
constexpr int COLUMN_DESCRIPTION = 2;
constexpr int COLUMN_CHARGE = 3;
constexpr int COLUMN_CREDIT = 4;
constexpr int COLUMN_BALANCE = 5;

// Totals boxes.
constexpr int TOTALS_OPENING_BALANCE_ID = 1144;
constexpr int TOTALS_NEW_BALANCE_ID = 1145;
constexpr int TOTALS_LIMIT_ID = 1146;
constexpr int TOTALS_AVAILABLE_ID = 1147;

// Cell kinds: only the kind decides how a cell's text is shown and read.
enum CellKind : int {
  CELL_KIND_PLAIN = 0,        // the mark and the date
  CELL_KIND_DESCRIPTION = 1,  // behaves as plain
  CELL_KIND_AMOUNT = 2,       // charge and credit
  CELL_KIND_DISPLAY = 3,      // balance and totals
};

constexpr int CellIndexOf(int iRow, int iColumn) { return iRow * GRID_COLUMN_COUNT + iColumn; }
constexpr int RowOfCellIndex(int iIndex) { return iIndex / GRID_COLUMN_COUNT; }
constexpr int ColumnOfCellIndex(int iIndex) { return iIndex % GRID_COLUMN_COUNT; }
