// tvn import and tvn reconcile: read the statement, match it, print what was
// found, and (import without --dry-run) add the new lines and save the
// account and what is remembered beside it.
#include "tools/tvn/StatementCommands.h"

#include <ostream>

#include "import/ImportMemory.h"
#include "import/Reconciliation.h"
#include "import/StatementAmounts.h"
#include "import/StatementApply.h"
#include "import/StatementDates.h"
#include "import/StatementFile.h"
#include "import/StatementMatch.h"
#include "platform/CodePage1252.h"
#include "storage/DataFile.h"
#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ToolMessages.h"
#include "tools/tvn/Tvn.h"

// Runs both commands along one path, with the command word switching the steps that differ. The
// arguments are parsed first, then account, memory and statement are read, and the lines are
// matched and printed before anything is altered. The balance check must pass before the match is
// applied to the account's list in memory, and a reconciliation is worked out from that altered
// list. An import that is not a dry run then writes the account file and, after it, what is
// remembered; every other run ends with its changes in memory alone.
const char* const STATEMENT_USAGE =
    "  import [--reconcile] [--dry-run] [--csv-mapping M] [--closing AMOUNT] ACCOUNT STATEMENT\n"
    "      Reads a statement file (OFX, QFX, QIF or CSV, told by its content), matches\n"
    "      its lines against the account and prints what it adds, matches and skips;\n"
    "      then adds the new lines in date order and saves the account, unless\n"
    "      --dry-run. Lines imported before are skipped.\n"
    "      --reconcile      also mark R on every line the statement lists and compare\n"
    "                       its closing balance, naming the differences\n"
    "      --closing AMOUNT the statement's closing balance (what you owe) when the\n"
    "                       file has none (QIF, CSV)\n"
    "      --csv-mapping M  the columns of a CSV file, e.g.\n"
    "                       \"date=1;order=mdy;description=2;amount=3;charge=negative\"\n"
    "                       or \"...;charges=3;credits=4\"; also separator=comma|semicolon|tab,\n"
    "                       header=yes|no, memo=N, decimal=point|comma,\n"
    "                       encoding=utf-8|windows-1252. Without it the mapping\n"
    "                       remembered for the account is used, or the one its header\n"
    "                       shows when that is unambiguous.\n"
    "  reconcile [--csv-mapping M] [--closing AMOUNT] ACCOUNT STATEMENT\n"
    "      Compares the statement with the account without changing it: the closing\n"
    "      balance against the reconciled balance once the lines it lists are marked,\n"
    "      and the differences line by line. Exit 0 when it balances, 1 when not.\n";

namespace {

// The bHas flags tell an option that was not given from one whose value is empty or zero:
// "--closing 0.00" is a closing balance like any other. aFiles keeps the order of the words,
// account first and statement second.
struct StatementArgs {
  bool bReconcile = false;
  bool bDryRun = false;
  bool bHasMapping = false;
  std::string sMapping;
  bool bHasClosing = false;
  std::int64_t iClosingCents = 0;
  std::vector<std::string> aFiles;
};

std::string Shown(const std::string& sCp1252) { return Cp1252ToUtf8(sCp1252.c_str()); }

// Fills args and answers TVN_EXIT_OK, or words the problem through BadArguments and answers its
// code, in which case args may be half filled. When an option is repeated, the last value stands.
int ParseStatementArgs(const std::string& sCommand, const std::vector<std::string>& aArgs,
                       StatementArgs& args, std::ostream& err) {
  bool bEnded = false;
  for (std::size_t i = 0; i < aArgs.size(); ++i) {
    const std::string& sArg = aArgs[i];
    // Takes the value in either form. For "--closing 5" it advances i, so the loop does not see
    // the value again as a file, and "--closing -20.00" works because the next word is taken
    // whatever it begins with. For "--closing=5" it cuts 9 + 1 characters off the front and leaves
    // "5". False means that no word follows.
    auto value = [&](const std::string& sOption, std::string& sValue) {
      if (sArg == sOption) {
        if (i + 1 >= aArgs.size()) return false;
        sValue = aArgs[++i];
        return true;
      }
      sValue = sArg.substr(sOption.size() + 1);
      return true;
    };
    // This test stands before the one for "--", so after a first "--" even a second one is a file
    // name. An empty word and a lone "-" also count as files.
    if (bEnded || sArg.empty() || sArg[0] != '-' || sArg == "-") {
      args.aFiles.push_back(sArg);
    } else if (sArg == "--") {
      bEnded = true;
    } else if (sArg == "--reconcile" && sCommand == "import") {
      // Under reconcile this option and --dry-run fall through to the unknown-option error, since
      // that command reconciles and leaves the file alone anyway.
      args.bReconcile = true;
    } else if (sArg == "--dry-run" && sCommand == "import") {
      args.bDryRun = true;
    } else if (sArg == "--csv-mapping" || sArg.rfind("--csv-mapping=", 0) == 0) {
      if (!value("--csv-mapping", args.sMapping)) return BadArguments(err, "--csv-mapping needs the columns");
      args.bHasMapping = true;
    } else if (sArg == "--closing" || sArg.rfind("--closing=", 0) == 0) {
      std::string sValue;
      if (!value("--closing", sValue)) return BadArguments(err, "--closing needs an amount");
      // The amount is parsed here so that a malformed one ends the command before any file is
      // opened.
      if (!ParseStatementAmount(sValue, false, args.iClosingCents))
        return BadArguments(err,
                            "--closing takes an amount such as 1,234.56 or -20.00, not '" + sValue + "'");
      args.bHasClosing = true;
    } else {
      return BadArguments(err,
                          std::string("unknown option '").append(sArg).append("' for ").append(sCommand));
    }
  }
  if (args.aFiles.size() != 2)
    return BadArguments(err, sCommand + " needs an account file and a statement file");
  return TVN_EXIT_OK;
}

// The switch has no default, so a compiler that checks enum switches can point out a state added
// later; the empty word after it covers a value outside the listed ones.
const char* StateWord(const LineMatch& lineMatch) {
  switch (lineMatch.state) {
    case LineState::Matched:
      return "match";
    case LineState::Differs:
      return "differs";
    case LineState::New:
      return "add";
    case LineState::AlreadyImported:
      return "skip";
    case LineState::LeftOut:
      return "missing";
  }
  return "";
}

// Needs match.aLines to run parallel to statement.aLines, one entry per line at the same index. It
// reads register lines through the match's pointers, so the account's list must still be alive.
void PrintMatch(const Statement& statement, const StatementMatch& match, bool bImport, std::ostream& out) {
  int iNew = 0;
  int iMatched = 0;
  int iSkipped = 0;
  int iDiffers = 0;
  for (std::size_t i = 0; i < statement.aLines.size(); ++i) {
    const LineMatch& lineMatch = match.aLines[i];
    out << StateWord(lineMatch) << "  " << Shown(StatementLineText(statement.aLines[i]));
    if (lineMatch.pRegister != nullptr)
      out << "  = register " << Shown(RegisterLineText(*lineMatch.pRegister->pTransaction));
    if (lineMatch.state == LineState::AlreadyImported) out << "  (imported before)";
    out << "\n";
    // Each comparison adds 0 or 1. New and LeftOut share a count because reconcile has turned the
    // one into the other by now; only the wording of the total differs.
    iNew += lineMatch.state == LineState::New || lineMatch.state == LineState::LeftOut;
    iMatched += lineMatch.state == LineState::Matched;
    iSkipped += lineMatch.state == LineState::AlreadyImported;
    iDiffers += lineMatch.state == LineState::Differs;
  }
  for (const TransactionNode* pNode : match.aUnmatched)
    out << "unmatched  register " << Shown(RegisterLineText(*pNode->pTransaction))
        << "  (no statement line)\n";
  out << statement.aLines.size() << " statement lines: " << iNew
      << (bImport ? " to add, " : " not in the register, ") << iMatched << " matched, " << iDiffers
      << " differing, " << iSkipped << " imported before; " << match.aUnmatched.size()
      << " register lines of the period unmatched.\n";
  if (statement.iReplacedCharacters > 0)
    out << statement.iReplacedCharacters
        << " characters of the descriptions have no place in the register's character set and are shown as "
           "\"?\".\n";
  if (statement.bSignsReversed)
    out << "The file writes charges as positive amounts; they are read as charges all the same.\n";
}

void PrintReport(const ReconciliationReport& report, std::ostream& out) {
  out << "Statement balance " << CentsText(report.iClosingCents) << ", reconciled balance "
      << CentsText(report.iOpeningCents) << ".\n";
  if (report.bClosingSignFlipped)
    out << "The statement writes its balance with the opposite sign to its lines; it is read as "
        << CentsText(report.iClosingCents) << " owed.\n";
  if (report.bBalanced) {
    out << "Your account balanced.\n";
    return;
  }
  out << "Your account did not balance. The difference is " << CentsText(report.iDifferenceCents) << ".\n";
  for (const NamedDifference& difference : report.aDifferences)
    out << "  " << CentsText(difference.iEffectCents) << "  " << Shown(difference.sText) << "\n";
}

// Rewrites the whole file from the list: header, then every record in list order. Success is
// judged by what Close answers. The collector is declared before the file so that it is in place
// for every storage call and can supply the reason in the error line.
bool SaveLoadedAccount(const std::string& sFile, LoadedAccount& account, std::ostream& err) {
  ToolMessages messages;
  DataFile file;
  file.OpenForWrite(sFile.c_str());
  file.WriteHeader(&account.header);
  file.SeekFirstRecord();
  for (TransactionNode* pNode = account.list.pHead; pNode != nullptr; pNode = pNode->pNext)
    file.WriteRecord(pNode->pTransaction);
  if (!file.Close()) {
    err << "tvn: " << sFile << ": the account could not be saved; it is as it was (" << messages.Joined()
        << ")\n";
    return false;
  }
  return true;
}

}  // namespace

int RunStatementCommand(const std::string& sCommand, const std::vector<std::string>& aArgs, std::ostream& out,
                        std::ostream& err) {
  StatementArgs args;
  int iResult = ParseStatementArgs(sCommand, aArgs, args, err);
  if (iResult != TVN_EXIT_OK) return iResult;
  const bool bImport = sCommand == "import";
  const std::string& sAccount = args.aFiles[0];
  const std::string& sStatementFile = args.aFiles[1];

  LoadedAccount account;
  iResult = LoadAccountFile(sAccount, account, err);
  // A refused load becomes an error, because TVN_EXIT_REFUSED at the end of this function means
  // that the account did not balance.
  if (iResult != TVN_EXIT_OK) return iResult == TVN_EXIT_REFUSED ? TVN_EXIT_ERROR : iResult;
  ImportMemory memory;
  std::string sProblem;
  // Failing to read what is remembered is reported but does not stop the command.
  if (!memory.Load(sAccount, sProblem)) err << "tvn: " << sProblem << "\n";

  CsvMapping mapping;
  bool bMapping = false;
  std::string sBytes;
  std::string sError;
  if (!ReadStatementBytes(sStatementFile, sBytes, sError)) {
    err << "tvn: " << sError << "\n";
    return TVN_EXIT_ERROR;
  }
  if (DetectStatementFormat(sBytes) == StatementFormat::Csv) {
    CsvDetection detection = DetectCsvMapping(sBytes);
    // The detected mapping is only the starting point: --csv-mapping goes before the remembered
    // mapping, and that before the detected one, which is used alone only when no column is
    // missing. For a file that is not CSV, bMapping stays false and --csv-mapping has no effect.
    mapping = detection.mapping;
    if (args.bHasMapping) {
      if (!ReadCsvMappingText(args.sMapping, mapping, sError))
        return BadArguments(err, "--csv-mapping: " + sError);
      bMapping = true;
    } else if (!memory.CsvMappingInto(mapping) && !detection.aMissing.empty()) {
      // Neither remembered for the account nor told by the header.
      std::string sMissing;
      for (const std::string& sKey : detection.aMissing) sMissing += (sMissing.empty() ? "" : ", ") + sKey;
      return BadArguments(
          err,
          sStatementFile + ": its header does not tell the columns; give --csv-mapping with " + sMissing);
    } else {
      bMapping = true;
    }
  }
  Statement statement;
  const StatementReadResult read =
      ReadStatementText(sBytes, bMapping ? &mapping : nullptr, statement, sError);
  if (read != StatementReadResult::Read) {
    err << "tvn: " << sStatementFile << ": "
        << (read == StatementReadResult::NeedsCsvMapping ? "give --csv-mapping for this CSV file" : sError)
        << "\n";
    return TVN_EXIT_ERROR;
  }
  // The reconcile command always reconciles; import does so only with --reconcile, and without it
  // needs no closing balance.
  const bool bReconcile = !bImport || args.bReconcile;
  std::int64_t iClosing = statement.iClosingCents;
  // A closing balance given on the command line replaces the file's own, even when the file has
  // one.
  if (args.bHasClosing) iClosing = args.iClosingCents;
  if (bReconcile && !statement.bHasClosing && !args.bHasClosing)
    return BadArguments(err, sStatementFile + " has no closing balance; give it with --closing");

  StatementMatch match = MatchStatement(statement, account.list, memory.ImportedIds());
  // Reconcile adds nothing to the account, so its new lines are relabelled before printing,
  // checking and applying, and all three see the same state. A line shown as "add" by import is
  // shown as "missing" here.
  if (!bImport)
    for (LineMatch& lineMatch : match.aLines)
      if (lineMatch.state == LineState::New) lineMatch.state = LineState::LeftOut;
  PrintMatch(statement, match, bImport, out);
  // Checked while the list is still as loaded, so a refusal has nothing to undo.
  if (!CheckBalancesAfter(statement, match, account.list, bReconcile, sError)) {
    err << "tvn: " << sError << " Nothing was changed.\n";
    return TVN_EXIT_REFUSED;
  }
  ApplySummary summary;
  // Done for a dry run and for reconcile too, since the report is computed from the list as it
  // stands afterwards. Only the loaded copy changes here.
  if (!ApplyMatch(statement, match, account.list, bReconcile, summary)) {
    err << "tvn: there is not enough memory for the statement's lines; nothing was changed.\n";
    return TVN_EXIT_ERROR;
  }
  ReconciliationReport report;
  if (bReconcile) {
    // The doubt about the sign belongs to the file's balance; one given with --closing is taken as
    // it was typed.
    report = Reconcile(statement, match, account.list, iClosing,
                       statement.bClosingSignUncertain && !args.bHasClosing);
    PrintReport(report, out);
  }
  // The account is saved before anything is remembered. In the other order a failed save would
  // leave lines remembered as imported that the account never received, and the next import would
  // skip them.
  if (bImport && !args.bDryRun) {
    // An import that changes nothing leaves the account file untouched.
    if ((summary.iAdded > 0 || summary.iMarked > 0) && !SaveLoadedAccount(sAccount, account, err))
      return TVN_EXIT_ERROR;
    memory.RememberMatch(statement, match);
    if (statement.format == StatementFormat::Csv) memory.RememberCsvMapping(mapping);
    if (bReconcile && report.bBalanced) {
      // The report's closing balance is kept rather than iClosing, because the reconciliation may
      // have turned its sign.
      memory.RememberReconciled(statement, report.iClosingCents);
      if (!RecordBalancedImport(sAccount, statement, report.iClosingCents))
        err << "tvn: the statement's closing balance could not be recorded beside the account.\n";
    }
    // The account is already on disk at this point, so a failure here is a warning and leaves the
    // exit code alone.
    if (!memory.Save())
      err << "tvn: the account was saved, but what is remembered of its statements (" << memory.Path()
          << ") could not be written; a second import of this statement would not know it.\n";
    // Marks alone are enough for a save: with 0 added and 2 marked this reads "Added 0
    // transactions, marked 2 R; the account is saved."
    out << "Added " << summary.iAdded << " transactions";
    if (bReconcile) out << ", marked " << summary.iMarked << " R";
    out << (summary.iAdded > 0 || summary.iMarked > 0 ? "; the account is saved.\n"
                                                      : "; the account is unchanged.\n");
  } else if (bImport) {
    out << "Dry run: nothing was changed.\n";
  }
  // An import with --reconcile that does not balance also ends with TVN_EXIT_REFUSED, although
  // without --dry-run its lines have been saved.
  return bReconcile && !report.bBalanced ? TVN_EXIT_REFUSED : TVN_EXIT_OK;
}
