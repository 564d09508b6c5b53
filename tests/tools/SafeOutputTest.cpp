// Tests of tvn's output filter.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TvnFixture.h"
#include "platform/Platform.h"
#include "tools/tvn/SafeOutput.h"
#include "tools/tvn/ToolMessages.h"

namespace {

// The text as it reaches the target when written in the given pieces.
std::string Filtered(const std::vector<std::string>& aPieces) {
  std::ostringstream target;
  {
    SafeOutput safe(target.rdbuf());
    std::ostream out(&safe);
    for (const std::string& s : aPieces) out << s;
  }
  return target.str();
}

TEST(TvnSafeOutput, ControlsAndBrokenUtf8BecomeQuestionMarks) {
  struct Case {
    std::vector<std::string> aPieces;
    const char* szOut;
  };
  const Case cases[] = {
      {{"plain text, 1.00\n"}, "plain text, 1.00\n"},
      {{"a\tb\r\nc\n"}, "a\tb\r\nc\n"},
      {{"title\x1b]2;owned\x07!"}, "title?]2;owned?!"},
      {{"bell\x07 del\x7f nul", std::string("\0x", 2)}, "bell? del? nul?x"},
      {{"lone\rreturn\r"}, "lone?return?"},
      {{"end\r", "\n"}, "end\r\n"},
      {{"C1 \xC2\x9B"
        "1m \xC2\x85 \xC2\x81"},
       "C1 ?1m ? ?"},
      {{"raw \x9B"
        "31m"},
       "raw ?31m"},
      {{"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"}, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {{"split \xE2\x82", "\xAC"}, "split \xE2\x82\xAC"},
      {{"overlong \xC0\x9B surrogate \xED\xA0\x80 big \xF4\x90\x80\x80"},
       "overlong ?? surrogate ??? big ????"},
      {{"cut \xE2\x82"
        "x"},
       "cut ?x"},
      {{"unfinished \xE2\x82"}, "unfinished ?"},
      {{"nbsp \xC2\xA0."}, "nbsp \xC2\xA0."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filtered(c.aPieces), c.szOut) << c.aPieces[0];
  }
}

// Long writes go through a quicker path than short ones: the same rules,
// wherever in a write a control, a line end or a broken character falls.
TEST(TvnSafeOutput, LongWritesAreFilteredAlike) {
  std::string sIn;
  std::string sExpected;
  for (int i = 0; i < 200000; ++i) {
    switch (i % 997) {
      case 0:
        sIn += '\x1b';
        sExpected += '?';
        break;
      case 500:
        sIn += "\xC3\xA9";
        sExpected += "\xC3\xA9";
        break;
      case 700:
        sIn += "\xC2\x9B";
        sExpected += '?';
        break;
      default:
        sIn += i % 61 == 0 ? '\n' : static_cast<char>('a' + i % 26);
        sExpected += sIn.back();
    }
  }
  EXPECT_EQ(Filtered({sIn}), sExpected);
  EXPECT_EQ(Filtered({sIn.substr(0, 70001), sIn.substr(70001)}), sExpected);
  std::string sPlain(100000, 'x');
  EXPECT_EQ(Filtered({"\xE2\x82", sPlain}), "?" + sPlain);
  EXPECT_EQ(Filtered({"a\r", sPlain}), "a?" + sPlain);

  // Line feeds pass in the quick steps; a control right beside one, at any
  // place in the eight bytes taken at once, does not.
  std::string sBeside;
  std::string sBesideExpected;
  for (int c = 0; c < 0x80; ++c) {
    if (c >= 0x20 && c < 0x7F) continue;
    if (c == '\n' || c == '\t' || c == '\r') continue;
    for (int k = 0; k < 16; ++k) {
      const std::string sPad(static_cast<std::size_t>(k), 'x');
      sBeside += sPad + "\n" + static_cast<char>(c) + "\n\n" + static_cast<char>(c) + sPad;
      sBesideExpected += sPad + "\n?\n\n?" + sPad;
    }
  }
  sBeside += sPlain;
  sBesideExpected += sPlain;
  EXPECT_EQ(Filtered({sBeside}), sBesideExpected);
}

// A box shown while no command collects them goes to standard error
// through the same filter, not straight to the terminal.
TEST(TvnSafeOutput, BoxesNoCommandCollectsPassTheFilterToo) {
  std::ostringstream target;
  {
    SafeOutput safe(target.rdbuf());
    std::ostream err(&safe);
    ToolMessages::WriteUncollectedTo(&err);
    MessageBoxA(nullptr, "Unable to open account a\x1b]2;x\x07.TVN.", "File Read Error", MB_OK);
    {
      ToolMessages collector;
      MessageBoxA(nullptr, "collected", "Caption", MB_OK);
      EXPECT_EQ(collector.Joined(), "Caption: collected");
    }
    MessageBoxA(nullptr, "after", "Caption", MB_OK);
    ToolMessages::WriteUncollectedTo(nullptr);
  }
  EXPECT_EQ(target.str(),
            "tvn: File Read Error: Unable to open account a?]2;x?.TVN.\n"
            "tvn: Caption: after\n");
}

TEST(TvnSafeOutput, AFileNameCannotSteerTheTerminal) {
  TempFolder folder;
  std::string sName = folder.File("a\x1b]2;title\x07\x9b.TVN");
  std::string sShown = folder.Path() + "/a?]2;title??.TVN";
  for (std::vector<std::string> aArgs :
       {std::vector<std::string>{"show"}, {"export", "--csv"}, {"export", "--qif"}, {"check"}}) {
    aArgs.push_back(sName);
    TvnRun run = RunTvn(aArgs);
    EXPECT_EQ(run.iExit, TVN_EXIT_ERROR);
    EXPECT_EQ(run.sErr, "tvn: " + sShown + ": no such file\n") << aArgs[0];
  }
  TvnRun unknown = RunTvn({"sh\x1b[2Jow"});
  EXPECT_EQ(unknown.sErr, "tvn: unknown command 'sh?[2Jow' (see tvn --help)\n");
}

TEST(TvnSafeOutput, TextsFromTheFileCarryNoControlsInAnyCommand) {
  TempFolder folder;
  // ESC, a C1 control as Windows-1252 has none (0x81 is unassigned) and the
  // other unassigned bytes, in a description and in the account name.
  std::string sPath = WriteAccount(folder, "C.TVN", MakeStatementHeader("Na\x1bme\x90", 0.0),
                                   {{"", "20040101",
                                     "a\x1b[31mb\x81\x8D\x8F\x90\x9D"
                                     "c",
                                     1.0, 0.0}});
  Patch(sPath, 2 * ACCOUNT_BLOCK_SIZE + offsetof(TransactionRecord, szMark), "\x9b", 1);
  for (std::vector<std::string> aArgs : {std::vector<std::string>{"show"},
                                         {"show", "--all"},
                                         {"export", "--csv"},
                                         {"export", "--qif"},
                                         {"check"}}) {
    aArgs.push_back(sPath);
    TvnRun run = RunTvn(aArgs);
    std::string sBoth = run.sOut + run.sErr;
    for (unsigned char c : sBoth) {
      EXPECT_TRUE(c >= 0x20 || c == '\n' || c == '\r') << aArgs[0] << " wrote byte " << int(c);
      if (c < 0x20 || c == 0x7F) break;
    }
    EXPECT_EQ(sBoth.find("\xC2\x81"), std::string::npos) << aArgs[0];
    EXPECT_EQ(sBoth.find("\xC2\x9B"), std::string::npos) << aArgs[0];
    if (aArgs[0] != "check") {
      EXPECT_NE(sBoth.find("a?[31mb?????c"), std::string::npos) << aArgs[0] << sBoth;
    }
  }
}

}  // namespace
