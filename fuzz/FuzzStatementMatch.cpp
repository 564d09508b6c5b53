// A statement (QIF or CSV text) matched against a small register built from
// the input, the match carried out and reconciled. The input is split at the
// first "\n===\n": before it the register, six bytes a transaction (day of
// April 2024, mark, amount in cents, two bytes of description); after it
// the statement.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "import/Reconciliation.h"
#include "import/StatementApply.h"
#include "import/StatementFile.h"
#include "import/StatementMatch.h"
#include "support/StatementChecks.h"

namespace {

// Fills the new node's transaction in place. Just the fields set here come from the input; the
// others stay as AppendTransaction left them.
void AddTransaction(TransactionList& list, const std::uint8_t* p) {
  TransactionNode* pNode = list.AppendTransaction();
  Transaction& t = *pNode->pTransaction;
  // The remainder keeps the day within 1 to 30, so each byte gives a real April date: byte 6 is
  // day 7 and the key "20240407".
  const int iDay = 1 + p[0] % 30;
  const std::string sKey = "202404" + std::string(iDay < 10 ? "0" : "") + std::to_string(iDay);
  // Nine bytes are the eight digits and the closing zero, which strcmp needs when the keys are
  // compared later.
  std::memcpy(t.szDateKey, sKey.c_str(), 9);
  t.iYear = 2024;
  // In a leap year 91 days come before April (31 + 29 + 31), so April 1 is day 92.
  t.iDayOfYear = static_cast<std::uint16_t>(91 + iDay);
  if (p[1] & 1) t.szMark[0] = 'R';
  // Two bytes, low one first, read as a signed 16-bit number: 0x38 0xFF is -200 and becomes a
  // credit of 2.00. Zero counts as a charge.
  const int iCents = static_cast<std::int16_t>(p[2] | p[3] << 8);
  if (iCents >= 0)
    t.dCharge = iCents / 100.0;
  else
    t.dCredit = -iCents / 100.0;
  t.szDescription[0] = static_cast<char>('A' + p[4] % 26);
  t.szDescription[1] = static_cast<char>('A' + p[5] % 26);
}

// Keys are year, month, day with leading zeros, so text order is date order. Equal dates pass, and
// so does a list of fewer than two nodes.
bool InDateOrder(TransactionList& list) {
  for (TransactionNode* p = list.pHead; p != nullptr && p->pNext != nullptr; p = p->pNext)
    if (std::strcmp(p->pTransaction->szDateKey, p->pNext->pTransaction->szDateKey) > 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  InstallFuzzDriver();
  const std::string sInput(reinterpret_cast<const char*>(pData), nSize);
  const std::size_t iSplit = sInput.find("\n===\n");
  // A found separator also means at least five bytes of input, so pData[0] can be read below.
  if (iSplit == std::string::npos) return 0;
  const std::string sStatement = sInput.substr(iSplit + 5);
  const StatementFormat format = DetectStatementFormat(sStatement);
  if (format != StatementFormat::Qif && format != StatementFormat::Csv) return 0;  // OFX is the library's own
  Statement statement;
  std::string sError;
  const StatementReadResult result = ReadStatementText(sStatement, nullptr, statement, sError);
  CheckStatementResult(result, statement, sError);
  // No mapping was passed, so a CSV text may also end here by asking for one.
  if (result != StatementReadResult::Read) return 0;

  // The register, kept in date order as the program keeps it.
  TransactionList list;
  std::vector<std::string> aKeys;
  // A rest shorter than six bytes is left out: 13 bytes give two transactions. The limit of 64
  // keeps the quadratic sort below short.
  for (std::size_t i = 0; i + 6 <= iSplit && i < 6 * 64; i += 6)
    AddTransaction(list, reinterpret_cast<const std::uint8_t*>(sInput.data()) + i);
  // The transactions change places while the nodes and their links stay. This must come before
  // matching, whose results point at nodes.
  for (TransactionNode* p = list.pHead; p != nullptr; p = p->pNext)
    for (TransactionNode* q = p->pNext; q != nullptr; q = q->pNext)
      if (std::strcmp(p->pTransaction->szDateKey, q->pTransaction->szDateKey) > 0)
        std::swap(p->pTransaction, q->pTransaction);
  const int iBefore = list.Count();

  std::set<std::string> imported;
  // The first byte also supplies the options: bit 1 marks the first line as imported before, bit 2
  // reconciles, bit 4 goes to Reconcile.
  if (!statement.aLines.empty() && (pData[0] & 1)) imported.insert(LineId(statement.aLines[0]));
  StatementMatch match = MatchStatement(statement, list, imported);
  FUZZ_REQUIRE(match.aLines.size() == statement.aLines.size());
  std::set<const TransactionNode*> held;
  int iNew = 0;
  for (std::size_t i = 0; i < match.aLines.size(); ++i) {
    const LineMatch& m = match.aLines[i];
    if (m.pRegister != nullptr) FUZZ_REQUIRE(held.insert(m.pRegister).second);  // one line per transaction
    if (m.state == LineState::Matched)
      FUZZ_REQUIRE(RegisterCents(*m.pRegister->pTransaction) == statement.aLines[i].iCents);
    if (m.state == LineState::Differs) FUZZ_REQUIRE(m.pRegister != nullptr && m.kind != DifferenceKind::None);
    iNew += m.state == LineState::New;
  }
  // An unmatched transaction must be held by no line and still be open.
  for (const TransactionNode* p : match.aUnmatched)
    FUZZ_REQUIRE(held.count(p) == 0 && IsOpenTransaction(*p->pTransaction));

  const bool bReconcile = (pData[0] & 2) != 0;
  std::string sLimit;
  // Asked before anything changes. Once it agrees, ApplyMatch has to succeed, so its refusal is a
  // failure.
  if (!CheckBalancesAfter(statement, match, list, bReconcile, sLimit)) return 0;
  ApplySummary summary;
  FUZZ_REQUIRE(ApplyMatch(statement, match, list, bReconcile, summary));
  FUZZ_REQUIRE(summary.iAdded == iNew);
  FUZZ_REQUIRE(list.Count() == iBefore + iNew);
  FUZZ_REQUIRE(InDateOrder(list));
  const ReconciliationReport report =
      Reconcile(statement, match, list, statement.iClosingCents, pData[0] & 4);
  FUZZ_REQUIRE(report.iDifferenceCents == report.iClosingCents - report.iOpeningCents);
  FUZZ_REQUIRE(report.bBalanced == (report.iDifferenceCents == 0));
  if (report.bBalanced) FUZZ_REQUIRE(report.aDifferences.empty());
  std::int64_t iSum = 0;
  for (const NamedDifference& d : report.aDifferences) {
    FUZZ_REQUIRE(!d.sText.empty() && d.iEffectCents != 0);
    iSum += d.iEffectCents;
  }
  // With a difference of 2500 cents, named effects of 2000 and 500 pass; 2000 alone would not.
  if (!report.bBalanced) FUZZ_REQUIRE(iSum == report.iDifferenceCents);  // the remainder closes the sum
  return 0;
}
