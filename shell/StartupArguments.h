// What the program was started with: nothing, an account file, --help or
// --version, or something it does not understand.
#pragma once

#include <string>
#include <vector>

struct StartupArguments {
  enum class Action { Run, Help, Version, Bad };
  Action eAction = Action::Run;
  std::string sFile;   // the account file to open (Run), as given
  std::string sError;  // what was wrong (Bad), one line without the program's name
};

// Reads the arguments after the program's name. The window system's own
// options (-platform NAME and the like) are passed over: the window system
// reads them itself.
StartupArguments ParseStartupArguments(const std::vector<std::string>& aArgs);

// The text of --help and of --version.
std::string StartupUsageText();
std::string StartupVersionText();
