// Putting a whole account's content into the open register at once: what
// Undo, Redo and a restored backup hand over, saved as one change and shown
// at the line that changed.
#pragma once

#include <cstddef>
#include <vector>

#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"

// Replaces the open account's transactions and header with these (a
// register is never empty: no records give one blank line) and saves the
// account once.
void ReplaceAccountContent(const std::vector<Transaction>& aRecords, const AccountHeader& header);

// Puts the cursor on the iIndex-th transaction of the list (the last one
// when there are fewer), in a page that shows it; a reconciled transaction
// that View Current hides switches the register to View All first (through
// pfnShowAll, which sets the menu's marks). The balances are computed and
// the grid, totals and scroll bar shown afresh.
void ShowTransactionAt(std::size_t iIndex, void (*pfnShowAll)());
