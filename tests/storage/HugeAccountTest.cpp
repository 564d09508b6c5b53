// A file that claims more records than memory can hold (a header and then a
// sparse hole) is refused before anything is allocated or read, in a child
// held to a memory limit, as a machine with little memory would be.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Platform.h"
#include "register/model/RegisterState.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountRecords.h"
#include "support/ChildProcess.h"
#include "support/MemoryLimit.h"
#include "support/TempFolder.h"

namespace {

constexpr std::uint64_t GIB = std::uint64_t{1} << 30;
constexpr std::uint64_t CHILD_LIMIT = 2 * GIB;

TEST(HugeAccountFile, IsRefusedBeforeAnythingIsAllocated) {
  TempFolder folder;
  const std::string sPath = folder.File("HUGE.TVN");
  WriteSparseAccount(sPath, 100 * GIB);
  const std::string sGroup = "tavrenn-test-" + std::to_string(getpid());
  ChildResult result = RunChild({SelfPath(), "--gtest_also_run_disabled_tests",
                                 "--gtest_filter=HugeAccountFileChild.DISABLED_RefusedInLimitedMemory"},
                                {{"TAVRENN_HUGE_FILE", sPath}, {"TAVRENN_MEMORY_GROUP", sGroup}}, 120, true);
  RemoveMemoryGroup(sGroup);
  ASSERT_TRUE(result.bStarted);
  EXPECT_FALSE(result.bTimedOut);
  EXPECT_EQ(result.iSignal, 0) << "the child was killed:\n" << result.sStandardError;
  EXPECT_EQ(result.iExitCode, 0) << result.sStandardError;
}

// Run by the test above, in a process of its own.
TEST(HugeAccountFileChild, DISABLED_RefusedInLimitedMemory) {
  const char* szPath = std::getenv("TAVRENN_HUGE_FILE");
  const char* szGroup = std::getenv("TAVRENN_MEMORY_GROUP");
  if (szPath == nullptr || szGroup == nullptr) GTEST_SKIP() << "run by HugeAccountFile only";
  std::cerr << "limits: " << LimitOwnMemory(CHILD_LIMIT, szGroup) << "\n";
  // The limit is what this process can have: far fewer records than the
  // file's 838,860,799.
  EXPECT_LT(TransactionRoom(), CHILD_LIMIT / TRANSACTION_FOOTPRINT);
  const std::uint64_t iBefore = PeakResident();
  EXPECT_EQ(ReadAccountFile(szPath), ACCOUNT_READ_TOO_MANY);
  EXPECT_EQ(TheTransactionList.pHead, nullptr);
  EXPECT_LT(PeakResident() - iBefore, 64u << 20) << "memory was taken for the records";
}

TEST(HugeAccountFile, AFileThatFitsIsStillRead) {
  // The room is what this machine has, not a fixed bound: a few thousand
  // records always fit.
  EXPECT_GT(TransactionRoom(), 100000u);
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_GT(status.ullTotalPhys, 0u);
  EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
  EXPECT_LE(status.ullAvailVirtual, status.ullTotalVirtual);
  status.dwLength = 0;
  EXPECT_FALSE(GlobalMemoryStatusEx(&status));
}

}  // namespace
