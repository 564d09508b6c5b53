// tvn on a file that claims more records than memory can hold: refused with
// a clear word, in a child held to a memory limit, before anything is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TvnFixture.h"
#include "support/ChildProcess.h"
#include "support/MemoryLimit.h"

namespace {

// The shifted value is 64 bits wide, so 100 * GIB, which is 107,374,182,400, does not overflow a
// 32-bit integer.
constexpr std::uint64_t GIB = std::uint64_t{1} << 30;

TEST(TvnHugeFile, EveryCommandRefusesItAsTavrennWould) {
  TempFolder folder;
  const std::string sPath = folder.File("HUGE.TVN");
  // With blocks of 128 bytes, 100 GiB makes 838,860,800 blocks. The first is the header, which
  // leaves the 838,860,799 transactions that the child expects in the messages.
  WriteSparseAccount(sPath, 100 * GIB);
  const std::string sGroup = "tavrenn-tvn-test-" + std::to_string(getpid());
  // The test binary starts itself again so that the memory limit binds the child alone. The filter
  // picks the test below, whose DISABLED_ prefix keeps it out of ordinary runs and has to be
  // overridden here.
  ChildResult result =
      RunChild({SelfPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=TvnHugeFileChild.*"},
               {{"TAVRENN_HUGE_FILE", sPath}, {"TAVRENN_MEMORY_GROUP", sGroup}}, 120, true);
  // This comes before the ASSERT, which would return from the test and leave the group behind.
  RemoveMemoryGroup(sGroup);
  ASSERT_TRUE(result.bStarted);
  EXPECT_EQ(result.iSignal, 0) << "the child was killed:\n" << result.sStandardError;
  EXPECT_EQ(result.iExitCode, 0) << result.sStandardError;
}

TEST(TvnHugeFileChild, DISABLED_RefusedInLimitedMemory) {
  const char* szPath = std::getenv("TAVRENN_HUGE_FILE");
  const char* szGroup = std::getenv("TAVRENN_MEMORY_GROUP");
  if (szPath == nullptr || szGroup == nullptr) GTEST_SKIP() << "run by TvnHugeFile only";
  LimitOwnMemory(2 * GIB, szGroup);
  const std::string sPath = szPath;
  // Taken before the first command, so that the one comparison at the end covers all six of them.
  const std::uint64_t iBefore = PeakResident();
  for (std::vector<std::string> aArgs : {std::vector<std::string>{"show"},
                                         {"show", "--all"},
                                         {"export", "--csv"},
                                         {"export", "--qif"},
                                         {"export", "--journal"}}) {
    aArgs.push_back(sPath);
    TvnRun run = RunTvn(aArgs);
    EXPECT_EQ(run.iExit, TVN_EXIT_REFUSED) << aArgs[0];
    EXPECT_EQ(run.sOut, "");
    // With position 0, rfind can match only at the start, so the message has to begin with this
    // text, not merely contain it.
    EXPECT_EQ(
        run.sErr.rfind("tvn: " + sPath + ": too many transactions to open: the file holds 838,860,799, ", 0),
        0u)
        << run.sErr;
    EXPECT_NE(run.sErr.find("(Unable to open account " + sPath + ".)\n"), std::string::npos) << run.sErr;
  }
  // The check command reports the refusal on standard output, its count without commas, where the
  // commands above leave that stream empty.
  TvnRun check = RunTvn({"check", sPath});
  EXPECT_EQ(check.iExit, TVN_EXIT_REFUSED);
  EXPECT_NE(check.sOut.find("file: holds 838860799 transactions: too many transactions to open"),
            std::string::npos)
      << check.sOut;
  EXPECT_NE(check.sOut.find("Tavrenn would refuse this file"), std::string::npos);
  EXPECT_LT(PeakResident() - iBefore, 64u << 20) << "memory was taken for the records";
}

}  // namespace
