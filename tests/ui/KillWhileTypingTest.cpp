// Rows typed into the real window and left are on the disk at once: the
// program is killed (SIGKILL) at a random moment while a person types, and
// every row it had committed before the kill must be in the account file,
// which must be whole. The typing runs in a child process, which notes each
// row once the move that left it has returned.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/register/RegisterFixture.h"

namespace {

const char* const ACCOUNT_VARIABLE = "TAVRENN_KILL_ACCOUNT";
const char* const NOTES_VARIABLE = "TAVRENN_KILL_NOTES";
const char* const SIZE_VARIABLE = "TAVRENN_KILL_TRANSACTIONS";

// n transactions on one day, so that every typed row, dated later, stays
// at the end and the cursor goes on to the blank line under it.
std::vector<Transaction> SameDay(int n) {
  std::vector<Transaction> a(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    char szText[32];
    std::snprintf(szText, sizeof szText, "Item %d", i);
    a[static_cast<std::size_t>(i)] = MakeTransaction("", "20070101", szText, 1.0, 0.0);
  }
  return a;
}

class KillWhileTypingChild : public RegisterFixture {};

// Runs only in the child: types rows until it is killed.
TEST_F(KillWhileTypingChild, DISABLED_TypesRows) {
  const char* szNotes = std::getenv(NOTES_VARIABLE);
  const char* szSize = std::getenv(SIZE_VARIABLE);
  ASSERT_NE(szNotes, nullptr);
  ASSERT_NE(szSize, nullptr);
  OpenAccount(SameDay(std::atoi(szSize)));
  const int fd = open(szNotes, O_WRONLY | O_CREAT | O_APPEND, 0600);
  ASSERT_GE(fd, 0);
  const std::string sAccount = "account " + sAccountPath + "\n";
  ASSERT_EQ(write(fd, sAccount.data(), sAccount.size()), static_cast<ssize_t>(sAccount.size()));
  Key(Qt::Key_Down);
  for (int k = 1; k < 1000000; ++k) {
    Type("12/31/07");
    Key(Qt::Key_Tab);
    Type("Row " + std::to_string(k));
    Key(Qt::Key_Tab);
    Type("2.00");
    Key(Qt::Key_Down);  // leaves the row: stored and saved before this returns
    const std::string sLine = std::to_string(k) + "\n";
    if (write(fd, sLine.data(), sLine.size()) != static_cast<ssize_t>(sLine.size())) break;
  }
  close(fd);
}

struct Figures {
  int iTries = 0;
  int iLost = 0;     // tries in which a committed row was missing
  int iDamaged = 0;  // tries that left a file that is not whole
  int iRowsCommitted = 0;
};

void KillRepeatedly(int iTransactions, int iTries, int iMostDelayMs) {
  Figures figures;
  std::mt19937 random(static_cast<unsigned>(iTransactions) * 7919u + 11u);
  std::uniform_int_distribution<int> delay(0, iMostDelayMs);
  for (int iTry = 0; iTry < iTries; ++iTry) {
    TempFolder folder;
    const std::string sNotes = folder.File("notes");
    const std::string sSize = std::to_string(iTransactions);
    const std::string sSelf = SelfPath();
    const pid_t child = fork();
    if (child == 0) {
      setenv(NOTES_VARIABLE, sNotes.c_str(), 1);
      setenv(SIZE_VARIABLE, sSize.c_str(), 1);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("TMPDIR", folder.Path().c_str(), 1);
      const int iNull = open("/dev/null", O_WRONLY);
      dup2(iNull, 1);
      dup2(iNull, 2);
      execl(sSelf.c_str(), sSelf.c_str(), "--gtest_also_run_disabled_tests",
            "--gtest_filter=KillWhileTypingChild.DISABLED_TypesRows", static_cast<char*>(nullptr));
      _exit(127);
    }
    EXPECT_GT(child, 0);
    if (child <= 0) break;
    // Killed while it types: once the first row is noted, after a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (;;) {
      std::ifstream notes(sNotes);
      std::string s((std::istreambuf_iterator<char>(notes)), std::istreambuf_iterator<char>());
      if (s.find("\n1\n") != std::string::npos || std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    kill(child, SIGKILL);
    int iStatus = 0;
    waitpid(child, &iStatus, 0);
    ++figures.iTries;

    std::ifstream notes(sNotes);
    std::string sLine;
    std::string sAccount;
    int iLastNoted = 0;
    while (std::getline(notes, sLine)) {
      if (sLine.rfind("account ", 0) == 0) {
        sAccount = sLine.substr(8);
      } else if (!sLine.empty()) {
        iLastNoted = std::atoi(sLine.c_str());
      }
    }
    EXPECT_FALSE(sAccount.empty()) << "the child never opened its account";
    EXPECT_GT(iLastNoted, 0) << "killed before the first row";
    figures.iRowsCommitted += iLastNoted;
    const std::string sBytes = ReadFileBytes(sAccount);
    const bool bWhole = sBytes.size() % 128 == 0 && sBytes.size() >= 128 &&
                        static_cast<unsigned char>(sBytes[0]) == 253 &&
                        sBytes.size() / 128 - 1 >= static_cast<std::size_t>(iTransactions);
    if (!bWhole) ++figures.iDamaged;
    std::set<int> typed;
    for (const Transaction& t : ReadAccountRecords(sAccount)) {
      if (std::strncmp(t.szDescription, "Row ", 4) == 0) typed.insert(std::atoi(t.szDescription + 4));
    }
    bool bAll = true;
    for (int k = 1; k <= iLastNoted; ++k) bAll = bAll && typed.count(k) == 1;
    if (!bAll) ++figures.iLost;
    EXPECT_TRUE(bWhole) << "try " << iTry << ": the file is not whole (" << sBytes.size() << " bytes)";
    EXPECT_TRUE(bAll) << "try " << iTry << ": rows committed up to " << iLastNoted << ", the file holds "
                      << typed.size() << " typed rows";
  }
  std::printf(
      "[ killed   ] %d transactions: %d tries, %d with a committed row lost, %d damaged files, %d "
      "rows committed before the kills\n",
      iTransactions, figures.iTries, figures.iLost, figures.iDamaged, figures.iRowsCommitted);
}

TEST(KillWhileTyping, EveryCommittedRowIsInTheFileAt1000Transactions) { KillRepeatedly(1000, 10, 1500); }

// Long: run with --gtest_also_run_disabled_tests (the figures in the notes).
TEST(KillWhileTyping, DISABLED_EveryCommittedRowIsInTheFileAt100000Transactions) {
  KillRepeatedly(100000, 10, 4000);
}

TEST(KillWhileTyping, DISABLED_ManyKillsAt1000Transactions) { KillRepeatedly(1000, 55, 1500); }

}  // namespace
