/*
 * Builds a dialog template in memory from a control list and runs it modally, one procedure
 * serving every list. The dialog's one parameter carries the question text, so the list reaches
 * the procedure through pShownControls, which must be set before the dialog starts.
 */
#include "dialogs/ChoiceDialog.h"

#include <string_view>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogTemplate.h"
#include "platform/Platform.h"
#include "resources/FontSet.h"

namespace {

// Ends at the entry whose szClassName is null; null while no choice dialog runs.
const DialogControlSpec* pShownControls = nullptr;

INT_PTR ChoiceDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG:
      CenterDialog(hDlg, -1);
      for (const DialogControlSpec* p = pShownControls; p != nullptr && p->szClassName != nullptr; ++p)
        SendDlgItemMessageA(hDlg, p->id, WM_SETFONT, reinterpret_cast<WPARAM>(TheFontSet.EmphasisFont()),
                            FALSE);
      SetDlgItemTextA(hDlg, IDC_CHOICE_TEXT, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_COMMAND: {
      const int iId = LOWORD(wParam);
      for (const DialogControlSpec* p = pShownControls; p != nullptr && p->szClassName != nullptr; ++p) {
        if (p->id == iId && std::u16string_view(p->szClassName) == u"BUTTON") return CloseDialog(hDlg, iId);
      }
      // Escape sends IDCANCEL even when the list has no such button.
      if (iId == IDCANCEL) return CloseDialog(hDlg, IDCANCEL);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

int RunChoiceDialog(const DialogSpec& spec, const DialogControlSpec* pControls, const char* szText) {
  HGLOBAL hTemplate = BuildDialogTemplateFromSpec(spec, pControls, GetDialogBaseUnits());
  if (hTemplate == nullptr) return IDCANCEL;
  // Restored afterwards, so a choice dialog opened during another leaves the outer one its own
  // list.
  const DialogControlSpec* pBefore = pShownControls;
  pShownControls = pControls;
  const void* pTemplate = GlobalLock(hTemplate);
  const INT_PTR iResult = DialogBoxIndirectParamA(hInst, pTemplate, hMainWnd, ChoiceDlgProc,
                                                  reinterpret_cast<LPARAM>(szText != nullptr ? szText : ""));
  GlobalUnlock(hTemplate);
  GlobalFree(hTemplate);
  pShownControls = pBefore;
  // Failure gives 0 or -1, so button ids must be positive.
  return iResult <= 0 ? IDCANCEL : static_cast<int>(iResult);
}
