// The lock file beside a window class's socket that makes one process the first copy.
#include "platform/files/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>

namespace {

// One descriptor per lock and process: a second open of the same file in
// this process would be refused its own lock.
std::map<std::string, int>& Held() {
  static auto* p = new std::map<std::string, int>;
  return *p;
}

}  // namespace

InstanceLock::Claim InstanceLock::TryClaim(const std::string& sLockPath) {
  if (sLockPath.empty()) return Claim::Unavailable;
  if (Holds(sLockPath)) return Claim::Held;
  // Not inherited by programs this copy starts (the calculator), which
  // would otherwise keep the lock after the copy has gone.
  const int fd = open(sLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Claim::Unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool bBusy = errno == EWOULDBLOCK;
    close(fd);
    return bBusy ? Claim::Busy : Claim::Unavailable;
  }
  Held()[sLockPath] = fd;
  return Claim::Held;
}

bool InstanceLock::Holds(const std::string& sLockPath) { return Held().count(sLockPath) != 0; }

void InstanceLock::Release(const std::string& sLockPath) {
  auto it = Held().find(sLockPath);
  if (it == Held().end()) return;
  close(it->second);
  Held().erase(it);
}
