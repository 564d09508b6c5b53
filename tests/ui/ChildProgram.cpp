// One test of this program run in a process of its own.
#include "ChildProgram.h"

#include "support/ChildProcess.h"

// Starts this same executable with a filter for the one test. The extra flag is needed because
// gtest skips disabled tests otherwise, even when the filter names them. Waiting is bounded by
// iTimeoutSeconds.
ChildOutcome RunTestInChild(const std::string& sTestName, const std::map<std::string, std::string>& env,
                            int iTimeoutSeconds) {
  const ChildResult result =
      RunChild({SelfPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=" + sTestName}, env,
               iTimeoutSeconds, true);
  ChildOutcome outcome;
  outcome.bStarted = result.bStarted;
  outcome.bTimedOut = result.bTimedOut;
  outcome.iExitCode = result.iExitCode;
  outcome.iSignal = result.iSignal;
  outcome.sOutput = result.sStandardError;
  return outcome;
}
