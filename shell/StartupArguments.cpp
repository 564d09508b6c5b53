/*
 * Sorts the command line into one action, with a file name or an error text to go with it. Two
 * passes run over the arguments: the first looks only for a request for help or the version, so
 * that it wins over any mistake, and the second checks the options and takes the file. The second
 * pass stops at the first mistake it meets. Nothing is opened or printed here; the caller acts on
 * the result.
 */
#include "shell/StartupArguments.h"

#include <algorithm>
#include <iterator>

namespace {

// The window system's options that take a value, and those that do not.
constexpr const char* TOOLKIT_OPTIONS_WITH_VALUE[] = {"-platform",      "-platformpluginpath",
                                                      "-platformtheme", "-plugin",
                                                      "-display",       "-geometry",
                                                      "-style",         "-stylesheet",
                                                      "-session",       "-qwindowgeometry",
                                                      "-qwindowtitle",  "-qwindowicon",
                                                      "-name",          "-title"};
constexpr const char* TOOLKIT_FLAGS[] = {"-reverse", "-nograb", "-dograb", "-sync", "-widgetcount"};

// The array comes by reference so that std::begin and std::end know its size; s == sz compares the
// characters, not pointers.
bool IsOneOf(const std::string& s, const auto& aNames) {
  return std::any_of(std::begin(aNames), std::end(aNames), [&](const char* sz) { return s == sz; });
}

// "-style=fusion" as well as "-style fusion", with one dash or two.
bool IsToolkitOption(const std::string& sArg, bool* pTakesValue) {
  // Dropping one of two dashes gives the spelling of the tables: "--style" becomes "-style".
  std::string sName = sArg.rfind("--", 0) == 0 ? sArg.substr(1) : sArg;
  const std::string::size_type iEquals = sName.find('=');
  const bool bInlineValue = iEquals != std::string::npos;
  if (bInlineValue) sName = sName.substr(0, iEquals);
  if (IsOneOf(sName, TOOLKIT_OPTIONS_WITH_VALUE)) {
    *pTakesValue = !bInlineValue;
    return true;
  }
  *pTakesValue = false;
  // A flag takes no value, so "-sync=1" is refused as an unknown option.
  return !bInlineValue && IsOneOf(sName, TOOLKIT_FLAGS);
}

StartupArguments Bad(const std::string& sWhy) {
  StartupArguments result;
  result.eAction = StartupArguments::Action::Bad;
  result.sError = sWhy;
  return result;
}

}  // namespace

StartupArguments ParseStartupArguments(const std::vector<std::string>& aArgs) {
  // --help and --version answer whatever else is there.
  for (const std::string& sArg : aArgs) {
    // What follows "--" is a file name, so a file called "--help" can still be opened.
    if (sArg == "--") break;
    if (sArg == "--help" || sArg == "-h") {
      StartupArguments result;
      result.eAction = StartupArguments::Action::Help;
      return result;
    }
    if (sArg == "--version") {
      StartupArguments result;
      result.eAction = StartupArguments::Action::Version;
      return result;
    }
  }
  StartupArguments result;
  bool bOptionsEnded = false;
  for (std::size_t i = 0; i < aArgs.size(); ++i) {
    const std::string& sArg = aArgs[i];
    if (!bOptionsEnded && sArg == "--") {
      bOptionsEnded = true;
      continue;
    }
    // A lone "-" is not an option and is taken as a file name.
    if (!bOptionsEnded && sArg.size() > 1 && sArg[0] == '-') {
      bool bTakesValue = false;
      if (!IsToolkitOption(sArg, &bTakesValue)) return Bad("unknown option '" + sArg + "'");
      if (bTakesValue) {
        if (i + 1 >= aArgs.size()) return Bad("the option '" + sArg + "' needs a value");
        // The value is skipped unread, so it may start with a dash or be empty without being taken
        // for an option or a file.
        ++i;
      }
      continue;
    }
    // An empty sFile stands for no file yet, so an empty name could not be told from none.
    if (sArg.empty()) return Bad("an empty file name");
    if (!result.sFile.empty()) return Bad("only one account file can be opened at a time");
    result.sFile = sArg;
  }
  return result;
}

std::string StartupUsageText() {
  return "Usage: tavrenn [FILE]\n"
         "Keeps the register of your credit-card accounts.\n"
         "\n"
         "  FILE        an account file (*.TVN) to open at once, in place of the choice of\n"
         "              an account; when Tavrenn runs already, the running window opens it\n"
         "  -h, --help  this text\n"
         "  --version   the version of Tavrenn\n"
         "\n"
         "Exit status: 0 closed as usual; 1 no display to run on; 2 bad arguments;\n"
         "255 another copy runs on this desktop and was brought forward.\n";
}

std::string StartupVersionText() { return std::string("tavrenn ") + TAVRENN_VERSION + "\n"; }
