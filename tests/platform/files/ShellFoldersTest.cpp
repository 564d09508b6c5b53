// Tests of the user's documents and application-data folders.
#include <gtest/gtest.h>

#include <string>

#include "FileFixtures.h"
#include "platform/Platform.h"
#include "platform/files/XdgUserDirs.h"
#include "support/TempFolder.h"

namespace {

// The path the shell gives for a folder number, or "<none>".
std::string ShellFolder(int csidl) {
  LPITEMIDLIST pidl = nullptr;
  if (SHGetSpecialFolderLocation(nullptr, csidl, &pidl) != 0) return "<none>";
  char path[MAX_PATH];
  BOOL ok = SHGetPathFromIDListA(pidl, path);
  // The caller owns the list and frees it whether or not the path was delivered. This comes after
  // the path has been copied out, since the list is its source.
  CoTaskMemFree(pidl);
  return ok ? std::string(path) : "<too long>";
}

TEST(ParseXdgUserDir, ReadsTheDocumentsLine) {
  const std::string home = "/home/ann";
  struct Case {
    const char* szName;
    const char* szContent;
    const char* szExpected;  // nullptr: no usable line
  } const cases[] = {
      {"home relative", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/ann/Documents"},
      {"absolute", "XDG_DOCUMENTS_DIR=\"/data/docs/\"\n", "/data/docs"},
      {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/ann"},
      {"comments and others", "# XDG_DOCUMENTS_DIR=\"/x\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", nullptr},
      {"last one wins", "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\n", "/b"},
      {"relative is ignored", "XDG_DOCUMENTS_DIR=\"Documents\"\n", nullptr},
      {"$HOMEX is not $HOME", "XDG_DOCUMENTS_DIR=\"$HOMEX/d\"\n", nullptr},
      {"unquoted is ignored", "XDG_DOCUMENTS_DIR=$HOME/Documents\n", nullptr},
      {"unclosed quote", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\n", nullptr},
      {"escaped quote", "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n", "/home/ann/My \"Docs\""},
      {"prefix of another key", "XDG_DOCUMENTS_DIRX=\"/x\"\n", nullptr},
      {"crlf and blanks", "  XDG_DOCUMENTS_DIR=\"/c\"  \r\n", "/c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    // A start value that no row expects as a path. It must still be there after a failed parse,
    // which shows that the output is written only when a usable line is found.
    std::string out = "unchanged";
    bool found = ParseXdgUserDir(c.szContent, "XDG_DOCUMENTS_DIR", home, &out);
    EXPECT_EQ(found, c.szExpected != nullptr);
    EXPECT_EQ(out, c.szExpected ? c.szExpected : "unchanged");
  }
}

class ShellFolders : public ::testing::Test {
 protected:
  // Points HOME at the temporary folder and removes both XDG variables, so the settings of whoever
  // runs the tests cannot change the results.
  void SetUp() override {
    env.Set("HOME", folder.Path());
    env.Unset("XDG_CONFIG_HOME");
    env.Unset("XDG_DOCUMENTS_DIR");
  }
  void WriteUserDirs(const std::string& configFolder, const std::string& line) {
    // mkdir makes a single level, so the parent has to exist; the callers pass folders directly
    // below the temporary home.
    mkdir(configFolder.c_str(), 0755);
    WriteFileBytes(configFolder + "/user-dirs.dirs", "# written by the desktop\n" + line + "\n");
  }
  EnvironmentGuard env;
  TempFolder folder;
};

// The steps build on each other: settings files and variables from earlier steps stay in place, so
// each check also shows which source outranks which.
TEST_F(ShellFolders, DocumentsComeFromTheEnvironmentThenTheSettingsThenHome) {
  const std::string home = folder.Path();
  EXPECT_EQ(ShellFolder(CSIDL_PERSONAL), home + "/Documents");

  WriteUserDirs(home + "/.config", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"");
  EXPECT_EQ(ShellFolder(CSIDL_PERSONAL), home + "/Papers");

  // The settings are looked for in the configuration folder the environment names.
  env.Set("XDG_CONFIG_HOME", home + "/cfg");
  // cfg does not exist yet, and the file under .config no longer counts, so the answer is the
  // default below HOME and not Papers.
  EXPECT_EQ(ShellFolder(CSIDL_PERSONAL), home + "/Documents");
  WriteUserDirs(home + "/cfg", "XDG_DOCUMENTS_DIR=\"/srv/docs\"");
  EXPECT_EQ(ShellFolder(CSIDL_PERSONAL), "/srv/docs");

  env.Set("XDG_DOCUMENTS_DIR", home + "/FromEnv/");
  EXPECT_EQ(ShellFolder(CSIDL_PERSONAL), home + "/FromEnv");
  env.Set("XDG_DOCUMENTS_DIR", "relative/docs");  // not allowed: falls back
  EXPECT_EQ(ShellFolder(CSIDL_PERSONAL), "/srv/docs");
}

TEST_F(ShellFolders, ApplicationDataIsTheConfigurationFolder) {
  const std::string home = folder.Path();
  EXPECT_EQ(ShellFolder(CSIDL_APPDATA), home + "/.config");
  // All trailing slashes are dropped, not just one. The relative value set next is ignored, and
  // the answer returns to .config below HOME.
  env.Set("XDG_CONFIG_HOME", home + "/cfg//");
  EXPECT_EQ(ShellFolder(CSIDL_APPDATA), home + "/cfg");
  env.Set("XDG_CONFIG_HOME", "cfg");
  EXPECT_EQ(ShellFolder(CSIDL_APPDATA), home + "/.config");
}

TEST_F(ShellFolders, UnknownNumbersAndTooLongPathsFail) {
  EXPECT_EQ(ShellFolder(37), "<none>");
  EXPECT_NE(SHGetSpecialFolderLocation(nullptr, CSIDL_APPDATA, nullptr), 0);
  // The path has 1 + 300 = 301 characters, more than a buffer of MAX_PATH (260) can hold. Finding
  // the location still succeeds; only turning it into a path fails.
  env.Set("XDG_CONFIG_HOME", "/" + std::string(300, 'c'));
  EXPECT_EQ(ShellFolder(CSIDL_APPDATA), "<too long>");
  char path[MAX_PATH];
  EXPECT_FALSE(SHGetPathFromIDListA(nullptr, path));
}

}  // namespace
