// What RecomputeBalances found. A later finding replaces an earlier one, so
// the highest code that occurred in the pass is the one answered.
#pragma once

enum BalanceResult : int {
  BALANCE_OK = 0,                      // every balance can be shown
  BALANCE_OPENING_OUT_OF_RANGE = 1,    // a running balance over the reconciled transactions
  BALANCE_ENDING_OUT_OF_RANGE = 2,     // a running balance of the shown transactions
  BALANCE_AVAILABLE_OUT_OF_RANGE = 3,  // the available credit; its message has been shown
};

// Beyond these the totals and balance cells fall back to the star forms.
constexpr double BALANCE_DISPLAY_LIMIT = 9999999.99;
// Sums of two-decimal amounts leave binary residue; anything this close to
// zero is shown, stored and compared as zero.
constexpr double BALANCE_ZERO_TOLERANCE = 0.001;
