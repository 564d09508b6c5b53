// One test of this test program run in a process of its own, as a fresh
// start of the program is: its own environment, nothing shared in memory.
#pragma once

#include <map>
#include <string>

struct ChildOutcome {
  bool bStarted = false;
  bool bTimedOut = false;
  int iExitCode = -1;   // when it exited
  int iSignal = 0;      // the signal that ended it, otherwise
  std::string sOutput;  // standard output and error together
};

// Runs the (disabled) test sTestName of this program. Entries of env replace
// the inherited variables of the same name.
ChildOutcome RunTestInChild(const std::string& sTestName, const std::map<std::string, std::string>& env,
                            int iTimeoutSeconds);
