// A folder that only this user can have made: the place for the one-copy
// socket and its lock, which another local user must not be able to take
// first.
#pragma once

#include <string>

// The user's runtime folder when it is really theirs alone; otherwise a
// folder of the program's own under the user's cache folder, then one in
// the temporary folder, each made 0700 and checked for owner and mode.
// Empty when none of them passes the checks.
std::string PrivateRuntimeFolder();

// True when sPath is a folder itself (not a link to one), owned by this
// user, that nobody else may enter, in a folder nobody else may rename it
// out of.
bool IsPrivateFolder(const std::string& sPath);
