// tvn show: the register as the main window's grid shows it, all of it
// rather than 19 lines at a time, then the four totals.
#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

#include "common/ErrorReporter.h"
#include "register/model/Balances.h"
#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ToolText.h"
#include "tools/tvn/Tvn.h"
#include "values/DateValue.h"

namespace {

// The balance pass may report an available credit too large to show;
// tvn passes such notes on as warnings.
class NoteReporter final : public ErrorReporter {
 public:
  void Report(const char* szText) override { aNotes.emplace_back(szText); }
  std::vector<std::string> aNotes;
};

struct ShownRow {
  std::string sMark;
  std::string sDate;
  std::string sDescription;
  std::size_t nDescriptionWidth;  // characters, not UTF-8 bytes
  std::string sCharge;
  std::string sCredit;
  std::string sBalance;
};

std::size_t CharacterCount(const std::string& sUtf8) {
  return static_cast<std::size_t>(std::count_if(
      sUtf8.begin(), sUtf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

ShownRow RowOf(const TransactionNode& node) {
  const Transaction& t = *node.pTransaction;
  ShownRow row;
  row.sMark = DisplayText(t.szMark, MARK_SIZE);
  // The grid shows an empty date cell for an empty key.
  const char* szShown = t.szDateKey[0] != '\0' ? DateReader.DateKeyToText(t.szDateKey) : "";
  row.sDate = szShown;
  row.sDescription = DisplayText(t.szDescription, DESCRIPTION_SIZE);
  row.nDescriptionWidth = CharacterCount(row.sDescription);
  double dCharge = t.dCharge;
  double dCredit = t.dCredit;
  row.sCharge = CellAmount(dCharge);
  row.sCredit = CellAmount(dCredit);
  row.sBalance = BoxAmount(node.dBalance);
  return row;
}

std::string PadRight(const std::string& s, std::size_t nWidth, std::size_t nHas) {
  return nHas >= nWidth ? s : s + std::string(nWidth - nHas, ' ');
}

std::string PadLeft(const std::string& s, std::size_t nWidth) {
  return s.size() >= nWidth ? s : std::string(nWidth - s.size(), ' ') + s;
}

constexpr std::size_t AMOUNT_WIDTH = 13;  // "-9,999,999.99"

void WriteRow(std::ostream& out, const ShownRow& row, std::size_t nDescriptionWidth) {
  out << PadRight(row.sMark, 2, CharacterCount(row.sMark)) << "  " << PadRight(row.sDate, 8, row.sDate.size())
      << "  " << PadRight(row.sDescription, nDescriptionWidth, row.nDescriptionWidth) << "  "
      << PadLeft(row.sCharge, AMOUNT_WIDTH) << "  " << PadLeft(row.sCredit, AMOUNT_WIDTH) << "  "
      << PadLeft(row.sBalance, AMOUNT_WIDTH) << "\n";
}

}  // namespace

int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err) {
  LoadedAccount account;
  int iLoaded = LoadAccountFile(request.sFile, account, err);
  if (iLoaded != TVN_EXIT_OK) return iLoaded;

  ViewMode mode = request.bAll ? VIEW_ALL : VIEW_CURRENT;
  CreditLimit limit;
  limit.SetLimit(account.header.dCreditLimit);
  NoteReporter notes;
  BalanceTotals totals;
  RecomputeBalances(account.list, mode, limit, notes, totals);
  // With nothing to show, the grid appends a blank line for the next entry.
  if (totals.iShownCount == 0) {
    account.list.AppendTransaction();
    notes.aNotes.clear();
    RecomputeBalances(account.list, mode, limit, notes, totals);
  }

  DateReader.SetDateFormat(request.iDateFormat);
  std::vector<ShownRow> aRows;
  for (TransactionNode* pNode = account.list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    if (mode == VIEW_CURRENT && IsReconciled(*pNode->pTransaction)) continue;
    aRows.push_back(RowOf(*pNode));
  }

  const ShownRow header{" R", "Date", "Transaction Description", 23, "Charge", "Credit", "Balance"};
  std::size_t nDescriptionWidth = header.nDescriptionWidth;
  for (const ShownRow& row : aRows) nDescriptionWidth = std::max(nDescriptionWidth, row.nDescriptionWidth);
  WriteRow(out, header, nDescriptionWidth);
  for (const ShownRow& row : aRows) WriteRow(out, row, nDescriptionWidth);

  // The available box cannot show a value beyond its range; the register
  // then keeps the previous one, which tvn has not got. The star form says
  // what is true instead.
  double dAvailable = notes.aNotes.empty() ? limit.GetAvailable() : limit.GetLimit() - totals.dNewBalance;
  out << "Opening Balance: " << BoxAmount(totals.dOpeningBalance) << "\n";
  out << "New Balance: " << BoxAmount(totals.dNewBalance) << "\n";
  out << "Limit: " << BoxAmount(limit.GetLimit()) << "\n";
  out << "Available: " << BoxAmount(dAvailable) << "\n";
  for (const std::string& sNote : notes.aNotes) err << "tvn: warning: " << sNote << "\n";
  return TVN_EXIT_OK;
}
