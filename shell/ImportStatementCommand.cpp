// File > Import Statement: the statement file is chosen and read, a CSV
// file's columns confirmed, its lines matched and reviewed; on Accept the
// new lines join the register, the lines are marked R when reconciling, the
// account is saved once and the reconciliation says whether it balanced
// and why not. Cancel anywhere changes nothing.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "common/ProgramGlobals.h"
#include "import/ImportMemory.h"
#include "import/ImportMemoryChange.h"
#include "import/Reconciliation.h"
#include "import/StatementAmounts.h"
#include "import/StatementApply.h"
#include "import/StatementFile.h"
#include "platform/Platform.h"
#include "platform/StatementDialogs.h"
#include "register/BalancePass.h"
#include "register/RegisterGrid.h"
#include "register/model/RegisterState.h"
#include "shell/CommandActions.h"
#include "shell/MainWindow.h"
#include "shell/ReconcileReportView.h"
#include "shell/StatementReview.h"
#include "storage/AccountState.h"
#include "storage/UndoHistory.h"

namespace {

constexpr const char* IMPORT_CAPTION = "Import Statement";

void Tell(HWND hWnd, const std::string& sText) {
  MessageBoxA(hWnd, sText.c_str(), IMPORT_CAPTION, MB_OK | MB_ICONINFORMATION);
}

// The preview of the mapping dialog: the first lines as the mapping reads them.
class CsvPreview final : public CsvPreviewSource {
 public:
  explicit CsvPreview(const std::string& sBytes) : sBytes(sBytes) {}
  std::vector<std::string> ReadAs(const CsvMappingChoice& choice) override;
  static CsvMapping ToMapping(const CsvMappingChoice& choice, const CsvMapping& base);

 private:
  const std::string& sBytes;
};

CsvMapping CsvPreview::ToMapping(const CsvMappingChoice& choice, const CsvMapping& base) {
  CsvMapping mapping = base;
  mapping.iDate = choice.iDate;
  mapping.dateOrder = choice.iDateOrder == 1   ? DateOrder::DayMonthYear
                      : choice.iDateOrder == 2 ? DateOrder::YearMonthDay
                                               : DateOrder::MonthDayYear;
  mapping.iDescription = choice.iDescription;
  mapping.iAmount = choice.bSplit ? -1 : choice.iAmount;
  mapping.iCharge = choice.bSplit ? choice.iCharge : -1;
  mapping.iCredit = choice.bSplit ? choice.iCredit : -1;
  mapping.bNegativeIsCharge = choice.bNegativeIsCharge;
  mapping.bDecimalComma = choice.bDecimalComma;
  mapping.encoding = choice.bWindows1252 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
  return mapping;
}

std::vector<std::string> CsvPreview::ReadAs(const CsvMappingChoice& choice) {
  // The first lines alone, so that the preview answers at once.
  const std::vector<std::string> aRecords = CsvRecords(sBytes, 6);
  std::string sHead;
  for (const std::string& sRecord : aRecords) sHead += sRecord + "\n";
  CsvMapping base = DetectCsvMapping(sHead).mapping;
  Statement statement;
  std::string sError;
  const CsvMapping mapping = ToMapping(choice, base);
  if (ReadStatementText(sHead, &mapping, statement, sError) != StatementReadResult::Read) return {sError};
  std::vector<std::string> aLines;
  for (const StatementLine& line : statement.aLines) aLines.push_back(StatementLineText(line));
  return aLines;
}

// The CSV columns: what is remembered for the account, else what the
// header shows, confirmed by the user. False when cancelled.
bool ConfirmCsvMapping(HWND hWnd, const std::string& sBytes, const ImportMemory& memory,
                       CsvMapping& mapping) {
  const CsvDetection detection = DetectCsvMapping(sBytes);
  mapping = detection.mapping;
  memory.CsvMappingInto(mapping);
  CsvMappingChoice choice;
  const std::vector<std::string> aRecords = CsvRecords(sBytes, 6);
  std::size_t nColumns = 0;
  for (const std::string& sRecord : aRecords) {
    std::vector<std::string> aFields = SplitCsvRecord(sRecord, mapping.cSeparator);
    for (std::string& sField : aFields) sField = ToWindows1252(sField, mapping.encoding, nullptr);
    nColumns = std::max(nColumns, aFields.size());
    choice.aPreview.push_back(std::move(aFields));
  }
  for (std::size_t i = 0; i < nColumns; ++i) {
    const bool bNamed = mapping.bHeader && !choice.aPreview.empty() && i < choice.aPreview[0].size();
    choice.aColumns.push_back(bNamed ? choice.aPreview[0][i] : "Column " + std::to_string(i + 1));
  }
  choice.iDate = mapping.iDate;
  choice.iDateOrder = mapping.dateOrder == DateOrder::DayMonthYear   ? 1
                      : mapping.dateOrder == DateOrder::YearMonthDay ? 2
                                                                     : 0;
  choice.iDescription = mapping.iDescription;
  choice.bSplit = mapping.iAmount < 0 && mapping.iCharge >= 0;
  choice.iAmount = mapping.iAmount;
  choice.iCharge = mapping.iCharge;
  choice.iCredit = mapping.iCredit;
  choice.bNegativeIsCharge = mapping.bNegativeIsCharge;
  choice.bDecimalComma = mapping.bDecimalComma;
  choice.bWindows1252 = mapping.encoding == TextEncoding::Windows1252;
  CsvPreview preview(sBytes);
  if (!RunCsvMappingDialog(hWnd, choice, preview)) return false;
  mapping = CsvPreview::ToMapping(choice, mapping);
  return true;
}

// Reads the typed statement balance; false (after a message) for one that
// is not an amount.
bool ReadClosing(HWND hWnd, const std::string& sText, std::int64_t& iCents) {
  if (ParseStatementAmount(sText, false, iCents) && iCents <= 999999999 && iCents >= -999999999) return true;
  Tell(hWnd,
       "Enter the statement's balance (what you owe; a credit balance with a minus sign)\nin the following "
       "format 0,000,000.00.");
  return false;
}

}  // namespace

void ImportStatementCommand(HWND hWnd, WORD) {
  if (!bAccountOpen) return;
  std::string sPath;
  if (!ChooseStatementFile(hWnd, sPath)) {
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  ImportMemory memory;
  std::string sProblem;
  if (!memory.Load(szAccountPath, sProblem)) Tell(hWnd, sProblem);

  std::string sBytes;
  std::string sError;
  if (!ReadStatementBytes(sPath, sBytes, sError)) {
    Tell(hWnd, sError);
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  CsvMapping mapping;
  const bool bCsv = DetectStatementFormat(sBytes) == StatementFormat::Csv;
  if (bCsv && !ConfirmCsvMapping(hWnd, sBytes, memory, mapping)) {
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  Statement statement;
  if (ReadStatementText(sBytes, bCsv ? &mapping : nullptr, statement, sError) != StatementReadResult::Read) {
    Tell(hWnd, sError.empty() ? std::string("The statement's columns are not all given.") : sError);
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }

  StatementMatch match = MatchStatement(statement, TheTransactionList, memory.ImportedIds());
  StatementReview review(statement, match, TheTransactionList);
  ReviewAnswer answer;
  answer.bReconcile = statement.bHasClosing;
  std::int64_t iClosing = 0;
  while (true) {
    if (RunStatementReview(hWnd, review, answer) != IDOK) {
      TheRegisterGrid.SetFocusCell(-1, -1);
      return;
    }
    if (!answer.bReconcile || ReadClosing(hWnd, answer.sClosing, iClosing)) break;
  }
  if (!CheckBalancesAfter(statement, match, TheTransactionList, answer.bReconcile, sError)) {
    MessageBoxA(hWnd, sError.c_str(), "Data Entry Error", MB_OK | MB_ICONINFORMATION);
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  ApplySummary summary;
  const bool bApplied = ApplyMatch(statement, match, TheTransactionList, answer.bReconcile, summary);
  // Marks written and lines added behind the register's back: the balances
  // are worked out afresh.
  BalancePass::Changed();
  // What went in is saved, in one atomic replacement of the file, and is one
  // step for Undo; what the import remembers beside the account goes with
  // that step, so that an Undo forgets it again.
  const std::uint64_t iStepBefore = TheUndoHistory.NewestStep();
  TheUndoHistory.SetNextLabel("Import Statement");
  SaveAccount();
  RedisplayRegister();
  if (!bApplied)
    Tell(hWnd,
         "There was not enough memory for every line; " + std::to_string(summary.iAdded) + " were added.");

  const ImportMemory remembered = memory;
  memory.RememberMatch(statement, match);
  if (bCsv) memory.RememberCsvMapping(mapping);
  const auto saveMemory = [&] {
    if (!memory.Save()) {
      Tell(hWnd,
           "What Tavrenn remembers of this account's statements could not be saved (" + memory.Path() + ").");
      return;
    }
    TheUndoHistory.AttachToNewest(iStepBefore, ImportMemoryChange::Between(remembered, memory));
  };
  const bool bTypedClosing = !statement.bHasClosing || answer.sClosing != CentsText(statement.iClosingCents);
  if (answer.bReconcile) {
    ReconcileReportView report(statement, match, iClosing, statement.bClosingSignUncertain && !bTypedClosing);
    memory.RememberReconciled(statement, report.Report().iClosingCents);
    saveMemory();
    const int iGoTo = RunReconcileReport(hWnd, report);
    // A statement that balanced (at once or after lines were added from the
    // report) is recorded with the account's statements, as Balance Account
    // records one; the record belongs to the step that made it balance.
    std::shared_ptr<CompanionChange> pRecorded;
    if (report.Report().bBalanced) {
      if (RecordBalancedImport(szAccountPath, statement, report.Report().iClosingCents, &pRecorded))
        TheUndoHistory.AttachToNewest(iStepBefore, pRecorded);
      else
        Tell(hWnd, "The statement's closing balance could not be recorded beside the account.");
    }
    if (iGoTo >= 0) {
      ShowRegisterLine(hWnd, report.RegisterLineOf(iGoTo));
      return;
    }
  } else {
    saveMemory();
  }
  if (statement.iReplacedCharacters > 0)
    Tell(hWnd, std::to_string(statement.iReplacedCharacters) +
                   " characters of the descriptions have no place in the register's character set and are "
                   "shown as \"?\".");
  TheRegisterGrid.SetFocusCell(-1, -1);
}
