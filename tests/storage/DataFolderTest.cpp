// Tests of the program's folders and the paths built from them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "StorageFixtures.h"
#include "common/ProgramGlobals.h"
#include "storage/AtomicReplacement.h"
#include "storage/DataFile.h"
#include "storage/DataFolder.h"
#include "storage/StorageMessages.h"

namespace {

// Puts XDG_DOCUMENTS_DIR back as the fixture set it.
struct EnvironmentGuardForFolders {
  // The value is copied into a string because setenv may invalidate what getenv returned. Create
  // the guard before changing the variable. An unset variable is kept as an empty string and comes
  // back set but empty.
  std::string sSaved = std::getenv("XDG_DOCUMENTS_DIR") ? std::getenv("XDG_DOCUMENTS_DIR") : "";
  ~EnvironmentGuardForFolders() { setenv("XDG_DOCUMENTS_DIR", sSaved.c_str(), 1); }
};

bool IsFolder(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
  // examined counts as none.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long ChangeTime(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_ctim.tv_nsec + st.st_ctim.tv_sec) : -1;
}

using DataFolderTest = StorageTest;

// The test makes no call to create folders before it checks them, so they come from the fixture's
// set-up.
TEST_F(DataFolderTest, FirstRunCreatesBothLevelsUnderBothShellFolders) {
  const std::string h = home.Path();
  EXPECT_STREQ(szDocumentsFolder, (h + "/Documents").c_str());
  EXPECT_STREQ(szAppDataFolder, (h + "/.config").c_str());
  for (const char* sub : {"/Documents/Quendale", "/Documents/Quendale/Tavrenn", "/.config/Quendale",
                          "/.config/Quendale/Tavrenn"})
    EXPECT_TRUE(IsFolder(h + sub)) << sub;

  DataFolder folder;
  // The argument is appended to the shell folder's path as it stands, so it needs its leading
  // slash.
  EXPECT_EQ(folder.IsDocumentsFolder("/Quendale/Tavrenn"), 1);
  EXPECT_EQ(folder.IsAppDataFolder("/Quendale"), 1);
  EXPECT_EQ(folder.IsAppDataFolder("/Elsewhere"), 0);
  // A file of the folder's name is not a folder.
  WriteFileBytes(h + "/.config/Quendale/Plain", "x");
  EXPECT_EQ(folder.IsAppDataFolder("/Quendale/Plain"), 0);
}

TEST_F(DataFolderTest, ASecondRunCreatesNothingAndKeepsWhatIsThere) {
  const std::string account = Account("CARD1.TVN");
  WriteFileBytes(account, HeaderBytes("Kept"));
  // Making or removing an entry updates the change time of the folder that holds it, so the time
  // is taken after the account file is written and before the second run.
  long before = ChangeTime(sAccountFolder);
  DataFolder folder;
  folder.PrepareDataFolders();
  EXPECT_EQ(ChangeTime(sAccountFolder), before);
  EXPECT_EQ(ReadFileBytes(account), HeaderBytes("Kept"));
}

TEST_F(DataFolderTest, SlotAndOptionsPathsAreBuiltInTheProgramFolders) {
  const std::string docs = home.Path() + "/Documents/Quendale/Tavrenn";
  EXPECT_STREQ(aAccountSlots[SLOT_FOLDER].szSlotPath, (docs + "/").c_str());
  EXPECT_STREQ(aAccountSlots[SLOT_FIRST_ACCOUNT].szSlotPath, (docs + "/CARD1.TVN").c_str());
  EXPECT_STREQ(aAccountSlots[SLOT_SAMPLE].szSlotPath, (docs + "/SAMPLE.TVN").c_str());
  EXPECT_STREQ(szOptionsFilePath, (home.Path() + "/.config/Quendale/Tavrenn/Options.dta").c_str());

  // A slot is in use when its file exists; slot 0 always "exists", being the folder.
  WriteFileBytes(Account("SAMPLE.TVN"), HeaderBytes("Sample"));
  EXPECT_TRUE(TheDataFile.Exists(aAccountSlots[SLOT_FOLDER].szSlotPath));
  EXPECT_FALSE(TheDataFile.Exists(aAccountSlots[SLOT_FIRST_ACCOUNT].szSlotPath));
  EXPECT_TRUE(TheDataFile.Exists(aAccountSlots[SLOT_SAMPLE].szSlotPath));
}

TEST_F(DataFolderTest, PathsThatCannotBeBuiltAreLeftEmpty) {
  char buffer[PATH_BUFFER_SIZE];
  std::memset(buffer, 'x', sizeof buffer);

  // 18 is the length of "/Quendale/Tavrenn/". Folder, middle part and name together fill the
  // buffer up to its last byte, which is left for the terminator.
  std::string longest(PATH_BUFFER_SIZE - 1 - std::strlen(szDocumentsFolder) - 18, 'n');
  BuildAccountPath(buffer, longest.c_str());  // 771 characters: fits
  EXPECT_EQ(std::strlen(buffer), PATH_BUFFER_SIZE - 1);
  // One character more gives an empty path, since a cut one would name a different file.
  BuildAccountPath(buffer, (longest + "n").c_str());
  EXPECT_STREQ(buffer, "");

  // Without a documents folder nothing would be at the root of the file system.
  char saved[PATH_BUFFER_SIZE];
  // The whole buffer is saved because the folder path is global and other code builds on it. It is
  // put back at the end of the test.
  std::memcpy(saved, szDocumentsFolder, sizeof saved);
  szDocumentsFolder[0] = '\0';
  BuildAccountPath(buffer, "CARD1.TVN");
  EXPECT_STREQ(buffer, "");
  DataFolder folder;
  folder.CreateDocumentsFolder("/Quendale");
  EXPECT_EQ(folder.IsDocumentsFolder("/Quendale"), 0);
  std::memcpy(szDocumentsFolder, saved, sizeof saved);
}

TEST_F(DataFolderTest, AMissingShellFolderIsCreatedWithTheProgramFolders) {
  EnvironmentGuardForFolders guard;
  // None of the three levels deep, er and Docs exists yet, so the shell folder's own parents have
  // to be created before the program's two levels.
  setenv("XDG_DOCUMENTS_DIR", (home.Path() + "/deep/er/Docs").c_str(), 1);
  DataFolder folder;
  folder.PrepareDataFolders();
  EXPECT_TRUE(IsFolder(home.Path() + "/deep/er/Docs/Quendale/Tavrenn"));
}

TEST_F(DataFolderTest, StartUpRemovesTheTemporaryFilesOfSavesCutShort) {
  const std::string abandoned = Account(".CARD1.TVN.0000abcd0001.tmp");
  const std::string held = Account(".CARD2.TVN.0000abcd0002.tmp");
  const std::string options = sOptionsFolder + "/.Options.dta.00000000ffff.tmp";
  for (const std::string& path : {abandoned, held, options}) WriteFileBytes(path, "half a save");
  // Each name misses the pattern of a temporary file in some way: no digits, no leading dot,
  // capital digits, too few digits, or an ordinary account name.
  const std::vector<std::string> unrelated = {".notes.tmp", "x.tmp", ".CARD1.TVN.0000ABCD0001.tmp",
                                              ".CARD1.TVN.12.tmp", "CARD1.TVN"};
  for (const std::string& name : unrelated) WriteFileBytes(Account(name), "keep");
  // A save in another copy of the program is still writing this one.
  HANDLE writer = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);

  DataFolder folder;
  folder.PrepareDataFolders();
  CloseHandle(writer);
  std::vector<std::string> expected = unrelated;
  expected.push_back(".CARD2.TVN.0000abcd0002.tmp");
  ExpectAccountFolderHolds(expected);
  // The options folder is swept as well as the account folder.
  EXPECT_TRUE(FolderEntries(sOptionsFolder).empty());
}

// A temporary name is a dot, the name of the file being saved, a dot, exactly twelve lower-case
// hexadecimal digits and ".tmp" at the very end. 0000abcd0001 has twelve digits and passes,
// 0000abcd001 has eleven and does not. The saved file's name may not be empty, which rules out
// "..0000abcd0001.tmp".
TEST(TemporaryName, OnlyTheNamesSavesMakeAreTakenForThem) {
  struct Case {
    const char* szName;
    bool bTemporary;
  } const cases[] = {
      {".CARD1.TVN.0000abcd0001.tmp", true}, {".Options.dta.00000000ffff.tmp", true},
      {".x.0123456789ab.tmp", true},         {"CARD1.TVN.0000abcd0001.tmp", false},
      {".CARD1.TVN.0000abcd001.tmp", false}, {".CARD1.TVN.0000ABCD0001.tmp", false},
      {".CARD1.TVN0000abcd0001.tmp", false}, {".CARD1.TVN.0000abcd0001.tmp~", false},
      {"..0000abcd0001.tmp", false},         {".tmp", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AtomicReplacement::IsTemporaryName(c.szName), c.bTemporary) << c.szName;
}

TEST_F(DataFolderTest, DiskReadinessIsTheWorkingDirectorysSearch) {
  hMainWnd = reinterpret_cast<HWND>(0x77);
  char previous[4096];
  // The working directory belongs to the whole process, so it is remembered here for going back.
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  const std::string gone = home.File("removed");
  mkdir(gone.c_str(), 0755);
  ASSERT_EQ(chdir(home.Path().c_str()), 0);
  EXPECT_EQ(CheckDiskReady(), 0);
  EXPECT_TRUE(driver.aBoxes.empty());

  // A working directory that has vanished, as a removed drive would.
  ASSERT_EQ(chdir(gone.c_str()), 0);
  // Linux lets an empty folder be removed while it is the working directory, which leaves the
  // process in a place that no longer exists.
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  EXPECT_EQ(CheckDiskReady(), -1);
  // Going back comes before the checks on the box, so that a failed one does not leave later tests
  // in the removed folder.
  ASSERT_EQ(chdir(previous), 0);
  ASSERT_EQ(driver.aBoxes.size(), 1u);
  EXPECT_EQ(driver.aBoxes[0].sText, DISK_NOT_READY_MESSAGE);
  EXPECT_EQ(driver.aBoxes[0].sCaption, DISK_ERROR_CAPTION);
  EXPECT_EQ(driver.aBoxes[0].hOwner, hMainWnd);
  EXPECT_EQ(driver.aBoxes[0].uType, MB_OK | MB_ICONINFORMATION);
  hMainWnd = nullptr;
}

}  // namespace
