// What one import added to the account's ".import" companion file (the ids
// of the lines it imported, the CSV mapping it chose, the reconciled
// statement it remembered), as a step of the account's history carries it:
// Undo takes exactly that back, Redo adds it again, and what other imports
// remembered meanwhile stays.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "import/ImportMemory.h"
#include "storage/CompanionChange.h"

class ImportMemoryChange final : public CompanionChange {
 public:
  // What after remembers that before did not. Nothing when they agree.
  static std::shared_ptr<ImportMemoryChange> Between(const ImportMemory& before, const ImportMemory& after);

  bool TakeBack(const std::string& sAccountPath) override;
  bool MakeAgain(const std::string& sAccountPath) override;
  std::string FilePath(const std::string& sAccountPath) const override;

 private:
  bool bFileExisted = false;
  std::vector<std::string> aIds;
  bool bMappingChanged = false;
  std::string sMappingBefore;
  std::string sMappingAfter;
  std::vector<std::pair<std::string, std::string>> aAppended;
};
