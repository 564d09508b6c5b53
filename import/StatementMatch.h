// Matching a statement's lines against the register: which lines the
// register holds already, which are new, which were imported before, and
// which register transactions of the statement's period no line matched.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "import/Statement.h"
#include "register/model/TransactionList.h"

enum class LineState {
  Matched,          // the register holds it: pRegister
  Differs,          // paired with pRegister, which has another amount or side
  New,              // to be added
  AlreadyImported,  // imported before; skipped (pRegister: its line, if found)
  LeftOut,          // the user chose not to add it
};

// What a Differs pair shows.
enum class DifferenceKind { None, AmountDiffers, WrongSide, Transposed };

struct LineMatch {
  LineState state = LineState::New;
  TransactionNode* pRegister = nullptr;
  DifferenceKind kind = DifferenceKind::None;
  bool bByHand = false;  // the user made or changed the pairing
};

struct MatchOptions {
  int iWindowDays = 4;  // a bank posts a line up to this many days from the day the user typed
};

struct StatementMatch {
  std::vector<LineMatch> aLines;  // one per statement line, in statement order
  // Open register transactions dated in the statement's period that no
  // line matched.
  std::vector<TransactionNode*> aUnmatched;
};

// The amount of a register transaction in cents, charge positive.
std::int64_t RegisterCents(const Transaction& transaction);
// The id a line is remembered by: its FITID, or without one its date,
// amount and description.
std::string LineId(const StatementLine& line);
// True when b is a with two neighbouring digits exchanged (4,518.00 and
// 4,158.00), both in cents.
bool IsTransposition(std::int64_t iA, std::int64_t iB);

// Matches every line. Lines whose id is in imported are AlreadyImported; the
// others are matched on the same amount and side within the window, the
// most similar description first, then the nearest date; what is left is
// paired with a register line that differs in amount or side where one
// stands out, and otherwise New. One register transaction matches at most
// one line.
StatementMatch MatchStatement(const Statement& statement, TransactionList& list,
                              const std::set<std::string>& imported, const MatchOptions& options = {});

// After the user changed a pairing: the register lines of the period that
// no line holds, again.
void RecountUnmatched(const Statement& statement, TransactionList& list, StatementMatch& match);

// The pairing of a line with a register line chosen by hand: Matched when
// the amounts agree, Differs with its kind otherwise.
void MatchByHand(const Statement& statement, std::size_t iLine, TransactionNode* pNode,
                 StatementMatch& match);
