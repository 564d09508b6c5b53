// Tests of tvn's command line: help, bad arguments and unreadable files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "TvnFixture.h"
#include "platform/Platform.h"

namespace {

// Runs each command line against an account with a header and no transactions, so that an error
// can only come from the arguments.
TEST(TvnCommandLine, HelpAndBadArguments) {
  TempFolder folder;
  std::string sPath = WriteAccount(folder, "CARD1.TVN", MakeStatementHeader("Visa", 0.0), {});
  struct Case {
    std::vector<std::string> aArgs;
    int iExit;
    const char* szErr;  // expected at the start of standard error; nullptr: empty
  };
  // Options are tried before and after the file, and with their value as the next argument or
  // after "=". The empty list is tvn run with no arguments at all. Two blanks in a row are refused
  // in an account name because plain-text journals end the name there and read an amount next. A
  // lone "--" is accepted before the file.
  const Case cases[] = {
      {{"--help"}, TVN_EXIT_OK, nullptr},
      {{"show", "-h"}, TVN_EXIT_OK, nullptr},
      {{}, TVN_EXIT_ERROR, "Usage: tvn"},
      {{"shwo", sPath}, TVN_EXIT_ERROR, "tvn: unknown command 'shwo' (see tvn --help)"},
      {{"show"}, TVN_EXIT_ERROR, "tvn: show needs an account file"},
      {{"show", sPath, sPath}, TVN_EXIT_ERROR, "tvn: show takes one account file, not 2"},
      {{"show", "--verbose", sPath}, TVN_EXIT_ERROR, "tvn: unknown option '--verbose'"},
      {{"show", "--date-format", "4", sPath},
       TVN_EXIT_ERROR,
       "tvn: --date-format takes 0, 1, 2 or 3, not '4'"},
      {{"show", "--date-format=-1", sPath}, TVN_EXIT_ERROR, "tvn: --date-format takes 0, 1, 2 or 3"},
      {{"show", sPath, "--date-format"}, TVN_EXIT_ERROR, "tvn: --date-format needs a number"},
      {{"show", "--csv", sPath}, TVN_EXIT_ERROR, "tvn: --csv does not go with show"},
      {{"export", sPath}, TVN_EXIT_ERROR, "tvn: export needs exactly one of --csv, --qif and --journal"},
      {{"export", "--csv", "--qif", sPath},
       TVN_EXIT_ERROR,
       "tvn: export needs exactly one of --csv, --qif and --journal"},
      {{"export", "--qif", "--journal", sPath}, TVN_EXIT_ERROR, "tvn: export needs exactly one of"},
      {{"export", "--csv", "--account", "Liabilities:Visa", sPath},
       TVN_EXIT_ERROR,
       "tvn: --account goes only with --journal"},
      {{"export", "--journal", sPath, "--account"}, TVN_EXIT_ERROR, "tvn: --account needs an account name"},
      {{"export", "--journal", "--account", "Liabilities:My  Visa", sPath},
       TVN_EXIT_ERROR,
       "tvn: the account name 'Liabilities:My  Visa' holds two blanks in a row"},
      {{"export", "--journal", "--account=(Visa)", sPath},
       TVN_EXIT_ERROR,
       "tvn: the account name '(Visa)' starts with ( [ * or !"},
      {{"export", "--journal", "--account=Liabilities:Cards:Visa", sPath}, TVN_EXIT_OK, nullptr},
      {{"show", "--all=yes", sPath}, TVN_EXIT_ERROR, "tvn: --all takes no value"},
      {{"check", "--journal", sPath}, TVN_EXIT_ERROR, "tvn: --journal does not go with check"},
      {{"export", "--csv", "--all", sPath}, TVN_EXIT_ERROR, "tvn: --all does not go with export"},
      {{"check", "--all", sPath}, TVN_EXIT_ERROR, "tvn: --all does not go with check"},
      {{"check", "--", sPath}, TVN_EXIT_OK, nullptr},
      {{"show", "--all", "--date-format", "3", sPath}, TVN_EXIT_OK, nullptr},
  };
  for (const Case& c : cases) {
    TvnRun run = RunTvn(c.aArgs);
    // Joined only to name the failing case in the messages.
    std::string sArgs;
    for (const std::string& s : c.aArgs) sArgs += s + " ";
    EXPECT_EQ(run.iExit, c.iExit) << sArgs << "\n" << run.sErr;
    // A successful run must leave standard error completely empty, so a stray warning fails the
    // case too.
    if (c.szErr == nullptr) {
      EXPECT_EQ(run.sErr, "") << sArgs;
    } else {
      // Searching backwards from position 0 can only match at the very start, so this is a prefix
      // test; the text after the prefix is left open.
      EXPECT_EQ(run.sErr.rfind(c.szErr, 0), 0u) << sArgs << "\n" << run.sErr;
      EXPECT_EQ(run.sOut, "") << sArgs;
    }
  }
  TvnRun help = RunTvn({"--help"});
  // Help that was asked for goes to standard output, while the usage text for missing arguments is
  // an error and goes to standard error.
  EXPECT_EQ(help.sOut.rfind("Usage: tvn COMMAND [OPTIONS] FILE\n", 0), 0u);
  for (const char* szCommand :
       {"show [--all] [--date-format N] FILE", "export --csv FILE", "export --qif FILE",
        "export --journal [--account NAME] FILE", "check FILE"}) {
    EXPECT_NE(help.sOut.find(szCommand), std::string::npos) << szCommand;
  }
}

// Runs five command forms on three bad paths, fifteen runs in all, and expects the same message
// whichever command meets the path.
TEST(TvnCommandLine, MissingAndUnreadableFilesAreClearOneLineErrors) {
  TempFolder folder;
  std::string sMissing = folder.File("NOPE.TVN");
  std::string sFolder = folder.File("sub");
  ASSERT_TRUE(CreateDirectoryA(sFolder.c_str(), nullptr));
  // The name alone has 304 characters, so the path is over the limit wherever the temporary folder
  // lies.
  std::string sLong = folder.Path() + "/" + std::string(300, 'a') + ".TVN";
  struct Case {
    std::string sPath;
    const char* szWhy;
  };
  const Case cases[] = {
      {sMissing, "no such file"},
      {sFolder, "is a folder, not an account file"},
      {sLong, "the path is longer than 259 characters"},
  };
  for (const Case& c : cases) {
    // The first entry spells out its type, from which the loop deduces the type of the plain
    // braced ones. aArgs is a copy, so adding the path changes no other run.
    for (std::vector<std::string> aArgs : {std::vector<std::string>{"show"},
                                           {"export", "--csv"},
                                           {"export", "--qif"},
                                           {"export", "--journal"},
                                           {"check"}}) {
      aArgs.push_back(c.sPath);
      TvnRun run = RunTvn(aArgs);
      // A path that cannot be read is an error, not a refusal; TVN_EXIT_REFUSED is for files whose
      // content was looked at.
      EXPECT_EQ(run.iExit, TVN_EXIT_ERROR) << aArgs[0] << " " << c.szWhy;
      EXPECT_EQ(run.sErr, "tvn: " + c.sPath + ": " + c.szWhy + "\n") << aArgs[0];
      // Even an export writes nothing, not so much as a heading line, before the file is known to
      // be readable.
      EXPECT_EQ(run.sOut, "");
    }
  }
}

// Two ways an existing, sound file can fail to open, each with its own message.
TEST(TvnCommandLine, AFileInUseOrWithoutReadPermission) {
  TempFolder folder;
  std::string sPath = WriteAccount(folder, "CARD1.TVN", MakeStatementHeader("Visa", 0.0), {});
  // Tavrenn holds an account file exclusively while it saves it.
  HANDLE hHeld = CreateFileA(sPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
  TvnRun held = RunTvn({"show", sPath});
  // Released before the checks, and in time for the second half, where a file still held would
  // give the wrong message.
  CloseHandle(hHeld);
  EXPECT_EQ(held.iExit, TVN_EXIT_ERROR);
  EXPECT_EQ(held.sErr, "tvn: " + sPath + ": is in use by another program (is Tavrenn saving it?)\n");

  // Permission bits do not stop the superuser, so the rest could not fail as expected. The first
  // half has been checked by then.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  // The file stays at mode 0; TempFolder's destructor gives the owner access again before removing
  // it.
  ASSERT_EQ(chmod(sPath.c_str(), 0), 0);
  TvnRun denied = RunTvn({"check", sPath});
  EXPECT_EQ(denied.iExit, TVN_EXIT_ERROR);
  EXPECT_EQ(denied.sErr, "tvn: " + sPath + ": cannot be read: permission denied\n");
}

}  // namespace
