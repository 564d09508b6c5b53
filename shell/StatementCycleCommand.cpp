// Options > Statement Cycle...: the dialog, then the cycle kept beside the
// account and the window showing it (or no longer showing it).
#include "shell/StatementCycleCommand.h"

#include "common/ProgramGlobals.h"
#include "dialogs/StatementCycleDialog.h"
#include "register/RegisterGrid.h"
#include "shell/CycleDisplay.h"
#include "storage/AccountState.h"
#include "storage/CycleSettingsFile.h"

void StatementCycleCommand(HWND hWnd, WORD) {
  if (!bAccountOpen) return;
  CycleSettings cycle;
  ReadCycleSettings(szAccountPath, cycle);
  const INT_PTR iAnswer = RunStatementCycleDialog(hWnd, &cycle);
  if (iAnswer == IDOK || iAnswer == IDC_CYCLE_NONE) {
    if (!WriteCycleSettings(szAccountPath, cycle)) {
      MessageBoxA(hWnd, CYCLE_NOT_SAVED_MESSAGE, "File Write Error", MB_OK | MB_ICONINFORMATION);
    }
    RefreshCycleDisplay();
  }
  TheRegisterGrid.SetFocusCell(-1, -1);
}
