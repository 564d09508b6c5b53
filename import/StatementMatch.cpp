// A statement's lines matched against the register's transactions.
#include "import/StatementMatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "import/DescriptionSimilarity.h"
#include "import/StatementDates.h"

namespace {

struct Entry {
  TransactionNode* pNode;
  long iDay;
  std::int64_t iCents;
  bool bReconciled;
  bool bClaimed = false;
};

struct Candidate {
  double dSimilarity;
  long iDistance;
  bool bReconciled;
  std::size_t iLine;
  std::size_t iEntry;
};

bool Better(const Candidate& a, const Candidate& b) {
  // Similarity in steps of a tenth, so that a nearer date wins between
  // descriptions that read about as alike.
  const int iA = static_cast<int>(a.dSimilarity * 10.0 + 1e-9);
  const int iB = static_cast<int>(b.dSimilarity * 10.0 + 1e-9);
  if (iA != iB) return iA > iB;
  if (a.iDistance != b.iDistance) return a.iDistance < b.iDistance;
  if (a.bReconciled != b.bReconciled) return !a.bReconciled;
  if (a.iEntry != b.iEntry) return a.iEntry < b.iEntry;
  return a.iLine < b.iLine;
}

std::vector<Entry> RegisterEntries(TransactionList& list) {
  std::vector<Entry> aEntries;
  aEntries.reserve(static_cast<std::size_t>(list.Count()));
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    StatementDate date;
    if (!DateFromKey(pNode->pTransaction->szDateKey, date)) continue;
    aEntries.push_back(
        {pNode, DayNumber(date), RegisterCents(*pNode->pTransaction), IsReconciled(*pNode->pTransaction)});
  }
  return aEntries;
}

std::string Description(const Transaction& transaction) {
  return std::string(transaction.szDescription,
                     strnlen(transaction.szDescription, sizeof transaction.szDescription));
}

DifferenceKind KindOf(std::int64_t iLine, std::int64_t iRegister) {
  if (iLine == iRegister) return DifferenceKind::None;
  if (iLine == -iRegister) return DifferenceKind::WrongSide;
  if ((iLine > 0) == (iRegister > 0) && IsTransposition(std::llabs(iLine), std::llabs(iRegister)))
    return DifferenceKind::Transposed;
  return DifferenceKind::AmountDiffers;
}

}  // namespace

std::int64_t RegisterCents(const Transaction& transaction) {
  double dCharge = 0;
  double dCredit = 0;
  std::memcpy(&dCharge, &transaction.dCharge, sizeof dCharge);
  std::memcpy(&dCredit, &transaction.dCredit, sizeof dCredit);
  if (!std::isfinite(dCharge) || std::fabs(dCharge) > 1e12) dCharge = 0;
  if (!std::isfinite(dCredit) || std::fabs(dCredit) > 1e12) dCredit = 0;
  return std::llround(dCharge * 100.0) - std::llround(dCredit * 100.0);
}

std::string LineId(const StatementLine& line) {
  if (!line.sFitId.empty()) return "fitid:" + line.sFitId;
  return "line:" + DateKeyOf(line.date) + ":" + std::to_string(line.iCents) + ":" +
         NormalisedDescription(line.sDescription);
}

bool IsTransposition(std::int64_t iA, std::int64_t iB) {
  const std::string a = std::to_string(iA);
  std::string b = std::to_string(iB);
  if (a.size() != b.size() || a == b) return false;
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    if (a[i] == a[i + 1]) continue;
    std::string swapped = a;
    std::swap(swapped[i], swapped[i + 1]);
    if (swapped == b) return true;
  }
  return false;
}

StatementMatch MatchStatement(const Statement& statement, TransactionList& list,
                              const std::set<std::string>& imported, const MatchOptions& options) {
  StatementMatch match;
  match.aLines.resize(statement.aLines.size());
  std::vector<Entry> aEntries = RegisterEntries(list);
  // The register's transactions by amount: the first of each amount in an
  // open-addressed table, the others chained through one array, so that a
  // large account costs neither an allocation per amount nor a sort.
  constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  std::size_t nSlots = 16;
  while (nSlots < 2 * aEntries.size()) nSlots *= 2;
  std::vector<std::size_t> aSlots(nSlots, NONE);
  std::vector<std::size_t> aNextOfCents(aEntries.size(), NONE);
  auto slotOf = [&](std::int64_t iCents) {
    std::size_t iSlot =
        static_cast<std::size_t>(static_cast<std::uint64_t>(iCents) * 0x9E3779B97F4A7C15ull >> 20) &
        (nSlots - 1);
    while (aSlots[iSlot] != NONE && aEntries[aSlots[iSlot]].iCents != iCents)
      iSlot = (iSlot + 1) & (nSlots - 1);
    return iSlot;
  };
  for (std::size_t i = 0; i < aEntries.size(); ++i) {
    const std::size_t iSlot = slotOf(aEntries[i].iCents);
    aNextOfCents[i] = aSlots[iSlot];
    aSlots[iSlot] = i;
  }
  std::vector<long> aLineDays(statement.aLines.size());
  for (std::size_t i = 0; i < statement.aLines.size(); ++i)
    aLineDays[i] = DayNumber(statement.aLines[i].date);

  auto gather = [&](std::size_t iLine, std::int64_t iCents, std::vector<Candidate>& aOut) {
    const StatementLine& line = statement.aLines[iLine];
    for (std::size_t iEntry = aSlots[slotOf(iCents)]; iEntry != NONE; iEntry = aNextOfCents[iEntry]) {
      const Entry& entry = aEntries[iEntry];
      if (entry.bClaimed) continue;
      const long iDistance = std::labs(entry.iDay - aLineDays[iLine]);
      if (iDistance > options.iWindowDays) continue;
      aOut.push_back({DescriptionSimilarity(line.sDescription, Description(*entry.pNode->pTransaction)),
                      iDistance, entry.bReconciled, iLine, iEntry});
    }
  };
  auto assign = [&](std::vector<Candidate>& aCandidates, LineState state) {
    std::sort(aCandidates.begin(), aCandidates.end(), Better);
    for (const Candidate& candidate : aCandidates) {
      LineMatch& lineMatch = match.aLines[candidate.iLine];
      Entry& entry = aEntries[candidate.iEntry];
      if (lineMatch.pRegister != nullptr || entry.bClaimed) continue;
      entry.bClaimed = true;
      lineMatch.pRegister = entry.pNode;
      if (lineMatch.state != LineState::AlreadyImported) lineMatch.state = state;
      lineMatch.kind = KindOf(statement.aLines[candidate.iLine].iCents, entry.iCents);
    }
  };

  // Lines imported before find their own transactions first, so that those
  // are not taken for another line's.
  std::vector<Candidate> aCandidates;
  for (std::size_t i = 0; i < statement.aLines.size(); ++i) {
    if (imported.empty() || imported.count(LineId(statement.aLines[i])) == 0) continue;
    match.aLines[i].state = LineState::AlreadyImported;
    gather(i, statement.aLines[i].iCents, aCandidates);
  }
  assign(aCandidates, LineState::AlreadyImported);
  for (LineMatch& lineMatch : match.aLines)
    if (lineMatch.state == LineState::AlreadyImported) lineMatch.kind = DifferenceKind::None;

  aCandidates.clear();
  for (std::size_t i = 0; i < statement.aLines.size(); ++i)
    if (match.aLines[i].state == LineState::New) gather(i, statement.aLines[i].iCents, aCandidates);
  assign(aCandidates, LineState::Matched);

  // What is left: the same amount on the other side, then two digits
  // exchanged, then another amount under a description that reads alike.
  aCandidates.clear();
  for (std::size_t i = 0; i < statement.aLines.size(); ++i)
    if (match.aLines[i].state == LineState::New && match.aLines[i].pRegister == nullptr)
      gather(i, -statement.aLines[i].iCents, aCandidates);
  assign(aCandidates, LineState::Differs);

  std::vector<std::size_t> aOpen;
  for (std::size_t i = 0; i < aEntries.size(); ++i)
    if (!aEntries[i].bClaimed && !aEntries[i].bReconciled) aOpen.push_back(i);
  std::sort(aOpen.begin(), aOpen.end(),
            [&](std::size_t a, std::size_t b) { return aEntries[a].iDay < aEntries[b].iDay; });
  aCandidates.clear();
  for (std::size_t i = 0; i < statement.aLines.size(); ++i) {
    if (match.aLines[i].state != LineState::New) continue;
    const StatementLine& line = statement.aLines[i];
    auto first =
        std::lower_bound(aOpen.begin(), aOpen.end(), aLineDays[i] - options.iWindowDays,
                         [&](std::size_t iEntry, long iDay) { return aEntries[iEntry].iDay < iDay; });
    for (auto it = first; it != aOpen.end() && aEntries[*it].iDay <= aLineDays[i] + options.iWindowDays;
         ++it) {
      const std::size_t iEntry = *it;
      const Entry& entry = aEntries[iEntry];
      const long iDistance = std::labs(entry.iDay - aLineDays[i]);
      if ((entry.iCents > 0) != (line.iCents > 0)) continue;
      // Only a typing slip is taken for the same transaction: two digits
      // exchanged, or an amount within a fifth of the other under a
      // description that reads alike. Another purchase at the same shop is
      // a new line.
      const std::int64_t iA = std::llabs(line.iCents);
      const std::int64_t iB = std::llabs(entry.iCents);
      const std::int64_t iGap = iA > iB ? iA - iB : iB - iA;
      const bool bTransposed = iGap % 9 == 0 && IsTransposition(iA, iB);
      if (!bTransposed && iGap * 5 > std::max(iA, iB)) continue;
      const double dSimilarity =
          DescriptionSimilarity(line.sDescription, Description(*entry.pNode->pTransaction));
      if (!bTransposed && dSimilarity < 0.5) continue;
      aCandidates.push_back({bTransposed ? 2.0 + dSimilarity : dSimilarity, iDistance, false, i, iEntry});
    }
  }
  assign(aCandidates, LineState::Differs);
  RecountUnmatched(statement, list, match);
  return match;
}

void RecountUnmatched(const Statement& statement, TransactionList& list, StatementMatch& match) {
  match.aUnmatched.clear();
  std::unordered_set<const TransactionNode*> held;
  held.reserve(match.aLines.size());
  for (const LineMatch& lineMatch : match.aLines)
    if (lineMatch.pRegister != nullptr && lineMatch.state != LineState::LeftOut)
      held.insert(lineMatch.pRegister);
  const long iStart = DayNumber(statement.start);
  const long iEnd = DayNumber(statement.end);
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    if (!IsOpenTransaction(*pNode->pTransaction) || held.count(pNode)) continue;
    StatementDate date;
    if (!DateFromKey(pNode->pTransaction->szDateKey, date)) continue;
    const long iDay = DayNumber(date);
    if (iDay >= iStart && iDay <= iEnd) match.aUnmatched.push_back(pNode);
  }
}

void MatchByHand(const Statement& statement, std::size_t iLine, TransactionNode* pNode,
                 StatementMatch& match) {
  for (LineMatch& other : match.aLines)
    if (other.pRegister == pNode) {
      other.pRegister = nullptr;
      if (other.state == LineState::Matched || other.state == LineState::Differs)
        other.state = LineState::New;
      other.kind = DifferenceKind::None;
    }
  LineMatch& lineMatch = match.aLines[iLine];
  lineMatch.pRegister = pNode;
  lineMatch.bByHand = true;
  if (pNode == nullptr) {
    lineMatch.state = LineState::New;
    lineMatch.kind = DifferenceKind::None;
    return;
  }
  lineMatch.kind = KindOf(statement.aLines[iLine].iCents, RegisterCents(*pNode->pTransaction));
  lineMatch.state = lineMatch.kind == DifferenceKind::None ? LineState::Matched : LineState::Differs;
}
