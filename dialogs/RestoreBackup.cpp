// File > Restore Backup...: the backups of the open account, newest first,
// with the date, the time, the number of transactions and the New Balance
// of each; one chosen and confirmed replaces the account's content, the
// account as it was being backed up first.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/ProgramGlobals.h"
#include "dialogs/AccountOperations.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogTemplate.h"
#include "platform/Platform.h"
#include "register/AccountContent.h"
#include "register/RegisterGrid.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "resources/FontSet.h"
#include "storage/AccountBackups.h"
#include "storage/AccountState.h"
#include "storage/StorageMessages.h"
#include "storage/UndoHistory.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

namespace {

// Puts an earlier state of the open account back into the register. RestoreBackup lists the
// backups, and ChooseBackup shows them in a modal dialog and answers an index into that list, or
// -1. After the user confirms, the backup is read into memory, the present account is backed up,
// and only then is the content replaced and shown. Until that replacement every way out leaves the
// account's content alone. RestoreDlgProc reaches the list and reports the choice through pChoice,
// which is set only while the dialog is in use.
constexpr const char* RESTORE_CAPTION = "Restore Backup";
constexpr const char* NO_BACKUPS_MESSAGE = "There are no backups of this account yet.";
constexpr const char* DAMAGED_MESSAGE = "This backup is damaged and cannot be restored.";
constexpr const char* CONFIRM_FORMAT =
    "Restore the backup made on %s at %s?\nThe account as it is now is backed up first.";
constexpr const char* RESTORE_FAILED_MESSAGE = "The backup could not be read, so nothing was restored.";

constexpr DialogSpec RESTORE = {WS_POPUP | WS_CAPTION, 0, 0, 232, 132, u"", u"", u"Restore Backup", 0, u""};
// The last entry, with a null class name, ends the table; the font loop in RestoreDlgProc stops
// there.
constexpr DialogControlSpec RESTORE_CONTROLS[] = {
    {6, 6, 160, 9, 2500, WS_VISIBLE | SS_LEFT, u"STATIC", u"Backups of this account:"},
    {6, 17, 220, 88, IDC_BACKUP_LIST, WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
     u"LISTBOX", u""},
    {70, 112, 42, 14, IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON, u"BUTTON", u"&Restore"},
    {120, 112, 42, 14, IDCANCEL, WS_VISIBLE | BS_PUSHBUTTON, u"BUTTON", u"&Cancel"},
    {0, 0, 1, 1, IDC_CORNER_MARK, WS_VISIBLE | SS_WHITERECT, u"static", u""},
    {0, 0, 0, 0, 0, 0, nullptr, nullptr},
};

// Shared by ChooseBackup and the dialog procedure. The list is borrowed, not owned, and iChosen
// stays -1 until OK accepts a backup.
struct RestoreChoice {
  const std::vector<AccountBackup>* pBackups;
  int iChosen;
};

std::string DateText(const std::string& sDateKey) {
  char szKey[DATE_KEY_SIZE] = {};
  // At most DATE_KEY_SIZE - 1 bytes are copied into the zeroed buffer, so the key is terminated
  // even if the text is longer.
  std::memcpy(szKey, sDateKey.c_str(), std::min<std::size_t>(sDateKey.size(), DATE_KEY_SIZE - 1));
  return DateReader.DateKeyToText(szKey);
}

std::string EntryText(const AccountBackup& backup) {
  std::string s = DateText(backup.sDateKey) + "   " + backup.sTime + "   ";
  // A damaged backup shows its date and time but no count or balance. It still gets a line, which
  // keeps the lines of the list box in step with the vector.
  if (backup.bDamaged) return s + "damaged";
  char szAmount[64];
  FormatAmountText(backup.dNewBalance, szAmount);
  s += std::to_string(backup.iTransactions) + (backup.iTransactions == 1 ? " transaction" : " transactions");
  return s + "   New Balance " + szAmount;
}

// The dialog is modal and shown by one caller at a time.
RestoreChoice* pChoice = nullptr;

INT_PTR RestoreDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG: {
      pChoice = reinterpret_cast<RestoreChoice*>(lParam);
      CenterDialog(hDlg, -1);
      for (const DialogControlSpec* p = RESTORE_CONTROLS; p->szClassName != nullptr; ++p)
        SendDlgItemMessageA(hDlg, p->id, WM_SETFONT, reinterpret_cast<WPARAM>(TheFontSet.EmphasisFont()),
                            FALSE);
      // The list box has no LBS_SORT style, so the lines keep the order of the vector and a line's
      // index is also the backup's index. Sorting or skipping lines here would make OK pick the
      // wrong backup.
      for (const AccountBackup& backup : *pChoice->pBackups) {
        const std::string sText = EntryText(backup);
        SendDlgItemMessageA(hDlg, IDC_BACKUP_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sText.c_str()));
      }
      // The first line is selected from the start, so OK has a backup to act on at once.
      SendDlgItemMessageA(hDlg, IDC_BACKUP_LIST, LB_SETCURSEL, 0, 0);
      SetFocus(GetDlgItem(hDlg, IDC_BACKUP_LIST));
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          // LB_GETCURSEL answers -1 when nothing is selected; the range check below then ignores
          // the button and leaves the dialog open.
          const int i = static_cast<int>(SendDlgItemMessageA(hDlg, IDC_BACKUP_LIST, LB_GETCURSEL, 0, 0));
          if (pChoice == nullptr || i < 0 || i >= static_cast<int>(pChoice->pBackups->size())) return TRUE;
          // Refused here with the dialog still open, so the user can pick another backup.
          if ((*pChoice->pBackups)[static_cast<std::size_t>(i)].bDamaged) {
            MessageBoxA(hDlg, DAMAGED_MESSAGE, RESTORE_CAPTION, MB_OK | MB_ICONINFORMATION);
            return TRUE;
          }
          pChoice->iChosen = i;
          return CloseDialog(hDlg, IDOK);
        }
        case IDCANCEL:
          return CloseDialog(hDlg, IDCANCEL);
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// Answers -1 for Cancel, for a template that could not be built and for a dialog that could not be
// shown; the caller treats them all as no choice.
int ChooseBackup(const std::vector<AccountBackup>& aBackups) {
  RestoreChoice choice{&aBackups, -1};
  HGLOBAL hTemplate = BuildDialogTemplateFromSpec(RESTORE, RESTORE_CONTROLS, GetDialogBaseUnits());
  if (hTemplate == nullptr) return -1;
  const void* pTemplate = GlobalLock(hTemplate);
  // Returns only once the dialog has closed, so the address of the local choice stays valid
  // throughout, and the template can be released afterwards.
  const INT_PTR iResult =
      DialogBoxIndirectParamA(hInst, pTemplate, hMainWnd, RestoreDlgProc, reinterpret_cast<LPARAM>(&choice));
  GlobalUnlock(hTemplate);
  GlobalFree(hTemplate);
  // The choice dies with this function, so the pointer to it must not outlive the call.
  pChoice = nullptr;
  return iResult == IDOK ? choice.iChosen : -1;
}

}  // namespace

void RestoreBackup() {
  if (bAccountOpen != 1) return;
  const std::vector<AccountBackup> aBackups = ListBackups(szAccountPath);
  if (aBackups.empty()) {
    MessageBoxA(hMainWnd, NO_BACKUPS_MESSAGE, RESTORE_CAPTION, MB_OK | MB_ICONINFORMATION);
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  const int iChosen = ChooseBackup(aBackups);
  if (iChosen < 0) {
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  const AccountBackup& backup = aBackups[static_cast<std::size_t>(iChosen)];
  char szQuestion[MESSAGE_BUFFER_SIZE];
  wsprintfA(szQuestion, CONFIRM_FORMAT, DateText(backup.sDateKey).c_str(), backup.sTime.c_str());
  if (MessageBoxA(hMainWnd, szQuestion, RESTORE_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  // Read before the account is backed up: keeping only the last 30 may
  // remove the very backup chosen.
  AccountHeader header{};
  std::vector<Transaction> aRecords;
  // Nothing has been changed up to this point, so a backup that cannot be read leaves both the
  // account and its backups as they were.
  if (!ReadBackup(backup.sPath, header, aRecords)) {
    MessageBoxA(hMainWnd, RESTORE_FAILED_MESSAGE, RESTORE_CAPTION, MB_OK | MB_ICONINFORMATION);
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  BackUpNow(szAccountPath);
  // One step for Undo: the account as it was comes back whole.
  TheUndoHistory.SetNextLabel("Restore Backup");
  // The label is set just before this call and cleared just after it, so that it does not stick to
  // a later change.
  ReplaceAccountContent(aRecords, header);
  TheUndoHistory.ClearNextLabel();
  // The account is not loaded from its file again; the register is drawn as after opening, with
  // the current view and its last page.
  ShowOpenedAccount();
}
