// The desktop's per-user folder settings: the lines of user-dirs.dirs
// (XDG_DOCUMENTS_DIR="$HOME/Documents") and the rules for the folder
// variables of the environment.
#pragma once

#include <string>

// Finds the value of key (for example "XDG_DOCUMENTS_DIR") in the text of a
// user-dirs.dirs file. The last assignment wins, as the file is shell
// syntax; a value must be quoted and either start with "$HOME" (which is
// replaced by home) or be an absolute path. False when there is no usable
// line.
bool ParseXdgUserDir(const std::string& content, const std::string& key, const std::string& home,
                     std::string* out);

// Removes trailing slashes, but leaves "/" itself.
std::string WithoutTrailingSlash(std::string path);
