// The first-copy lock: one holder at a time, and no lock file left behind
// by a program that ends normally.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/InstanceLock.h"
#include "support/TempFolder.h"

namespace {

// Whether another process (the flock tool) may take the lock right now:
// its exit code 7 means somebody holds it.
int OtherProcessTries(const std::string& sPath) {
  const std::string sCommand = "flock -n -E 7 '" + sPath + "' true";
  const int iStatus = std::system(sCommand.c_str());
  return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

// Claims the lock in a child process, which then ends the given way;
// answers the child's exit code (its claim, as a number).
int ClaimInChild(const std::string& sPath, bool bNormalEnd) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int iClaim = static_cast<int>(InstanceLock::TryClaim(sPath));
    if (bNormalEnd) std::exit(iClaim);
    _exit(iClaim);
  }
  int iStatus = 0;
  waitpid(pid, &iStatus, 0);
  return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

TEST(InstanceLock, OneHolderAtATimeAndTheFileGoesWithTheRelease) {
  TempFolder folder;
  const std::string sPath = folder.File("copy.lock");
  ASSERT_EQ(InstanceLock::TryClaim(sPath), InstanceLock::Claim::Held);
  EXPECT_EQ(InstanceLock::TryClaim(sPath), InstanceLock::Claim::Held) << "held already";
  EXPECT_TRUE(InstanceLock::Holds(sPath));
  EXPECT_EQ(OtherProcessTries(sPath), 7) << "another process finds it held";
  InstanceLock::Release(sPath);
  EXPECT_FALSE(InstanceLock::Holds(sPath));
  EXPECT_FALSE(std::filesystem::exists(sPath)) << "no lock file is left behind";
  EXPECT_EQ(ClaimInChild(sPath, true), static_cast<int>(InstanceLock::Claim::Held)) << "the next copy has it";
}

TEST(InstanceLock, ANormalEndLeavesNoFileAndAKilledCopysFileIsTakenOver) {
  TempFolder folder;
  const std::string sPath = folder.File("copy.lock");
  EXPECT_EQ(ClaimInChild(sPath, true), static_cast<int>(InstanceLock::Claim::Held));
  EXPECT_FALSE(std::filesystem::exists(sPath)) << "a program that ends normally removes its lock file";

  // A copy that is killed cannot remove it; the file stays, unlocked.
  EXPECT_EQ(ClaimInChild(sPath, false), static_cast<int>(InstanceLock::Claim::Held));
  EXPECT_TRUE(std::filesystem::exists(sPath));
  EXPECT_EQ(InstanceLock::TryClaim(sPath), InstanceLock::Claim::Held) << "the next copy takes it over";
  InstanceLock::ReleaseAll();
  EXPECT_FALSE(std::filesystem::exists(sPath));
}

TEST(InstanceLock, ALockHeldElsewhereIsBusyAndNoFolderMeansNoLock) {
  TempFolder folder;
  const std::string sPath = folder.File("copy.lock");
  ASSERT_EQ(InstanceLock::TryClaim(sPath), InstanceLock::Claim::Held);
  EXPECT_EQ(ClaimInChild(sPath, true), static_cast<int>(InstanceLock::Claim::Held))
      << "a child inherits the claim of its parent";
  EXPECT_TRUE(std::filesystem::exists(sPath)) << "but never removes the parent's file";
  EXPECT_EQ(OtherProcessTries(sPath), 7);
  InstanceLock::Release(sPath);
  // Held by another process from before this one looked.
  const std::string sHold = "flock '" + sPath + "' sleep 2 & sleep 0.3";
  ASSERT_EQ(std::system(sHold.c_str()), 0);
  EXPECT_EQ(InstanceLock::TryClaim(sPath), InstanceLock::Claim::Busy);
  EXPECT_FALSE(InstanceLock::Holds(sPath));
  EXPECT_EQ(InstanceLock::TryClaim(folder.File("no/such/folder/copy.lock")),
            InstanceLock::Claim::Unavailable);
  EXPECT_EQ(InstanceLock::TryClaim(""), InstanceLock::Claim::Unavailable);
}

}  // namespace
