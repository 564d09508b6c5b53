// Keeps the list in date order, earliest first. The list is never sorted as
// a whole: only the transaction just edited, the one in the grid's current
// row, can be out of place, and it is moved by exchanging Transactions with
// its neighbours. Nodes stay where they are.
#pragma once

#include "register/model/TransactionList.h"
#include "register/model/ViewMode.h"

// Toward the head. Writes the comparison trace to the log. Answers 1 when
// anything moved (pFirstShown has then been re-derived from iFirstShown).
int SortBackward(TransactionList& list, TransactionNode* pNode, ViewMode mode, int iFirstShown);
// Toward the tail, the mirror image, without trace.
int SortForward(TransactionList& list, TransactionNode* pNode, ViewMode mode, int iFirstShown);

// Both passes, backward first, on the given node.
void SortList(TransactionList& list, TransactionNode* pNode, ViewMode mode, int iFirstShown);

// Both passes on the open account's list, from the node of the grid's
// current row (apRowNode[iCurRow], RegisterState.h).
void SortList();

// Called by SortList() after it exchanged Transactions between nodes: the
// grid then shows each row's node again, so that what a row shows is what
// its node holds when the row is next stored. Null: nobody is told.
using OrderChangedHandler = void (*)();
void SetOrderChangedHandler(OrderChangedHandler pfnHandler);
