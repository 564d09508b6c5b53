// printf-style formatting for the program's texts. The program writes
// amounts with "%1.2f" and reads them back with "." as the point, and its
// files and dialogs never change with the desktop's language; so formatting
// always uses the C locale, even after the GUI has adopted the user's.
#include <locale.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>

#include "platform/PlatformFiles.h"

namespace {

constexpr int FORMAT_LIMIT = 1024;

locale_t ClassicLocale() {
  static locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

}  // namespace

int wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...) {
  if (lpOut == nullptr) {
    return 0;
  }
  if (lpFmt == nullptr) {
    lpOut[0] = '\0';
    return 0;
  }
  locale_t classic = ClassicLocale();
  locale_t previous = classic != static_cast<locale_t>(nullptr) ? uselocale(classic) : nullptr;
  va_list args;
  va_start(args, lpFmt);
  int iWanted = std::vsnprintf(lpOut, FORMAT_LIMIT, lpFmt, args);
  va_end(args);
  if (previous != static_cast<locale_t>(nullptr)) {
    uselocale(previous);
  }
  if (iWanted < 0) {
    lpOut[0] = '\0';
    return 0;
  }
  // Like the system's own, answer the characters stored, not those wanted.
  return iWanted < FORMAT_LIMIT ? iWanted : FORMAT_LIMIT - 1;
}
