// Copies started at the same moment: exactly one runs, the others hand over
// to it, and whatever a killed copy left behind never stops the next start.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ShellFixture.h"
#include "common/DiagnosticLog.h"
#include "shell/MainWindow.h"
#include "support/ChildProcess.h"

namespace {

// Run only as a child of the tests below: the window system comes up, the
// child says it is ready and waits for the starting gun, and only then runs
// WinMain, so that every copy reaches the one-copy check at the same moment.
// The log is on: a copy that gets past the check writes its folders there.
TEST(SimultaneousStartChild, DISABLED_RunsWinMainOnTheSignal) {
  const char* szCwd = std::getenv("TAVRENN_CHILD_CWD");
  const char* szReady = std::getenv("TAVRENN_READY_FD");
  const char* szGo = std::getenv("TAVRENN_GO_FD");
  if (szCwd == nullptr || szReady == nullptr || szGo == nullptr) std::_Exit(101);
  if (chdir(szCwd) != 0) std::_Exit(102);
  bLogEnabled = 1;
  static char szName[] = "simultaneous-copy";
  static char* argv[] = {szName, nullptr};
  int argc = 1;
  if (!InitPlatformGui(argc, argv)) std::_Exit(100);
  const int fdReady = std::atoi(szReady);
  const int fdGo = std::atoi(szGo);
  if (write(fdReady, "r", 1) != 1) std::_Exit(103);
  close(fdReady);
  char c;
  while (read(fdGo, &c, 1) > 0) {
  }
  close(fdGo);
  char szCommandLine[1] = {};
  const int iResult = WinMain(GetModuleInstance(), nullptr, szCommandLine, SW_SHOWNORMAL);
  std::_Exit(iResult & 0xFF);
}

struct Copy {
  pid_t pid = -1;
  std::unique_ptr<TempFolder> cwd;
  bool bExited = false;
  int iStatus = 0;
  bool Logged() const { return std::filesystem::exists(cwd->File("log.txt")); }
};

struct RaceOutcome {
  int iRunning = 0;     // copies that got past the one-copy check
  int iHandedOver = 0;  // copies that found another and ended with WinMain's -1
  int iOther = 0;       // anything else: a crash, another exit code, no answer
  bool bTimedOut = false;
  bool Good(int iCopies) const { return iRunning == 1 && iHandedOver == iCopies - 1 && !bTimedOut; }
};

class SimultaneousStartTest : public ::testing::Test {
 protected:
  void SetUp() override { chmod(runtime.Path().c_str(), 0700); }

  // Starts iCopies copies for one user on one desktop and releases them all
  // at once; ends the one left running with SIGKILL, as a crash would,
  // leaving its socket and lock behind for the next round.
  RaceOutcome Race(int iCopies) {
    TempFolder home;
    int fdReady[2];
    int fdGo[2];
    EXPECT_EQ(pipe(fdReady), 0);
    EXPECT_EQ(pipe(fdGo), 0);
    const std::vector<std::string> aArgs = {
        SelfPath(), "--gtest_also_run_disabled_tests",
        "--gtest_filter=SimultaneousStartChild.DISABLED_RunsWinMainOnTheSignal"};
    std::vector<Copy> aCopies(iCopies);
    for (Copy& copy : aCopies) {
      copy.cwd = std::make_unique<TempFolder>();
      std::vector<std::string> aEnv = {"HOME=" + home.Path(),
                                       "XDG_CONFIG_HOME=" + home.Path() + "/.config",
                                       "XDG_DOCUMENTS_DIR=" + home.Path() + "/Documents",
                                       "XDG_RUNTIME_DIR=" + runtime.Path(),
                                       "TAVRENN_CHILD_CWD=" + copy.cwd->Path(),
                                       "TAVRENN_READY_FD=" + std::to_string(fdReady[1]),
                                       "TAVRENN_GO_FD=" + std::to_string(fdGo[0])};
      for (char** p = environ; *p != nullptr; ++p) {
        const std::string entry = *p;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "HOME" && name.rfind("XDG_", 0) != 0 && name.rfind("TAVRENN_", 0) != 0) {
          aEnv.push_back(entry);
        }
      }
      std::vector<char*> argv;
      argv.reserve(aArgs.size() + 1);
      for (const std::string& s : aArgs) argv.push_back(const_cast<char*>(s.c_str()));
      argv.push_back(nullptr);
      std::vector<char*> envp;
      envp.reserve(aEnv.size() + 1);
      for (std::string& s : aEnv) envp.push_back(s.data());
      envp.push_back(nullptr);
      copy.pid = fork();
      if (copy.pid == 0) {
        close(fdReady[0]);
        close(fdGo[1]);
        const int fdNull = open("/dev/null", O_WRONLY);
        dup2(fdNull, STDOUT_FILENO);
        dup2(fdNull, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
      }
    }
    close(fdReady[1]);
    close(fdGo[0]);
    // Every copy has its window system up before the gun.
    int iReady = 0;
    char c;
    while (iReady < iCopies && read(fdReady[0], &c, 1) == 1) ++iReady;
    close(fdReady[0]);
    EXPECT_EQ(iReady, iCopies) << "a copy did not come up";
    close(fdGo[1]);

    RaceOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      int iUndecided = 0;
      for (Copy& copy : aCopies) {
        if (!copy.bExited && waitpid(copy.pid, &copy.iStatus, WNOHANG) == copy.pid) copy.bExited = true;
        if (!copy.bExited && !copy.Logged()) ++iUndecided;
      }
      if (iUndecided == 0) break;
      if (std::chrono::steady_clock::now() > deadline) {
        outcome.bTimedOut = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A copy that got past the check and then crashed is no running copy.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (Copy& copy : aCopies) {
      if (!copy.bExited && waitpid(copy.pid, &copy.iStatus, WNOHANG) == copy.pid) copy.bExited = true;
      if (!copy.bExited && copy.Logged()) {
        ++outcome.iRunning;
      } else if (copy.bExited && WIFEXITED(copy.iStatus) && WEXITSTATUS(copy.iStatus) == 255 &&
                 !copy.Logged()) {
        ++outcome.iHandedOver;
      } else {
        ++outcome.iOther;
      }
    }
    for (Copy& copy : aCopies) {
      if (!copy.bExited) {
        kill(copy.pid, SIGKILL);
        waitpid(copy.pid, &copy.iStatus, 0);
      }
    }
    return outcome;
  }

  // What a killed copy leaves in the runtime folder.
  int LeftoverCount() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(runtime.Path())) {
      (void)entry;
      ++n;
    }
    return n;
  }

  TempFolder runtime;
};

TEST_F(SimultaneousStartTest, ExactlyOneOfTwentyPairsStartedTogetherRuns) {
  constexpr int kRounds = 20;
  int iFailed = 0;
  for (int iRound = 0; iRound < kRounds; ++iRound) {
    if (iRound > 0) {
      EXPECT_GT(LeftoverCount(), 0) << "the killed copy left nothing behind to trip over";
    }
    const RaceOutcome outcome = Race(2);
    if (!outcome.Good(2)) {
      ++iFailed;
      ADD_FAILURE() << "round " << iRound << ": running " << outcome.iRunning << ", handed over "
                    << outcome.iHandedOver << ", other " << outcome.iOther
                    << (outcome.bTimedOut ? ", timed out" : "");
    }
  }
  std::printf("simultaneous pairs: %d tries, %d failed\n", kRounds, iFailed);
  EXPECT_EQ(iFailed, 0);
}

TEST_F(SimultaneousStartTest, ExactlyOneOfABurstOfTenRuns) {
  constexpr int kRounds = 3;
  int iFailed = 0;
  for (int iRound = 0; iRound < kRounds; ++iRound) {
    const RaceOutcome outcome = Race(10);
    if (!outcome.Good(10)) {
      ++iFailed;
      ADD_FAILURE() << "burst " << iRound << ": running " << outcome.iRunning << ", handed over "
                    << outcome.iHandedOver << ", other " << outcome.iOther
                    << (outcome.bTimedOut ? ", timed out" : "");
    }
  }
  std::printf("bursts of ten: %d tries, %d failed\n", kRounds, iFailed);
  EXPECT_EQ(iFailed, 0);
}

TEST_F(SimultaneousStartTest, AStartAfterAKilledCopyRuns) {
  // The first round's survivor is killed; each single start after it must
  // run although the socket and whatever else it held are still there.
  ASSERT_TRUE(Race(1).Good(1));
  for (int i = 0; i < 3; ++i) {
    ASSERT_GT(LeftoverCount(), 0);
    const RaceOutcome outcome = Race(1);
    EXPECT_TRUE(outcome.Good(1)) << "start " << i << " after a killed copy: running " << outcome.iRunning
                                 << ", other " << outcome.iOther;
  }
}

}  // namespace
