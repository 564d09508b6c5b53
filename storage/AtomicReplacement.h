// A file is never rewritten in place: the new content goes into a temporary
// file beside it, which replaces the file in one rename once every byte is
// on the disk. A save that fails at any step, or a process killed in the
// middle of one, leaves the previous file whole.
//
// While the replacement is under way the file being replaced is held open
// for writing, exclusively: so a file the user has made read-only, or one
// that another program holds, is refused at the start, as writing it in
// place would have been.
#pragma once

#include <string>

#include "platform/Platform.h"

class AtomicReplacement {
 public:
  AtomicReplacement() = default;
  ~AtomicReplacement() { Abandon(); }
  AtomicReplacement(const AtomicReplacement&) = delete;
  AtomicReplacement& operator=(const AtomicReplacement&) = delete;

  // Opens the temporary file that is to replace szTarget and answers its
  // handle, or INVALID_HANDLE_VALUE when the replacement cannot be made.
  HANDLE Begin(const char* szTarget);
  // Forces the temporary file to the disk and puts it in the target's place.
  // False when any step failed; the temporary file is then removed and the
  // target is as it was.
  bool Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

  // Removes the temporary files that saves in szFolder left when they were
  // cut short (the process was killed, the power failed). A file that a
  // save still holds is left alone.
  static void RemoveAbandoned(const char* szFolder);
  static bool IsTemporaryName(const char* szName);
  // The folder a file of that path lies in ("." for a bare name).
  static std::string FolderOfPath(const std::string& sPath);
  // True when no file can be made or replaced in the folder of szPath.
  static bool FolderRefuses(const char* szPath);

  bool IsActive() const { return hTemp != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return hTemp; }
  const std::string& TemporaryPath() const { return sTemp; }

 private:
  void ReleaseGuard();

  HANDLE hGuard = INVALID_HANDLE_VALUE;
  HANDLE hTemp = INVALID_HANDLE_VALUE;
  std::string sTarget;
  std::string sTemp;
};
