// The keyboard focus as the program sees it. SetFocus sends WM_KILLFOCUS to
// the window losing it and WM_SETFOCUS to the one gaining it, inside the
// call, and moves Qt's focus along; a focus change that Qt makes (a click on
// a button, the window coming back to the front) is told the same way.
#pragma once

#include "platform/PlatformTypes.h"

// Connects to Qt's focus changes (once, at start-up).
void StartFocusTracking();
// A window going away takes the focus with it (if it or a child had it).
void ForgetFocusWithin(HWND hWnd);
