#include "ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string SelfPath() {
  char szPath[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
  return n > 0 ? std::string(szPath, static_cast<size_t>(n)) : std::string();
}

}  // namespace

ChildOutcome RunTestInChild(const std::string& sTestName, const std::map<std::string, std::string>& env,
                            int iTimeoutSeconds) {
  ChildOutcome outcome;
  std::vector<std::string> aEnv;
  for (char** p = environ; *p != nullptr; ++p) {
    const std::string sEntry = *p;
    if (env.count(sEntry.substr(0, sEntry.find('='))) == 0) aEnv.push_back(sEntry);
  }
  for (const auto& [sName, sValue] : env) aEnv.push_back(sName + "=" + sValue);
  const std::vector<std::string> aArgs = {SelfPath(), "--gtest_also_run_disabled_tests",
                                          "--gtest_filter=" + sTestName};
  std::vector<char*> argv;
  for (const std::string& s : aArgs) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& s : aEnv) envp.push_back(s.data());
  envp.push_back(nullptr);

  char szOutPath[] = "/tmp/tavrenn-session-output-XXXXXX";
  const int fdOut = mkstemp(szOutPath);
  if (fdOut < 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fdOut, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fdOut, STDERR_FILENO);
  pid_t pid = 0;
  const int iSpawn = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fdOut);
  if (iSpawn == 0) {
    outcome.bStarted = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iTimeoutSeconds);
    int iStatus = 0;
    while (waitpid(pid, &iStatus, WNOHANG) != pid) {
      if (std::chrono::steady_clock::now() > deadline) {
        outcome.bTimedOut = true;
        kill(pid, SIGKILL);
        waitpid(pid, &iStatus, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(iStatus)) outcome.iExitCode = WEXITSTATUS(iStatus);
    if (WIFSIGNALED(iStatus)) outcome.iSignal = WTERMSIG(iStatus);
  }
  std::ifstream output(szOutPath);
  std::stringstream text;
  text << output.rdbuf();
  outcome.sOutput = text.str();
  unlink(szOutPath);
  return outcome;
}
