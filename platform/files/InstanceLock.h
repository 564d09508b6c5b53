// Which process may be the first copy of a window class: an exclusive lock
// on a file beside the class's one-copy socket. The system drops it when the
// process ends however it ends, so a killed copy never leaves it held.
#pragma once

#include <string>

class InstanceLock {
 public:
  // Takes the lock without waiting. True when this process holds it now,
  // also when it held it already.
  static bool TryClaim(const std::string& sLockPath);
  static bool Holds(const std::string& sLockPath);
  // Lets the next copy have it; the file stays, as removing it would let
  // two processes lock two different files of the same name.
  static void Release(const std::string& sLockPath);
};
