// The behaviour the five entry dialogs share: the field filled on opening, read back and checked on OK.
#include "dialogs/EntryDialog.h"

#include <cstring>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DialogSpec.h"
#include "platform/Platform.h"

namespace {

// Where a dialog opened without a buffer reads to, so that a caller's slip
// cannot make OK write through a null pointer. Large enough for every entry.
char szNoBuffer[128];
static_assert(sizeof szNoBuffer > 88, "the longest entry, an account name, must fit");

}  // namespace

void RefuseEntry(HWND hDlg, const char* szText, const char* szCaption, bool bBeep) {
  SetFocus(GetDlgItem(hDlg, IDC_ENTRY_FIELD));
  if (bBeep) MessageBeep(0);
  MessageBoxA(hDlg, szText, szCaption, MB_OK | MB_ICONINFORMATION);
}

INT_PTR HandleEntryDialog(const EntryDialogRules& rules, char*& pBuffer, HWND hDlg, UINT uMsg, WPARAM wParam,
                          LPARAM lParam) {
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG:
      CenterDialog(hDlg, rules.iTable);
      pBuffer = lParam != 0 ? reinterpret_cast<char*>(lParam) : szNoBuffer;
      SetDlgItemTextA(hDlg, IDC_ENTRY_FIELD, pBuffer);
      // The field takes no more than is read back on OK, so what the user
      // sees is what is checked: a longer text would otherwise be cut off
      // silently and a different value accepted.
      SendDlgItemMessageA(hDlg, IDC_ENTRY_FIELD, EM_LIMITTEXT, static_cast<WPARAM>(rules.nChars), 0);
      if (rules.pInit != nullptr) rules.pInit(hDlg);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          // Checked in a copy, so that a refused text never reaches the
          // caller; the accepted one is handed back whole, in the form the
          // checks left it (a date's "/" overwritten by terminators).
          char szText[sizeof szNoBuffer] = {};
          GetDlgItemTextA(hDlg, IDC_ENTRY_FIELD, szText, rules.nChars + 1);
          if (rules.pCheck(hDlg, szText) == 1) {
            std::memcpy(pBuffer, szText, static_cast<std::size_t>(rules.nChars) + 1);
            EndDialog(hDlg, IDOK);
          }
          return TRUE;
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
