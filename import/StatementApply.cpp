// A reviewed match carried out on the register's list.
#include "import/StatementApply.h"

#include <algorithm>
#include <cstring>

#include "import/StatementDates.h"

namespace {

constexpr std::int64_t BOX_LIMIT_CENTS = 999999999;  // 9,999,999.99

// The order the register keeps: year, then day of the year; a transaction
// without a date (a blank last line) sorts after every dated one.
long OrderKey(const Transaction& transaction) {
  if (transaction.szDateKey[0] == '\0') return 1L << 30;
  return static_cast<long>(transaction.iYear) * 400 + transaction.iDayOfYear;
}

long OrderKey(const StatementLine& line) {
  return static_cast<long>(line.date.iYear) * 400 + DayOfYear(line.date);
}

bool Adds(LineState state) { return state == LineState::New; }
bool Marks(const LineMatch& lineMatch) {
  return lineMatch.pRegister != nullptr &&
         (lineMatch.state == LineState::Matched || lineMatch.state == LineState::Differs ||
          lineMatch.state == LineState::AlreadyImported);
}

}  // namespace

void FillTransaction(const StatementLine& line, bool bReconciled, Transaction& transaction) {
  transaction = Transaction{};
  if (bReconciled) transaction.szMark[0] = 'R';
  const std::string sKey = DateKeyOf(line.date);
  std::memcpy(transaction.szDateKey, sKey.c_str(), 9);
  transaction.iYear = static_cast<std::uint16_t>(line.date.iYear);
  transaction.iDayOfYear = static_cast<std::uint16_t>(DayOfYear(line.date));
  const std::size_t n = std::min(line.sDescription.size(), sizeof transaction.szDescription - 1);
  std::memcpy(transaction.szDescription, line.sDescription.data(), n);
  const double dAmount = static_cast<double>(line.iCents < 0 ? -line.iCents : line.iCents) / 100.0;
  if (line.iCents > 0)
    transaction.dCharge = dAmount;
  else
    transaction.dCredit = dAmount;
}

bool CheckBalancesAfter(const Statement& statement, const StatementMatch& match, TransactionList& list,
                        bool bReconcile, std::string& sError) {
  std::int64_t iOpening = 0;
  std::int64_t iEnding = 0;
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    const std::int64_t iCents = RegisterCents(*pNode->pTransaction);
    iEnding += iCents;
    if (IsReconciled(*pNode->pTransaction)) iOpening += iCents;
  }
  for (std::size_t i = 0; i < match.aLines.size(); ++i) {
    const LineMatch& lineMatch = match.aLines[i];
    if (Adds(lineMatch.state)) {
      iEnding += statement.aLines[i].iCents;
      if (bReconcile) iOpening += statement.aLines[i].iCents;
    } else if (bReconcile && Marks(lineMatch) && !IsReconciled(*lineMatch.pRegister->pTransaction)) {
      iOpening += RegisterCents(*lineMatch.pRegister->pTransaction);
    }
  }
  if (iOpening > BOX_LIMIT_CENTS || iOpening < -BOX_LIMIT_CENTS) {
    sError = "The opening balance will be too large to display correctly.";
    return false;
  }
  if (iEnding > BOX_LIMIT_CENTS || iEnding < -BOX_LIMIT_CENTS) {
    sError = "The ending balance will be too large to display correctly.";
    return false;
  }
  return true;
}

TransactionNode* InsertLine(const StatementLine& line, bool bReconciled, TransactionList& list) {
  TransactionNode* pNode = list.CreateNode();
  if (pNode == nullptr) return nullptr;
  FillTransaction(line, bReconciled, *pNode->pTransaction);
  const long iKey = OrderKey(line);
  // From the tail back: most statements add lines near the end.
  TransactionNode* pAfter = list.pTail;
  while (pAfter != nullptr && OrderKey(*pAfter->pTransaction) > iKey) pAfter = pAfter->pPrev;
  // In front of the head, or after pAfter (its successor null: at the end).
  list.InsertBefore(pAfter == nullptr ? list.pHead : pAfter->pNext, pNode);
  return pNode;
}

bool ApplyMatch(const Statement& statement, StatementMatch& match, TransactionList& list, bool bReconcile,
                ApplySummary& summary) {
  summary = ApplySummary{};
  if (bReconcile) {
    for (const LineMatch& lineMatch : match.aLines) {
      if (!Marks(lineMatch) || IsReconciled(*lineMatch.pRegister->pTransaction)) continue;
      lineMatch.pRegister->pTransaction->szMark[0] = 'R';
      lineMatch.pRegister->pTransaction->szMark[1] = '\0';
      ++summary.iMarked;
    }
  }
  // The new lines in date order, merged into the list in one walk from the
  // head, so that a long statement does not walk the list once per line.
  std::vector<std::size_t> aNew;
  for (std::size_t i = 0; i < match.aLines.size(); ++i)
    if (Adds(match.aLines[i].state)) aNew.push_back(i);
  std::stable_sort(aNew.begin(), aNew.end(), [&](std::size_t a, std::size_t b) {
    return OrderKey(statement.aLines[a]) < OrderKey(statement.aLines[b]);
  });
  // The walk starts where the earliest new line goes, found from the tail:
  // a statement's lines are near the end of a long register.
  TransactionNode* pAt = list.pHead;
  if (!aNew.empty()) {
    const long iFirstKey = OrderKey(statement.aLines[aNew.front()]);
    TransactionNode* pLastBefore = list.pTail;
    while (pLastBefore != nullptr && OrderKey(*pLastBefore->pTransaction) > iFirstKey)
      pLastBefore = pLastBefore->pPrev;
    pAt = pLastBefore == nullptr ? list.pHead : pLastBefore->pNext;
  }
  for (std::size_t iLine : aNew) {
    const StatementLine& line = statement.aLines[iLine];
    const long iKey = OrderKey(line);
    while (pAt != nullptr && OrderKey(*pAt->pTransaction) <= iKey) pAt = pAt->pNext;
    TransactionNode* pNode = list.CreateNode();
    if (pNode == nullptr) return false;
    FillTransaction(line, bReconcile, *pNode->pTransaction);
    list.InsertBefore(pAt, pNode);  // a null pAt: after the tail
    summary.aAddedNodes.push_back(pNode);
    match.aLines[iLine].state = LineState::Matched;
    match.aLines[iLine].pRegister = pNode;
    match.aLines[iLine].kind = DifferenceKind::None;
    ++summary.iAdded;
    if (bReconcile) ++summary.iMarked;
  }
  return true;
}
