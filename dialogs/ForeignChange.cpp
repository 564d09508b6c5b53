// An account file changed, replaced or deleted by another program since
// Tavrenn last read or wrote it is never overwritten unasked: the user keeps
// the other version (it is loaded again, and the register's latest changes
// are kept beside it as a copy) or replaces it with this one (the other
// version is kept beside it). Nothing is lost either way.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ProgramGlobals.h"
#include "dialogs/AccountOperations.h"
#include "dialogs/ChoiceDialog.h"
#include "platform/Platform.h"
#include "storage/AccountBackups.h"
#include "storage/AccountFingerprint.h"
#include "storage/AccountState.h"
#include "storage/RescueCopy.h"
#include "storage/StorageMessages.h"

namespace {

constexpr DialogSpec CHANGED_ELSEWHERE = {WS_POPUP | WS_CAPTION,        0, 0,  216, 76, u"", u"",
                                          u"Account Changed Elsewhere", 0, u""};
constexpr DialogControlSpec CHANGED_CONTROLS[] = {
    {5, 7, 206, 40, IDC_CHOICE_TEXT, WS_VISIBLE | SS_LEFT, u"STATIC", u""},
    {20, 54, 84, 14, FOREIGN_KEEP_OTHER, WS_VISIBLE | BS_DEFPUSHBUTTON, u"BUTTON",
     u"&Keep the Other Version"},
    {112, 54, 84, 14, FOREIGN_REPLACE, WS_VISIBLE | BS_PUSHBUTTON, u"BUTTON", u"&Replace It"},
    {0, 0, 1, 1, IDC_CORNER_MARK, WS_VISIBLE | SS_WHITERECT, u"static", u""},
    {0, 0, 0, 0, 0, 0, nullptr, nullptr},
};

constexpr const char* CHANGED_FORMAT =
    "The file %s has been changed by another program since Tavrenn last read or saved it.\nKeep the other "
    "version (this account's latest changes are kept beside it as a copy), or replace it with this version "
    "(the other version is kept beside it)?";
constexpr const char* DELETED_FORMAT =
    "The file %s has been deleted by another program since Tavrenn last read or saved it.\nKeep it deleted "
    "(this account's latest changes are kept beside it as a copy), or save this version again?";
constexpr const char* KEPT_CHANGES_FORMAT = "This account's latest changes were kept as %s.";
constexpr const char* KEPT_OTHER_FORMAT = "The other version was kept as %s.";
constexpr const char* CAPTION = "Account Changed Elsewhere";

void Tell(const char* szFormat, const std::string& sPath) {
  char szMessage[MESSAGE_BUFFER_SIZE];
  wsprintfA(szMessage, szFormat, sPath.c_str());
  MessageBoxA(hMainWnd, szMessage, CAPTION, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int DecideForeignChange(int iState) {
  char szText[MESSAGE_BUFFER_SIZE];
  wsprintfA(szText, iState == ACCOUNT_FILE_DELETED ? DELETED_FORMAT : CHANGED_FORMAT, szAccountPath);
  // Escape, or nobody there to answer, keeps the other version: it is the
  // answer that overwrites nothing.
  if (RunChoiceDialog(CHANGED_ELSEWHERE, CHANGED_CONTROLS, szText) == FOREIGN_REPLACE) {
    if (iState == ACCOUNT_FILE_CHANGED) {
      const std::string sOther = BesideAccountName(szAccountPath, "other version");
      if (!CopyFileChecked(szAccountPath, sOther)) return FOREIGN_FAILED;
      Tell(KEPT_OTHER_FORMAT, sOther);
    }
    return FOREIGN_REPLACE;
  }
  const std::string sChanges = BesideAccountName(szAccountPath, "changes");
  if (SaveAccountCopy(sChanges.c_str()) == 0) return FOREIGN_FAILED;
  Tell(KEPT_CHANGES_FORMAT, sChanges);
  // Loaded again once the action under way is over: the register's rows
  // still name the transactions the save was called for.
  PostMessageA(hMainWnd, WM_RELOAD_ACCOUNT, 0, 0);
  return FOREIGN_KEEP_OTHER;
}

void ReloadAccount() {
  if (bAccountOpen != 1) return;
  LoadAccount();
}
