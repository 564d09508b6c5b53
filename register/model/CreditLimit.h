// Holds the open account's credit limit and the credit still available
// under it. The available credit is shown in a box of fixed width, so a
// value too large for it is refused with a message rather than stored.
#pragma once

class ErrorReporter;

class CreditLimit {
 public:
  CreditLimit() = default;

  // Tells the user that the available credit cannot be shown.
  virtual void ReportOverflow(ErrorReporter& reporter);

  void SetLimit(double dNewLimit) { dLimit = dNewLimit; }
  double GetLimit() const { return dLimit; }
  double GetAvailable() const { return dAvailable; }

  // Available := limit - new balance and answers 1; when that cannot be
  // shown, reports it through the program's reporter, keeps the previous
  // value and answers 0.
  int ComputeAvailable(double dNewBalance);
  // The same, reporting through the given reporter.
  int ComputeAvailable(double dNewBalance, ErrorReporter& reporter);

 private:
  double dAvailable = 0.0;
  double dLimit = 0.0;
};

// The text ReportOverflow shows.
inline constexpr const char* AVAILABLE_OVERFLOW_MESSAGE =
    "The available credit will be too large to display correctly.";

// The holder for the open account; program-wide.
extern CreditLimit TheCreditLimit;
