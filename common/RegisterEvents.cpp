// The listeners to the register's new totals.
#include "common/RegisterEvents.h"

namespace {

constexpr int MAX_LISTENERS = 8;
RegisterShownListener apfnListeners[MAX_LISTENERS] = {};

}  // namespace

void AddRegisterShownListener(RegisterShownListener pfnListener) {
  // Every slot is checked before one is filled, since a removal may have left a gap ahead of the
  // same listener.
  for (RegisterShownListener& pfn : apfnListeners) {
    if (pfn == pfnListener) return;
  }
  for (RegisterShownListener& pfn : apfnListeners) {
    if (pfn == nullptr) {
      pfn = pfnListener;
      return;
    }
  }
}

void RemoveRegisterShownListener(RegisterShownListener pfnListener) {
  for (RegisterShownListener& pfn : apfnListeners) {
    if (pfn == pfnListener) pfn = nullptr;
  }
}

void NotifyRegisterShown() {
  // Removal only empties a slot and shifts nothing, so a listener may remove itself while being
  // called.
  for (RegisterShownListener pfn : apfnListeners) {
    if (pfn != nullptr) pfn();
  }
}
