// The platform layer's operations that need no window system: files, folders,
// time, programs, text formatting, and the two ways of telling the user
// something (message boxes and the beep), whose presenter the GUI half
// installs. Implemented over POSIX in platform/files/.
#pragma once

#include "platform/PlatformTypes.h"

// ---- Files ----------------------------------------------------------------------
// Share mode 0 takes an exclusive advisory lock for as long as the handle is
// open, so a second exclusive opener fails with ERROR_SHARING_VIOLATION.
// GENERIC_READ alone needs read access only. CREATE_ALWAYS truncates.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, void* lpSecurityAttributes,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
BOOL ReadFile(HANDLE hFile, void* lpBuffer, DWORD nNumberOfBytesToRead, DWORD* lpNumberOfBytesRead,
              void* lpOverlapped);
BOOL WriteFile(HANDLE hFile, const void* lpBuffer, DWORD nNumberOfBytesToWrite, DWORD* lpNumberOfBytesWritten,
               void* lpOverlapped);
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LONG* lpDistanceToMoveHigh, DWORD dwMoveMethod);
DWORD GetFileSize(HANDLE hFile, DWORD* lpFileSizeHigh);
// Forces the file's data to the disk (fsync). Answers FALSE when it failed.
BOOL FlushFileBuffers(HANDLE hFile);
BOOL CloseHandle(HANDLE hObject);
// FILE_ATTRIBUTE_READONLY also marks a folder in which no file can be
// created or replaced (no write bit at all, a read-only mount, no access).
DWORD GetFileAttributesA(LPCSTR lpFileName);
// Deliberately never changes a file's permission bits: only answers whether
// the file exists. The user's own access rights stay as they set them.
BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes);
BOOL CreateDirectoryA(LPCSTR lpPathName, void* lpSecurityAttributes);
BOOL DeleteFileA(LPCSTR lpFileName);
// Moves the file into the desktop's trash (the freedesktop.org layout), from
// where a file manager can restore it: the home trash for a file on its file
// system, the trash at the top of the file's own file system otherwise.
// FALSE when there is no trash the file can go to; the file is then where
// it was.
BOOL MoveFileToTrashA(LPCSTR lpFileName);
// Replaces lpExisting's target by lpNew atomically (rename), then forces the
// folder entry to the disk. A symbolic link at lpExisting is followed, so the
// file it points to is replaced and the link stays.
BOOL ReplaceFileAtomicallyA(LPCSTR lpNewFile, LPCSTR lpExistingFile);
// The full path of the file an open handle refers to, symbolic links
// resolved. Answers the length written without the terminator; when
// cchFilePath is too small, the size needed including the terminator (and
// nothing is written); 0 on failure. dwFlags must be 0.
DWORD GetFinalPathNameByHandleA(HANDLE hFile, LPSTR lpszFilePath, DWORD cchFilePath, DWORD dwFlags);
// The absolute form of a path, taken from the current folder; "." and ".."
// and links are left as they are. Answers the length written without the
// terminator; when nBufferLength is too small, the size needed including the
// terminator (and nothing is written); 0 on failure.
DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart);
// What tells one version of a file from another: its size, its last
// modification (nanoseconds since 1970), and the file system's own identity
// of it. FALSE when there is no file at that path.
struct FILE_IDENTITY {
  unsigned long long qwSize;
  unsigned long long qwModified;
  unsigned long long qwDevice;
  unsigned long long qwFileNumber;
};
BOOL GetFileIdentityA(LPCSTR lpFileName, FILE_IDENTITY* pIdentity);
// The same of the file an open handle reads or writes, whatever its path
// names by now; FALSE for a handle that is no open file.
BOOL GetFileIdentityByHandle(HANDLE hFile, FILE_IDENTITY* pIdentity);
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  char cFileName[MAX_PATH];
};
// Patterns may use '*' and '?' in the last path element; matching of the
// name is without regard to case, as the account files carry upper-case names.
HANDLE FindFirstFileA(LPCSTR lpFileName, WIN32_FIND_DATAA* lpFindFileData);
BOOL FindNextFileA(HANDLE hFindFile, WIN32_FIND_DATAA* lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// ---- Shell folders -----------------------------------------------------------
// CSIDL_PERSONAL (5): the XDG documents folder; CSIDL_APPDATA (26): the XDG
// configuration folder. Answers 0 (success) or a non-zero error.
long SHGetSpecialFolderLocation(HWND hwnd, int csidl, LPITEMIDLIST* ppidl);
// pszPath must hold MAX_PATH bytes; a longer folder path fails (FALSE).
BOOL SHGetPathFromIDListA(LPITEMIDLIST pidl, char* pszPath);
void CoTaskMemFree(void* pv);

// ---- Time ---------------------------------------------------------------------------
void GetLocalTime(SYSTEMTIME* lpSystemTime);
DWORD timeGetTime();
// Test hook: GetLocalTime answers this date and time until it is given
// nullptr, so that what depends on today's date can be tested on a fixed day.
void SetLocalTimeForTesting(const SYSTEMTIME* pTime);

// ---- Programs -----------------------------------------------------------------------
// "calc" starts the first desktop calculator found on PATH, without a shell.
// Answers 32 or more when a program was started.
UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);

// ---- Global memory -----------------------------------------------------------
HGLOBAL GlobalAlloc(UINT uFlags, std::size_t dwBytes);
void* GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
HGLOBAL GlobalFree(HGLOBAL hMem);

// ---- Memory status ------------------------------------------------------------
struct MEMORYSTATUSEX {
  DWORD dwLength;      // sizeof(MEMORYSTATUSEX), set by the caller
  DWORD dwMemoryLoad;  // per cent of the physical memory in use
  std::uint64_t ullTotalPhys;
  std::uint64_t ullAvailPhys;
  std::uint64_t ullTotalPageFile;
  std::uint64_t ullAvailPageFile;
  std::uint64_t ullTotalVirtual;
  std::uint64_t ullAvailVirtual;
  std::uint64_t ullAvailExtendedVirtual;  // always 0
};
// The physical memory is the machine's, or the memory limit of the control
// group the process runs in when that is lower (what the group already uses
// is not available); the page file adds the free swap space to it. The
// virtual figures are the process's address-space and data-size limits, less
// what it already uses. FALSE when dwLength is wrong.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* lpBuffer);

// ---- Text -------------------------------------------------------------------------------
// printf-style formatting into a buffer the caller sizes (at most 1024 bytes
// are written, as the system's own did).
int wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...);

// ---- Telling the user ---------------------------------------------------------
// Modal. Without a GUI presenter (the command-line tool) caption and text go
// to standard error and the answer is IDOK (IDNO for Yes/No boxes). Tests
// answer and record them through the modal driver (ModalDriver.h).
int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
BOOL MessageBeep(UINT uType);
// While set, nobody is taken to be at the desktop (the session is ending):
// every message box goes to standard error and is answered the way that
// changes nothing, as the command-line tool's are, ahead of any driver or
// presenter, and modal dialogs end at once with IDCANCEL.
void SetUnattended(BOOL bUnattended);
BOOL IsUnattended();

// How many input messages (keys, clicks, commands, scroll requests; a close
// request is the end of an action rather than one of its own) have reached a window procedure so far: a count
// that has not moved means the program is still in the user's same action. The GUI half counts them with
// CountInputMessage.
DWORD GetInputMessageCount();
void CountInputMessage();

// The GUI half installs these at start-up; the program never calls them.
using MessageBoxPresenter = int (*)(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
using BeepPresenter = void (*)(UINT uType);
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
void SetBeepPresenter(BeepPresenter presenter);
