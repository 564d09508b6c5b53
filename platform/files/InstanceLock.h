// Which process may be the first copy of a window class: an exclusive lock
// on a file beside the class's one-copy socket. The system drops it when the
// process ends however it ends, so a killed copy never leaves it held.
#pragma once

#include <string>

class InstanceLock {
 public:
  enum class Claim {
    Held,        // this process holds it now (also when it held it already)
    Busy,        // another process holds it
    Unavailable  // there is no lock to be had there (the file cannot be opened)
  };
  // Takes the lock without waiting.
  static Claim TryClaim(const std::string& sLockPath);
  static bool Holds(const std::string& sLockPath);
  // Lets the next copy have it, and removes the file (a claim checks that
  // the file it locked is still the one at the path, so two processes can
  // never hold two files of the same name).
  static void Release(const std::string& sLockPath);
  // Every lock this process holds; done by itself when the program ends
  // normally.
  static void ReleaseAll();
};
