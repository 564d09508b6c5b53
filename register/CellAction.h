// The record through which keys, clicks, the scroll bar's thumb and the
// Insert Date command reach the editing controller, and the commands and
// moves that the grid's cells and rows derive from it.
#pragma once

#include <cstdint>

struct CellAction {
  std::int32_t iKind;   // CELL_ACTION_POSITION, CELL_ACTION_KEY or CELL_ACTION_INSERT_DATE
  std::int32_t iPhase;  // for Position: CELL_PHASE_CLICK, CELL_PHASE_THUMB or CELL_PHASE_CARRY_OUT
  std::int32_t iKey;    // for Key: one of the CELL_KEY_ values
  std::int32_t iCell;   // control index (id - 1030); for Thumb the index of a shown transaction
};
static_assert(sizeof(CellAction) == 16, "four 32-bit fields");

// iKind
constexpr std::int32_t CELL_ACTION_POSITION = 1;
constexpr std::int32_t CELL_ACTION_KEY = 2;
constexpr std::int32_t CELL_ACTION_INSERT_DATE = 5;

// iPhase. The second phase of a click or a thumb move carries it out.
constexpr std::int32_t CELL_PHASE_CARRY_OUT = 0;
constexpr std::int32_t CELL_PHASE_CLICK = 3;
constexpr std::int32_t CELL_PHASE_THUMB = 4;

// iKey
constexpr std::int32_t CELL_KEY_PAGE_DOWN = 1;
constexpr std::int32_t CELL_KEY_UP = 2;
constexpr std::int32_t CELL_KEY_PAGE_UP = 3;
constexpr std::int32_t CELL_KEY_TAB = 9;
constexpr std::int32_t CELL_KEY_DOWN = 10;
constexpr std::int32_t CELL_KEY_ENTER = 13;
constexpr std::int32_t CELL_KEY_EDIT = 32;  // a cut or a paste

// CellCommand: what a cell makes of an action (GridCell::TakeAction).
enum CellCommand : int {
  CELL_COMMAND_NONE = 0,
  CELL_COMMAND_NEXT = 1,
  CELL_COMMAND_ENTER = 2,
  CELL_COMMAND_UP = 3,
  CELL_COMMAND_DOWN = 4,
  CELL_COMMAND_PAGE_DOWN = 6,
  CELL_COMMAND_PAGE_UP = 7,
};

// RowMove: what a row decides in GridRow::HandleAction.
enum RowMove : int {
  ROW_MOVE_STAY = 0,
  ROW_MOVE_NEXT_ROW = 1,
  ROW_MOVE_PREVIOUS_ROW = 2,
  ROW_MOVE_PAGE_DOWN = 4,
  ROW_MOVE_PAGE_UP = 5,
  ROW_MOVE_DATE_ACCEPTED = 8,
  ROW_MOVE_NEXT_CELL = 9,
  ROW_MOVE_AMOUNT_REFUSED = 11,
};
