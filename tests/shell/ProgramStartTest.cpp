// The program as the desktop starts it.
#include <filesystem>

#include "ChildProcess.h"
#include "ShellFixture.h"

namespace {

TEST(ProgramStart, WithoutADisplaySaysSoInOneLineAndEndsWithOne) {
  EnsurePlatformGui();
  TempFolder childHome;
  const ChildResult child = RunChild({TAVRENN_PROGRAM},
                                     {{"HOME", childHome.Path()},
                                      {"XDG_CONFIG_HOME", childHome.Path() + "/.config"},
                                      {"XDG_DOCUMENTS_DIR", childHome.Path() + "/Documents"},
                                      {"XDG_RUNTIME_DIR", childHome.Path()},
                                      {"QT_QPA_PLATFORM", "xcb"},
                                      {"DISPLAY", ""},
                                      {"WAYLAND_DISPLAY", ""}},
                                     30);
  ASSERT_TRUE(child.bStarted);
  ASSERT_FALSE(child.bTimedOut);
  EXPECT_EQ(child.iSignal, 0);
  EXPECT_EQ(child.iExitCode, 1);
  ASSERT_FALSE(child.sStandardError.empty());
  EXPECT_EQ(child.sStandardError.find('\n'), child.sStandardError.size() - 1) << child.sStandardError;
  // Nothing of the user's was touched.
  EXPECT_TRUE(std::filesystem::is_empty(childHome.Path()));
}

}  // namespace
