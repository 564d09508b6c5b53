// What the open account's file was when Tavrenn last read or wrote it (its
// size, modification time, identity and either its bytes as read or a
// checksum of them), so that a change made by another program (a sync tool,
// an editor, a second copy of the account) is noticed before a save would
// overwrite it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class AccountFileImage;

enum AccountFileState : int {
  ACCOUNT_FILE_AS_LEFT = 0,
  ACCOUNT_FILE_CHANGED = 1,  // changed or replaced by another program
  ACCOUNT_FILE_DELETED = 2,
};

// After the file at szPath has been read: remembers it as it is now.
void RememberAccountFile(const char* szPath);
// After the file at szPath has been read into pImage: remembers it as that
// read found it, from the image (nothing is read again).
void RememberAccountFile(const char* szPath, std::shared_ptr<const AccountFileImage> pImage);
// After the program's own save of szPath, whose bytes had this checksum.
void RememberSavedAccountFile(const char* szPath, std::uint64_t uChecksum);
// Forgets the file (the account was closed).
void ForgetAccountFile();
// Looks at szPath again: as left, changed or deleted. A file that only
// looks different (touched, copied back unchanged) but holds the same bytes
// counts as left, and is remembered anew.
int CheckAccountFile(const char* szPath);
