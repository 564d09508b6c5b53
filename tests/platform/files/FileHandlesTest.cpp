// Tests of file handles: opening dispositions, sharing, reading, writing and closing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "FileFixtures.h"
#include "platform/Platform.h"
#include "support/TempFolder.h"

namespace {

// Exercises the Windows-style file calls on real files in a temporary folder, from opening through
// reading, writing and seeking to closing. Open supplies the arguments that stay the same, so a
// case comes down to path, access, share mode and disposition. Results are judged by the return
// value, by GetLastError and by the bytes or size left on disk. The last error belongs to the
// latest call, so it is read right after the call under test, before any other platform call can
// replace it.
HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
  return CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// One row holds the state before the open, the arguments and the expected results. An existing
// file starts as the five bytes "hello", so a size of 5 afterwards means untouched, and 0 means
// emptied or newly created.
struct DispositionCase {
  const char* szName;
  bool bFileExists;
  DWORD iDisposition;
  DWORD iAccess;
  bool bOpens;
  // Checked for successful opens too: CREATE_ALWAYS and OPEN_ALWAYS succeed with
  // ERROR_ALREADY_EXISTS when the file was there, and the other successful rows leave
  // ERROR_SUCCESS.
  DWORD iError;     // last error afterwards
  long iSizeAfter;  // -1: no file
};

// Refused rows must leave the disk alone. CREATE_ALWAYS with only GENERIC_READ, for example, has
// to fail before it truncates, so the size stays 5.
const DispositionCase kDispositions[] = {
    {"open existing, present", true, OPEN_EXISTING, GENERIC_READ, true, ERROR_SUCCESS, 5},
    {"open existing, missing", false, OPEN_EXISTING, GENERIC_READ, false, ERROR_FILE_NOT_FOUND, -1},
    {"create always truncates", true, CREATE_ALWAYS, GENERIC_WRITE, true, ERROR_ALREADY_EXISTS, 0},
    {"create always creates", false, CREATE_ALWAYS, GENERIC_WRITE, true, ERROR_SUCCESS, 0},
    {"create always needs write access", true, CREATE_ALWAYS, GENERIC_READ, false, ERROR_ACCESS_DENIED, 5},
    {"create new refuses an existing file", true, CREATE_NEW, GENERIC_WRITE, false, ERROR_FILE_EXISTS, 5},
    {"create new creates", false, CREATE_NEW, GENERIC_WRITE, true, ERROR_SUCCESS, 0},
    {"open always keeps content", true, OPEN_ALWAYS, GENERIC_READ | GENERIC_WRITE, true, ERROR_ALREADY_EXISTS,
     5},
    {"open always creates", false, OPEN_ALWAYS, GENERIC_READ | GENERIC_WRITE, true, ERROR_SUCCESS, 0},
    {"truncate existing", true, TRUNCATE_EXISTING, GENERIC_WRITE, true, ERROR_SUCCESS, 0},
    {"truncate missing", false, TRUNCATE_EXISTING, GENERIC_WRITE, false, ERROR_FILE_NOT_FOUND, -1},
    {"unknown disposition", true, 77, GENERIC_READ, false, ERROR_INVALID_PARAMETER, 5},
};

TEST(CreateFileA, DispositionsCreateOpenAndTruncateAsAsked) {
  for (const auto& c : kDispositions) {
    SCOPED_TRACE(c.szName);
    // A new folder for each row keeps a file made by one row from changing the starting state of
    // the next.
    TempFolder folder;
    std::string path = folder.File("f.bin");
    if (c.bFileExists) WriteFileBytes(path, "hello");
    HANDLE h = Open(path, c.iAccess, 0, c.iDisposition);
    EXPECT_EQ(GetLastError(), c.iError);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.bOpens);
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    struct stat st;
    // Taken after the handle is closed; a failing stat stands for a missing file and gives -1.
    long size = stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
    EXPECT_EQ(size, c.iSizeAfter);
  }
}

TEST(CreateFileA, NoSharingExcludesEverySecondOpenerUntilClosed) {
  TempFolder folder;
  std::string path = folder.File("locked.bin");
  WriteFileBytes(path, "keep me");
  // Share mode 0 admits nobody else, even though this holder only reads. Holder and later openers
  // are in one process, so the exclusion has to work between handles and not just between
  // processes.
  HANDLE first = Open(path, GENERIC_READ, 0, OPEN_EXISTING);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);

  // The second row offers to share and is still refused, because the holder's mode counts as well.
  // The last two dispositions would empty the file if truncation came before the sharing check.
  struct Second {
    DWORD iAccess;
    DWORD iShare;
    DWORD iDisposition;
  } const seconds[] = {{GENERIC_READ, 0, OPEN_EXISTING},
                       {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING},
                       {GENERIC_WRITE, 0, CREATE_ALWAYS},
                       {GENERIC_READ | GENERIC_WRITE, 0, TRUNCATE_EXISTING}};
  for (const auto& s : seconds) {
    HANDLE h = Open(path, s.iAccess, s.iShare, s.iDisposition);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  }
  // A refused opener must not have emptied the holder's file.
  EXPECT_EQ(ReadFileBytes(path), "keep me");

  // Closing the only holder must lift the exclusion, so the same exclusive open now works.
  EXPECT_TRUE(CloseHandle(first));
  HANDLE again = Open(path, GENERIC_READ, 0, OPEN_EXISTING);
  EXPECT_NE(again, INVALID_HANDLE_VALUE);
  CloseHandle(again);
}

TEST(CreateFileA, SharingOpenersAdmitEachOtherButNotAnExclusiveOne) {
  TempFolder folder;
  std::string path = folder.File("shared.bin");
  WriteFileBytes(path, "x");
  HANDLE a = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  HANDLE b = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_NE(a, INVALID_HANDLE_VALUE);
  EXPECT_NE(b, INVALID_HANDLE_VALUE);
  // The third opener only reads, as the other two do; it is refused because its own share mode 0
  // does not tolerate the handles already open.
  EXPECT_EQ(Open(path, GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(a);
  CloseHandle(b);
}

TEST(CreateFileA, ReadOnlyFileOpensForReadingOnlyAndKeepsItsMode) {
  TempFolder folder;
  std::string path = folder.File("ro.bin");
  WriteFileBytes(path, "data");
  chmod(path.c_str(), 0444);

  HANDLE reader = Open(path, GENERIC_READ, 0, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  char buffer[8] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(reader, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "data");
  // Closed before the write attempts, since this handle shares nothing and could otherwise cause a
  // sharing violation instead of the expected access error.
  CloseHandle(reader);

  // Each disposition asks for write access on a file with mode 0444. Two of them would truncate,
  // so content and mode are compared after the loop.
  for (DWORD disposition : {OPEN_EXISTING, CREATE_ALWAYS, OPEN_ALWAYS, TRUNCATE_EXISTING}) {
    EXPECT_EQ(Open(path, GENERIC_READ | GENERIC_WRITE, 0, disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  }
  EXPECT_EQ(ReadFileBytes(path), "data");
  EXPECT_EQ(ModeOf(path), 0444u);
}

TEST(CreateFileA, RefusesFoldersFifosAndEmptyPathsWithoutHanging) {
  TempFolder folder;
  std::string fifo = folder.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO without a writer would block a plain open for ever.
  EXPECT_EQ(Open(fifo, GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Open(folder.Path(), GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Three kinds of unusable path give three errors: empty is ERROR_PATH_NOT_FOUND, null is
  // ERROR_INVALID_PARAMETER, and a path through missing folders is ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(Open("", GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // Called directly because Open takes a std::string, which cannot be built from a null pointer.
  EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Open(folder.File("no/such/file"), GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileHandles, ReadWriteSeekAndSizeWalkTheFile) {
  TempFolder folder;
  std::string path = folder.File("rw.bin");
  HANDLE h = Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &written, nullptr));
  EXPECT_EQ(written, 10u);
  // Starts at 99 so that the 0 expected below proves the call wrote the high part.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(h, &high), 10u);
  EXPECT_EQ(high, 0u);

  // The rows run in order on one handle of a 10-byte file: 4 from the start is 4, 2 further is 6,
  // 3 back from the end is 7, and the last returns to 0.
  struct Seek {
    LONG iDistance;
    DWORD iMethod;
    DWORD iExpected;
  } const seeks[] = {{4, FILE_BEGIN, 4}, {2, FILE_CURRENT, 6}, {-3, FILE_END, 7}, {0, FILE_BEGIN, 0}};
  for (const auto& s : seeks) EXPECT_EQ(SetFilePointer(h, s.iDistance, nullptr, s.iMethod), s.iExpected);
  // A position before the start is refused, and so is 9, which is none of the three seek origins.
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, 9), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  // A read past the end is short, and that is no failure.
  SetFilePointer(h, 7, nullptr, FILE_BEGIN);
  char buffer[16] = {};
  DWORD read = 77;
  EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(std::string(buffer, read), "789");
  // At the end of the file a read still succeeds and reports 0 bytes, so callers must detect the
  // end by the count and not by the return value.
  EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);

  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(ReadFileBytes(path), "0123456789");
}

TEST(FileHandles, SeekBeyondFourGigabytesNeedsTheHighPart) {
  TempFolder folder;
  HANDLE h = Open(folder.File("big.bin"), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The high part counts units of 4 GiB, so high 1 and low 16 mean byte 4294967296 + 16 =
  // 4294967312.
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(h, 16, &high, FILE_BEGIN), 16u);
  EXPECT_EQ(high, 1);
  // Without a high pointer the call could return only the low 16, which would look like a position
  // near the start, so it must fail instead.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  CloseHandle(h);
}

TEST(FileHandles, StaleAndMadeUpHandlesAreRefused) {
  TempFolder folder;
  HANDLE h = Open(folder.File("x"), GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(CloseHandle(h));
  int local = 0;
  // The address of real memory that no open call returned: being a non-null pointer must not be
  // enough to pass as a handle.
  HANDLE madeUp = reinterpret_cast<HANDLE>(&local);
  char buffer[4];
  // Starts non-zero so that the 0 after the refused read shows the count was reset.
  DWORD n = 5;
  for (HANDLE bad : {h, static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, madeUp}) {
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReadFile(bad, buffer, 4, &n, nullptr));
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(WriteFile(bad, buffer, 4, &n, nullptr));
    EXPECT_FALSE(FlushFileBuffers(bad));
    EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(SetFilePointer(bad, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_FALSE(FindClose(bad));
  }
}

TEST(FileHandles, InjectedWriteAndFsyncFailuresAreReported) {
  // Declared first and so destroyed last; it disarms the faults even when an ASSERT leaves the
  // test early.
  FaultReset reset;
  TempFolder folder;
  std::string path = folder.File("w.bin");
  HANDLE h = Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The count picks the second write from here on: the first passes, the second fails, and the
  // third passes again.
  ArmFault(FaultPoint::Write, 2);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(h, "abcd", 4, &written, nullptr));
  EXPECT_FALSE(WriteFile(h, "efgh", 4, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_EQ(written, 2u);  // torn: half of it reached the file
  EXPECT_TRUE(WriteFile(h, "ijkl", 4, &written, nullptr));
  // The failed write is counted as well, which makes three.
  EXPECT_EQ(FaultPointCalls(FaultPoint::Write), 3);

  ArmFault(FaultPoint::Fsync, 1);
  EXPECT_FALSE(FlushFileBuffers(h));
  EXPECT_TRUE(FlushFileBuffers(h));
  CloseHandle(h);
  // The third write continues after the torn one: 4 bytes, then 2, then 4 give these ten.
  EXPECT_EQ(ReadFileBytes(path), "abcdefijkl");
}

TEST(GetFinalPathNameByHandleA, ResolvesLinksAndAsksForRoom) {
  TempFolder folder;
  std::string real = folder.File("real.bin");
  std::string link = folder.File("link.bin");
  WriteFileBytes(real, "r");
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  HANDLE h = Open(link, GENERIC_READ, 0, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);

  char small[4];
  // With too little room the answer is the size needed including the terminator; on success,
  // below, it is the length without it. Callers tell the two apart by comparing with their buffer
  // size.
  DWORD needed = GetFinalPathNameByHandleA(h, small, sizeof small, 0);
  // The expected path also goes through realpath, since the temporary folder may itself lie behind
  // a link. Given a null buffer, realpath allocates the result, which must be freed.
  char* canonical = realpath(real.c_str(), nullptr);
  std::string expected(canonical);
  free(canonical);
  EXPECT_EQ(needed, expected.size() + 1);

  char path[4096];
  DWORD length = GetFinalPathNameByHandleA(h, path, sizeof path, 0);
  EXPECT_EQ(length, expected.size());
  EXPECT_EQ(std::string(path), expected);
  // The buffer is large enough here, so the 0 comes from the flags value 1.
  EXPECT_EQ(GetFinalPathNameByHandleA(h, path, sizeof path, 1), 0u);
  CloseHandle(h);
}

}  // namespace
