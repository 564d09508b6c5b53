// Starting the desktop calculator. The program asks for "calc" by name; on
// this desktop that is one of several calculators, found on PATH and run
// directly, never through a shell, so nothing in the environment can turn
// the request into another command.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/PlatformFiles.h"

namespace {

constexpr UINT kStarted = 33;
constexpr UINT kFileNotFound = 2;
constexpr UINT kOutOfResources = 0;

const char* const CALCULATORS[] = {"gnome-calculator", "kcalc",     "galculator",
                                   "qalculate-gtk",    "mate-calc", "xcalc"};

bool IsCalculatorRequest(LPCSTR commandLine) {
  return strcasecmp(commandLine, "calc") == 0 || strcasecmp(commandLine, "calc.exe") == 0;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Empty and relative PATH entries name the current directory; a calculator
// is never taken from wherever the program happened to be started.
std::string FindOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return "";
  std::string entries(path);
  std::string::size_type start = 0;
  while (start <= entries.size()) {
    std::string::size_type end = entries.find(':', start);
    if (end == std::string::npos) end = entries.size();
    std::string folder = entries.substr(start, end - start);
    if (!folder.empty() && folder[0] == '/') {
      std::string candidate = folder + "/" + name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return "";
}

// Calculators that have ended are collected here, so that none of them
// lingers as a zombie for longer than until the next start.
std::vector<pid_t>& Started() {
  static std::vector<pid_t> started;
  return started;
}

void CollectEnded() {
  auto& started = Started();
  for (auto it = started.begin(); it != started.end();) {
    int status = 0;
    pid_t result = waitpid(*it, &status, WNOHANG);
    if (result == *it || (result < 0 && errno == ECHILD))
      it = started.erase(it);
    else
      ++it;
  }
}

UINT Spawn(const std::string& program, const char* name) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return kOutOfResources;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return kOutOfResources;
  }
  // The calculator has nothing to read from us, and it runs in a session of
  // its own so that it outlives a terminal the program was started from.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  sigset_t none;
  sigemptyset(&none);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char> argument0(name, name + std::strlen(name) + 1);
  char* argv[] = {argument0.data(), nullptr};
  pid_t pid = 0;
  int result = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) return kFileNotFound;
  Started().push_back(pid);
  return kStarted;
}

}  // namespace

UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow) {
  (void)uCmdShow;
  CollectEnded();
  if (lpCmdLine == nullptr || !IsCalculatorRequest(lpCmdLine)) return kFileNotFound;
  for (const char* name : CALCULATORS) {
    std::string program = FindOnPath(name);
    if (program.empty()) continue;
    return Spawn(program, name);
  }
  return kFileNotFound;
}
