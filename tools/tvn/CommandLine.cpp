// tvn's command line: the commands, their options, help and errors. A new
// command is one entry in COMMANDS (and its options in OPTIONS).
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tools/tvn/Report.h"
#include "tools/tvn/SafeOutput.h"
#include "tools/tvn/StatementCommands.h"
#include "tools/tvn/ToolMessages.h"
#include "tools/tvn/Tvn.h"

namespace {

// Turns the command line into one call of a command and answers with its exit code. TvnMain wraps
// both streams in filters and passes the arguments to RunCommandLine, which answers help, hands
// import and reconcile on with their arguments unparsed, and looks up other commands in COMMANDS.
// For those, ParseArguments checks the options against OPTIONS and the command's own list and
// fills a CommandArgs, and the command's Run function judges the values. Wrong arguments end in
// BadArguments, which writes one line and supplies the exit code.
constexpr const char* USAGE =
    "Usage: tvn COMMAND [OPTIONS] FILE\n"
    "Shows, exports and checks Tavrenn account files (*.TVN) without opening Tavrenn.\n"
    "\n"
    "Commands:\n"
    "  show [--all] [--date-format N] FILE\n"
    "      The register as Tavrenn's main window shows it: mark, date, description,\n"
    "      charge, credit and running balance of every transaction the view shows,\n"
    "      then the opening balance, new balance, limit and available credit.\n"
    "      --all            View All (reconciled transactions too); default View Current\n"
    "      --date-format N  0 MM/DD/YY (default), 1 DD/MM/YY, 2 YY/MM/DD, 3 YY/DD/MM\n"
    "  export --csv FILE\n"
    "      Every transaction as CSV (UTF-8) on standard output:\n"
    "      Date,Reconciled,Description,Charge,Credit,Balance\n"
    "      A description that starts with = + - @, a tab or a carriage return is\n"
    "      written with a ' in front inside its quotes, so that a spreadsheet\n"
    "      shows it as text instead of running it as a formula.\n"
    "  export --qif FILE\n"
    "      The account as a QIF credit-card account on standard output: an !Account\n"
    "      block (name, type CCard, limit), then the transactions (!Type:CCard).\n"
    "  export --journal [--account NAME] FILE\n"
    "      The account as a plain-text accounting journal on standard output, for\n"
    "      ledger and hledger: every transaction between the card's account\n"
    "      (default Liabilities:<account name>, or NAME) and Equity:Opening Balances,\n"
    "      Expenses:Unknown (charges) or Assets:Payments (credits); reconciled ones\n"
    "      are cleared (*). The card's account ends at minus the New Balance (a debt\n"
    "      is negative there), its cleared part at minus the Opening Balance.\n"
    "      A ';' in a description is written as ','.\n"
    "  check FILE\n"
    "      Lists what looks damaged in the file and says whether Tavrenn would open it.\n"
    "\n"
    "  tvn --help         this text\n"
    "\n"
    "The exports leave out blank lines (no date, no description, no amount), and\n"
    "name what they cannot write on standard error. Control characters from the\n"
    "file or the command line are written as \"?\", on both outputs.\n"
    "\n"
    "Exit status: 0 done (check: Tavrenn would open the file); 1 not a file Tavrenn\n"
    "would open (not an account file, or too many transactions to open on this\n"
    "computer); 2 bad arguments, or the file is missing or cannot be read.\n";

// szValue does two jobs: being set, it tells the parser that a value has to follow, and its words
// complete the message, as in "--date-format needs a number from 0 to 3".
struct OptionSpec {
  const char* szName;
  const char* szValue;  // what its value is, for the message when it is missing; nullptr: none
};

// Every option of every command; a command takes those it lists.
const OptionSpec OPTIONS[] = {
    {"--all", nullptr},
    {"--date-format", "a number from 0 to 3"},
    {"--csv", nullptr},
    {"--qif", nullptr},
    {"--journal", nullptr},
    {"--account", "an account name"},
    {"--from", "a date YYYY-MM-DD"},
    {"--to", "a date YYYY-MM-DD"},
};

using CommandRun = int (*)(const CommandArgs& args, std::ostream& out, std::ostream& err);

// Names in aOptions must also stand in OPTIONS, because the parser looks there first and calls
// anything else unknown. Run is called only after parsing succeeded, so it can count on exactly
// one operand.
struct CommandSpec {
  const char* szName;
  std::vector<std::string> aOptions;
  CommandRun Run;
};

int ShowCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  ShowRequest request;
  request.sFile = args.aOperands[0];
  request.bAll = args.Has("--all");
  if (args.Has("--date-format")) {
    std::string sValue = args.Value("--date-format");
    // Exactly one digit is accepted, so "03", "-1" and an empty value are refused. The digit minus
    // '0' is then the format number itself.
    if (sValue.size() != 1 || sValue[0] < '0' || sValue[0] > '3') {
      return BadArguments(err, "--date-format takes 0, 1, 2 or 3, not '" + sValue + "'");
    }
    request.iDateFormat = sValue[0] - '0';
  }
  return RunShow(request, out, err);
}

int ExportCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  const std::string& sFile = args.aOperands[0];
  // Adding up the flags catches both none and several with one test; the returns below can then
  // rely on a single format being set.
  const int iFormats = int{args.Has("--csv")} + int{args.Has("--qif")} + int{args.Has("--journal")};
  if (iFormats != 1) return BadArguments(err, "export needs exactly one of --csv, --qif and --journal");
  if (args.Has("--account") && !args.Has("--journal")) {
    return BadArguments(err, "--account goes only with --journal");
  }
  if (args.Has("--csv")) return RunExportCsv(sFile, out, err);
  if (args.Has("--qif")) return RunExportQif(sFile, out, err);
  std::string sAccount = args.Value("--account");
  // The name is judged only when the option was given. Without it the journal falls back to an
  // account made from the file's account name, while an explicit "--account=" is still examined.
  if (args.Has("--account")) {
    std::string sProblem = JournalAccountProblem(sAccount);
    if (!sProblem.empty()) return BadArguments(err, "the account name '" + sAccount + "' " + sProblem);
  }
  return RunExportJournal(sFile, sAccount, out, err);
}

int CheckCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  return RunCheck(args.aOperands[0], out, err);
}

// Options are shared between commands by name: --csv picks a format for export and also goes with
// report.
const CommandSpec COMMANDS[] = {
    {"show", {"--all", "--date-format"}, ShowCommand},
    {"export", {"--csv", "--qif", "--journal", "--account"}, ExportCommand},
    {"check", {}, CheckCommand},
    {"report", {"--from", "--to", "--csv"}, RunReportCommand},
};

// Names have to match in full; a shortened option is not recognized and gives nullptr.
const OptionSpec* FindOption(const std::string& sName) {
  for (const OptionSpec& option : OPTIONS) {
    if (sName == option.szName) return &option;
  }
  return nullptr;
}

// Options and operands as given; every command's options are read alike and
// then judged against what the command takes.
int ParseArguments(const CommandSpec& command, const std::vector<std::string>& aArgs, CommandArgs& args,
                   std::ostream& err) {
  bool bOptionsEnded = false;
  for (std::size_t i = 0; i < aArgs.size(); ++i) {
    const std::string& sArg = aArgs[i];
    // An empty argument and a lone "-" count as operands, and so does everything after "--", which
    // lets a file name begin with a dash.
    if (bOptionsEnded || sArg.empty() || sArg[0] != '-' || sArg == "-") {
      args.aOperands.push_back(sArg);
      continue;
    }
    if (sArg == "--") {
      bOptionsEnded = true;
      continue;
    }
    std::string sName = sArg;
    std::string sValue;
    bool bInlineValue = false;
    std::size_t nEquals = sArg.find('=');
    // Only options with two dashes are split at the first "=": "--date-format=2" becomes the name
    // and "2", and later equals signs stay in the value.
    if (sArg.rfind("--", 0) == 0 && nEquals != std::string::npos) {
      sName = sArg.substr(0, nEquals);
      sValue = sArg.substr(nEquals + 1);
      bInlineValue = true;
    }
    const OptionSpec* pOption = FindOption(sName);
    // Two separate refusals: an option that no command here knows, and one that exists but belongs
    // to another command.
    if (pOption == nullptr) return BadArguments(err, "unknown option '" + sArg + "'");
    if (std::find(command.aOptions.begin(), command.aOptions.end(), sName) == command.aOptions.end()) {
      return BadArguments(err, sName + " does not go with " + command.szName);
    }
    if (pOption->szValue != nullptr && !bInlineValue) {
      if (i + 1 >= aArgs.size()) return BadArguments(err, sName + " needs " + pOption->szValue);
      // The next argument is taken whatever it looks like, so in "--account --csv" the second word
      // is the account name. Advancing i keeps it from being read again as an option.
      sValue = aArgs[++i];
    } else if (pOption->szValue == nullptr && bInlineValue) {
      return BadArguments(err, sName + " takes no value");
    }
    // An option given twice keeps its last value. One that takes no value is stored with an empty
    // text, so its presence is what counts.
    args.options[sName] = sValue;
  }
  // Checked after the loop, so a wrong option is reported before a missing or surplus file.
  if (args.aOperands.empty())
    return BadArguments(err, std::string(command.szName) + " needs an account file");
  if (args.aOperands.size() > 1) {
    return BadArguments(err, std::string(command.szName) + " takes one account file, not " +
                                 std::to_string(args.aOperands.size()));
  }
  return TVN_EXIT_OK;
}

int RunCommandLine(const std::vector<std::string>& aArgs, std::ostream& out, std::ostream& err) {
  // Help is looked for before anything else, so it works with any command and despite other
  // mistakes in the line. After "--" the words are operands, and a file called "-h" can be named
  // there.
  for (const std::string& sArg : aArgs) {
    if (sArg == "--") break;
    if (sArg == "--help" || sArg == "-h") {
      out << USAGE << "\nStatement commands:\n" << STATEMENT_USAGE << "\nReports:\n" << REPORT_USAGE;
      return TVN_EXIT_OK;
    }
  }
  // A bare call is an error, so the usage goes to err; when asked for, it goes to out.
  if (aArgs.empty()) {
    err << USAGE;
    return TVN_EXIT_ERROR;
  }
  // The statement commands take two files and options of their own.
  if (aArgs[0] == "import" || aArgs[0] == "reconcile")
    return RunStatementCommand(aArgs[0], std::vector<std::string>(aArgs.begin() + 1, aArgs.end()), out, err);
  for (const CommandSpec& command : COMMANDS) {
    // The command has to be the first argument; an option placed before it ends up as an unknown
    // command.
    if (aArgs[0] != command.szName) continue;
    CommandArgs args;
    int iParsed =
        ParseArguments(command, std::vector<std::string>(aArgs.begin() + 1, aArgs.end()), args, err);
    if (iParsed != TVN_EXIT_OK) return iParsed;
    return command.Run(args, out, err);
  }
  return BadArguments(err, "unknown command '" + aArgs[0] + "'");
}

}  // namespace

// Returns the exit code so that callers can report and leave in one statement.
int BadArguments(std::ostream& err, const std::string& sWhy) {
  err << "tvn: " << sWhy << " (see tvn --help)\n";
  return TVN_EXIT_ERROR;
}

int TvnMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  std::vector<std::string> aArgs;
  // Starts at 1 to skip the program name. A null entry becomes an empty text, because a
  // std::string cannot be built from a null pointer.
  for (int i = 1; i < argc; ++i) aArgs.emplace_back(argv[i] != nullptr ? argv[i] : "");
  // Texts from account files and file names from the command line reach both
  // streams; neither may carry a control character to the terminal.
  SafeOutput safeOut(out.rdbuf());
  SafeOutput safeErr(err.rdbuf(), true, &safeOut);
  std::ostream outStream(&safeOut);
  std::ostream errStream(&safeErr);
  ToolMessages::WriteUncollectedTo(&errStream);
  int iResult = RunCommandLine(aArgs, outStream, errStream);
  // Taken back before errStream goes out of scope, so that no later message is sent to a stream
  // that is gone.
  ToolMessages::WriteUncollectedTo(nullptr);
  // Both filters are finished only after the last write and before the caller's streams are used
  // directly again.
  safeOut.Finish();
  safeErr.Finish();
  return iResult;
}
