// The live windows. A handle is the address of its WindowObject; the set
// answers whether an address still is a window, so that every operation can
// refuse a stale handle instead of following it.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/windows/WindowObject.h"

class WindowRegistry {
 public:
  static HWND Add(std::unique_ptr<WindowObject> pWindow);
  static WindowObject* Find(HWND hWnd);
  // Forgets the window and frees its object.
  static void Remove(HWND hWnd);
  // Every live window in creation order.
  static std::vector<HWND> All();
  // Ties a widget to its window so that Qt's events find their way back.
  static void TieWidget(QWidget* pWidget, HWND hWnd);
  static void UntieWidget(QWidget* pWidget);
};

// True when hChild is hAncestor or lies below it.
bool IsSameOrDescendant(HWND hChild, HWND hAncestor);
// The top-level window (frame or dialog) a window belongs to.
HWND TopLevelOf(HWND hWnd);
