// Tavrenn: the register of a person's credit-card accounts.
#include <iostream>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "resources/FontSet.h"
#include "shell/MainWindow.h"
#include "shell/StartupArguments.h"
#include "storage/AccountState.h"

int main(int argc, char** argv) {
  // Help, the version and bad arguments are answered before any display is
  // looked for, so that they work anywhere.
  const StartupArguments args = ParseStartupArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (args.eAction) {
    case StartupArguments::Action::Help:
      std::cout << StartupUsageText();
      return 0;
    case StartupArguments::Action::Version:
      std::cout << StartupVersionText();
      return 0;
    case StartupArguments::Action::Bad:
      std::cerr << "tavrenn: " << args.sError << " (see tavrenn --help)\n";
      return 2;
    case StartupArguments::Action::Run:
      break;
  }
  // The file is named by its full path, which stays right whatever folder
  // the running copy was started from.
  char szFile[PATH_BUFFER_SIZE] = {};
  if (!args.sFile.empty()) {
    const DWORD dwLength = GetFullPathNameA(args.sFile.c_str(), sizeof szFile, szFile, nullptr);
    if (dwLength == 0 || dwLength >= sizeof szFile) {
      std::cerr << "tavrenn: the path of '" << args.sFile << "' is too long to open (see tavrenn --help)\n";
      return 2;
    }
  }
  // Without a display the layer has said so in one line.
  if (!InitPlatformGui(argc, argv)) return 1;
  const int iResult = WinMain(GetModuleInstance(), nullptr, szFile, SW_SHOWDEFAULT);
  // The fonts go while the window system that made them is still up.
  TheFontSet.Release();
  return iResult;
}
