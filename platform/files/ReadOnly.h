// When a file counts as read-only. The system lets the superuser write any
// file, but a file that nobody may write (no write bit at all) is one its
// owner has protected on purpose; this layer honours that for every user,
// as a read-only attribute is honoured, and otherwise goes by whether this
// user may write the file.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

inline bool IsReadOnlyFile(const char* path, const struct stat& st) {
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  int saved = errno;
  bool denied = access(path, W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
  errno = saved;
  return denied;
}
