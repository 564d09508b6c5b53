// The object behind a menu handle: the tree of a menu resource, its check
// marks by command id, and the Qt menu bar that shows it once it belongs to
// a window. Menu entries post WM_COMMAND with their id to that window.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <string>
#include <vector>

#include "platform/PlatformUser.h"

struct MenuItem {
  std::string sText;  // with "&" before the mnemonic and "\t" before the key text
  UINT uId = 0;
  bool bChecked = false;
  bool bGrayed = false;
  bool bSeparator = false;
  std::vector<MenuItem> aChildren;  // a drop-down or pop-up when not empty
  QPointer<QAction> pAction;
};

struct MenuObject {
  std::vector<MenuItem> aItems;
  HWND hOwner = nullptr;
  QPointer<QMenuBar> pBar;
};
