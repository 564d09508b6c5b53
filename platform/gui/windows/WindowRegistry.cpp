// The set of live windows that every handle is checked against.
#include "platform/gui/windows/WindowRegistry.h"

#include <QVariant>
#include <algorithm>
#include <unordered_map>

namespace {

// The property that names a widget's window; holds the handle as a number.
constexpr const char* WINDOW_PROPERTY = "tavrennWindow";

struct Registry {
  std::unordered_map<HWND, std::unique_ptr<WindowObject>> mapLive;
  std::vector<HWND> aOrder;
};

Registry& TheRegistry() {
  // Never destroyed: widgets may still ask for their windows while the
  // process ends, after static objects would be gone.
  static Registry* pRegistry = new Registry;
  return *pRegistry;
}

}  // namespace

HWND WindowRegistry::Add(std::unique_ptr<WindowObject> pWindow) {
  if (pWindow == nullptr) {
    return nullptr;
  }
  HWND hWnd = pWindow.get();
  Registry& reg = TheRegistry();
  reg.mapLive.emplace(hWnd, std::move(pWindow));
  reg.aOrder.push_back(hWnd);
  return hWnd;
}

WindowObject* WindowRegistry::Find(HWND hWnd) {
  if (hWnd == nullptr) {
    return nullptr;
  }
  Registry& reg = TheRegistry();
  auto it = reg.mapLive.find(hWnd);
  return it == reg.mapLive.end() ? nullptr : it->second.get();
}

void WindowRegistry::Remove(HWND hWnd) {
  Registry& reg = TheRegistry();
  auto it = reg.mapLive.find(hWnd);
  if (it == reg.mapLive.end()) {
    return;
  }
  // Take the object out first: its destructor may run Qt code that asks
  // the registry about this very handle.
  std::unique_ptr<WindowObject> pGone = std::move(it->second);
  reg.mapLive.erase(it);
  reg.aOrder.erase(std::remove(reg.aOrder.begin(), reg.aOrder.end(), hWnd), reg.aOrder.end());
}

std::vector<HWND> WindowRegistry::All() { return TheRegistry().aOrder; }

void WindowRegistry::TieWidget(QWidget* pWidget, HWND hWnd) {
  if (pWidget != nullptr) {
    pWidget->setProperty(WINDOW_PROPERTY, QVariant::fromValue(reinterpret_cast<quintptr>(hWnd)));
  }
}

void WindowRegistry::UntieWidget(QWidget* pWidget) {
  if (pWidget != nullptr) {
    pWidget->setProperty(WINDOW_PROPERTY, QVariant());
  }
}

WindowObject* WindowFromHandle(HWND hWnd) { return WindowRegistry::Find(hWnd); }

HWND RegisterWindowObject(std::unique_ptr<WindowObject> pWindow) {
  WindowObject* pObj = pWindow.get();
  HWND hWnd = WindowRegistry::Add(std::move(pWindow));
  if (pObj != nullptr) {
    WindowRegistry::TieWidget(pObj->pWidget, hWnd);
    WindowRegistry::TieWidget(pObj->pClient, hWnd);
  }
  return hWnd;
}

HWND WindowFromWidget(const QWidget* pWidget) {
  for (const QWidget* p = pWidget; p != nullptr; p = p->parentWidget()) {
    const QVariant v = p->property(WINDOW_PROPERTY);
    if (v.isValid()) {
      HWND hWnd = reinterpret_cast<HWND>(v.value<quintptr>());
      return WindowRegistry::Find(hWnd) != nullptr ? hWnd : nullptr;
    }
  }
  return nullptr;
}

PaintSurface* SurfaceOfWindow(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  return pObj == nullptr ? nullptr : pObj->pSurface.get();
}

bool IsSameOrDescendant(HWND hChild, HWND hAncestor) {
  for (WindowObject* p = WindowRegistry::Find(hChild); p != nullptr; p = WindowRegistry::Find(p->hParent)) {
    if (p == hAncestor) {
      return true;
    }
    if (p->eKind == WindowKind::Frame || p->eKind == WindowKind::Dialog) {
      // A dialog's hParent is its owner, not a parent: ownership does not
      // make the owner's children part of the dialog.
      return false;
    }
  }
  return false;
}

HWND TopLevelOf(HWND hWnd) {
  for (WindowObject* p = WindowRegistry::Find(hWnd); p != nullptr; p = WindowRegistry::Find(p->hParent)) {
    if (p->eKind == WindowKind::Frame || p->eKind == WindowKind::Dialog || p->hParent == nullptr) {
      return p;
    }
  }
  return nullptr;
}
