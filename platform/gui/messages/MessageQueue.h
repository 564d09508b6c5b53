// The layer's message queue: messages the program posts, keyboard and mouse
// input that Qt delivered (already turned into messages), the quit request,
// and the paint requests of windows whose picture is invalid. Reading it
// runs Qt's event loop while nothing is waiting.
#pragma once

#include "platform/PlatformUser.h"

// Which messages a read may take.
struct MessageFilter {
  HWND hWnd = nullptr;  // this window and its children only; nullptr for all
  UINT uMin = 0;
  UINT uMax = 0;  // 0 and 0: every message
  // Keyboard and mouse messages are taken only for windows inside it (and
  // never when bInputOnlyInside is set and it is nullptr).
  bool bInputOnlyInside = false;
  HWND hInputRoot = nullptr;
};

class MessageQueue {
 public:
  static void Post(const MSG& msg);
  // Input from Qt: uChar is the character the key press produced (0 when
  // none), which TranslateMessage hands on as WM_CHAR.
  static void PostInput(const MSG& msg, char32_t uChar);
  static void PostQuit(int iExitCode);
  // Takes (or, without bRemove, copies) the next message the filter lets
  // through; WM_PAINT for an invalid window when nothing else waits.
  static bool Take(MSG* pMsg, const MessageFilter& filter, bool bRemove);
  // Runs Qt's event loop until Take succeeds. Answers false for WM_QUIT.
  static bool Wait(MSG* pMsg, const MessageFilter& filter);
  // Runs Qt's event loop once until something may have changed.
  static void WaitOnce();
  static void Wake();
  // Drops the messages of a window that is going away.
  static void Forget(HWND hWnd);
  // The character of the key message that was read last, if lpMsg is it.
  static bool LastKeyCharacter(const MSG& msg, char32_t* pChar);
  static bool IsInputMessage(UINT uMsg);
};

// The message time of the platform: milliseconds of a steady clock.
DWORD MessageTime();
