// tvn, the command-line companion of Tavrenn: shows, exports and checks
// account files with the program's own storage and register code, without
// any window.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// Exit codes: 0 done; 1 the file is not one Tavrenn would open; 2 the
// command could not run (bad arguments, a missing or unreadable file).
constexpr int TVN_EXIT_OK = 0;
constexpr int TVN_EXIT_REFUSED = 1;
constexpr int TVN_EXIT_ERROR = 2;

// The whole tool, as main() runs it; the streams stand for standard output
// and standard error. Everything written to them passes through SafeOutput.
int TvnMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// What the command line gives one command: its operands in order and the
// options it takes that were given ("--all" -> "", "--date-format" -> "1").
struct CommandArgs {
  std::vector<std::string> aOperands;
  std::map<std::string, std::string> options;
  bool Has(const std::string& sOption) const { return options.count(sOption) != 0; }
  std::string Value(const std::string& sOption) const {
    auto it = options.find(sOption);
    return it != options.end() ? it->second : std::string();
  }
};

// Writes "tvn: <why> (see tvn --help)" and answers TVN_EXIT_ERROR.
int BadArguments(std::ostream& err, const std::string& sWhy);

struct ShowRequest {
  std::string sFile;
  bool bAll = false;    // View All instead of View Current
  int iDateFormat = 0;  // 0 to 3, as in the Date Format menu
};

int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err);
int RunExportCsv(const std::string& sFile, std::ostream& out, std::ostream& err);
int RunExportQif(const std::string& sFile, std::ostream& out, std::ostream& err);
// sAccount: the card's account in the journal; empty for "Liabilities:"
// and the account's name.
int RunExportJournal(const std::string& sFile, const std::string& sAccount, std::ostream& out,
                     std::ostream& err);
// Why a name cannot be a journal account (said after "--account NAME");
// empty when it can.
std::string JournalAccountProblem(const std::string& sAccount);
int RunCheck(const std::string& sFile, std::ostream& out, std::ostream& err);
