// The menus: menu resources, menu objects, and the Qt menu bars that show them.
#include "platform/gui/messages/MenuTable.h"

#include <QMenu>
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/windows/WindowClassTable.h"

namespace {

// One row of a menu in flat form. Rows stand in reading order, children right after their title,
// and iDepth alone tells the nesting. The text is a copy, so the registered array need not outlive
// the call.
struct MenuResourceEntry {
  int iDepth;
  std::string sText;
  bool bSeparator;
  UINT uId;
  bool bChecked;
};

struct MenuResource {
  std::string sName;  // empty for a resource named by number
  int iId = 0;
  std::vector<MenuResourceEntry> aEntries;
};

// Built on first use and never freed, so it can be used from static initialisers and during
// shutdown alike.
std::vector<MenuResource>& Resources() {
  static auto* p = new std::vector<MenuResource>;
  return *p;
}

// A menu handle is the object's address, and membership here is what makes it valid. A stale
// handle can thus be refused without reading the memory it points to.
std::unordered_set<MenuObject*>& LiveMenus() {
  static auto* p = new std::unordered_set<MenuObject*>;
  return *p;
}

// Resource names follow the platform's rules: a number, "#number", or a name
// compared without case.
bool NameMatches(const MenuResource& res, LPCSTR lpName) {
  // This test has to come first: a numbered name is a small integer in a pointer's place and must
  // not be read as a string.
  if (IS_INTRESOURCE(lpName)) {
    return res.sName.empty() && res.iId == static_cast<int>(reinterpret_cast<std::uintptr_t>(lpName));
  }
  // Compared as text, so "#12" finds resource 12 but "#012" does not.
  if (lpName[0] == '#' && res.sName.empty()) {
    return std::to_string(res.iId) == lpName + 1;
  }
  return !res.sName.empty() && SameNameNoCase(res.sName, lpName);
}

// Builds the entries from index i on at depth iDepth; answers the index of
// the first entry that does not belong there.
std::size_t BuildLevel(const std::vector<MenuResourceEntry>& aEntries, std::size_t i, int iDepth,
                       std::vector<MenuItem>& aOut) {
  // A shallower entry ends this level and is left for the caller. Depths 0, 1, 1, 0 give two top
  // entries, the first with two children: the inner call starts at index 1 and answers 3.
  while (i < aEntries.size() && aEntries[i].iDepth >= iDepth) {
    if (aEntries[i].iDepth > iDepth) {
      // An entry deeper than its place with no title above it: put it at
      // this level rather than lose it.
      ++i;
      continue;
    }
    MenuItem item;
    item.sText = aEntries[i].sText;
    item.uId = aEntries[i].uId;
    item.bChecked = aEntries[i].bChecked;
    item.bSeparator = aEntries[i].bSeparator;
    ++i;
    // A separator never takes children; any other entry becomes a title when the next row is one
    // level deeper.
    if (!item.bSeparator && i < aEntries.size() && aEntries[i].iDepth == iDepth + 1) {
      i = BuildLevel(aEntries, i, iDepth + 1, item.aChildren);
    }
    aOut.push_back(std::move(item));
  }
  return i;
}

// Searches depth first and matches only commands; the id of a drop-down's title is passed over.
// With duplicate ids the first one wins. The pointer leads into the vectors, so it lasts only
// while the menu lives and its items stay in place.
MenuItem* FindItem(std::vector<MenuItem>& aItems, UINT uId) {
  for (MenuItem& item : aItems) {
    if (!item.bSeparator && item.aChildren.empty() && item.uId == uId) {
      return &item;
    }
    if (MenuItem* p = FindItem(item.aChildren, uId)) {
      return p;
    }
  }
  return nullptr;
}

void ShowCheck(MenuItem& item) {
  // There is no action before the menu is attached, and the QPointer turns null again once Qt
  // deletes it. The mark then stays in bChecked, and AddCommand shows it on the next attach.
  if (item.pAction == nullptr) {
    return;
  }
  // Only a marked entry is checkable, so that unmarked ones look like plain
  // commands rather than empty check boxes.
  item.pAction->setCheckable(item.bChecked);
  item.pAction->setChecked(item.bChecked);
}

void AddCommand(QWidget* pMenuWidget, MenuItem& item, HMENU hMenu) {
  auto* pAction = new QAction(AnsiToQString(item.sText.c_str()), pMenuWidget);
  pMenuWidget->addAction(pAction);
  item.pAction = pAction;
  pAction->setEnabled(!item.bGrayed);
  ShowCheck(item);
  // The lambda keeps the handle and id rather than a reference to the item, because the menu may
  // be destroyed while its action still exists; both are looked up again at each click.
  const UINT uId = item.uId;
  QObject::connect(pAction, &QAction::triggered, pAction, [hMenu, uId]() {
    MenuObject* pMenu = MenuTable::Find(hMenu);
    if (pMenu == nullptr) {
      return;
    }
    // Qt flips a checkable action by itself; the marks belong to the program.
    if (MenuItem* p = FindItem(pMenu->aItems, uId)) {
      ShowCheck(*p);
    }
    // Posted, not sent, so the window procedure runs from the message loop and not inside Qt's
    // signal. The high word 0 tells a menu command from an accelerator, which sends 1.
    PostMessageA(pMenu->hOwner, WM_COMMAND, MAKELONG(static_cast<WORD>(uId), 0), 0);
  });
}

// Recurses once per drop-down, passing the same handle down, so commands at every depth report to
// the one menu object.
void AddItems(QMenu* pMenu, std::vector<MenuItem>& aItems, HMENU hMenu) {
  for (MenuItem& item : aItems) {
    if (item.bSeparator) {
      pMenu->addSeparator();
    } else if (!item.aChildren.empty()) {
      QMenu* pSub = pMenu->addMenu(AnsiToQString(item.sText.c_str()));
      AddItems(pSub, item.aChildren, hMenu);
    } else {
      AddCommand(pMenu, item, hMenu);
    }
  }
}

}  // namespace

void RegisterMenuResource(LPCSTR lpName, const MenuItemSpec* pItems, int nItems) {
  if (lpName == nullptr || pItems == nullptr || nItems <= 0) {
    return;
  }
  MenuResource res;
  if (IS_INTRESOURCE(lpName)) {
    res.iId = static_cast<int>(reinterpret_cast<std::uintptr_t>(lpName));
  } else {
    res.sName = lpName;
  }
  for (int i = 0; i < nItems; ++i) {
    const MenuItemSpec& spec = pItems[i];
    // Negative depths are raised to 0, since BuildLevel starts at 0 and would stop at a lower one.
    // A null text marks a separator and is stored as "", because a std::string cannot be built
    // from null.
    res.aEntries.push_back({std::max(spec.iDepth, 0), spec.szText != nullptr ? spec.szText : "",
                            spec.szText == nullptr, spec.uId, spec.bChecked != FALSE});
  }
  // Registering a name again replaces it.
  auto& all = Resources();
  // Comparing both fields serves both kinds of resource: named ones all have iId 0, and numbered
  // ones all have an empty name.
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](const MenuResource& r) { return r.sName == res.sName && r.iId == res.iId; }),
            all.end());
  all.push_back(std::move(res));
}

// Each call builds a separate tree, so two menus loaded from one resource have their own marks and
// texts, and registering the resource again does not change them. The object lives until Destroy.
HMENU MenuTable::Load(LPCSTR lpMenuName) {
  if (lpMenuName == nullptr) {
    return nullptr;
  }
  for (const MenuResource& res : Resources()) {
    if (NameMatches(res, lpMenuName)) {
      auto* pMenu = new MenuObject;
      BuildLevel(res.aEntries, 0, 0, pMenu->aItems);
      LiveMenus().insert(pMenu);
      return pMenu;
    }
  }
  return nullptr;
}

MenuObject* MenuTable::Find(HMENU hMenu) {
  return hMenu != nullptr && LiveMenus().count(hMenu) != 0 ? hMenu : nullptr;
}

void MenuTable::AttachToWindow(HMENU hMenu, HWND hWnd, QMenuBar* pBar) {
  MenuObject* pMenu = Find(hMenu);
  if (pMenu == nullptr || pBar == nullptr) {
    return;
  }
  // The owner is read when an entry is triggered, so commands go to the window attached last.
  pMenu->hOwner = hWnd;
  pMenu->pBar = pBar;
  // Emptied first, so that attaching again does not show the entries twice.
  pBar->clear();
  for (MenuItem& item : pMenu->aItems) {
    if (item.bSeparator) {
      pBar->addSeparator();
    } else if (!item.aChildren.empty()) {
      QMenu* pSub = pBar->addMenu(AnsiToQString(item.sText.c_str()));
      AddItems(pSub, item.aChildren, hMenu);
    } else {
      AddCommand(pBar, item, hMenu);
    }
  }
}

void MenuTable::Destroy(HMENU hMenu) {
  if (Find(hMenu) == nullptr) {
    return;
  }
  // Taken out of the live set before it is deleted, so Find refuses the handle from here on. The
  // Qt bar is not deleted here; actions left on it find no menu and do nothing.
  LiveMenus().erase(hMenu);
  delete hMenu;
}

HMENU LoadMenuA(HINSTANCE, LPCSTR lpMenuName) { return MenuTable::Load(lpMenuName); }

// Works before the menu is attached too, as the mark is kept in the item. Only the MF_CHECKED bit
// of uCheck counts: without it the mark is cleared. An unknown menu or id answers 0xFFFFFFFF.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  MenuObject* pMenu = MenuTable::Find(hMenu);
  MenuItem* pItem = pMenu == nullptr ? nullptr : FindItem(pMenu->aItems, uIDCheckItem);
  if (pItem == nullptr) {
    return 0xFFFFFFFF;
  }
  const DWORD dwPrevious = pItem->bChecked ? MF_CHECKED : MF_UNCHECKED;
  pItem->bChecked = (uCheck & MF_CHECKED) != 0;
  ShowCheck(*pItem);
  return dwPrevious;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT) {
  MenuObject* pMenu = MenuTable::Find(hMenu);
  MenuItem* pItem = pMenu == nullptr ? nullptr : FindItem(pMenu->aItems, uId);
  if (pItem == nullptr) {
    return 0xFFFFFFFF;
  }
  return pItem->bChecked ? MF_CHECKED : MF_UNCHECKED;
}

BOOL ModifyMenuA(HMENU hMenu, UINT uPosition, UINT, UINT, LPCSTR lpNewItem) {
  MenuObject* pMenu = MenuTable::Find(hMenu);
  MenuItem* pItem = pMenu == nullptr ? nullptr : FindItem(pMenu->aItems, uPosition);
  if (pItem == nullptr || lpNewItem == nullptr) return FALSE;
  // Stored as well as shown, so a later attach builds its action with the new text.
  pItem->sText = lpNewItem;
  if (pItem->pAction != nullptr) pItem->pAction->setText(AnsiToQString(lpNewItem));
  return TRUE;
}

UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  MenuObject* pMenu = MenuTable::Find(hMenu);
  MenuItem* pItem = pMenu == nullptr ? nullptr : FindItem(pMenu->aItems, uIDEnableItem);
  if (pItem == nullptr) return 0xFFFFFFFF;
  // The old state has to be read before the next line overwrites it, since it is the answer.
  const UINT uPrevious = pItem->bGrayed ? MF_GRAYED : MF_ENABLED;
  pItem->bGrayed = (uEnable & MF_GRAYED) != 0;
  if (pItem->pAction != nullptr) pItem->pAction->setEnabled(!pItem->bGrayed);
  return uPrevious;
}
