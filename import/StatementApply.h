// Carrying out a reviewed match on the register's list: the new lines go in
// as transactions at their place in date order, and when the statement is
// being reconciled every line it lists is marked R.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/Statement.h"
#include "import/StatementMatch.h"

struct ApplySummary {
  int iAdded = 0;
  int iMarked = 0;  // transactions that took the R mark
  std::vector<TransactionNode*> aAddedNodes;
};

// Fills a blank Transaction from a statement line (mark R when bReconciled).
void FillTransaction(const StatementLine& line, bool bReconciled, Transaction& transaction);

// Checks that the register's opening and new balances stay within what its
// boxes show (9,999,999.99) once the match is carried out; false with the
// message otherwise, and then nothing may be changed.
bool CheckBalancesAfter(const Statement& statement, const StatementMatch& match, TransactionList& list,
                        bool bReconcile, std::string& sError);

// Adds every New line (in date order, after the transactions of the same
// day, before a blank last line) and, with bReconcile, marks R on every
// transaction a Matched, Differs or AlreadyImported line holds and on the
// added ones. An added line is Matched with its new transaction afterwards,
// so that a reconciliation that follows counts it as held. False when
// memory ran out part of the way (iAdded tells how far it got).
bool ApplyMatch(const Statement& statement, StatementMatch& match, TransactionList& list, bool bReconcile,
                ApplySummary& summary);

// Inserts one transaction for the line at its place in date order; the node
// or nullptr when memory ran out.
TransactionNode* InsertLine(const StatementLine& line, bool bReconciled, TransactionList& list);
