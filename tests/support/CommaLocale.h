// Switches the process to a locale whose decimal point is a comma (German),
// the way the GUI adopts the desktop user's locale, and back again at the end.
// The locale is compiled once per test program into a private folder, so the
// machine needs only the locale sources (localedef), not an installed locale.
#pragma once

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/TempFolder.h"

class CommaLocale {
 public:
  CommaLocale() {
    const char* szPrevious = std::setlocale(LC_ALL, nullptr);
    sPrevious = szPrevious != nullptr ? szPrevious : "C";
    bActive = Available() && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  ~CommaLocale() { std::setlocale(LC_ALL, sPrevious.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // False when the locale could not be made; the test then skips.
  bool Active() const { return bActive; }

 private:
  static bool Available() {
    static std::unique_ptr<TempFolder> pFolder;
    static bool bBuilt = false;
    if (pFolder == nullptr) {
      pFolder = std::make_unique<TempFolder>();
      std::string sCommand =
          "localedef -i de_DE -f UTF-8 '" + pFolder->File("de_DE.UTF-8") + "' >/dev/null 2>&1";
      bBuilt = std::system(sCommand.c_str()) == 0;
      if (bBuilt) {
        setenv("LOCPATH", pFolder->Path().c_str(), 1);
      }
    }
    return bBuilt;
  }

  std::string sPrevious;
  bool bActive = false;
};
