// Accelerator tables: registered by number, loaded once per table, and
// matched against key messages before they are translated and dispatched.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/PlatformUser.h"
#include "platform/gui/messages/KeyMapping.h"
#include "platform/gui/windows/WindowRegistry.h"

struct AcceleratorObject {
  int iTableId = 0;
  std::vector<AccelSpec> aEntries;
};

namespace {

std::vector<AcceleratorObject*>& Tables() {
  static auto* p = new std::vector<AcceleratorObject*>;
  return *p;
}

AcceleratorObject* FindTable(int iTableId) {
  for (AcceleratorObject* p : Tables()) {
    if (p->iTableId == iTableId) {
      return p;
    }
  }
  return nullptr;
}

bool IsLiveTable(HACCEL hAccel) {
  for (AcceleratorObject* p : Tables()) {
    if (p == hAccel) {
      return true;
    }
  }
  return false;
}

// A virtual-key entry names its modifiers exactly: F2 does not fire for
// Ctrl+F2.
bool VirtualKeyMatches(const AccelSpec& spec, const MSG& msg) {
  if (msg.wParam != spec.key) {
    return false;
  }
  const bool bShift = (msg.lParam & KEY_SHIFT_BIT) != 0;
  const bool bControl = (msg.lParam & KEY_CONTROL_BIT) != 0;
  const bool bAlt = (msg.lParam & KEY_ALT_BIT) != 0;
  return bShift == ((spec.fVirt & FSHIFT) != 0) && bControl == ((spec.fVirt & FCONTROL) != 0) &&
         bAlt == ((spec.fVirt & FALT) != 0);
}

// A character entry matches the character the key produced; with FALT it
// matches the character typed with Alt (WM_SYSCHAR) and only that.
bool CharacterMatches(const AccelSpec& spec, const MSG& msg) {
  if (msg.wParam != spec.key) {
    return false;
  }
  const bool bAltEntry = (spec.fVirt & FALT) != 0;
  return bAltEntry ? msg.message == WM_SYSCHAR : msg.message == WM_CHAR;
}

}  // namespace

void RegisterAcceleratorResource(int iTableId, const AccelSpec* pItems, int nItems) {
  if (pItems == nullptr || nItems < 0) {
    return;
  }
  AcceleratorObject* pTable = FindTable(iTableId);
  if (pTable == nullptr) {
    pTable = new AcceleratorObject;
    pTable->iTableId = iTableId;
    Tables().push_back(pTable);
  }
  pTable->aEntries.assign(pItems, pItems + nItems);
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR lpTableName) {
  if (lpTableName == nullptr) {
    return nullptr;
  }
  if (IS_INTRESOURCE(lpTableName)) {
    return FindTable(static_cast<int>(reinterpret_cast<std::uintptr_t>(lpTableName)));
  }
  if (lpTableName[0] == '#') {
    char* pEnd = nullptr;
    const long lId = std::strtol(lpTableName + 1, &pEnd, 10);
    if (pEnd != lpTableName + 1 && *pEnd == '\0') {
      return FindTable(static_cast<int>(lId));
    }
  }
  return nullptr;
}

int TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, MSG* lpMsg) {
  if (lpMsg == nullptr || !IsLiveTable(hAccTable) || WindowRegistry::Find(hWnd) == nullptr) {
    return 0;
  }
  const bool bKey = lpMsg->message == WM_KEYDOWN || lpMsg->message == WM_SYSKEYDOWN;
  const bool bChar = lpMsg->message == WM_CHAR || lpMsg->message == WM_SYSCHAR;
  if (!bKey && !bChar) {
    return 0;
  }
  for (const AccelSpec& spec : hAccTable->aEntries) {
    const bool bVirtual = (spec.fVirt & FVIRTKEY) != 0;
    const bool bMatch =
        bVirtual ? (bKey && VirtualKeyMatches(spec, *lpMsg)) : (bChar && CharacterMatches(spec, *lpMsg));
    if (bMatch) {
      // The high word 1 tells the window the command came from an accelerator.
      SendMessageA(hWnd, WM_COMMAND, MAKELONG(spec.cmd, 1), 0);
      return 1;
    }
  }
  return 0;
}
