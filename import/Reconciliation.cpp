// A statement's closing balance against the reconciled transactions, with the differences named.
#include "import/Reconciliation.h"

#include <cstring>
#include <set>

#include "import/DescriptionSimilarity.h"
#include "import/StatementAmounts.h"
#include "import/StatementDates.h"
#include "values/DateValue.h"

namespace {

std::string Money(std::int64_t iCents) { return CentsText(iCents < 0 ? -iCents : iCents); }

std::string Side(std::int64_t iCents) { return iCents >= 0 ? "charge" : "credit"; }

std::string Description(const Transaction& transaction) {
  return std::string(transaction.szDescription,
                     strnlen(transaction.szDescription, sizeof transaction.szDescription));
}

std::string DateText(const StatementDate& date) {
  const std::string sKey = DateKeyOf(date);
  return DateReader.DateKeyToText(sKey.c_str());
}

// Another register transaction like this one (same amount, a description
// that reads alike, a date in the window) that a statement line holds.
bool HasTwinHeld(const TransactionNode* pNode, const std::set<const TransactionNode*>& held) {
  StatementDate date;
  if (!DateFromKey(pNode->pTransaction->szDateKey, date)) return false;
  const long iDay = DayNumber(date);
  const std::int64_t iCents = RegisterCents(*pNode->pTransaction);
  for (const TransactionNode* pOther : held) {
    if (pOther == pNode || RegisterCents(*pOther->pTransaction) != iCents) continue;
    StatementDate other;
    if (!DateFromKey(pOther->pTransaction->szDateKey, other)) continue;
    const long iDistance = DayNumber(other) - iDay;
    if (iDistance > 4 || iDistance < -4) continue;
    if (DescriptionSimilarity(Description(*pNode->pTransaction), Description(*pOther->pTransaction)) >= 0.5)
      return true;
  }
  return false;
}

}  // namespace

std::string RegisterLineText(const Transaction& transaction) {
  StatementDate date;
  std::string sDate = DateFromKey(transaction.szDateKey, date) ? DateText(date) : std::string("(no date)");
  const std::int64_t iCents = RegisterCents(transaction);
  return sDate + " " + Description(transaction) + " " + Money(iCents) + " " + Side(iCents);
}

std::string StatementLineText(const StatementLine& line) {
  return DateText(line.date) + " " + line.sDescription + " " + Money(line.iCents) + " " + Side(line.iCents);
}

std::int64_t ReconciledCents(TransactionList& list) {
  std::int64_t iCents = 0;
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext)
    if (IsReconciled(*pNode->pTransaction)) iCents += RegisterCents(*pNode->pTransaction);
  return iCents;
}

ReconciliationReport Reconcile(const Statement& statement, const StatementMatch& match, TransactionList& list,
                               std::int64_t iClosingCents, bool bClosingSignUncertain) {
  ReconciliationReport report;
  report.iOpeningCents = ReconciledCents(list);
  report.iClosingCents = iClosingCents;
  if (bClosingSignUncertain && iClosingCents != 0 && report.iOpeningCents == -iClosingCents) {
    report.iClosingCents = -iClosingCents;
    report.bClosingSignFlipped = true;
  }
  report.iDifferenceCents = report.iClosingCents - report.iOpeningCents;
  report.bBalanced = report.iDifferenceCents == 0;
  if (report.bBalanced) return report;

  std::int64_t iExplained = 0;
  std::set<const TransactionNode*> held;
  for (std::size_t i = 0; i < match.aLines.size(); ++i) {
    const LineMatch& lineMatch = match.aLines[i];
    const StatementLine& line = statement.aLines[i];
    if (lineMatch.pRegister != nullptr && lineMatch.state != LineState::LeftOut)
      held.insert(lineMatch.pRegister);
    NamedDifference difference{NamedDifferenceKind::MissingFromRegister, 0, static_cast<int>(i),
                               lineMatch.pRegister, ""};
    if (lineMatch.state == LineState::New || lineMatch.state == LineState::LeftOut ||
        (lineMatch.state == LineState::AlreadyImported && lineMatch.pRegister == nullptr)) {
      difference.iEffectCents = line.iCents;
      difference.pRegister = nullptr;
      difference.sText =
          "The statement lists " + StatementLineText(line) + ", which the register does not hold.";
    } else if (lineMatch.pRegister != nullptr && IsReconciled(*lineMatch.pRegister->pTransaction)) {
      const std::int64_t iRegister = RegisterCents(*lineMatch.pRegister->pTransaction);
      if (iRegister == line.iCents) continue;
      difference.iEffectCents = line.iCents - iRegister;
      const std::string sRegister = RegisterLineText(*lineMatch.pRegister->pTransaction);
      if (iRegister == -line.iCents) {
        difference.kind = NamedDifferenceKind::WrongSide;
        difference.sText = "The register has " + sRegister + " as a " + Side(iRegister) +
                           ", but the statement lists it as a " + Side(line.iCents) +
                           ": that makes twice its amount, " + Money(difference.iEffectCents) + ".";
      } else if ((iRegister > 0) == (line.iCents > 0) &&
                 IsTransposition(iRegister < 0 ? -iRegister : iRegister,
                                 line.iCents < 0 ? -line.iCents : line.iCents)) {
        difference.kind = NamedDifferenceKind::Transposed;
        difference.sText = "The register has " + sRegister + " where the statement lists " +
                           Money(line.iCents) + ": two digits are exchanged, a difference of " +
                           Money(difference.iEffectCents) + ".";
      } else {
        difference.kind = NamedDifferenceKind::AmountDiffers;
        difference.sText = "The register has " + sRegister + " where the statement lists " +
                           Money(line.iCents) + " " + Side(line.iCents) + ", a difference of " +
                           Money(difference.iEffectCents) + ".";
      }
    } else {
      continue;
    }
    if (difference.iEffectCents == 0) continue;  // a line of 0.00 changes no balance
    iExplained += difference.iEffectCents;
    report.aDifferences.push_back(std::move(difference));
  }

  const long iStart = DayNumber(statement.start);
  const long iEnd = DayNumber(statement.end);
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    if (!IsReconciled(*pNode->pTransaction) || held.count(pNode)) continue;
    StatementDate date;
    if (!DateFromKey(pNode->pTransaction->szDateKey, date)) continue;
    const long iDay = DayNumber(date);
    if (iDay < iStart || iDay > iEnd) continue;
    const std::int64_t iCents = RegisterCents(*pNode->pTransaction);
    if (iCents == 0) continue;
    NamedDifference difference{NamedDifferenceKind::NotOnStatement, -iCents, -1, pNode, ""};
    const std::string sRegister = RegisterLineText(*pNode->pTransaction);
    if (HasTwinHeld(pNode, held)) {
      difference.kind = NamedDifferenceKind::CountedTwice;
      difference.sText =
          "The register holds " + sRegister + " twice, and both are reconciled; the statement lists it once.";
    } else {
      difference.sText = "The register has " + sRegister + " marked R, but the statement does not list it.";
    }
    iExplained += difference.iEffectCents;
    report.aDifferences.push_back(std::move(difference));
  }

  const std::int64_t iRest = report.iDifferenceCents - iExplained;
  if (iRest != 0) {
    NamedDifference difference{NamedDifferenceKind::Unexplained, iRest, -1, nullptr, ""};
    difference.sText =
        (report.aDifferences.empty() ? "The difference of " : "A further ") + Money(iRest) +
        std::string(report.aDifferences.empty() ? "" : " of the difference") +
        " is not in the lines of this statement's period: the reconciled balance before the statement"
        " differs from the balance the statement started from.";
    report.aDifferences.push_back(std::move(difference));
  }
  return report;
}
