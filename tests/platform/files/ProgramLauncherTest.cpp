// Tests of starting another program (the calculator) with WinExec.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "FileFixtures.h"
#include "platform/Platform.h"
#include "support/TempFolder.h"

namespace {

// A stand-in calculator: a script that leaves a mark naming itself.
void MakeCalculator(const TempFolder& folder, const std::string& bin, const std::string& name,
                    unsigned mode = 0755) {
  mkdir(folder.File(bin).c_str(), 0755);
  std::string path = folder.File(bin + "/" + name);
  WriteFileBytes(path, "#!/bin/sh\necho \"$0\" > \"" + folder.File("started-" + name) + "\"\n");
  chmod(path.c_str(), mode);
}

bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 200; ++i) {
    if (access(path.c_str(), F_OK) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(WinExec, StartsTheFirstCalculatorOnThePath) {
  TempFolder folder;
  EnvironmentGuard env;
  MakeCalculator(folder, "bin1", "xcalc");
  MakeCalculator(folder, "bin2", "kcalc");
  MakeCalculator(folder, "bin2", "gnome-calculator", 0644);  // not executable: passed over
  env.Set("PATH", folder.File("bin1") + ":" + folder.File("bin2"));

  // kcalc comes before xcalc in the program's list, whatever the PATH order.
  EXPECT_GE(WinExec("calc", SW_SHOW), 32u);
  ASSERT_TRUE(WaitForFile(folder.File("started-kcalc")));
  EXPECT_EQ(ReadFileBytes(folder.File("started-kcalc")), folder.File("bin2/kcalc") + "\n");
  EXPECT_NE(access(folder.File("started-xcalc").c_str(), F_OK), 0);
}

TEST(WinExec, AnswersBelow32WhenNothingCanBeStarted) {
  TempFolder folder;
  EnvironmentGuard env;
  MakeCalculator(folder, "rel", "xcalc");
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
  EXPECT_NE(access(folder.File("started-xcalc").c_str(), F_OK), 0);
}

}  // namespace
