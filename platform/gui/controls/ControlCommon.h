// What all built-in controls share: their font, and the notifications they
// send their parent.
#pragma once

#include "platform/PlatformUser.h"

// WM_SETFONT and WM_GETFONT; answers true when it handled the message.
bool HandleCommonControlMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
// WM_COMMAND to the parent with the control's id and the code in the high word.
void NotifyParent(HWND hWnd, UINT uCode);
