// What every dialog procedure of the program answers alike.
#pragma once

#include "PlatformUser.h"

// The dialogs and their static controls are painted white.
inline bool IsDialogColourRequest(UINT uMsg) { return uMsg == WM_CTLCOLORDLG || uMsg == WM_CTLCOLORSTATIC; }
INT_PTR DialogColourAnswer();
