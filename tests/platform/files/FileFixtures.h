// Small helpers for the file tests: look at permission bits, and put
// environment variables back afterwards.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/files/FaultInjection.h"
#include "support/FileBytes.h"

inline unsigned ModeOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return 0xFFFFFFFFu;
  return st.st_mode & 07777;
}

// Sets variables for one test and restores the earlier values (or their
// absence) when it ends.
class EnvironmentGuard {
 public:
  ~EnvironmentGuard() {
    for (auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const std::string& value) {
    Remember(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Remember(name);
    unsetenv(name.c_str());
  }

 private:
  void Remember(const std::string& name) {
    if (saved.count(name) != 0) return;
    const char* value = std::getenv(name.c_str());
    saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved;
};

// Disarms every injected fault when a test ends, whatever it armed.
struct FaultReset {
  FaultReset() { ResetFaults(); }
  ~FaultReset() { ResetFaults(); }
};
