// What a step of the account's history changed in a companion file beside
// the account, so that Undo can take it back and Redo make it again.
#pragma once

#include <string>

class CompanionChange {
 public:
  CompanionChange() = default;
  CompanionChange(const CompanionChange&) = delete;
  CompanionChange& operator=(const CompanionChange&) = delete;
  virtual ~CompanionChange() = default;

  // Takes the change back from the file as it stands now, or makes it again;
  // whatever else was written to the file since is kept. The file is
  // replaced atomically. False when it could not be written (it is then as
  // it was).
  virtual bool TakeBack(const std::string& sAccountPath) = 0;
  virtual bool MakeAgain(const std::string& sAccountPath) = 0;
  // The file the change is in, for a message.
  virtual std::string FilePath(const std::string& sAccountPath) const = 0;
};
