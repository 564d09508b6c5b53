// The main window, owner of every message box and dialog. It lives with the
// storage code because the storage messages need an owner and the
// command-line tool links storage without any window code; only the shell
// assigns it.
#pragma once

#include "PlatformTypes.h"

extern HWND hMainWnd;
