// Where a value holder sends the news that a value has grown too large to
// show, so that it need not know how the user is told.
#pragma once

class ErrorReporter {
 public:
  virtual void Report(const char* szText) = 0;

 protected:
  // Reporters are never deleted through this interface.
  ~ErrorReporter() = default;
};
