// Account files of a chosen size for the benchmarks, and the plain POSIX
// reads and writes of the same bytes that the program's own file code is
// measured against.
#pragma once

#include <string>
#include <vector>

// A private folder on the disk the benchmarks measure; removed afterwards.
// TAVRENN_BENCH_DIR chooses where it is made (default: the temporary folder).
class BenchFolder {
 public:
  BenchFolder();
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::string File(const std::string& sName) const { return sPath + "/" + sName; }
  const std::string& Path() const { return sPath; }

 private:
  std::string sPath;
};

// A header and iCount records in date order, three a day from 2000-01-01,
// the first fifth reconciled, charges and credits mixed.
std::vector<unsigned char> MakeAccountBytes(int iCount);
// The same spread evenly over iDays days from iFirstYear-01-01 (iDays 0:
// three a day).
std::vector<unsigned char> MakeAccountBytesOver(int iCount, int iFirstYear, int iDays);
bool WriteWholeFile(const std::string& sPath, const std::vector<unsigned char>& aBytes);

// open, read everything into the buffer, close. Answers the bytes read.
long RawRead(const std::string& sPath, std::vector<unsigned char>& aBuffer);
// The CPU time this thread has used, the kernel's part included, in
// microseconds: a paired ratio of these stays near what it is on a quiet
// machine while others' work stretches the wall time of either half.
double ThreadCpuMicroseconds();
// The same into iCapacity bytes at pBuffer (the file must fit).
long RawRead(const std::string& sPath, unsigned char* pBuffer, std::size_t iCapacity);
// The safe replacement done by hand: write a temporary file beside the
// target, fsync it, rename it over the target, fsync the folder.
bool RawSafeWrite(const std::string& sFolder, const std::string& sPath,
                  const std::vector<unsigned char>& aBytes);
