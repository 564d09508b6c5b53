// Dialogs added beside the program's numbered table: their DialogSpec and
// controls live with their procedure, and they are run and centred the same way.
#pragma once

#include "dialogs/DialogSpec.h"
#include "platform/PlatformUser.h"

// Builds the template from the DialogSpec and controls with the system's dialog
// base units and runs it modally; answers what the procedure gave EndDialog,
// 0 after "Insufficient memory." when no template could be built.
INT_PTR RunSpecDialog(HWND hOwner, const DialogSpec& spec, const DialogControlSpec* pControls,
                      DLGPROC lpDialogFunc, LPARAM lParam);

// Centres the dialog over the main window and gives its controls the
// emphasis font, as every dialog of the program has.
void CenterSpecDialog(HWND hDlg, const DialogControlSpec* pControls);
