// A statement's lines matched against the register's transactions.
#include "import/StatementMatch.h"

#include <algorithm>
#include <bit>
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
  bool bNormalised = false;
  ComparableDescription description;  // as similarity compares it, made when first asked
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

// The civil date of a day number (the inverse of DayNumber).
StatementDate DateOfDayNumber(long iDay) {
  const long era = (iDay >= 0 ? iDay : iDay - 146096) / 146097;
  const long doe = iDay - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long iMonth = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400 + (iMonth <= 2 ? 1 : 0)), static_cast<int>(iMonth),
          static_cast<int>(doy - (153 * mp + 2) / 5 + 1)};
}

// The eight bytes of a key as one number that orders as the bytes do.
std::uint64_t KeyNumber(const char* szKey) {
  std::uint64_t u = 0;
  std::memcpy(&u, szKey, sizeof u);
  if constexpr (std::endian::native == std::endian::little) u = __builtin_bswap64(u);
  return u;
}

// The keys of the first and last day from iFirst to iLast that a register
// date can hold; false when none can. Between two such keys, date keys
// compare as their dates do, so that a transaction outside can be passed
// over by its key alone, without reading its date.
bool KeyRange(long iFirst, long iLast, std::uint64_t& iFirstKey, std::uint64_t& iLastKey) {
  static const long FIRST_DAY = DayNumber({1980, 1, 1});
  static const long LAST_DAY = DayNumber({2079, 12, 31});
  iFirst = std::max(iFirst, FIRST_DAY);
  iLast = std::min(iLast, LAST_DAY);
  if (iFirst > iLast) return false;
  iFirstKey = KeyNumber(DateKeyOf(DateOfDayNumber(iFirst)).c_str());
  iLastKey = KeyNumber(DateKeyOf(DateOfDayNumber(iLast)).c_str());
  return true;
}

// The open transactions of the statement's period, in list order: those
// that no line holds are its unmatched ones.
struct PeriodKeys {
  bool bAny = false;
  std::uint64_t iFirstKey = 0;
  std::uint64_t iLastKey = 0;
  long iStart = 0;
  long iEnd = 0;
};

PeriodKeys PeriodOf(const Statement& statement) {
  PeriodKeys period;
  period.iStart = DayNumber(statement.start);
  period.iEnd = DayNumber(statement.end);
  period.bAny = KeyRange(period.iStart, period.iEnd, period.iFirstKey, period.iLastKey);
  return period;
}

bool InPeriod(const Transaction& transaction, std::uint64_t iKey, const PeriodKeys& period) {
  if (!period.bAny || iKey < period.iFirstKey || iKey > period.iLastKey) return false;
  if (!IsOpenTransaction(transaction)) return false;
  StatementDate date;
  if (!DateFromKey(transaction.szDateKey, date)) return false;
  const long iDay = DayNumber(date);
  return iDay >= period.iStart && iDay <= period.iEnd;
}

void UnmatchedOf(const std::vector<TransactionNode*>& aInPeriod, StatementMatch& match) {
  match.aUnmatched.clear();
  std::unordered_set<const TransactionNode*> held;
  held.reserve(match.aLines.size());
  for (const LineMatch& lineMatch : match.aLines)
    if (lineMatch.pRegister != nullptr && lineMatch.state != LineState::LeftOut)
      held.insert(lineMatch.pRegister);
  for (TransactionNode* pNode : aInPeriod)
    if (held.count(pNode) == 0) match.aUnmatched.push_back(pNode);
}

// The register's transactions dated from iFirst to iLast, in list order:
// the only ones a line can be matched with; and in the same walk the open
// ones of the statement's period.
std::vector<Entry> RegisterEntries(TransactionList& list, long iFirst, long iLast, const PeriodKeys& period,
                                   std::vector<TransactionNode*>& aInPeriod) {
  std::vector<Entry> aEntries;
  std::uint64_t iFirstKey = 0;
  std::uint64_t iLastKey = 0;
  const bool bAny = KeyRange(iFirst, iLast, iFirstKey, iLastKey);
  if (!bAny && !period.bAny) return aEntries;
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    const Transaction& transaction = *pNode->pTransaction;
    const std::uint64_t iKey = KeyNumber(transaction.szDateKey);
    if (InPeriod(transaction, iKey, period)) aInPeriod.push_back(pNode);
    if (!bAny || iKey < iFirstKey || iKey > iLastKey) continue;
    StatementDate date;
    if (!DateFromKey(transaction.szDateKey, date)) continue;
    aEntries.push_back(
        {pNode, DayNumber(date), RegisterCents(transaction), IsReconciled(transaction), false, false, {}});
  }
  return aEntries;
}

const ComparableDescription& ComparableOf(Entry& entry) {
  if (!entry.bNormalised) {
    const Transaction& transaction = *entry.pNode->pTransaction;
    entry.description = MakeComparable(NormalisedDescription(std::string(
        transaction.szDescription, strnlen(transaction.szDescription, sizeof transaction.szDescription))));
    entry.bNormalised = true;
  }
  return entry.description;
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
  // The decimal digits as the numbers print, sign included, compared in
  // place: matching asks this of many pairs.
  char a[24];
  char b[24];
  const auto digits = [](std::int64_t i, char(&out)[24]) {
    std::size_t n = 0;
    std::uint64_t u = i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
    do {
      out[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (i < 0) out[n++] = '-';
    std::reverse(out, out + n);
    return n;
  };
  const std::size_t n = digits(iA, a);
  if (digits(iB, b) != n || std::memcmp(a, b, n) == 0) return false;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (a[i] == a[i + 1]) continue;
    std::swap(a[i], a[i + 1]);
    const bool bSame = std::memcmp(a, b, n) == 0;
    std::swap(a[i], a[i + 1]);
    if (bSame) return true;
  }
  return false;
}

StatementMatch MatchStatement(const Statement& statement, TransactionList& list,
                              const std::set<std::string>& imported, const MatchOptions& options) {
  StatementMatch match;
  match.aLines.resize(statement.aLines.size());
  std::vector<long> aLineDays(statement.aLines.size());
  std::vector<ComparableDescription> aLineTexts(statement.aLines.size());
  long iFirstDay = 0;
  long iLastDay = -1;
  for (std::size_t i = 0; i < statement.aLines.size(); ++i) {
    aLineDays[i] = DayNumber(statement.aLines[i].date);
    aLineTexts[i] = MakeComparable(NormalisedDescription(statement.aLines[i].sDescription));
    if (i == 0 || aLineDays[i] < iFirstDay) iFirstDay = aLineDays[i];
    if (i == 0 || aLineDays[i] > iLastDay) iLastDay = aLineDays[i];
  }
  std::vector<TransactionNode*> aInPeriod;
  std::vector<Entry> aEntries = RegisterEntries(
      list, iFirstDay - options.iWindowDays, iLastDay + options.iWindowDays, PeriodOf(statement), aInPeriod);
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

  auto gather = [&](std::size_t iLine, std::int64_t iCents, std::vector<Candidate>& aOut) {
    for (std::size_t iEntry = aSlots[slotOf(iCents)]; iEntry != NONE; iEntry = aNextOfCents[iEntry]) {
      Entry& entry = aEntries[iEntry];
      if (entry.bClaimed) continue;
      const long iDistance = std::labs(entry.iDay - aLineDays[iLine]);
      if (iDistance > options.iWindowDays) continue;
      aOut.push_back({ComparableSimilarity(aLineTexts[iLine], ComparableOf(entry)), iDistance,
                      entry.bReconciled, iLine, iEntry});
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
      Entry& entry = aEntries[iEntry];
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
      const double dSimilarity = ComparableSimilarity(aLineTexts[i], ComparableOf(entry));
      if (!bTransposed && dSimilarity < 0.5) continue;
      aCandidates.push_back({bTransposed ? 2.0 + dSimilarity : dSimilarity, iDistance, false, i, iEntry});
    }
  }
  assign(aCandidates, LineState::Differs);
  UnmatchedOf(aInPeriod, match);
  return match;
}

void RecountUnmatched(const Statement& statement, TransactionList& list, StatementMatch& match) {
  const PeriodKeys period = PeriodOf(statement);
  std::vector<TransactionNode*> aInPeriod;
  if (period.bAny)
    for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext)
      if (InPeriod(*pNode->pTransaction, KeyNumber(pNode->pTransaction->szDateKey), period))
        aInPeriod.push_back(pNode);
  UnmatchedOf(aInPeriod, match);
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
