// The lock file beside a window class's socket that makes one process the first copy.
#include "platform/files/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

namespace {

// A holder removes the file while it still holds it, so a lock taken on a
// file that is no longer (or no longer the one) at the path is worth
// nothing; the claim then starts again on the new file. Every round but a
// few means somebody keeps making and removing it.
constexpr int MAX_CLAIM_ROUNDS = 8;

// One descriptor per lock and process: a second open of the same file in
// this process would be refused its own lock. A child made by fork shares
// the descriptor but never owns the file: the process that took it does.
struct HeldLock {
  int fd = -1;
  pid_t pidOwner = 0;
};

std::map<std::string, HeldLock>& Held() {
  static auto* p = new std::map<std::string, HeldLock>;
  return *p;
}

bool IsStillThere(int fd, const std::string& sLockPath) {
  struct stat stOpen;
  struct stat stPath;
  return fstat(fd, &stOpen) == 0 && lstat(sLockPath.c_str(), &stPath) == 0 &&
         stOpen.st_dev == stPath.st_dev && stOpen.st_ino == stPath.st_ino;
}

// A program that ends normally leaves no lock files behind, whichever
// windows it still had; one that is killed leaves an unlocked file, which
// the next copy takes over.
struct ReleaseAtExit {
  ~ReleaseAtExit() { InstanceLock::ReleaseAll(); }
} releaseAtExit;

}  // namespace

InstanceLock::Claim InstanceLock::TryClaim(const std::string& sLockPath) {
  if (sLockPath.empty()) return Claim::Unavailable;
  if (Holds(sLockPath)) return Claim::Held;
  for (int iRound = 0; iRound < MAX_CLAIM_ROUNDS; ++iRound) {
    // Not inherited by programs this copy starts (the calculator), which
    // would otherwise keep the lock after the copy has gone.
    const int fd = open(sLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Claim::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool bBusy = errno == EWOULDBLOCK;
      close(fd);
      return bBusy ? Claim::Busy : Claim::Unavailable;
    }
    if (IsStillThere(fd, sLockPath)) {
      Held()[sLockPath] = HeldLock{fd, getpid()};
      return Claim::Held;
    }
    close(fd);
  }
  return Claim::Unavailable;
}

bool InstanceLock::Holds(const std::string& sLockPath) { return Held().count(sLockPath) != 0; }

void InstanceLock::Release(const std::string& sLockPath) {
  auto it = Held().find(sLockPath);
  if (it == Held().end()) return;
  // Removed before it is let go: whoever opened it meanwhile finds it gone
  // once they have it, and makes a new one.
  if (it->second.pidOwner == getpid()) unlink(sLockPath.c_str());
  close(it->second.fd);
  Held().erase(it);
}

void InstanceLock::ReleaseAll() {
  while (!Held().empty()) Release(Held().begin()->first);
}
