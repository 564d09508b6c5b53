// What the program makes of its command line, and that --help, --version
// and bad arguments are answered without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/StartupArguments.h"
#include "support/ChildProcess.h"

namespace {

using Action = StartupArguments::Action;

// Runs the parser alone over a table of command lines. The rows also fix which rule wins: --help
// beats an unknown option before it, and after "--" even "--help" is a file name. An option that
// takes a value uses up the next argument, so "-platform wayland a.tvn" leaves a.tvn as the file.
TEST(StartupArguments, EachFormIsReadAsItMeans) {
  const struct {
    std::vector<std::string> aArgs;
    Action eAction;
    const char* szFile;
    const char* szError;
  } cases[] = {
      {{}, Action::Run, "", ""},
      {{"CARD1.TVN"}, Action::Run, "CARD1.TVN", ""},
      {{"/home/a/My Card.tvn"}, Action::Run, "/home/a/My Card.tvn", ""},
      {{"--", "-odd.tvn"}, Action::Run, "-odd.tvn", ""},
      {{"-"}, Action::Run, "-", ""},
      {{"--help"}, Action::Help, "", ""},
      {{"-h"}, Action::Help, "", ""},
      {{"a.tvn", "--bogus", "--help"}, Action::Help, "", ""},
      {{"--version"}, Action::Version, "", ""},
      {{"--", "--help"}, Action::Run, "--help", ""},
      {{"-platform", "wayland", "a.tvn"}, Action::Run, "a.tvn", ""},
      {{"-style=fusion", "--platform", "xcb", "-reverse"}, Action::Run, "", ""},
      {{"--bogus"}, Action::Bad, "", "unknown option '--bogus'"},
      {{"-x", "a.tvn"}, Action::Bad, "", "unknown option '-x'"},
      {{"-reverse=1"}, Action::Bad, "", "unknown option '-reverse=1'"},
      {{"a.tvn", "b.tvn"}, Action::Bad, "", "only one account file can be opened at a time"},
      {{"-platform"}, Action::Bad, "", "the option '-platform' needs a value"},
      {{""}, Action::Bad, "", "an empty file name"},
  };
  for (const auto& c : cases) {
    std::string sTrace;
    // The brackets keep the arguments apart and make an empty one visible: {"--", "--help"} is
    // traced as [--][--help], and {""} as [].
    for (const std::string& s : c.aArgs) sTrace += "[" + s + "]";
    SCOPED_TRACE(sTrace);
    const StartupArguments args = ParseStartupArguments(c.aArgs);
    EXPECT_EQ(args.eAction, c.eAction);
    EXPECT_EQ(args.sFile, c.szFile);
    EXPECT_EQ(args.sError, c.szError);
  }
}

// The real program with no display of any kind to be had.
ChildResult RunWithoutDisplay(const std::vector<std::string>& aArgs) {
  // The program's own path comes first, as argv[0]; the arguments under test follow it.
  std::vector<std::string> aArgv = {TAVRENN_PROGRAM};
  aArgv.insert(aArgv.end(), aArgs.begin(), aArgs.end());
  return RunChild(aArgv, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, 30, true);
}

// The exit codes tell the outcomes apart: 0 for an answered question, 2 for arguments that were
// refused, 1 for a start that failed for want of a display.
TEST(StartupArguments, HelpAndVersionAnswerWithoutADisplayAndBadArgumentsEndWithTwo) {
  const ChildResult help = RunWithoutDisplay({"--help"});
  EXPECT_EQ(help.iExitCode, 0);
  // The whole output is compared, so one extra line, such as a complaint about the missing
  // display, would fail the test.
  EXPECT_EQ(help.sStandardError, StartupUsageText());
  EXPECT_NE(help.sStandardError.find("Usage: tavrenn [FILE]"), std::string::npos);

  const ChildResult version = RunWithoutDisplay({"--version"});
  EXPECT_EQ(version.iExitCode, 0);
  EXPECT_EQ(version.sStandardError, "tavrenn " TAVRENN_VERSION "\n");

  const ChildResult bad = RunWithoutDisplay({"--frobnicate"});
  EXPECT_EQ(bad.iExitCode, 2);
  EXPECT_EQ(bad.sStandardError, "tavrenn: unknown option '--frobnicate' (see tavrenn --help)\n");

  const ChildResult two = RunWithoutDisplay({"a.tvn", "b.tvn"});
  EXPECT_EQ(two.iExitCode, 2);
  EXPECT_EQ(two.sStandardError,
            "tavrenn: only one account file can be opened at a time (see tavrenn --help)\n");

  // The name has 904 characters and is a single well-formed argument, so only its length can be
  // the ground for refusing it.
  const ChildResult tooLong = RunWithoutDisplay({std::string(900, 'a') + ".tvn"});
  EXPECT_EQ(tooLong.iExitCode, 2);
  EXPECT_NE(tooLong.sStandardError.find("too long"), std::string::npos) << tooLong.sStandardError;

  // A good file name gets past the argument check, which is why this ends with 1 and not 2.
  const ChildResult run = RunWithoutDisplay({"a.tvn"});
  EXPECT_EQ(run.iExitCode, 1) << "a file to open needs a display: " << run.sStandardError;
}

}  // namespace
