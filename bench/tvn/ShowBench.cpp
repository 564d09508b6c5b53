// tvn show --all on accounts of 1,000 to 1,000,000 transactions: its time
// beside a plain read of the same file in the same run, and the memory it
// takes beyond what the process held before.
//
// As whole processes it also runs the tvn program built beside it (its
// output to /dev/null) and `cat` of the same file, paired: one of each in
// turn, the best of each kept. TVN_BEFORE names another tvn program (an
// earlier build) to run in the same turns.
//
// Usage: bench_tvn [COUNT...]   (default 1000 100000 1000000)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "BenchFiles.h"
#include "tools/tvn/Tvn.h"

namespace {

// Takes the output and keeps only its length, as a terminal or a pipe to
// another program would take it away.
class CountingBuffer final : public std::streambuf {
 public:
  std::size_t nBytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    nBytes += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    ++nBytes;
    return c;
  }
};

int RunShowAll(const std::string& sPath, std::size_t* pnBytes) {
  CountingBuffer outBuffer;
  CountingBuffer errBuffer;
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  const char* argv[] = {"tvn", "show", "--all", sPath.c_str()};
  int iExit = TvnMain(4, argv, out, err);
  if (pnBytes != nullptr) *pnBytes = outBuffer.nBytes;
  return iExit;
}

template <typename F>
double BestMilliseconds(int iRuns, F work) {
  double dBest = 1e300;
  for (int i = 0; i < iRuns; ++i) {
    auto start = std::chrono::steady_clock::now();
    work();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    dBest = std::min(dBest, spent.count());
  }
  return dBest;
}

// The peak resident memory of a child that does the work, less that of a
// child that does nothing, in MiB.
double ExtraPeakMiB(const std::string& sPath) {
  auto Peak = [&sPath](bool bWork) {
    pid_t pid = fork();
    if (pid == 0) _exit(bWork ? RunShowAll(sPath, nullptr) : 0);
    int iStatus = 0;
    rusage usage{};
    wait4(pid, &iStatus, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
  };
  return Peak(true) - Peak(false);
}

// A program run to its end with its output to /dev/null, in ms.
double ProcessMilliseconds(const char* szProgram, const std::vector<std::string>& aArgs) {
  std::vector<char*> argv;
  for (const std::string& s : aArgs) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int iNull = open("/dev/null", O_WRONLY);
    dup2(iNull, 1);
    execvp(szProgram, argv.data());
    _exit(127);
  }
  int iStatus = 0;
  waitpid(pid, &iStatus, 0);
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(iStatus) || WEXITSTATUS(iStatus) != 0) {
    std::fprintf(stderr, "%s failed\n", szProgram);
    std::exit(1);
  }
  return spent.count();
}

// The tvn program in the build folder above this benchmark's.
std::string TvnProgram() {
  char szSelf[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", szSelf, sizeof szSelf - 1);
  std::string s(szSelf, n > 0 ? static_cast<std::size_t>(n) : 0);
  s = s.substr(0, s.rfind('/'));
  return s.substr(0, s.rfind('/')) + "/tvn";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> aCounts;
  for (int i = 1; i < argc; ++i) aCounts.push_back(std::atoi(argv[i]));
  if (aCounts.empty()) aCounts = {1000, 100000, 1000000};

  BenchFolder folder;
  std::vector<std::pair<int, std::string>> aFiles;
  std::printf("%10s %12s %12s %8s %14s %12s\n", "count", "raw read ms", "show ms", "ratio", "output MiB",
              "extra MiB");
  for (int iCount : aCounts) {
    std::string sPath = folder.File("BENCH" + std::to_string(iCount) + ".TVN");
    if (!WriteWholeFile(sPath, MakeAccountBytes(iCount))) return 1;
    const int iRuns = iCount >= 1000000 ? 5 : 11;
    std::vector<unsigned char> aBuffer;
    double dRaw = BestMilliseconds(iRuns, [&] { RawRead(sPath, aBuffer); });
    std::size_t nOutput = 0;
    double dShow = BestMilliseconds(iRuns, [&] {
      if (RunShowAll(sPath, &nOutput) != TVN_EXIT_OK) std::exit(1);
    });
    double dExtra = ExtraPeakMiB(sPath);
    std::printf("%10d %12.3f %12.3f %7.1fx %14.1f %12.1f\n", iCount, dRaw, dShow, dShow / dRaw,
                static_cast<double>(nOutput) / (1024.0 * 1024.0), dExtra);
    aFiles.emplace_back(iCount, sPath);
  }
  const std::string sTvn = TvnProgram();
  if (access(sTvn.c_str(), X_OK) == 0) {
    std::printf("\nwhole processes, output to /dev/null (%s; best of pairs):\n", sTvn.c_str());
    const char* szBefore = std::getenv("TVN_BEFORE");
    std::printf("%10s %12s %16s %8s", "count", "cat ms", "tvn show ms", "ratio");
    if (szBefore != nullptr) std::printf(" %16s %8s", "before ms", "ratio");
    std::printf("\n");
    for (const auto& [iCount, sPath] : aFiles) {
      const int iPairs = iCount >= 1000000 ? 7 : 15;
      double dCat = 1e300;
      double dTvn = 1e300;
      double dBefore = 1e300;
      for (int i = 0; i < iPairs; ++i) {
        dCat = std::min(dCat, ProcessMilliseconds("cat", {"cat", sPath}));
        dTvn = std::min(dTvn, ProcessMilliseconds(sTvn.c_str(), {"tvn", "show", "--all", sPath}));
        if (szBefore != nullptr)
          dBefore = std::min(dBefore, ProcessMilliseconds(szBefore, {"tvn", "show", "--all", sPath}));
      }
      std::printf("%10d %12.2f %16.2f %7.1fx", iCount, dCat, dTvn, dTvn / dCat);
      if (szBefore != nullptr) std::printf(" %16.2f %7.1fx", dBefore, dBefore / dCat);
      std::printf("\n");
    }
  }
  std::printf("goal: show within 10x the raw read, its extra memory flat in the count\n");
  return 0;
}
