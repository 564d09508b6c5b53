// The registered window classes, found by name without case.
#include "platform/gui/windows/WindowClassTable.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/gui/windows/BuiltInProcedures.h"

namespace {

// Keeps the program's window classes in one process-wide list and maps the built-in control names
// to their kinds and procedures. RegisterClassA hands a class to Register, which copies it into
// the list and answers its atom; CreateWindowExA later tries BuiltInControlKind first, then Find
// by name or atom. Register refuses the built-in names, so the two lookups do not compete for a
// name.
std::vector<WindowClass>& Classes() {
  static std::vector<WindowClass>* pClasses = new std::vector<WindowClass>;
  return *pClasses;
}

// Atoms of registered classes start where the platform's do.
ATOM iNextAtom = 0xC000;

}  // namespace

bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  // tolower is defined only for unsigned char values and EOF, hence the casts for characters above
  // 127.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

ATOM WindowClassTable::Register(const WNDCLASSA& wc) {
  // The number test comes before the dereference: an atom passed in place of a name is not a
  // readable address.
  if (wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName) || *wc.lpszClassName == '\0' ||
      wc.lpfnWndProc == nullptr) {
    return 0;
  }
  WindowKind eKind;
  if (Find(wc.lpszClassName) != nullptr || BuiltInControlKind(wc.lpszClassName, &eKind)) {
    return 0;  // already registered
  }
  WindowClass cls;
  cls.sName = wc.lpszClassName;
  cls.wc = wc;
  if (wc.lpszMenuName != nullptr) {
    cls.bHasMenu = true;
    // MAKEINTRESOURCEA(101) is kept as iMenuId 101 with sMenuName left empty, and the empty text
    // is what makes CreateFrameWidgets load the menu by number.
    if (IS_INTRESOURCE(wc.lpszMenuName)) {
      cls.iMenuId = static_cast<int>(reinterpret_cast<std::uintptr_t>(wc.lpszMenuName));
    } else {
      cls.sMenuName = wc.lpszMenuName;
    }
  }
  // The caller's texts need not outlive the call.
  cls.wc.lpszClassName = nullptr;
  cls.wc.lpszMenuName = nullptr;
  cls.atom = iNextAtom++;
  // Growing the vector may move its elements, so a pointer that Find gave out earlier must not be
  // used after another registration.
  Classes().push_back(cls);
  return cls.atom;
}

const WindowClass* WindowClassTable::Find(LPCSTR lpClassName) {
  if (lpClassName == nullptr) {
    return nullptr;
  }
  if (IS_INTRESOURCE(lpClassName)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(lpClassName));
    for (const WindowClass& cls : Classes()) {
      if (cls.atom == atom) {
        return &cls;
      }
    }
    return nullptr;
  }
  for (const WindowClass& cls : Classes()) {
    if (SameNameNoCase(cls.sName, lpClassName)) {
      return &cls;
    }
  }
  return nullptr;
}

// Writes *pKind only on a match. Atoms are refused, as the built-in controls have none here.
bool BuiltInControlKind(LPCSTR lpClassName, WindowKind* pKind) {
  if (lpClassName == nullptr || IS_INTRESOURCE(lpClassName)) {
    return false;
  }
  static const struct {
    const char* szName;
    WindowKind eKind;
  } kBuiltIns[] = {
      {"edit", WindowKind::Edit},       {"static", WindowKind::Static},       {"button", WindowKind::Button},
      {"listbox", WindowKind::ListBox}, {"scrollbar", WindowKind::ScrollBar},
  };
  for (const auto& b : kBuiltIns) {
    if (SameNameNoCase(b.szName, lpClassName)) {
      *pKind = b.eKind;
      return true;
    }
  }
  return false;
}

WNDPROC BuiltInProcedure(WindowKind eKind) {
  switch (eKind) {
    case WindowKind::Edit:
      return EditWndProc;
    case WindowKind::Static:
      return StaticWndProc;
    case WindowKind::Button:
      return ButtonWndProc;
    case WindowKind::ListBox:
      return ListBoxWndProc;
    case WindowKind::ScrollBar:
      return ScrollBarWndProc;
    default:
      return nullptr;
  }
}

ATOM RegisterClassA(const WNDCLASSA* lpWndClass) {
  return lpWndClass == nullptr ? 0 : WindowClassTable::Register(*lpWndClass);
}
