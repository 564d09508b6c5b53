// Runs another program (or this test program again) as a separate process,
// with its own environment, while this process keeps serving its windows.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ChildResult {
  bool bStarted = false;
  bool bTimedOut = false;
  int iExitCode = -1;  // the exit status, when it exited normally
  int iSignal = 0;     // the signal that ended it, otherwise
  std::string sStandardError;
};

// Environment entries given here replace the inherited ones; an empty value
// removes the variable. While it waits it runs this process's pending window
// messages, so a window here can answer the child.
// With bOutputWithErrors the child's standard output goes into
// sStandardError too, in the order written; otherwise it is dropped.
ChildResult RunChild(const std::vector<std::string>& aArgs, const std::map<std::string, std::string>& env,
                     int iTimeoutSeconds, bool bOutputWithErrors = false);

// This test program's own path.
std::string SelfPath();
