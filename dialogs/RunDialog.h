// Shows one of the program's dialogs modally.
#pragma once

#include "platform/PlatformUser.h"

// Builds the template of dialog iDialog, runs it with the procedure, which
// receives lParam with WM_INITDIALOG, and frees the template. Answers what the
// procedure gave EndDialog; 0 after "Insufficient memory." when no template
// could be built; the window system's failure value (-1) unchanged when it
// could not create the dialog.
INT_PTR RunDialog(HWND hOwner, int iDialog, DLGPROC lpDialogFunc, LPARAM lParam);
