// The user's shell folders, from the desktop's XDG settings: documents are
// where the desktop keeps them, application data is the configuration
// folder.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/PlatformFiles.h"
#include "platform/files/XdgUserDirs.h"

// Finds a user folder by its CSIDL number and hands the path out through an opaque object.
// SHGetSpecialFolderLocation works out the home folder once, builds the path from it and stores
// that path in a new ItemIdListObject. SHGetPathFromIDListA copies the text out, and the caller
// owns the object until it goes to CoTaskMemFree. The folder itself is neither created nor checked
// for existence.
struct ItemIdListObject {
  std::string sPath;
};

namespace {

constexpr long kInvalidArgument = static_cast<long>(0x80070057L);
constexpr long kNotFound = static_cast<long>(0x80070002L);
constexpr std::streamsize LONGEST_SETTINGS_FILE = std::streamsize{64} * 1024;

// Only absolute paths count: the XDG rules tell programs to ignore a
// relative value rather than resolve it against wherever they were started.
std::string AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return "";
  return WithoutTrailingSlash(value);
}

std::string HomeFolder() {
  std::string home = AbsoluteFromEnvironment("HOME");
  if (!home.empty()) return home;
  struct passwd entry;
  struct passwd* found = nullptr;
  char buffer[4096];
  // A user without an entry gives result 0 with found null, so both are tested. The strings of the
  // entry live in buffer and must be copied before returning.
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return WithoutTrailingSlash(found->pw_dir);
  return "";
}

std::string ConfigFolder(const std::string& home) {
  std::string config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
  if (!config.empty()) return config;
  if (home.empty()) return "";
  return home + "/.config";
}

// The environment wins over user-dirs.dirs, and home plus "/Documents" is the last resort.
std::string DocumentsFolder(const std::string& home) {
  std::string documents = AbsoluteFromEnvironment("XDG_DOCUMENTS_DIR");
  if (!documents.empty()) return documents;
  std::string config = ConfigFolder(home);
  if (!config.empty()) {
    std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
    if (file) {
      std::string content(LONGEST_SETTINGS_FILE, '\0');
      file.read(content.data(), LONGEST_SETTINGS_FILE);
      // A short read still sets gcount, so a 300-byte file leaves 300 bytes; anything past 65536
      // is not seen.
      content.resize(static_cast<std::size_t>(file.gcount()));
      std::string fromFile;
      if (ParseXdgUserDir(content, "XDG_DOCUMENTS_DIR", home, &fromFile)) return fromFile;
    }
  }
  if (home.empty()) return "";
  return home + "/Documents";
}

}  // namespace

long SHGetSpecialFolderLocation(HWND hwnd, int csidl, LPITEMIDLIST* ppidl) {
  (void)hwnd;
  if (ppidl == nullptr) return kInvalidArgument;
  *ppidl = nullptr;
  std::string home = HomeFolder();
  std::string path;
  if (csidl == CSIDL_PERSONAL)
    path = DocumentsFolder(home);
  else if (csidl == CSIDL_APPDATA)
    path = ConfigFolder(home);
  else
    return kInvalidArgument;
  // Happens when neither the environment nor the password entry gives an absolute path.
  if (path.empty()) return kNotFound;
  *ppidl = new ItemIdListObject{path};
  return 0;
}

BOOL SHGetPathFromIDListA(LPITEMIDLIST pidl, char* pszPath) {
  if (pidl == nullptr || pszPath == nullptr) return FALSE;
  const std::string& path = pidl->sPath;
  // The terminating zero needs room too, so the longest path that fits has MAX_PATH - 1
  // characters.
  if (path.size() >= static_cast<std::size_t>(MAX_PATH)) {
    pszPath[0] = '\0';
    return FALSE;
  }
  std::memcpy(pszPath, path.c_str(), path.size() + 1);
  return TRUE;
}

// Takes only objects made by SHGetSpecialFolderLocation, since the cast fixes the type; null does
// nothing.
void CoTaskMemFree(void* pv) { delete static_cast<ItemIdListObject*>(pv); }
