// One import's entries in the ".import" companion file, taken back and added again.
#include "import/ImportMemoryChange.h"

#include <algorithm>

#include "platform/Platform.h"
#include "storage/CompanionFile.h"

std::shared_ptr<ImportMemoryChange> ImportMemoryChange::Between(const ImportMemory& before,
                                                                const ImportMemory& after) {
  auto pChange = std::make_shared<ImportMemoryChange>();
  pChange->bFileExisted = before.Existed();
  std::set_difference(after.imported.begin(), after.imported.end(), before.imported.begin(),
                      before.imported.end(), std::back_inserter(pChange->aIds));
  pChange->bMappingChanged = before.sCsvMapping != after.sCsvMapping;
  pChange->sMappingBefore = before.sCsvMapping;
  pChange->sMappingAfter = after.sCsvMapping;
  // An import only ever appends to the other entries.
  if (after.aOther.size() > before.aOther.size() &&
      std::equal(before.aOther.begin(), before.aOther.end(), after.aOther.begin())) {
    pChange->aAppended.assign(after.aOther.begin() + static_cast<std::ptrdiff_t>(before.aOther.size()),
                              after.aOther.end());
  }
  if (pChange->aIds.empty() && !pChange->bMappingChanged && pChange->aAppended.empty()) return nullptr;
  return pChange;
}

bool ImportMemoryChange::TakeBack(const std::string& sAccountPath) {
  ImportMemory memory;
  std::string sProblem;
  memory.Load(sAccountPath, sProblem);  // a damaged file: what it holds is taken back from
  if (!memory.Existed()) return true;
  for (const std::string& sId : aIds) memory.imported.erase(sId);
  // A mapping chosen again since is the one to keep.
  if (bMappingChanged && memory.sCsvMapping == sMappingAfter) memory.sCsvMapping = sMappingBefore;
  // The block this import appended, the last of its kind (the same statement
  // reconciled twice appends two), else each of its entries on its own.
  auto& other = memory.aOther;
  auto found = other.end();
  if (!aAppended.empty() && other.size() >= aAppended.size()) {
    for (auto at = other.end() - static_cast<std::ptrdiff_t>(aAppended.size());; --at) {
      if (std::equal(aAppended.begin(), aAppended.end(), at)) {
        found = at;
        break;
      }
      if (at == other.begin()) break;
    }
  }
  if (found != other.end()) {
    other.erase(found, found + static_cast<std::ptrdiff_t>(aAppended.size()));
  } else {
    for (auto it = aAppended.rbegin(); it != aAppended.rend(); ++it) {
      auto last = std::find(other.rbegin(), other.rend(), *it);
      if (last != other.rend()) other.erase(std::next(last).base());
    }
  }
  memory.iReconciled = static_cast<int>(std::count_if(
      other.begin(), other.end(), [](const auto& entry) { return entry.first == "statement"; }));
  // The import made the file and nothing else is in it: the account is back
  // to one that never imported.
  if (!bFileExisted && memory.imported.empty() && memory.sCsvMapping.empty() && other.empty())
    return DeleteFileA(memory.Path().c_str()) != FALSE;
  return memory.Save();
}

bool ImportMemoryChange::MakeAgain(const std::string& sAccountPath) {
  ImportMemory memory;
  std::string sProblem;
  memory.Load(sAccountPath, sProblem);
  memory.imported.insert(aIds.begin(), aIds.end());
  if (bMappingChanged && memory.sCsvMapping == sMappingBefore) memory.sCsvMapping = sMappingAfter;
  memory.aOther.insert(memory.aOther.end(), aAppended.begin(), aAppended.end());
  return memory.Save();
}

std::string ImportMemoryChange::FilePath(const std::string& sAccountPath) const {
  return CompanionPath(sAccountPath.c_str(), IMPORT_COMPANION_KIND);
}
