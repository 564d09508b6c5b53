// Find, Find Next and Find Previous: the cursor goes to the next transaction
// that matches what was last asked for.
#pragma once

#include "dialogs/FindDialog.h"
#include "platform/Platform.h"

// Edit > Find...: asks what to find, then finds the next match.
void FindCommand(HWND hWnd, WORD iId);
// F3 and Shift+F3: the last query again, forward or back; the dialog first
// when nothing was asked for yet.
void FindNextCommand(HWND hWnd, WORD iId);
void FindPreviousCommand(HWND hWnd, WORD iId);

// The query the three commands share; Find fills it.
extern FindRequest LastFindRequest;
extern bool bHaveFindRequest;

// Moves the cursor to the transaction of pNode, into iColumn, showing View
// All first when the view hides it; the grid pages only when the
// transaction is not on it already.
void ShowTransactionAt(HWND hWnd, TransactionNode* pNode, int iColumn);
