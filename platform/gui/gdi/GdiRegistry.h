// The set of live drawing objects, so that a stale or foreign handle is
// refused rather than followed, and the lazily made stock objects.
#pragma once

#include <Qt>

#include "platform/gui/gdi/GdiObject.h"

class GdiRegistry {
 public:
  static GdiObject* Adopt(GdiObject* p);
  static void Add(GdiObject* p);
  static bool Contains(const GdiObject* p);
  // Forgets the object and frees it.
  static void Remove(GdiObject* p);
  // The stock object of that number, or nullptr for a number that has none.
  static GdiObject* Stock(int i);
};

// The Qt line style of a pen style number.
Qt::PenStyle QtPenStyle(int iStyle);
