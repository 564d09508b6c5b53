// tvn, the command-line companion of Tavrenn: shows, exports and checks
// account files with the program's own storage and register code, without
// any window.
#pragma once

#include <iosfwd>
#include <string>

// Exit codes: 0 done; 1 the file is not one Tavrenn would open; 2 the
// command could not run (bad arguments, a missing or unreadable file).
constexpr int TVN_EXIT_OK = 0;
constexpr int TVN_EXIT_REFUSED = 1;
constexpr int TVN_EXIT_ERROR = 2;

// The whole tool, as main() runs it; the streams stand for standard output
// and standard error.
int TvnMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

struct ShowRequest {
  std::string sFile;
  bool bAll = false;    // View All instead of View Current
  int iDateFormat = 0;  // 0 to 3, as in the Date Format menu
};

int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err);
int RunExportCsv(const std::string& sFile, std::ostream& out, std::ostream& err);
int RunExportQif(const std::string& sFile, std::ostream& out, std::ostream& err);
int RunCheck(const std::string& sFile, std::ostream& out, std::ostream& err);
