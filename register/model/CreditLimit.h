// Holds the open account's credit limit and the credit still available
// under it. The available credit is shown in a box of fixed width, so a
// value too large for it is reported with a message and shown in stars.
#pragma once

class ErrorReporter;

class CreditLimit {
 public:
  CreditLimit() = default;

  // Tells the user that the available credit cannot be shown.
  virtual void ReportOverflow(ErrorReporter& reporter);

  void SetLimit(double dNewLimit);
  double GetLimit() const { return dLimit; }
  double GetAvailable() const { return dAvailable; }

  // Available := limit - new balance and answers 1; when that cannot be
  // shown, answers 0 and reports it through the program's reporter, once
  // for the same limit and new balance (a new limit starts again).
  int ComputeAvailable(double dNewBalance);
  // The same, reporting through the given reporter.
  int ComputeAvailable(double dNewBalance, ErrorReporter& reporter);

 private:
  double dAvailable = 0.0;
  double dLimit = 0.0;
  // The new balance whose overflow the user was last told of.
  bool bOverflowTold = false;
  double dToldBalance = 0.0;
};

// The text ReportOverflow shows.
inline constexpr const char* AVAILABLE_OVERFLOW_MESSAGE =
    "The available credit will be too large to display correctly.";

// The holder for the open account; program-wide.
extern CreditLimit TheCreditLimit;
