// The table of live menus: building one from its registered resource,
// finding the object behind a handle, showing it as a window's menu bar.
#pragma once

#include <QMenuBar>

#include "platform/gui/messages/MenuObject.h"

class MenuTable {
 public:
  // A new menu built from the registered resource; nullptr when none.
  static HMENU Load(LPCSTR lpMenuName);
  static MenuObject* Find(HMENU hMenu);
  // Shows the menu as the window's menu bar; entries then post WM_COMMAND.
  static void AttachToWindow(HMENU hMenu, HWND hWnd, QMenuBar* pBar);
  static void Destroy(HMENU hMenu);
};
