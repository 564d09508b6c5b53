// Tests of the options file: defaults, reading and writing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "StorageFixtures.h"
#include "storage/Options.h"
#include "storage/StorageMessages.h"
#include "values/DateValue.h"

namespace {

// Checks how the window and date settings go between an Options object, the global DateReader and
// a small binary file, whose expected bytes are built here by hand, least significant byte first.
// A load fills the record, hands its date format to DateReader and remembers the path; a save
// writes to that path, taking the format from DateReader. A load therefore has to come before a
// save. DateReader is shared by the whole program, so the fixture resets it around each test.
Bytes RecordFileBytes(std::initializer_list<std::int32_t> values) {
  Bytes bytes;
  for (std::int32_t v : values) {
    // Going through the unsigned type gives negative values their two's complement bytes: -20
    // becomes EC FF FF FF, and 800 becomes 20 03 00 00.
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((u >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// The order is date format, the two show states, left, top, width and height: seven values of four
// bytes, 28 in all.
const Bytes kDefaultFile = RecordFileBytes({0, 1, 1, 0, 0, 800, 600});

class OptionsTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    DateReader.SetDateFormat(DATE_FORMAT_MMDDYY);
  }
  void TearDown() override {
    DateReader.SetDateFormat(DATE_FORMAT_MMDDYY);
    StorageTest::TearDown();
  }
  std::string Path() const { return szOptionsFilePath; }
  Options options;
};

TEST_F(OptionsTest, PathIsTheOptionsFileInTheApplicationDataFolder) {
  EXPECT_EQ(Path(), home.Path() + "/.config/Quendale/Tavrenn/Options.dta");
  // Before a load the path is null and the record all zero; the defaults come only with
  // LoadOptions.
  EXPECT_EQ(options.szOptionsPath, nullptr);
  OptionsRecord zero{};
  EXPECT_EQ(std::memcmp(&options.record, &zero, sizeof zero), 0);
}

// A missing file counts as a first run, not as an error, so the defaults are written without a
// message.
TEST_F(OptionsTest, FirstRunWritesTheDefaultsAtOnce) {
  options.LoadOptions(Path().c_str());
  EXPECT_EQ(ReadFileBytes(Path()), kDefaultFile);
  EXPECT_EQ(options.record.iWidth, 800);
  EXPECT_EQ(options.record.iHeight, 600);
  EXPECT_EQ(options.record.iStartShowState, SW_SHOWNORMAL);
  EXPECT_STREQ(options.szOptionsPath, Path().c_str());
  EXPECT_TRUE(driver.aBoxes.empty());
}

// A short file fills the record as far as it goes and leaves the rest zero, so twelve bytes give
// three values. A file longer than 28 bytes is refused whole and replaced by the defaults, as is
// an empty one, which also shows a message. An out-of-range format stays in the record while
// DateReader falls back to 0.
TEST_F(OptionsTest, ReadsWhatTheFileHolds) {
  struct Case {
    const char* szName;
    Bytes sFile;
    OptionsRecord expected;
    int iReaderFormat;
    bool bRewritten;  // with the defaults
    bool bEmptyMessage;
  } const cases[] = {
      {"whole record",
       RecordFileBytes({1, 3, 3, -20, 40, 1024, 700}),
       {1, 3, 3, -20, 40, 1024, 700},
       1,
       false,
       false},
      {"format out of range",
       RecordFileBytes({7, 1, 1, 0, 0, 800, 600}),
       {7, 1, 1, 0, 0, 800, 600},
       0,
       false,
       false},
      {"negative format",
       RecordFileBytes({-1, 1, 1, 0, 0, 800, 600}),
       {-1, 1, 1, 0, 0, 800, 600},
       0,
       false,
       false},
      {"twelve bytes", RecordFileBytes({2, 3, 3}), {2, 3, 3, 0, 0, 0, 0}, 2, false, false},
      {"one byte", Bytes(1, '\x03'), {3, 0, 0, 0, 0, 0, 0}, 3, false, false},
      {"longer than a record",
       RecordFileBytes({1, 3, 3, 5, 5, 900, 500, 9}),
       {0, 1, 1, 0, 0, 800, 600},
       0,
       true,
       false},
      {"empty", "", {0, 1, 1, 0, 0, 800, 600}, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    driver.aBoxes.clear();
    // Another format is set before each load, so that a 0 found afterwards comes from the load and
    // not from the case before.
    DateReader.SetDateFormat(DATE_FORMAT_YYDDMM);
    WriteFileBytes(Path(), c.sFile);
    // One object serves all the cases, so the zeros expected after a short file also show that a
    // load clears what the previous one left.
    options.LoadOptions(Path().c_str());
    EXPECT_EQ(std::memcmp(&options.record, &c.expected, sizeof c.expected), 0);
    EXPECT_EQ(DateReader.iDateFormat, c.iReaderFormat);
    EXPECT_EQ(ReadFileBytes(Path()), c.bRewritten ? kDefaultFile : c.sFile);
    if (c.bEmptyMessage) {
      ASSERT_EQ(driver.aBoxes.size(), 1u);
      EXPECT_EQ(driver.aBoxes[0].sText, EMPTY_FILE_MESSAGE);
      EXPECT_EQ(driver.aBoxes[0].sCaption, INPUT_READ_CAPTION);
    } else {
      EXPECT_TRUE(driver.aBoxes.empty());
    }
  }
}

TEST_F(OptionsTest, SaveWritesTheCurrentFormatAndTheRecord) {
  options.LoadOptions(Path().c_str());
  DateReader.SetDateFormat(DATE_FORMAT_DDMMYY);
  options.SetShowState(SIZE_MAXIMIZED);
  // SetShowState changes only iShowState; the state for the next start has to be copied by the
  // caller.
  options.record.iStartShowState = options.record.iShowState;
  options.record.iLeft = 10;
  options.record.iTop = 20;
  options.SaveOptions();
  EXPECT_EQ(ReadFileBytes(Path()), RecordFileBytes({1, 3, 3, 10, 20, 800, 600}));

  // The next run reads it back as it was left.
  Options next;
  // The reader is moved away from the saved format, so the one checked below must come from the
  // file.
  DateReader.SetDateFormat(DATE_FORMAT_MMDDYY);
  next.LoadOptions(Path().c_str());
  EXPECT_EQ(std::memcmp(&next.record, &options.record, sizeof options.record), 0);
  EXPECT_EQ(DateReader.iDateFormat, DATE_FORMAT_DDMMYY);
  EXPECT_EQ(FolderEntries(sOptionsFolder), std::vector<std::string>{"Options.dta"});
}

// The record still holds 7, but the save writes the reader's 0, and with the other values at their
// defaults the file becomes the default one.
TEST_F(OptionsTest, AnOutOfRangeFormatIsSavedAsTheReaderHasIt) {
  WriteFileBytes(Path(), RecordFileBytes({7, 1, 1, 0, 0, 800, 600}));
  options.LoadOptions(Path().c_str());
  options.SaveOptions();
  EXPECT_EQ(ReadFileBytes(Path()), kDefaultFile);
}

TEST_F(OptionsTest, SaveBeforeLoadWritesNothing) {
  options.SaveOptions();
  EXPECT_TRUE(FolderEntries(sOptionsFolder).empty());
}

// Maximizing sets the state to 3 and restoring sets it to 1; other codes leave it alone.
// Minimizing is tried after each, so both states are seen to survive it.
TEST_F(OptionsTest, ShowStateFollowsMaximizeAndRestoreOnly) {
  options.LoadOptions(Path().c_str());
  struct Step {
    WPARAM iCode;
    int iShowState;
  } const steps[] = {{SIZE_MAXIMIZED, 3},
                     {SIZE_MINIMIZED, 3},
                     {SIZE_RESTORED, 1},
                     {SIZE_MINIMIZED, 1},
                     {4, 1},
                     {SIZE_MAXIMIZED, 3},
                     {3, 3}};
  for (const auto& s : steps) {
    options.SetShowState(s.iCode);
    EXPECT_EQ(options.record.iShowState, s.iShowState);
  }
  EXPECT_EQ(options.record.iStartShowState, 1);
}

// Unlike a missing file, one that cannot be opened is not replaced: the defaults apply in memory
// only, and the 640 by 480 on disk remains.
TEST_F(OptionsTest, AFileHeldElsewhereGivesDefaultsSilentlyAndStaysAsItWas) {
  Bytes held = RecordFileBytes({2, 3, 3, 1, 1, 640, 480});
  WriteFileBytes(Path(), held);
  HANDLE other = CreateFileA(Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  options.LoadOptions(Path().c_str());
  CloseHandle(other);
  EXPECT_EQ(options.record.iWidth, 800);
  EXPECT_EQ(DateReader.iDateFormat, 0);
  EXPECT_EQ(ReadFileBytes(Path()), held);
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(OptionsTest, AReadOnlyFileIsReadAndNeverRewritten) {
  Bytes kept = RecordFileBytes({3, 1, 1, 0, 0, 1000, 800});
  WriteFileBytes(Path(), kept);
  chmod(Path().c_str(), 0444);
  options.LoadOptions(Path().c_str());
  EXPECT_EQ(DateReader.iDateFormat, 3);
  options.SaveOptions();  // refused without a message: the file cannot be opened for writing
  EXPECT_EQ(ReadFileBytes(Path()), kept);
  EXPECT_EQ(FileMode(Path()), 0444u);
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(OptionsTest, ATooLongPathIsRefusedNotCut) {
  std::string tooLong = sOptionsFolder + "/" + std::string(800, 'o');
  // The path is too long to be kept, so it is left empty, and the save that follows has nowhere to
  // write. A path cut to fit would have created a file under another name.
  options.LoadOptions(tooLong.c_str());
  EXPECT_STREQ(options.szOptionsPath, "");
  EXPECT_EQ(options.record.iWidth, 800);
  options.SaveOptions();
  EXPECT_TRUE(FolderEntries(sOptionsFolder).empty());
}

}  // namespace
