// The desktop's per-user folders read from user-dirs.dirs.
#include "platform/files/XdgUserDirs.h"

#include <sstream>

namespace {

// Picks one folder out of shell-style assignment text. ParseXdgUserDir trims each line, has
// Unquote strip the quoting, puts home in for the variable and drops trailing slashes. A line that
// fails a step is skipped, so an earlier usable value stands.
std::string Trim(const std::string& s) {
  std::string::size_type first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  std::string::size_type last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The quoted value with the shell's backslash escapes undone; false when the
// quotes are not closed.
bool Unquote(const std::string& raw, std::string* out) {
  if (raw.size() < 2 || raw.front() != '"') return false;
  std::string value;
  for (std::string::size_type i = 1; i < raw.size(); ++i) {
    char c = raw[i];
    // An escaped quote joins the value instead of closing it.
    if (c == '\\' && i + 1 < raw.size()) {
      value += raw[++i];
    } else if (c == '"') {
      if (!Trim(raw.substr(i + 1)).empty()) return false;
      *out = value;
      return true;
    } else {
      value += c;
    }
  }
  return false;
}

}  // namespace

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool ParseXdgUserDir(const std::string& content, const std::string& key, const std::string& home,
                     std::string* out) {
  std::istringstream lines(content);
  std::string line;
  bool found = false;
  std::string result;
  while (std::getline(lines, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    // The key must end right at the equals sign: XDG_DOC does not match XDG_DOCUMENTS_DIR=, where
    // a U follows.
    if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size() || line[key.size()] != '=')
      continue;
    std::string value;
    if (!Unquote(line.substr(key.size() + 1), &value)) continue;
    static const std::string HOME_PREFIX = "$HOME";
    // With home /home/u, "$HOME/Music" gives /home/u/Music, while "$HOMEX" fails here and is
    // skipped below as relative.
    if (value.compare(0, HOME_PREFIX.size(), HOME_PREFIX) == 0 &&
        (value.size() == HOME_PREFIX.size() || value[HOME_PREFIX.size()] == '/')) {
      if (home.empty()) continue;
      value.replace(0, HOME_PREFIX.size(), home);
    } else if (value.empty() || value[0] != '/') {
      continue;  // relative paths are not allowed in this file
    }
    result = WithoutTrailingSlash(value);
    found = true;
  }
  // Without a usable line the caller's string stays untouched.
  if (found) *out = result;
  return found;
}
