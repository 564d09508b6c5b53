// The checks on the grid's current row that the editing controller and the
// menu commands run before the cursor or a command may leave it. Each answers
// 1 (go on) or 0 (stay; its message has been shown).
#pragma once

// Drops an empty blank last line (and saves), refuses a last line that holds
// text but no date, and refuses any other row without a valid date.
int CommitOrDiscardNewRow();
// Refuses only a last line that holds text but no date; 0 with no account.
int CheckNewRowComplete();
// Checks the current row's date, then stores every row that shows a
// transaction; the first refusal answers 0.
int CommitAllRows();
