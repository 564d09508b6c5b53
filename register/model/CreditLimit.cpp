// The credit limit and the credit still available under it.
#include "register/model/CreditLimit.h"

#include <cmath>

#include "common/MessageReporter.h"
#include "register/model/BalanceResult.h"

CreditLimit TheCreditLimit;

void CreditLimit::ReportOverflow(ErrorReporter& reporter) { reporter.Report(AVAILABLE_OVERFLOW_MESSAGE); }

int CreditLimit::ComputeAvailable(double dNewBalance) {
  return ComputeAvailable(dNewBalance, TheMessageReporter);
}

void CreditLimit::SetLimit(double dNewLimit) {
  dLimit = dNewLimit;
  bOverflowTold = false;
}

int CreditLimit::ComputeAvailable(double dNewBalance, ErrorReporter& reporter) {
  const double dDifference = dLimit - dNewBalance;
  // The box shows what the difference is, in the star form when it cannot
  // be shown, never an earlier value that no longer holds.
  dAvailable = dDifference;
  // Written so that a difference that is not a number is refused as well.
  if (!(dDifference >= -BALANCE_DISPLAY_LIMIT && dDifference <= BALANCE_DISPLAY_LIMIT)) {
    // Every balance pass comes here; the user hears of one cause once.
    const bool bSameCause = bOverflowTold && (dNewBalance == dToldBalance ||
                                              (std::isnan(dNewBalance) && std::isnan(dToldBalance)));
    if (!bSameCause) {
      ReportOverflow(reporter);
      bOverflowTold = true;
      dToldBalance = dNewBalance;
    }
    return 0;
  }
  bOverflowTold = false;
  return 1;
}
