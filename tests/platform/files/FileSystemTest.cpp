// Tests of the file system operations: attributes, folders, deleting and replacing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "FileFixtures.h"
#include "platform/Platform.h"
#include "support/TempFolder.h"

namespace {

// Checks the path and file system calls: full paths, attributes, creating folders, deleting, and
// replacing one file with another. Each test builds its files in its own temporary folder, makes
// the call, and then looks at the disk with plain POSIX calls or the test helpers. Links, folders
// and read-only files recur because each operation has its own rule for them. The replace tests
// share a fixture that prepares an old and a new file and clears injected faults.
TEST(GetFullPathNameA, PutsTheCurrentFolderBeforeARelativePath) {
  TempFolder folder;
  char szOld[4096];
  ASSERT_NE(getcwd(szOld, sizeof szOld), nullptr);
  ASSERT_EQ(chdir(folder.Path().c_str()), 0);
  char szOut[1024];
  LPSTR pszName = nullptr;
  // The path is put together as text: nothing named here is created first, and ".." stays in the
  // result. A path ending in a separator has no file part, so the name pointer becomes null.
  const struct {
    const char* szIn;
    std::string sOut;
    const char* szName;
  } cases[] = {
      {"CARD1.TVN", folder.Path() + "/CARD1.TVN", "CARD1.TVN"},
      {"sub/My Card.tvn", folder.Path() + "/sub/My Card.tvn", "My Card.tvn"},
      {"/abs/x.tvn", "/abs/x.tvn", "x.tvn"},
      {"../up.tvn", folder.Path() + "/../up.tvn", "up.tvn"},
      {"dir/", folder.Path() + "/dir/", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szIn);
    // On success the result is the length without the terminator.
    EXPECT_EQ(GetFullPathNameA(c.szIn, sizeof szOut, szOut, &pszName), c.sOut.size());
    EXPECT_EQ(std::string(szOut), c.sOut);
    if (c.szName != nullptr) {
      ASSERT_NE(pszName, nullptr);
      EXPECT_STREQ(pszName, c.szName);
    } else {
      EXPECT_EQ(pszName, nullptr);
    }
  }
  // Too small a buffer: the size needed, and nothing written.
  char szSmall[4] = "xyz";
  // The 11 is one separator, nine characters of "CARD1.TVN" and the terminator.
  EXPECT_EQ(GetFullPathNameA("CARD1.TVN", sizeof szSmall, szSmall, nullptr), folder.Path().size() + 11);
  EXPECT_STREQ(szSmall, "xyz");
  EXPECT_EQ(GetFullPathNameA("", sizeof szOut, szOut, nullptr), 0u);
  EXPECT_EQ(GetFullPathNameA(nullptr, sizeof szOut, szOut, nullptr), 0u);
  // Restores the directory for the whole process before the temporary folder is removed.
  ASSERT_EQ(chdir(szOld), 0);
}

TEST(GetFileAttributesA, DescribesWhatIsThere) {
  TempFolder folder;
  WriteFileBytes(folder.File("plain.TVN"), "x");
  WriteFileBytes(folder.File("locked.TVN"), "x");
  chmod(folder.File("locked.TVN").c_str(), 0444);
  WriteFileBytes(folder.File(".hidden"), "x");
  mkdir(folder.File("sub").c_str(), 0755);
  symlink(folder.File("plain.TVN").c_str(), folder.File("link.TVN").c_str());
  // The target is not created, so following this link finds nothing and gives the same answer as a
  // missing name.
  symlink(folder.File("gone").c_str(), folder.File("dangling").c_str());

  struct Case {
    const char* szName;
    DWORD iAttributes;
  } const cases[] = {
      {"plain.TVN", FILE_ATTRIBUTE_NORMAL},  {"locked.TVN", FILE_ATTRIBUTE_READONLY},
      {".hidden", FILE_ATTRIBUTE_HIDDEN},    {"sub", FILE_ATTRIBUTE_DIRECTORY},
      {"link.TVN", FILE_ATTRIBUTE_NORMAL},  // a link is described by what it names
      {"dangling", INVALID_FILE_ATTRIBUTES}, {"missing", INVALID_FILE_ATTRIBUTES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    // Equality also shows that FILE_ATTRIBUTE_NORMAL stands alone and that a leading dot is what
    // makes a file hidden.
    EXPECT_EQ(GetFileAttributesA(folder.File(c.szName).c_str()), c.iAttributes);
  }
  // The account folder's own path, with its trailing separator, exists.
  EXPECT_EQ(GetFileAttributesA((folder.File("sub") + "/").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA(""), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST(SetFileAttributesA, NeverChangesPermissionBits) {
  TempFolder folder;
  std::string path = folder.File("f");
  WriteFileBytes(path, "x");
  // Each mode meets each attribute: FILE_ATTRIBUTE_NORMAL must not make a 0444 file writable, and
  // FILE_ATTRIBUTE_READONLY must not take write permission from 0755.
  for (unsigned mode : {0444u, 0400u, 0600u, 0640u, 0755u}) {
    chmod(path.c_str(), mode);
    for (DWORD attributes : {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN}) {
      EXPECT_TRUE(SetFileAttributesA(path.c_str(), attributes));
      EXPECT_EQ(ModeOf(path), mode);
    }
  }
  // Success still depends on the file being there, even though no permission changes.
  EXPECT_FALSE(SetFileAttributesA(folder.File("missing").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(CreateDirectoryA, CreatesOnceAndReportsWhyNot) {
  TempFolder folder;
  std::string path = folder.File("new");
  EXPECT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  EXPECT_EQ(GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(CreateDirectoryA(path.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // The parent "a" does not exist and is not created on the way.
  EXPECT_FALSE(CreateDirectoryA(folder.File("a/b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  WriteFileBytes(folder.File("file"), "x");
  // A plain file occupying the name gives the same error as an existing folder.
  EXPECT_FALSE(CreateDirectoryA(folder.File("file").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

TEST(DeleteFileA, RemovesFilesAndLinksButNotFolders) {
  TempFolder folder;
  std::string target = folder.File("target");
  std::string link = folder.File("link");
  WriteFileBytes(target, "keep");
  symlink(target.c_str(), link.c_str());
  // The link goes first while its target still exists, so a delete that followed it would show up
  // as a lost target.
  EXPECT_TRUE(DeleteFileA(link.c_str()));
  EXPECT_EQ(ReadFileBytes(target), "keep");  // the link went, not what it named
  EXPECT_TRUE(DeleteFileA(target.c_str()));
  EXPECT_EQ(access(target.c_str(), F_OK), -1);
  EXPECT_FALSE(DeleteFileA(target.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  mkdir(folder.File("dir").c_str(), 0755);
  EXPECT_FALSE(DeleteFileA(folder.File("dir").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// Prepares sOld, the file to be replaced, and sNew, its replacement, in one folder. Their contents
// differ, so reading either name tells which file is there. The reset member is declared before
// the folder and therefore outlives it.
class ReplaceFileAtomically : public ::testing::Test {
 protected:
  void SetUp() override {
    sOld = folder.File("account.TVN");
    sNew = folder.File(".account.TVN.tmp");
    WriteFileBytes(sOld, "old content");
    WriteFileBytes(sNew, "new content");
  }
  FaultReset reset;
  TempFolder folder;
  std::string sOld;
  std::string sNew;
};

// The modes differ so that 0600 afterwards can only have come from the old file, while the content
// comes from the new one.
TEST_F(ReplaceFileAtomically, PutsTheNewFileInPlaceWithTheOldPermissions) {
  chmod(sOld.c_str(), 0600);
  chmod(sNew.c_str(), 0644);
  EXPECT_TRUE(ReplaceFileAtomicallyA(sNew.c_str(), sOld.c_str()));
  EXPECT_EQ(ReadFileBytes(sOld), "new content");
  EXPECT_EQ(ModeOf(sOld), 0600u);
  EXPECT_EQ(access(sNew.c_str(), F_OK), -1);
}

TEST_F(ReplaceFileAtomically, CreatesTheTargetWhenItIsMissing) {
  std::string fresh = folder.File("fresh.TVN");
  EXPECT_TRUE(ReplaceFileAtomicallyA(sNew.c_str(), fresh.c_str()));
  EXPECT_EQ(ReadFileBytes(fresh), "new content");
}

TEST_F(ReplaceFileAtomically, FollowsALinkAndLeavesItALink) {
  mkdir(folder.File("elsewhere").c_str(), 0755);
  std::string real = folder.File("elsewhere/real.TVN");
  WriteFileBytes(real, "old content");
  std::string link = folder.File("linked.TVN");
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  // The replacement lies beside the real file and not beside the link, so the rename stays within
  // the folder where the target actually is.
  std::string temp = folder.File("elsewhere/.real.tmp");
  WriteFileBytes(temp, "through the link");
  EXPECT_TRUE(ReplaceFileAtomicallyA(temp.c_str(), link.c_str()));
  struct stat st;
  // lstat looks at the link itself, where stat would follow it and hide that the link had been
  // replaced by a plain file.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(real), "through the link");
}

// A dangling link, a folder and a read-only file are refused, each for its own reason.
TEST_F(ReplaceFileAtomically, RefusesWhatItMustNotReplace) {
  std::string dangling = folder.File("dangling.TVN");
  symlink(folder.File("gone.TVN").c_str(), dangling.c_str());
  mkdir(folder.File("dir.TVN").c_str(), 0755);
  std::string readOnly = folder.File("ro.TVN");
  WriteFileBytes(readOnly, "protected");
  chmod(readOnly.c_str(), 0444);

  struct Case {
    std::string sTarget;
    DWORD iError;
  } const cases[] = {
      {dangling, ERROR_PATH_NOT_FOUND},
      {folder.File("dir.TVN"), ERROR_ACCESS_DENIED},
      {readOnly, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sTarget);
    EXPECT_FALSE(ReplaceFileAtomicallyA(sNew.c_str(), c.sTarget.c_str()));
    EXPECT_EQ(GetLastError(), c.iError);
    // The replacement must survive every refusal; the next row uses it again.
    EXPECT_EQ(ReadFileBytes(sNew), "new content");
  }
  EXPECT_EQ(ReadFileBytes(readOnly), "protected");
  EXPECT_EQ(ModeOf(readOnly), 0444u);
  struct stat st;
  ASSERT_EQ(lstat(dangling.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(ReplaceFileAtomically, InjectedRenameFailureLeavesBothFiles) {
  // Fails the next rename, the step that would put the new file in place, so both names must keep
  // their content.
  ArmFault(FaultPoint::Rename, 1);
  EXPECT_FALSE(ReplaceFileAtomicallyA(sNew.c_str(), sOld.c_str()));
  EXPECT_EQ(ReadFileBytes(sOld), "old content");
  EXPECT_EQ(ReadFileBytes(sNew), "new content");
}

TEST_F(ReplaceFileAtomically, FolderFlushFailureIsReportedAfterTheRename) {
  // The first flush counted from here is the one after the rename, as the new content under the
  // old name shows. A false result therefore does not mean that the old file is still there;
  // ERROR_WRITE_FAULT marks this case.
  ArmFault(FaultPoint::Fsync, 1);
  EXPECT_FALSE(ReplaceFileAtomicallyA(sNew.c_str(), sOld.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_WRITE_FAULT);
  // The rename is done; only its durability is in doubt. Either file is whole.
  EXPECT_EQ(ReadFileBytes(sOld), "new content");
}

}  // namespace
