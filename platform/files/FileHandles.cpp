// Files opened through handles: CreateFileA and the operations on its
// handles, over POSIX descriptors.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/PlatformFiles.h"
#include "platform/files/FaultInjection.h"
#include "platform/files/KernelObject.h"
#include "platform/files/LastError.h"
#include "platform/files/ReadOnly.h"

namespace {

int OpenFlags(DWORD access, DWORD disposition, bool* valid) {
  *valid = true;
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  bool read = (access & GENERIC_READ) != 0;
  bool write = (access & GENERIC_WRITE) != 0;
  if (read && write)
    flags |= O_RDWR;
  else if (write)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;  // reading, or no access at all: the least the system lets us ask for
  switch (disposition) {
    case CREATE_NEW:
      flags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
      flags |= O_CREAT;
      break;
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING:
      break;
    default:
      *valid = false;
  }
  // Truncation waits until the lock is held (see CreateFileA).
  return flags;
}

void CloseQuietly(int fd) {
  int saved = errno;
  close(fd);
  errno = saved;
}

}  // namespace

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, void* lpSecurityAttributes,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  (void)lpSecurityAttributes;
  (void)dwFlagsAndAttributes;
  (void)hTemplateFile;
  bool valid = false;
  int flags = OpenFlags(dwDesiredAccess, dwCreationDisposition, &valid);
  if (lpFileName == nullptr || lpFileName[0] == '\0' || !valid) {
    SetLastError(lpFileName != nullptr && lpFileName[0] == '\0' ? ERROR_PATH_NOT_FOUND
                                                                : ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  bool truncate = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING;
  if (truncate && (dwDesiredAccess & GENERIC_WRITE) == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  bool existed = access(lpFileName, F_OK) == 0;

  // O_NONBLOCK keeps a FIFO or a device in place of a file from hanging the
  // open; only regular files are accepted, and blocking is switched back on.
  int fd = open(lpFileName, flags, 0666);
  if (fd < 0) {
    SetLastErrorFromErrno();
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    CloseQuietly(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (existed && (dwDesiredAccess & GENERIC_WRITE) != 0 && IsReadOnlyFile(lpFileName, st)) {
    CloseQuietly(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }

  // No sharing is an exclusive lock; any sharing a shared one, so that an
  // exclusive opener and a sharing one still exclude each other.
  int lockKind = dwShareMode == 0 ? LOCK_EX : LOCK_SH;
  int lockResult;
  do {
    lockResult = flock(fd, lockKind | LOCK_NB);
  } while (lockResult != 0 && errno == EINTR);
  if (lockResult != 0) {
    CloseQuietly(fd);
    SetLastError(errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  // Truncating only now means that a second opener who is refused the lock
  // has not emptied the file of the one who holds it.
  if (truncate && ftruncate(fd, 0) != 0) {
    SetLastErrorFromErrno();
    CloseQuietly(fd);
    return INVALID_HANDLE_VALUE;
  }
  bool reportExisting =
      existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return RegisterKernelObject(new FileObject(fd));
}

BOOL ReadFile(HANDLE hFile, void* lpBuffer, DWORD nNumberOfBytesToRead, DWORD* lpNumberOfBytesRead,
              void* lpOverlapped) {
  (void)lpOverlapped;
  if (lpNumberOfBytesRead != nullptr) *lpNumberOfBytesRead = 0;
  FileObject* file = LookUpFile(hFile);
  if (file == nullptr) return FALSE;
  if (lpBuffer == nullptr && nNumberOfBytesToRead != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A read stops early only at the end of the file, which is not a failure.
  auto* at = static_cast<unsigned char*>(lpBuffer);
  DWORD done = 0;
  while (done < nNumberOfBytesToRead) {
    ssize_t got = read(file->fd, at + done, nNumberOfBytesToRead - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      SetLastErrorFromErrno();
      if (lpNumberOfBytesRead != nullptr) *lpNumberOfBytesRead = done;
      return FALSE;
    }
    if (got == 0) break;
    done += static_cast<DWORD>(got);
  }
  if (lpNumberOfBytesRead != nullptr) *lpNumberOfBytesRead = done;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, const void* lpBuffer, DWORD nNumberOfBytesToWrite, DWORD* lpNumberOfBytesWritten,
               void* lpOverlapped) {
  (void)lpOverlapped;
  if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = 0;
  FileObject* file = LookUpFile(hFile);
  if (file == nullptr) return FALSE;
  if (lpBuffer == nullptr && nNumberOfBytesToWrite != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD wanted = nNumberOfBytesToWrite;
  bool injected = FaultFiresAt(FaultPoint::Write);
  if (injected) wanted = nNumberOfBytesToWrite / 2;  // a torn write, as a full disk leaves it

  // The system may write less than asked; the rest is written until it is all
  // there or the system refuses, and anything short of all is a failure.
  const auto* at = static_cast<const unsigned char*>(lpBuffer);
  DWORD done = 0;
  while (done < wanted) {
    ssize_t put = write(file->fd, at + done, wanted - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      SetLastErrorFromErrno();
      if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = done;
      return FALSE;
    }
    if (put == 0) break;
    done += static_cast<DWORD>(put);
  }
  if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = done;
  if (injected || done < nNumberOfBytesToWrite) {
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LONG* lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  FileObject* file = LookUpFile(hFile);
  if (file == nullptr) return INVALID_SET_FILE_POINTER;
  std::int64_t distance = lDistanceToMove;
  if (lpDistanceToMoveHigh != nullptr)
    distance = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*lpDistanceToMoveHigh)) << 32) |
        static_cast<std::uint32_t>(lDistanceToMove));
  int whence;
  switch (dwMoveMethod) {
    case FILE_BEGIN:
      whence = SEEK_SET;
      break;
    case FILE_CURRENT:
      whence = SEEK_CUR;
      break;
    case FILE_END:
      whence = SEEK_END;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_SET_FILE_POINTER;
  }
  off_t at = lseek(file->fd, static_cast<off_t>(distance), whence);
  if (at < 0) {
    SetLastErrorFromErrno();
    return INVALID_SET_FILE_POINTER;
  }
  auto position = static_cast<std::uint64_t>(at);
  if (lpDistanceToMoveHigh != nullptr) {
    *lpDistanceToMoveHigh = static_cast<LONG>(position >> 32);
  } else if (position > 0xFFFFFFFEull) {
    // The caller cannot be told a position beyond 4 GB in the low part alone.
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE hFile, DWORD* lpFileSizeHigh) {
  FileObject* file = LookUpFile(hFile);
  if (file == nullptr) return INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    SetLastErrorFromErrno();
    return INVALID_FILE_SIZE;
  }
  auto size = static_cast<std::uint64_t>(st.st_size);
  if (lpFileSizeHigh != nullptr) *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL GetFileIdentityByHandle(HANDLE hFile, FILE_IDENTITY* pIdentity) {
  FileObject* file = LookUpFile(hFile);
  if (file == nullptr || pIdentity == nullptr) return FALSE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  pIdentity->qwSize = static_cast<unsigned long long>(st.st_size);
  pIdentity->qwModified = static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
                          static_cast<unsigned long long>(st.st_mtim.tv_nsec);
  pIdentity->qwDevice = static_cast<unsigned long long>(st.st_dev);
  pIdentity->qwFileNumber = static_cast<unsigned long long>(st.st_ino);
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
  FileObject* file = LookUpFile(hFile);
  if (file == nullptr) return FALSE;
  if (FaultFiresAt(FaultPoint::Fsync)) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  int result;
  do {
    result = fsync(file->fd);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD GetFinalPathNameByHandleA(HANDLE hFile, LPSTR lpszFilePath, DWORD cchFilePath, DWORD dwFlags) {
  FileObject* file = LookUpFile(hFile);
  if (file == nullptr) return 0;
  if (dwFlags != 0 || (lpszFilePath == nullptr && cchFilePath != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", file->fd);
  char target[PATH_MAX + 1];
  ssize_t length = readlink(link, target, PATH_MAX);
  if (length <= 0) {
    SetLastErrorFromErrno();
    return 0;
  }
  target[length] = '\0';
  // The system marks a file whose name has gone; it has no path any more.
  static const char DELETED_MARK[] = " (deleted)";
  std::size_t markLength = sizeof DELETED_MARK - 1;
  if (static_cast<std::size_t>(length) > markLength &&
      std::strcmp(target + length - markLength, DELETED_MARK) == 0 && access(target, F_OK) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  auto needed = static_cast<DWORD>(length) + 1;
  if (cchFilePath < needed || lpszFilePath == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return needed;
  }
  std::memcpy(lpszFilePath, target, needed);
  SetLastError(ERROR_SUCCESS);
  return needed - 1;
}

BOOL CloseHandle(HANDLE hObject) {
  FileObject* file = LookUpFile(hObject);
  if (file == nullptr) return FALSE;
  int fd = file->fd;
  ReleaseKernelObject(hObject, KernelObject::Kind::File);
  // The descriptor is gone after close() even when it reports an error, so
  // it is never closed twice; the error still tells the caller that data
  // may not have reached the file.
  if (close(fd) != 0 && errno != EINTR) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
