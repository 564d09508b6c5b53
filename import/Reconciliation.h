// Comparing a statement's closing balance with the register's reconciled
// transactions and, when they differ, saying why, line by line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/Statement.h"
#include "import/StatementMatch.h"

enum class NamedDifferenceKind {
  MissingFromRegister,  // a statement line the register does not hold
  NotOnStatement,       // a reconciled register line of the period the statement does not list
  AmountDiffers,        // a line and its register transaction disagree in amount
  WrongSide,            // ... one is a charge, the other a credit
  Transposed,           // ... two digits exchanged
  CountedTwice,         // a register transaction entered twice, both reconciled
  Unexplained,          // what no line accounts for
};

struct NamedDifference {
  NamedDifferenceKind kind;
  std::int64_t iEffectCents;  // how much of the difference it makes
  int iLine = -1;             // the statement line, or -1
  TransactionNode* pRegister = nullptr;
  std::string sText;  // for the user, Windows-1252
};

struct ReconciliationReport {
  std::int64_t iClosingCents = 0;
  std::int64_t iOpeningCents = 0;     // the register's reconciled balance
  std::int64_t iDifferenceCents = 0;  // closing less opening
  bool bBalanced = false;
  // The statement's balance was read with the sign of its lines reversed.
  bool bClosingSignFlipped = false;
  std::vector<NamedDifference> aDifferences;
};

// The register's reconciled balance in cents.
std::int64_t ReconciledCents(TransactionList& list);

// Compares iClosingCents (what the card holder owes) with the register as
// it stands (its R marks already set) and names the differences: lines the
// register lacks (New and LeftOut lines: a reconciliation that did not add
// them), Differs pairs, reconciled register lines of the period that no line
// holds (counted twice when another transaction like it is held), and a
// remainder when those do not add up to the difference. Nothing is named
// when it balances. With bClosingSignUncertain the opposite reading of the
// balance is taken when that one balances.
ReconciliationReport Reconcile(const Statement& statement, const StatementMatch& match, TransactionList& list,
                               std::int64_t iClosingCents, bool bClosingSignUncertain);

// The register line as the report names it: "04/03/24 CAFE LUNA 45.10".
std::string RegisterLineText(const Transaction& transaction);
std::string StatementLineText(const StatementLine& line);
