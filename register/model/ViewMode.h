// Which transactions the register shows: View Current hides the reconciled
// ones, View All shows every transaction. The values are those the View
// command derives from its menu ids (id minus 1011).
#pragma once

enum ViewMode : int {
  VIEW_ALL = 0,
  VIEW_CURRENT = 1,
};

// Any non-zero flag means View Current, as the flag has always been tested.
inline ViewMode ViewModeFromFlag(int bViewCurrent) { return bViewCurrent != 0 ? VIEW_CURRENT : VIEW_ALL; }
