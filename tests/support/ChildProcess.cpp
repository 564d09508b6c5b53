// Runs another program, or this test program again, as a separate process.
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Platform.h"

// Gives an empty string when the link cannot be read. readlink adds no terminator, so the returned
// count sets the length.
std::string SelfPath() {
  char szPath[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
  return n > 0 ? std::string(szPath, n) : std::string();
}

ChildResult RunChild(const std::vector<std::string>& aArgs, const std::map<std::string, std::string>& env,
                     int iTimeoutSeconds, bool bOutputWithErrors) {
  ChildResult result;
  std::vector<std::string> aEnv;
  // Inherited entries named in env are left out here and added back below only with a non-empty
  // value. With PATH=/bin inherited and env holding PATH as "", neither loop keeps it.
  for (char** p = environ; *p != nullptr; ++p) {
    const std::string entry = *p;
    const std::string name = entry.substr(0, entry.find('='));
    if (env.count(name) == 0) aEnv.push_back(entry);
  }
  for (const auto& [name, value] : env) {
    if (!value.empty()) aEnv.emplace_back(name).append("=").append(value);
  }
  std::vector<char*> argv;
  argv.reserve(aArgs.size() + 1);
  for (const std::string& s : aArgs) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  // These pointers lead into aEnv's own strings, so aEnv must be complete by now and stay
  // unchanged until the spawn.
  std::vector<char*> envp;
  envp.reserve(aEnv.size() + 1);
  for (std::string& s : aEnv) envp.push_back(s.data());
  envp.push_back(nullptr);

  char szErrPath[] = "/tmp/tavrenn-child-stderr-XXXXXX";
  // A file rather than a pipe: nobody reads until the child has ended, and a full pipe would block
  // it.
  const int fdErr = mkstemp(szErrPath);
  if (fdErr < 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fdErr, STDERR_FILENO);
  if (bOutputWithErrors) {
    posix_spawn_file_actions_adddup2(&actions, fdErr, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  // The first argument must be the program's path, since posix_spawn does not search PATH.
  const int iSpawn = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fdErr);
  if (iSpawn != 0) {
    unlink(szErrPath);
    return result;
  }
  result.bStarted = true;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iTimeoutSeconds);
  int iStatus = 0;
  for (;;) {
    // WNOHANG keeps this a poll, so the loop can serve window messages about every 5 ms while the
    // child runs.
    const pid_t done = waitpid(pid, &iStatus, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      result.bTimedOut = true;
      kill(pid, SIGKILL);
      // Blocks until the killed child is reaped; its status normally then gives SIGKILL as iSignal
      // beside bTimedOut.
      waitpid(pid, &iStatus, 0);
      break;
    }
    ProcessPendingEvents();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(iStatus)) result.iExitCode = WEXITSTATUS(iStatus);
  if (WIFSIGNALED(iStatus)) result.iSignal = WTERMSIG(iStatus);
  std::ifstream err(szErrPath);
  std::stringstream text;
  text << err.rdbuf();
  result.sStandardError = text.str();
  unlink(szErrPath);
  return result;
}
