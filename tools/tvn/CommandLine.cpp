// tvn's command line: the three commands, their options, help and errors.
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tools/tvn/Tvn.h"

namespace {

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
    "  export --qif FILE\n"
    "      The account as a QIF credit-card account (!Type:CCard) on standard output.\n"
    "  check FILE\n"
    "      Lists what looks damaged in the file and says whether Tavrenn would open it.\n"
    "\n"
    "  tvn --help         this text\n"
    "\n"
    "Exit status: 0 done (check: Tavrenn would open the file); 1 not a file Tavrenn\n"
    "would open; 2 bad arguments, or the file is missing or cannot be read.\n";

int BadArguments(std::ostream& err, const std::string& sWhy) {
  err << "tvn: " << sWhy << " (see tvn --help)\n";
  return TVN_EXIT_ERROR;
}

struct Parsed {
  std::vector<std::string> aFiles;
  bool bAll = false;
  bool bCsv = false;
  bool bQif = false;
  bool bDateFormat = false;
  int iDateFormat = 0;
};

// Reads a date format index: a single digit 0 to 3.
bool ReadDateFormat(const std::string& sValue, int& iFormat) {
  if (sValue.size() != 1 || sValue[0] < '0' || sValue[0] > '3') return false;
  iFormat = sValue[0] - '0';
  return true;
}

// Options of every command are read alike and judged by the command after.
int ParseOptions(const std::vector<std::string>& aArgs, Parsed& parsed, std::ostream& err) {
  bool bOptionsEnded = false;
  for (std::size_t i = 0; i < aArgs.size(); ++i) {
    const std::string& sArg = aArgs[i];
    if (bOptionsEnded || sArg.empty() || sArg[0] != '-' || sArg == "-") {
      parsed.aFiles.push_back(sArg);
    } else if (sArg == "--") {
      bOptionsEnded = true;
    } else if (sArg == "--all") {
      parsed.bAll = true;
    } else if (sArg == "--csv") {
      parsed.bCsv = true;
    } else if (sArg == "--qif") {
      parsed.bQif = true;
    } else if (sArg == "--date-format" || sArg.rfind("--date-format=", 0) == 0) {
      std::string sValue;
      if (sArg == "--date-format") {
        if (i + 1 >= aArgs.size()) return BadArguments(err, "--date-format needs a number from 0 to 3");
        sValue = aArgs[++i];
      } else {
        sValue = sArg.substr(std::string("--date-format=").size());
      }
      if (!ReadDateFormat(sValue, parsed.iDateFormat)) {
        return BadArguments(err, "--date-format takes 0, 1, 2 or 3, not '" + sValue + "'");
      }
      parsed.bDateFormat = true;
    } else {
      return BadArguments(err, "unknown option '" + sArg + "'");
    }
  }
  return TVN_EXIT_OK;
}

int OneFile(const Parsed& parsed, const std::string& sCommand, std::ostream& err) {
  if (parsed.aFiles.empty()) return BadArguments(err, sCommand + " needs an account file");
  if (parsed.aFiles.size() > 1)
    return BadArguments(err,
                        sCommand + " takes one account file, not " + std::to_string(parsed.aFiles.size()));
  return TVN_EXIT_OK;
}

int RefuseOption(bool bGiven, const char* szOption, const std::string& sCommand, std::ostream& err) {
  return bGiven ? BadArguments(err, std::string(szOption) + " does not go with " + sCommand) : TVN_EXIT_OK;
}

}  // namespace

int TvnMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  std::vector<std::string> aArgs;
  for (int i = 1; i < argc; ++i) aArgs.emplace_back(argv[i] != nullptr ? argv[i] : "");
  for (const std::string& sArg : aArgs) {
    if (sArg == "--") break;
    if (sArg == "--help" || sArg == "-h") {
      out << USAGE;
      return TVN_EXIT_OK;
    }
  }
  if (aArgs.empty()) {
    err << USAGE;
    return TVN_EXIT_ERROR;
  }

  const std::string sCommand = aArgs[0];
  if (sCommand != "show" && sCommand != "export" && sCommand != "check") {
    return BadArguments(err, "unknown command '" + sCommand + "'");
  }
  Parsed parsed;
  int iResult = ParseOptions(std::vector<std::string>(aArgs.begin() + 1, aArgs.end()), parsed, err);
  if (iResult == TVN_EXIT_OK) iResult = OneFile(parsed, sCommand, err);
  if (iResult != TVN_EXIT_OK) return iResult;
  const std::string& sFile = parsed.aFiles[0];

  if (sCommand == "show") {
    if (RefuseOption(parsed.bCsv, "--csv", sCommand, err) != TVN_EXIT_OK ||
        RefuseOption(parsed.bQif, "--qif", sCommand, err) != TVN_EXIT_OK) {
      return TVN_EXIT_ERROR;
    }
    ShowRequest request;
    request.sFile = sFile;
    request.bAll = parsed.bAll;
    request.iDateFormat = parsed.iDateFormat;
    return RunShow(request, out, err);
  }
  if (sCommand == "export") {
    if (RefuseOption(parsed.bAll, "--all", sCommand, err) != TVN_EXIT_OK ||
        RefuseOption(parsed.bDateFormat, "--date-format", sCommand, err) != TVN_EXIT_OK) {
      return TVN_EXIT_ERROR;
    }
    if (parsed.bCsv == parsed.bQif) return BadArguments(err, "export needs exactly one of --csv and --qif");
    return parsed.bCsv ? RunExportCsv(sFile, out, err) : RunExportQif(sFile, out, err);
  }
  if (RefuseOption(parsed.bAll, "--all", sCommand, err) != TVN_EXIT_OK ||
      RefuseOption(parsed.bDateFormat, "--date-format", sCommand, err) != TVN_EXIT_OK ||
      RefuseOption(parsed.bCsv, "--csv", sCommand, err) != TVN_EXIT_OK ||
      RefuseOption(parsed.bQif, "--qif", sCommand, err) != TVN_EXIT_OK) {
    return TVN_EXIT_ERROR;
  }
  return RunCheck(sFile, out, err);
}
