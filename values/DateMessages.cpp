// The messages for a refused date. They name the current format twice, as a
// pattern and as an example, so the user sees at once how to type it.
#include "platform/Platform.h"
#include "values/DateValue.h"

namespace {

constexpr const char* DATE_CAPTION = "Incorrect Date Format";

constexpr const char* DATE_MESSAGES[] = {
    "Enter a valid date in the following format %s (i.e. %s) or delete this transaction.",
    "Enter a valid date in the following format %s (i.e. %s).",
    "Enter a valid \"Range From\" date in the following format %s (i.e. %s).",
    "Enter a valid \"Range To\" date in the following format %s (i.e. %s).",
};

}  // namespace

void DateValue::ShowDateError(HWND hOwner, int iKind) {
  // An unknown kind still tells the user what is wanted: the plain message.
  if (iKind < DATE_ERROR_REGISTER || iKind > DATE_ERROR_RANGE_TO) {
    iKind = DATE_ERROR_STATEMENT;
  }
  char szPattern[DATE_TEXT_SIZE];
  char szExample[DATE_TEXT_SIZE];
  GetDateFormatText(szPattern, szExample);
  char szMessage[1024];  // wsprintfA may write up to 1024 bytes
  wsprintfA(szMessage, DATE_MESSAGES[iKind], szPattern, szExample);
  MessageBeep(0);
  MessageBoxA(hOwner, szMessage, DATE_CAPTION, MB_OK | MB_ICONINFORMATION);
}
