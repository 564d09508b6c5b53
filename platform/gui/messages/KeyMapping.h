// Qt's keys and the platform's virtual-key codes, and how a key message
// carries the state of the modifier keys. The layer keeps Shift and Ctrl in
// the scan-code byte of a key message's lParam (bits 16 and 17; the program
// never reads scan codes) and Alt where the platform keeps it (bit 29), so a
// message says by itself which modifiers were down, however late it is
// dispatched.
#pragma once

#include <Qt>

#include "platform/PlatformTypes.h"

constexpr LPARAM KEY_SHIFT_BIT = LPARAM{1} << 16;
constexpr LPARAM KEY_CONTROL_BIT = LPARAM{1} << 17;
constexpr LPARAM KEY_ALT_BIT = LPARAM{1} << 29;
// The layer's own mark on a WM_CHAR of "?" that stands for a character the
// code page cannot hold (a bit the platform leaves unused).
constexpr LPARAM CHAR_REPLACED_BIT = LPARAM{1} << 25;
constexpr LPARAM KEY_REPEAT_BIT = LPARAM{1} << 30;
constexpr LPARAM KEY_UP_BIT = LPARAM{1} << 31;

// Virtual keys the layer knows beyond those the program names.
constexpr WPARAM VK_F4 = 0x73;
constexpr WPARAM VK_F10 = 0x79;

// 0 for a key that has no virtual-key code.
WPARAM VirtualKeyFromQt(int iQtKey);
// Qt::Key_unknown for a code that has no Qt key.
int QtKeyFromVirtualKey(WPARAM vk);

LPARAM KeyLParam(Qt::KeyboardModifiers mods, bool bRepeat, bool bUp);
Qt::KeyboardModifiers ModifiersFromKeyLParam(LPARAM lParam);

// The character a key gives when the message carries no text of its own (a
// key message the program or a test sent): letters, digits, the blank and
// the editing controls (Backspace 8, Tab 9, Enter 13, Escape 27); with Ctrl a
// letter gives its control character (Ctrl+X is 24). 0 for none.
unsigned CharacterFromVirtualKey(WPARAM vk, LPARAM lParam);

// Mouse messages: the platform's button flags in wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
Qt::MouseButtons ButtonsFromMouseKeyFlags(WPARAM wParam);
Qt::KeyboardModifiers ModifiersFromMouseKeyFlags(WPARAM wParam);
// A client-coordinate point packed as the platform does (signed 16 bits each).
LPARAM PointLParam(int x, int y);
int PointLParamX(LPARAM lParam);
int PointLParamY(LPARAM lParam);

// Messages the layer sends that the program does not name.
constexpr UINT WM_HSCROLL_MSG = 0x0114;
constexpr UINT WM_SYSKEYUP_MSG = 0x0105;
constexpr UINT WM_RBUTTONDBLCLK_MSG = 0x0206;
constexpr UINT WM_MOUSEWHEEL_MSG = WM_MOUSEWHEEL;
