// A save killed at any moment must leave the account file as it was before
// that save or as it is after it, never a mixture and never cut short. A
// child process saves two contents by turns, as fast as it can, and is
// killed with SIGKILL at a random point; the file is then checked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "StorageFixtures.h"
#include "storage/AccountState.h"
#include "storage/AtomicReplacement.h"
#include "support/TextBuffer.h"

namespace {

constexpr int kRuns = 200;
constexpr int kRecords = 400;  // 51 KB: a save of many system calls

// The list's content in one of two versions, so that a file mixed from
// both, or cut off, differs from each.
void FillList(char cVersion) {
  TheTransactionList.FreeAll();
  std::memset(&TheAccountHeader, 0, sizeof TheAccountHeader);
  TheAccountHeader.bFileType = ACCOUNT_FILE_TYPE;
  std::snprintf(TheAccountHeader.szAccountName, sizeof TheAccountHeader.szAccountName, "Version %c",
                cVersion);
  int records = cVersion == 'A' ? kRecords : kRecords + 7;  // the sizes differ too
  for (int i = 0; i < records; ++i) {
    Transaction* t = TheTransactionList.AppendTransaction()->pTransaction;
    std::snprintf(t->szDescription, sizeof t->szDescription, "%c record %d", cVersion, i);
    t->dCharge = i + (cVersion == 'A' ? 0.25 : 0.75);
  }
}

Bytes SavedBytesOf(char cVersion, const std::string& path) {
  FillList(cVersion);
  SaveAccount();
  return ReadFileBytes(path);
}

class CrashSafety : public StorageTest {};

TEST_F(CrashSafety, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
  const std::string path = Account("CARD1.TVN");
  CopyInto(szAccountPath, path);
  bAccountOpen = 1;
  const Bytes versionB = SavedBytesOf('B', path);
  const Bytes versionA = SavedBytesOf('A', path);
  ASSERT_NE(versionA, versionB);
  ASSERT_EQ(versionA.size(), 128u * (kRecords + 1));

  // How long one save takes here decides how long to let the child run.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) SaveAccount();
  auto perSave = (std::chrono::steady_clock::now() - start) / 5;
  auto window = std::chrono::duration_cast<std::chrono::microseconds>(perSave * 4).count() + 200;

  std::mt19937 random(20070101);
  std::uniform_int_distribution<long> delay(0, window);
  int foundA = 0;
  int foundB = 0;
  int leftTemporary = 0;
  for (int run = 0; run < kRuns; ++run) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      FillList('B');
      char go = 'g';
      if (write(ready[1], &go, 1) != 1) _exit(2);
      // Saves B, A, B, A, ... until killed.
      for (char version = 'B';; version = version == 'A' ? 'B' : 'A') {
        FillList(version);
        SaveAccount();
      }
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in run " << run;

    const Bytes now = ReadFileBytes(path);
    ASSERT_TRUE(now == versionA || now == versionB)
        << "run " << run << ": the account file is neither version (" << now.size() << " bytes)";
    (now == versionA ? foundA : foundB)++;

    // A save killed before its rename leaves its hidden temporary file; it
    // is never taken for an account, and the next start removes it.
    for (const std::string& name : FolderEntries(sAccountFolder)) {
      if (name == "CARD1.TVN") continue;
      ASSERT_TRUE(AtomicReplacement::IsTemporaryName(name.c_str())) << name;
      ++leftTemporary;
    }
    AtomicReplacement::RemoveAbandoned(sAccountFolder.c_str());
    ASSERT_EQ(FolderEntries(sAccountFolder), std::vector<std::string>{"CARD1.TVN"});
  }
  // The kills landed both before and after completed saves.
  EXPECT_GT(foundA, 0);
  EXPECT_GT(foundB, 0);
  std::printf("[ crash    ] %d runs: %d old, %d new, %d interrupted mid-save\n", kRuns, foundA, foundB,
              leftTemporary);
}

}  // namespace
