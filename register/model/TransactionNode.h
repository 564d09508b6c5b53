// One link of the register's list. The node owns its Transaction; ordering
// exchanges the Transactions of neighbouring nodes, so a node's place in the
// list never changes while its content may.
#pragma once

#include "records/TransactionRecord.h"

struct TransactionNode {
  Transaction* pTransaction;  // never null while the node is in a list
  double dBalance;            // running balance after this transaction; not stored in the file
  TransactionNode* pNext;     // toward the tail, null at the tail
  TransactionNode* pPrev;     // toward the head, null at the head
};

// The grid stores only "R" or an empty mark; any other first byte can only
// come from a file and makes the transaction neither reconciled nor open.
inline bool IsReconciled(const Transaction& transaction) { return transaction.szMark[0] == 'R'; }
inline bool IsOpenTransaction(const Transaction& transaction) { return transaction.szMark[0] == '\0'; }
