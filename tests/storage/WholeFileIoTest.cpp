// Tests of reading and writing a whole small file in one call.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "StorageFixtures.h"
#include "storage/DataFileInput.h"
#include "storage/DataFileOutput.h"
#include "storage/StorageMessages.h"

namespace {

class WholeFileIo : public StorageTest {
 protected:
  std::string Path() const { return sOptionsFolder + "/Options.dta"; }
  // Each pair is a text and its caption, and the boxes must come in the given order. The count is
  // asserted first so that the loop cannot index past the recorded boxes.
  void ExpectBoxes(const std::vector<std::pair<std::string, std::string>>& expected) {
    ASSERT_EQ(driver.aBoxes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(driver.aBoxes[i].sText, expected[i].first);
      EXPECT_EQ(driver.aBoxes[i].sCaption, expected[i].second);
      EXPECT_EQ(driver.aBoxes[i].hOwner, nullptr);
      EXPECT_EQ(driver.aBoxes[i].uType, MB_OK);
    }
  }
};

// The mode 7 matches neither named mode and ends up with no access rights and OPEN_ALWAYS.
// CREATE_ALWAYS is recorded for writing, yet opening does not empty the file.
TEST_F(WholeFileIo, OpenModesAsTheConstructorSetsThem) {
  WriteFileBytes(Path(), "12345");
  struct Case {
    int iMode;
    DWORD iAccess;
    DWORD iCreation;
  } const cases[] = {
      {DATAFILE_MODE_WRITE, GENERIC_WRITE, CREATE_ALWAYS},
      {DATAFILE_MODE_READ, GENERIC_READ, OPEN_EXISTING},
      {7, 0, OPEN_ALWAYS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iMode);
    DATAFILEBASE base(Path().c_str(), c.iMode);
    EXPECT_EQ(base.iAccess, c.iAccess);
    EXPECT_EQ(base.iCreation, c.iCreation);
    EXPECT_EQ(base.iShareMode, 0u);
    EXPECT_STREQ(base.szPath, Path().c_str());
    EXPECT_TRUE(base.IsFileOpen());
  }
  // None of them changed the file: writing replaces it only when told to.
  EXPECT_EQ(ReadFileBytes(Path()), "12345");
}

// The limit is 28 bytes. A file of 29 fails with dwTransferred at 29, which tells it from a file
// that fits exactly. Of the failures, an empty file shows a message box while a missing or
// oversized one stays silent.
TEST_F(WholeFileIo, ReadTakesTheWholeFileWhenItFits) {
  struct Case {
    const char* szName;
    Bytes sContent;
    bool bExists;
    int iResult;
    std::size_t iTransferred;
    bool bEmptyMessage;
  } const cases[] = {
      {"exact", Bytes(28, 'a'), true, 1, 28, false},
      {"shorter", Bytes(12, 'b'), true, 1, 12, false},
      {"one too long", Bytes(29, 'c'), true, 0, 29, false},
      {"empty", "", true, 0, 0, true},
      {"missing", "", false, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    driver.aBoxes.clear();
    // Clears away the previous case's file, so that "missing" really has none.
    unlink(Path().c_str());
    if (c.bExists) WriteFileBytes(Path(), c.sContent);
    // Twelve bytes more than the 28 named to Read. They are filled with 'Z' so that a write past
    // the limit shows.
    char buffer[40];
    std::memset(buffer, 'Z', sizeof buffer);
    DATAFILEINPUT input(Path().c_str());
    EXPECT_EQ(input.Read(buffer, 28), c.iResult);
    EXPECT_EQ(input.dwTransferred, c.iTransferred);
    if (c.iResult == 1) {
      EXPECT_EQ(Bytes(buffer, c.iTransferred), c.sContent);
    }
    // Nothing is ever put beyond the buffer the caller named.
    EXPECT_EQ(Bytes(buffer + 28, 12), Bytes(12, 'Z'));
    if (c.iResult == 0) {
      EXPECT_FALSE(input.IsFileOpen());
    }
    if (c.bEmptyMessage) {
      ExpectBoxes({{EMPTY_FILE_MESSAGE, INPUT_READ_CAPTION}});
    } else {
      EXPECT_TRUE(driver.aBoxes.empty());
    }
  }
}

TEST_F(WholeFileIo, ReadNeedsReadAccessOnly) {
  WriteFileBytes(Path(), "abc");
  // With write permission removed, an open that asked for more than reading would be denied to an
  // ordinary user.
  chmod(Path().c_str(), 0444);
  char buffer[28];
  DATAFILEINPUT input(Path().c_str());
  EXPECT_EQ(input.Read(buffer, sizeof buffer), 1);
  EXPECT_EQ(FileMode(Path()), 0444u);
}

TEST_F(WholeFileIo, WriteReplacesTheFileOnlyWhenItIsWhole) {
  WriteFileBytes(Path(), "previous content");
  {
    DATAFILEOUTPUT output(Path().c_str(), DATAFILE_MODE_WRITE);
    // The old content stays readable under the real name until Write has succeeded.
    EXPECT_EQ(ReadFileBytes(Path()), "previous content");
    EXPECT_TRUE(output.Write("new", 3));
    EXPECT_EQ(output.dwTransferred, 3u);
    EXPECT_EQ(ReadFileBytes(Path()), "new");
    // The instance is done: a second write has no file.
    EXPECT_FALSE(output.Write("again", 5));
  }
  EXPECT_EQ(ReadFileBytes(Path()), "new");
  {
    // Destroyed without writing: the file stays as it was.
    DATAFILEOUTPUT output(Path().c_str(), DATAFILE_MODE_WRITE);
  }
  EXPECT_EQ(ReadFileBytes(Path()), "new");
  // Neither the finished instance nor the unused one leaves a temporary file behind.
  EXPECT_EQ(FolderEntries(sOptionsFolder), std::vector<std::string>{"Options.dta"});
  EXPECT_TRUE(driver.aBoxes.empty());
}

// Each row fails one stage of the replacement: writing the data, flushing it, or renaming it into
// place. The outcome must be the same for all three: old content kept, one message box, no
// leftover file.
TEST_F(WholeFileIo, WriteFailuresShowTheMessageAndKeepTheFile) {
  struct Case {
    const char* szName;
    FaultPoint point;
    int iNth;
  } const cases[] = {
      {"write", FaultPoint::Write, 1},
      {"file flush", FaultPoint::Fsync, 1},
      {"rename", FaultPoint::Rename, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    driver.aBoxes.clear();
    WriteFileBytes(Path(), Bytes(28, 'o'));
    {
      DATAFILEOUTPUT output(Path().c_str(), DATAFILE_MODE_WRITE);
      // Armed after the constructor so that the fault meets Write and not the opening, and reset
      // while output still exists so that its destructor and the checks below run without it.
      ArmFault(c.point, c.iNth);
      EXPECT_FALSE(output.Write(Bytes(28, 'n').data(), 28));
      ResetFaults();
    }
    EXPECT_EQ(ReadFileBytes(Path()), Bytes(28, 'o'));
    ExpectBoxes({{WRITE_FAILED_MESSAGE, OUTPUT_WRITE_CAPTION}});
    EXPECT_EQ(FolderEntries(sOptionsFolder), std::vector<std::string>{"Options.dta"});
  }
}

TEST_F(WholeFileIo, AFileThatCannotBeOpenedIsNotWrittenAndNothingIsShown) {
  WriteFileBytes(Path(), "protected");
  chmod(Path().c_str(), 0444);
  // A file name of 800 characters is longer than common file systems accept.
  std::string tooLong = sOptionsFolder + "/" + std::string(800, 'x');
  for (const std::string& path : {Path(), sOptionsFolder + "/missing/Options.dta", tooLong}) {
    SCOPED_TRACE(path.substr(0, 80));
    DATAFILEOUTPUT output(path.c_str(), DATAFILE_MODE_WRITE);
    EXPECT_FALSE(output.IsFileOpen());
    // Write returns false without a box when the file was never opened, unlike a write that fails
    // midway.
    EXPECT_FALSE(output.Write("data", 4));
  }
  EXPECT_TRUE(driver.aBoxes.empty());
  EXPECT_EQ(ReadFileBytes(Path()), "protected");
  EXPECT_EQ(FileMode(Path()), 0444u);
}

}  // namespace
