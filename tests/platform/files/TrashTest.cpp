// Moving files to the desktop's trash: where they go, the info file a file
// manager restores them from, names that clash, what is refused, and a file
// on another file system.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "FileFixtures.h"
#include "platform/Platform.h"
#include "support/TempFolder.h"

namespace {

class TrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("HOME", home.Path());
    env.Set("XDG_DATA_HOME", home.File("data"));
  }
  std::string Trash(const std::string& sSub) const { return home.File("data/Trash/" + sSub); }

  TempFolder home;
  EnvironmentGuard env;
};

TEST_F(TrashTest, AFileGoesToTheHomeTrashWithItsInfo) {
  const std::string sFile = home.File("Kärtchen 1.TVN");
  ASSERT_TRUE(WriteFileBytes(sFile, "account bytes"));
  ASSERT_NE(MoveFileToTrashA(sFile.c_str()), FALSE);
  EXPECT_FALSE(std::filesystem::exists(sFile));
  EXPECT_EQ(ReadFileBytes(Trash("files/Kärtchen 1.TVN")), "account bytes");
  const std::string sInfo = ReadFileBytes(Trash("info/Kärtchen 1.TVN.trashinfo"));
  // The path is escaped as a URL, so spaces and UTF-8 survive the round trip.
  EXPECT_NE(sInfo.find("[Trash Info]\nPath=" + home.Path() + "/K%C3%A4rtchen%201.TVN\n"), std::string::npos)
      << sInfo;
  EXPECT_NE(sInfo.find("\nDeletionDate=20"), std::string::npos) << sInfo;
  EXPECT_EQ(ModeOf(home.File("data/Trash")), 0700u);
}

TEST_F(TrashTest, ASecondFileOfTheSameNameGetsANameOfItsOwn) {
  const std::string sFile = home.File("CARD1.TVN");
  ASSERT_TRUE(WriteFileBytes(sFile, "first"));
  ASSERT_NE(MoveFileToTrashA(sFile.c_str()), FALSE);
  ASSERT_TRUE(WriteFileBytes(sFile, "second"));
  ASSERT_NE(MoveFileToTrashA(sFile.c_str()), FALSE);
  // A file left in files/ without its info holds its name too.
  ASSERT_TRUE(WriteFileBytes(Trash("files/CARD1.TVN.3"), "stray"));
  ASSERT_TRUE(WriteFileBytes(sFile, "third"));
  ASSERT_NE(MoveFileToTrashA(sFile.c_str()), FALSE);
  EXPECT_EQ(ReadFileBytes(Trash("files/CARD1.TVN")), "first");
  EXPECT_EQ(ReadFileBytes(Trash("files/CARD1.TVN.2")), "second");
  EXPECT_EQ(ReadFileBytes(Trash("files/CARD1.TVN.3")), "stray");
  EXPECT_EQ(ReadFileBytes(Trash("files/CARD1.TVN.4")), "third");
  EXPECT_TRUE(std::filesystem::exists(Trash("info/CARD1.TVN.4.trashinfo")));
  EXPECT_FALSE(std::filesystem::exists(Trash("info/CARD1.TVN.3.trashinfo")));
}

TEST_F(TrashTest, WhatCannotGoIsRefusedAndLeftWhereItIs) {
  mkdir(home.File("folder.TVN").c_str(), 0700);
  EXPECT_EQ(MoveFileToTrashA(home.File("folder.TVN").c_str()), FALSE) << "only files are trashed";
  EXPECT_TRUE(std::filesystem::is_directory(home.File("folder.TVN")));
  EXPECT_EQ(MoveFileToTrashA(home.File("missing.TVN").c_str()), FALSE);
  EXPECT_EQ(MoveFileToTrashA(""), FALSE);
  EXPECT_EQ(MoveFileToTrashA(nullptr), FALSE);

  // A home trash that cannot be made (a file where its folder would be).
  const std::string sFile = home.File("CARD2.TVN");
  ASSERT_TRUE(WriteFileBytes(sFile, "kept"));
  std::filesystem::create_directories(home.File("data"));
  ASSERT_TRUE(WriteFileBytes(home.File("data/Trash"), "not a folder"));
  EXPECT_EQ(MoveFileToTrashA(sFile.c_str()), FALSE);
  EXPECT_EQ(ReadFileBytes(sFile), "kept");
}

// An account folder on a mounted disk: the trash at the top of that disk,
// with a path relative to it, and a read-only disk refused.
TEST_F(TrashTest, AFileOnAnotherFileSystemUsesThatFileSystemsTrash) {
  const std::string sMount = home.File("disk");
  mkdir(sMount.c_str(), 0755);
  if (mount("tavrenn-trash-test", sMount.c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
  }
  struct Unmount {
    std::string sPath;
    ~Unmount() { umount2(sPath.c_str(), MNT_DETACH); }
  } unmount{sMount};

  const std::string sFolder = sMount + "/Tavrenn";
  mkdir(sFolder.c_str(), 0755);
  ASSERT_TRUE(WriteFileBytes(sFolder + "/CARD1.TVN", "on the disk"));
  ASSERT_NE(MoveFileToTrashA((sFolder + "/CARD1.TVN").c_str()), FALSE);
  const std::string sTrash = sMount + "/.Trash-" + std::to_string(getuid());
  EXPECT_EQ(ReadFileBytes(sTrash + "/files/CARD1.TVN"), "on the disk");
  EXPECT_NE(ReadFileBytes(sTrash + "/info/CARD1.TVN.trashinfo").find("\nPath=Tavrenn/CARD1.TVN\n"),
            std::string::npos);
  EXPECT_EQ(ModeOf(sTrash), 0700u);
  EXPECT_FALSE(std::filesystem::exists(home.File("data/Trash/files/CARD1.TVN")));

  ASSERT_TRUE(WriteFileBytes(sFolder + "/CARD2.TVN", "stays"));
  ASSERT_EQ(mount(nullptr, sMount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  EXPECT_EQ(MoveFileToTrashA((sFolder + "/CARD2.TVN").c_str()), FALSE);
  EXPECT_EQ(ReadFileBytes(sFolder + "/CARD2.TVN"), "stays");
}

}  // namespace
