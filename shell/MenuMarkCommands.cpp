// The View and Date Format entries: each moves its menu's check mark to the
// entry chosen and shows the register again in the new view or format. The
// mark and the setting change together, so the mark always names the one in
// force; choosing the marked entry again still redraws.
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "register/model/RegisterState.h"
#include "shell/CommandActions.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "values/DateValue.h"

void ViewCommand(HWND, WORD iId) {
  CheckMenuItem(hMainMenu, iViewMenuId, MF_BYCOMMAND | MF_UNCHECKED);
  iViewMenuId = iId;
  CheckMenuItem(hMainMenu, iViewMenuId, MF_BYCOMMAND | MF_CHECKED);
  bViewCurrent = iId - CMD_VIEW_ALL;
  if (bAccountOpen) RedisplayRegister();
}

void DateFormatCommand(HWND, WORD iId) {
  CheckMenuItem(hMainMenu, CMD_DATE_FORMAT_FIRST + DateReader.iDateFormat, MF_BYCOMMAND | MF_UNCHECKED);
  // The reader takes any format outside 0 to 3 as the first; the mark goes
  // where the reader's format is, not where the id pointed.
  DateReader.SetDateFormat(iId - CMD_DATE_FORMAT_FIRST);
  CheckMenuItem(hMainMenu, CMD_DATE_FORMAT_FIRST + DateReader.iDateFormat, MF_BYCOMMAND | MF_CHECKED);
  // The options file keeps the format when the window is destroyed.
  if (bAccountOpen) RedisplayRegister();
}
