// Tests of starting another program (the calculator) with WinExec.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "FileFixtures.h"
#include "platform/Platform.h"
#include "support/TempFolder.h"

namespace {

// A pipe whose write end the stand-in calculators inherit. Reading it to
// its end waits until every calculator started has written its line and
// ended, however slow the machine: no time limit to guess, and no line read
// half-written. When nothing was started the end comes at once.
class MarkPipe {
 public:
  MarkPipe() {
    if (pipe2(aFds, O_CLOEXEC) != 0 || fcntl(aFds[1], F_SETFD, 0) != 0) {
      Close();
      aFds[0] = aFds[1] = -1;
    }
  }
  ~MarkPipe() { Close(); }
  MarkPipe(const MarkPipe&) = delete;
  MarkPipe& operator=(const MarkPipe&) = delete;

  bool IsOpen() const { return aFds[0] >= 0 && aFds[1] >= 0; }
  // Where a calculator writes its mark.
  std::string WriteEnd() const { return "/dev/fd/" + std::to_string(aFds[1]); }
  // Everything the calculators wrote; call after starting them.
  std::string ReadAll() {
    if (aFds[1] >= 0) close(aFds[1]);
    aFds[1] = -1;
    std::string sRead;
    char buffer[256];
    for (;;) {
      const ssize_t n = read(aFds[0], buffer, sizeof buffer);
      if (n > 0)
        sRead.append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        break;
    }
    return sRead;
  }

 private:
  void Close() {
    for (int& fd : aFds) {
      if (fd >= 0) close(fd);
      fd = -1;
    }
  }
  int aFds[2] = {-1, -1};
};

// A stand-in calculator: a script that writes its own path as its mark.
void MakeCalculator(const TempFolder& folder, const std::string& bin, const std::string& name,
                    const MarkPipe& marks, unsigned mode = 0755) {
  mkdir(folder.File(bin).c_str(), 0755);
  std::string path = folder.File(bin + "/" + name);
  WriteFileBytes(path, "#!/bin/sh\necho \"$0\" > " + marks.WriteEnd() + "\n");
  chmod(path.c_str(), mode);
}

TEST(WinExec, StartsTheFirstCalculatorOnThePath) {
  TempFolder folder;
  EnvironmentGuard env;
  MarkPipe marks;
  ASSERT_TRUE(marks.IsOpen());
  MakeCalculator(folder, "bin1", "xcalc", marks);
  MakeCalculator(folder, "bin2", "kcalc", marks);
  MakeCalculator(folder, "bin2", "gnome-calculator", marks, 0644);  // not executable: passed over
  env.Set("PATH", folder.File("bin1") + ":" + folder.File("bin2"));

  // kcalc comes before xcalc in the program's list, whatever the PATH order;
  // it is the one calculator started.
  EXPECT_GE(WinExec("calc", SW_SHOW), 32u);
  EXPECT_EQ(marks.ReadAll(), folder.File("bin2/kcalc") + "\n");
}

TEST(WinExec, AnswersBelow32WhenNothingCanBeStarted) {
  TempFolder folder;
  EnvironmentGuard env;
  MarkPipe marks;
  ASSERT_TRUE(marks.IsOpen());
  MakeCalculator(folder, "rel", "xcalc", marks);
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(folder.Path().c_str()), 0);
  struct Case {
    const char* szName;
    std::string sPath;
    const char* szCommand;
  } const cases[] = {
      {"no calculator", folder.File("empty"), "calc"},
      {"relative entries are never searched", "rel::.", "calc"},
      {"other commands are not run", folder.File("rel"), "xcalc"},
      {"no command", folder.File("rel"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    env.Set("PATH", c.sPath);
    EXPECT_LT(WinExec(c.szCommand, SW_SHOW), 32u);
  }
  env.Unset("PATH");
  EXPECT_LT(WinExec("calc", SW_SHOW), 32u);
  EXPECT_LT(WinExec(nullptr, SW_SHOW), 32u);
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(marks.ReadAll(), "");
}

}  // namespace
