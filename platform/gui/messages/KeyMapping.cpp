// Qt's keys as virtual-key codes, and the key state a key message carries.
#include "platform/gui/messages/KeyMapping.h"

namespace {

// One row of a table searched in both directions. Several Qt keys may share a code, so the order
// of the rows decides which key a code turns back into.
struct KeyPair {
  int iQtKey;
  WPARAM vk;
};

// Keys whose codes are not simply their letter or digit.
constexpr KeyPair KEY_PAIRS[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},      {Qt::Key_Print, 0x2C},       {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},       {Qt::Key_ScrollLock, 0x91},  {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},         {Qt::Key_Equal, 0xBB},       {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},         {Qt::Key_Less, 0xBC},        {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},    {Qt::Key_Period, 0xBE},      {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},         {Qt::Key_Question, 0xBF},    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},    {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},     {Qt::Key_Bar, 0xDC},         {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},    {Qt::Key_Apostrophe, 0xDE},  {Qt::Key_QuoteDbl, 0xDE},
};

// Shifted digits on the common layout, so that Shift+1 still names key '1'.
constexpr int SHIFTED_DIGITS[10] = {
    Qt::Key_ParenRight, Qt::Key_Exclam,      Qt::Key_At,        Qt::Key_NumberSign, Qt::Key_Dollar,
    Qt::Key_Percent,    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,   Qt::Key_ParenLeft};

}  // namespace

// Letters, digits and function keys are consecutive in both numberings, so an offset is enough:
// Key_C is 2 past Key_A and gives 'C'. The two tables are searched only for what is left.
WPARAM VirtualKeyFromQt(int iQtKey) {
  if (iQtKey >= Qt::Key_A && iQtKey <= Qt::Key_Z) {
    return WPARAM{'A'} + static_cast<WPARAM>(iQtKey - Qt::Key_A);
  }
  if (iQtKey >= Qt::Key_0 && iQtKey <= Qt::Key_9) {
    return WPARAM{'0'} + static_cast<WPARAM>(iQtKey - Qt::Key_0);
  }
  if (iQtKey >= Qt::Key_F1 && iQtKey <= Qt::Key_F24) {
    return VK_F1 + static_cast<WPARAM>(iQtKey - Qt::Key_F1);
  }
  // The index is the digit: Qt reports Shift+1 as Key_Exclam, found at index 1, which gives '1'.
  // Key_ParenRight at index 0 gives '0'.
  for (int i = 0; i < 10; ++i) {
    if (SHIFTED_DIGITS[i] == iQtKey) {
      return WPARAM{'0'} + static_cast<WPARAM>(i);
    }
  }
  for (const KeyPair& pair : KEY_PAIRS) {
    if (pair.iQtKey == iQtKey) {
      return pair.vk;
    }
  }
  return 0;
}

// Not an exact inverse of VirtualKeyFromQt: a digit code gives the plain digit key, never its
// shifted sign.
int QtKeyFromVirtualKey(WPARAM vk) {
  if (vk >= 'A' && vk <= 'Z') {
    return Qt::Key_A + static_cast<int>(vk - 'A');
  }
  if (vk >= '0' && vk <= '9') {
    return Qt::Key_0 + static_cast<int>(vk - '0');
  }
  if (vk >= VK_F1 && vk < VK_F1 + 24) {
    return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  }
  // The first row with the code wins, so VK_RETURN gives Key_Return and not Key_Enter, and VK_TAB
  // gives Key_Tab and not Key_Backtab. Keep the preferred key first when adding rows.
  for (const KeyPair& pair : KEY_PAIRS) {
    if (pair.vk == vk) {
      return pair.iQtKey;
    }
  }
  return Qt::Key_unknown;
}

// A first press with Ctrl gives 0x20001: the count of 1 plus bit 17. ModifiersFromKeyLParam and
// CharacterFromVirtualKey read the same bits back.
LPARAM KeyLParam(Qt::KeyboardModifiers mods, bool bRepeat, bool bUp) {
  LPARAM l = 1;  // repeat count
  if (mods & Qt::ShiftModifier) {
    l |= KEY_SHIFT_BIT;
  }
  if (mods & Qt::ControlModifier) {
    l |= KEY_CONTROL_BIT;
  }
  if (mods & Qt::AltModifier) {
    l |= KEY_ALT_BIT;
  }
  // This bit says the key was already down before the message, which holds for a repeat and for
  // every release.
  if (bRepeat || bUp) {
    l |= KEY_REPEAT_BIT;
  }
  if (bUp) {
    l |= KEY_UP_BIT;
  }
  return l;
}

// Only Shift, Ctrl and Alt survive the trip through lParam; other Qt modifiers, such as the keypad
// flag, were not stored by KeyLParam.
Qt::KeyboardModifiers ModifiersFromKeyLParam(LPARAM lParam) {
  Qt::KeyboardModifiers mods;
  if (lParam & KEY_SHIFT_BIT) {
    mods |= Qt::ShiftModifier;
  }
  if (lParam & KEY_CONTROL_BIT) {
    mods |= Qt::ControlModifier;
  }
  if (lParam & KEY_ALT_BIT) {
    mods |= Qt::AltModifier;
  }
  return mods;
}

// Works from the code and the stored modifier bits alone, so Caps Lock has no effect and Alt is
// not looked at.
unsigned CharacterFromVirtualKey(WPARAM vk, LPARAM lParam) {
  const bool bShift = (lParam & KEY_SHIFT_BIT) != 0;
  const bool bControl = (lParam & KEY_CONTROL_BIT) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl is tested before Shift, so Ctrl+A and Ctrl+Shift+A both give 1.
    if (bControl) {
      return static_cast<unsigned>(vk - 'A' + 1);
    }
    return static_cast<unsigned>(bShift ? vk : vk - 'A' + 'a');
  }
  // Past the letters, Ctrl leaves only Backspace with a character (0x7F); Ctrl+Enter or Ctrl+5
  // gives 0.
  if (bControl) {
    return vk == VK_BACK ? 0x7F : 0;
  }
  // A shifted digit falls through to 0, since the sign it types depends on the keyboard layout,
  // which lParam does not carry.
  if (vk >= '0' && vk <= '9' && !bShift) {
    return static_cast<unsigned>(vk);
  }
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_BACK:
      return 8;
    case VK_TAB:
      return 9;
    case VK_RETURN:
      return 13;
    case VK_ESCAPE:
      return 27;
    default:
      return 0;
  }
}

// The flags add up: the left button held with Ctrl gives 0x0001 | 0x0008 = 0x0009. Alt has no flag
// here and is lost.
WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM w = 0;
  if (buttons & Qt::LeftButton) {
    w |= MK_LBUTTON;
  }
  if (buttons & Qt::RightButton) {
    w |= MK_RBUTTON;
  }
  if (buttons & Qt::MiddleButton) {
    w |= MK_MBUTTON;
  }
  if (mods & Qt::ShiftModifier) {
    w |= MK_SHIFT;
  }
  if (mods & Qt::ControlModifier) {
    w |= MK_CONTROL;
  }
  return w;
}

// Reads the button bits only; ModifiersFromMouseKeyFlags takes Shift and Ctrl from the same value.
Qt::MouseButtons ButtonsFromMouseKeyFlags(WPARAM wParam) {
  Qt::MouseButtons b;
  if (wParam & MK_LBUTTON) {
    b |= Qt::LeftButton;
  }
  if (wParam & MK_RBUTTON) {
    b |= Qt::RightButton;
  }
  if (wParam & MK_MBUTTON) {
    b |= Qt::MiddleButton;
  }
  return b;
}

Qt::KeyboardModifiers ModifiersFromMouseKeyFlags(WPARAM wParam) {
  Qt::KeyboardModifiers m;
  if (wParam & MK_SHIFT) {
    m |= Qt::ShiftModifier;
  }
  if (wParam & MK_CONTROL) {
    m |= Qt::ControlModifier;
  }
  return m;
}

// Each coordinate is cut to 16 bits with its sign kept in the pattern, so -5 is stored as 0xFFFB.
// Values outside -32768 to 32767 wrap.
LPARAM PointLParam(int x, int y) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(x)),
                                      static_cast<WORD>(static_cast<std::int16_t>(y))));
}

// The signed cast restores negative coordinates, as when the mouse is dragged left of the window:
// 0xFFFB comes back as -5, where the bare word would be 65531.
int PointLParamX(LPARAM lParam) {
  return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
}

int PointLParamY(LPARAM lParam) {
  return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
}
