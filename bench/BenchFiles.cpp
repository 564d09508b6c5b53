/*
 * Builds synthetic account files and moves their bytes with plain system calls, as a yardstick for
 * the program's own file code. MakeAccountBytesOver lays out the whole image in memory,
 * WriteWholeFile puts it on disk, and the raw read and write then handle the same bytes. Dates,
 * amounts and texts depend only on the arguments, so a file can be compared with the buffer it
 * came from.
 */
#include "BenchFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"

BenchFolder::BenchFolder() {
  const char* szBase = std::getenv("TAVRENN_BENCH_DIR");
  // mkdtemp overwrites the X's in this string with the name it created, so the string must be
  // writable and goes into sPath only after the call.
  std::string sPattern =
      (szBase != nullptr && *szBase != '\0' ? std::string(szBase)
                                            : std::filesystem::temp_directory_path().string()) +
      "/tavrenn-bench-XXXXXX";
  if (mkdtemp(sPattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  sPath = sPattern;
}

BenchFolder::~BenchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(sPath, ec);
}

namespace {

// Needs iMonth from 1 to 12. The leap day counts only after February: 2000-03-01 gives 59 + 1 + 1
// = 61, while 2001-03-01 gives 60.
int DayOfYear(int iYear, int iMonth, int iDay) {
  static const int aBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool bLeap = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
  return aBefore[iMonth - 1] + iDay + (bLeap && iMonth > 2 ? 1 : 0);
}

void NextDay(int& iYear, int& iMonth, int& iDay) {
  static const int aDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bLeap = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
  const int iLast = aDays[iMonth - 1] + (bLeap && iMonth == 2 ? 1 : 0);
  if (++iDay > iLast) {
    iDay = 1;
    if (++iMonth > 12) {
      iMonth = 1;
      ++iYear;
    }
  }
}

}  // namespace

std::vector<unsigned char> MakeAccountBytes(int iCount) { return MakeAccountBytesOver(iCount, 2000, 0); }

std::vector<unsigned char> MakeAccountBytesOver(int iCount, int iFirstYear, int iDays) {
  // One block for the header and one per record, so record i starts at (i + 1) *
  // ACCOUNT_BLOCK_SIZE.
  std::vector<unsigned char> aBytes((static_cast<std::size_t>(iCount) + 1) * ACCOUNT_BLOCK_SIZE, 0);
  AccountHeader header{};
  header.bFileType = ACCOUNT_FILE_TYPE;
  std::memcpy(header.szAccountName, "Benchmark Card", 14);
  header.dCreditLimit = 5000000.00;
  std::memcpy(aBytes.data(), &header, sizeof header);

  int iYear = iFirstYear, iMonth = 1, iDay = 1;
  long long iDayIndex = 0;
  for (int i = 0; i < iCount; ++i) {
    if (iDays <= 0) {
      if (i > 0 && i % 3 == 0) NextDay(iYear, iMonth, iDay);
    } else {
      // Steps the date up to day i * iDays / iCount, which stays below iDays: 10 records over 5
      // days fall on days 0, 0, 1, 1 and so on to 4, 4. The product is a long long because it can
      // outgrow an int.
      for (const long long iWanted = static_cast<long long>(i) * iDays / iCount; iDayIndex < iWanted;
           ++iDayIndex) {
        NextDay(iYear, iMonth, iDay);
      }
    }
    Transaction record{};
    if (i < iCount / 5) record.szMark[0] = 'R';
    std::snprintf(record.szDateKey, sizeof record.szDateKey, "%04u%02u%02u",
                  static_cast<unsigned>(iYear) % 10000u, static_cast<unsigned>(iMonth) % 100u,
                  static_cast<unsigned>(iDay) % 100u);
    record.iYear = static_cast<std::uint16_t>(iYear);
    record.iDayOfYear = static_cast<std::uint16_t>(DayOfYear(iYear, iMonth, iDay));
    std::snprintf(record.szDescription, sizeof record.szDescription, "Purchase %d at a shop down the road",
                  i);
    // One record in seven is a payment: i = 6 gets 56.00 at three a day or 132.00 when spread,
    // while i = 5 is a charge of 11.25.
    if (i % 7 == 6) {
      // Spread over the window, an account is far longer: its payments keep
      // the balance within what a balance cell shows.
      record.dCredit = (iDays > 0 ? 126.00 : 50.00) + (i % 13);
    } else {
      record.dCharge = 10.00 + (i % 97) * 0.25;
    }
    std::memcpy(aBytes.data() + (static_cast<std::size_t>(i) + 1) * ACCOUNT_BLOCK_SIZE, &record,
                sizeof record);
  }
  return aBytes;
}

bool WriteWholeFile(const std::string& sPath, const std::vector<unsigned char>& aBytes) {
  std::FILE* pFile = std::fopen(sPath.c_str(), "wb");
  if (pFile == nullptr) return false;
  const bool bOk = std::fwrite(aBytes.data(), 1, aBytes.size(), pFile) == aBytes.size();
  // fclose flushes what stdio still holds, so its result counts too; it stands first so that the
  // file is closed even after a short write.
  return std::fclose(pFile) == 0 && bOk;
}

long RawRead(const std::string& sPath, std::vector<unsigned char>& aBuffer) {
  struct stat info {};
  if (stat(sPath.c_str(), &info) != 0) return -1;
  aBuffer.resize(static_cast<std::size_t>(info.st_size));
  return RawRead(sPath, aBuffer.data(), aBuffer.size());
}

double ThreadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

long RawRead(const std::string& sPath, unsigned char* pBuffer, std::size_t iCapacity) {
  const int fd = open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  std::size_t iDone = 0;
  while (iDone < iCapacity) {
    const ssize_t iRead = read(fd, pBuffer + iDone, iCapacity - iDone);
    // End of file or an error ends the loop, and the caller sees it as a count below iCapacity.
    if (iRead <= 0) break;
    iDone += static_cast<std::size_t>(iRead);
  }
  close(fd);
  return static_cast<long>(iDone);
}

bool RawSafeWrite(const std::string& sFolder, const std::string& sPath,
                  const std::vector<unsigned char>& aBytes) {
  const std::string sTemp = sPath + ".raw-tmp";
  const int fd = open(sTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t iDone = 0;
  bool bOk = true;
  while (iDone < aBytes.size()) {
    const ssize_t iWritten = write(fd, aBytes.data() + iDone, aBytes.size() - iDone);
    if (iWritten <= 0) {
      bOk = false;
      break;
    }
    iDone += static_cast<std::size_t>(iWritten);
  }
  // fsync and close stand left of && so that they run even after a failed write. The data is
  // synced before the rename, and a failure up to here skips the rename and leaves the target as
  // it was.
  bOk = fsync(fd) == 0 && bOk;
  bOk = close(fd) == 0 && bOk;
  bOk = bOk && rename(sTemp.c_str(), sPath.c_str()) == 0;
  const int dirfd = open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd >= 0) {
    bOk = fsync(dirfd) == 0 && bOk;
    close(dirfd);
  }
  return bOk;
}
