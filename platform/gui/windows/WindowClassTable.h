// The registered window classes. Class names are compared without case, as
// the platform does; the five built-in control classes are not entered here.
#pragma once

#include <string>

#include "platform/PlatformUser.h"
#include "platform/gui/windows/WindowObject.h"

struct WindowClass {
  std::string sName;
  WNDCLASSA wc{};
  // The menu resource, kept as text or as a number (MAKEINTRESOURCEA).
  std::string sMenuName;
  int iMenuId = 0;
  bool bHasMenu = false;
  ATOM atom = 0;
};

class WindowClassTable {
 public:
  static ATOM Register(const WNDCLASSA& wc);
  static const WindowClass* Find(LPCSTR lpClassName);
};

// The built-in control a class name stands for; false for any other name.
bool BuiltInControlKind(LPCSTR lpClassName, WindowKind* pKind);
// The procedure of a built-in control kind.
WNDPROC BuiltInProcedure(WindowKind eKind);
// Names compared without regard to case (ASCII).
bool SameNameNoCase(const std::string& a, const std::string& b);
