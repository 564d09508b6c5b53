// A private folder for one test, removed afterwards.
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrenn-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  sPath = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Tests make files read-only on purpose; give the owner back write access
  // so that the folder can be removed.
  for (auto& entry : std::filesystem::recursive_directory_iterator(sPath, ec))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(sPath, ec);
}

void TempFolder::UseAsHome() const {
  setenv("HOME", sPath.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (sPath + "/.config").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (sPath + "/Documents").c_str(), 1);
  setenv("XDG_DATA_HOME", (sPath + "/.local/share").c_str(), 1);
}
