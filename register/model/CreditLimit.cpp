#include "register/model/CreditLimit.h"

#include "common/MessageReporter.h"
#include "register/model/BalanceResult.h"

CreditLimit TheCreditLimit;

void CreditLimit::ReportOverflow(ErrorReporter& reporter) { reporter.Report(AVAILABLE_OVERFLOW_MESSAGE); }

int CreditLimit::ComputeAvailable(double dNewBalance) { return ComputeAvailable(dNewBalance, Reporter); }

int CreditLimit::ComputeAvailable(double dNewBalance, ErrorReporter& reporter) {
  const double dDifference = dLimit - dNewBalance;
  // Written so that a difference that is not a number is refused as well.
  if (!(dDifference >= -BALANCE_DISPLAY_LIMIT && dDifference <= BALANCE_DISPLAY_LIMIT)) {
    ReportOverflow(reporter);
    return 0;
  }
  dAvailable = dDifference;
  return 1;
}
