// Fixtures of the storage tests: a private home with the program's folders,
// account files built byte by byte, and the program-wide account state put
// back to "nothing open" around each test.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/FaultInjection.h"
#include "register/model/RegisterState.h"
#include "storage/AccountState.h"
#include "storage/DataFolder.h"
#include "support/FileBytes.h"
#include "support/RecordingDriver.h"
#include "support/TempFolder.h"

using Bytes = std::string;

inline unsigned FileMode(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFFFFFu;
}

// The names in a folder, "." and ".." left out.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(dir);
  }
  return names;
}

// Writes little-endian values into a block at fixed offsets, independently
// of the structs under test.
class BlockBuilder {
 public:
  BlockBuilder() : bytes(128, '\0') {}
  BlockBuilder& Byte(std::size_t at, std::uint8_t v) {
    bytes[at] = static_cast<char>(v);
    return *this;
  }
  BlockBuilder& Text(std::size_t at, const std::string& text) {
    bytes.replace(at, text.size(), text);
    return *this;
  }
  BlockBuilder& U16(std::size_t at, std::uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
    return *this;
  }
  BlockBuilder& F64(std::size_t at, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return *this;
  }
  const Bytes& Get() const { return bytes; }

 private:
  Bytes bytes;
};

// A header block: file type 253, the name, and a credit limit.
inline Bytes HeaderBytes(const std::string& name, double limit = 0) {
  return BlockBuilder().Byte(0, 253).Text(2, name).F64(112, limit).Get();
}

// A record block with a date key, its year and day, a description and a charge.
inline Bytes RecordBytes(const std::string& key, std::uint16_t year, std::uint16_t day,
                         const std::string& description, double charge) {
  return BlockBuilder().Text(2, key).U16(11, year).U16(13, day).Text(22, description).F64(120, charge).Get();
}

// Every test runs in its own home with the program's folders prepared and
// the paths built, no account open, and a driver that records message boxes.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFaults();
    home.UseAsHome();
    DataFolder folder;
    folder.PrepareDataFolders();
    BuildAllPaths();
    sAccountFolder = std::string(szDocumentsFolder) + "/Quendale/Tavrenn";
    sOptionsFolder = std::string(szAppDataFolder) + "/Quendale/Tavrenn";
    ResetAccountState();
  }
  void TearDown() override {
    ResetFaults();
    ResetAccountState();
  }
  static void ResetAccountState() {
    TheTransactionList.FreeAll();
    for (auto& p : apRowNode) p = nullptr;
    iCurRow = 0;
    bAccountOpen = 0;
    bModified = 0;
    bUnsaved = 0;
    std::memset(szAccountPath, 0, sizeof szAccountPath);
    std::memset(szPendingPath, 0, sizeof szPendingPath);
    std::memset(&TheAccountHeader, 0, sizeof TheAccountHeader);
  }
  std::string Account(const std::string& name) const { return sAccountFolder + "/" + name; }
  // The account folder holds nothing but these names: no temporary file
  // was left behind.
  void ExpectAccountFolderHolds(std::vector<std::string> names) const {
    std::vector<std::string> found = FolderEntries(sAccountFolder);
    std::sort(found.begin(), found.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(found, names);
  }

  TempFolder home;
  RecordingDriver driver;
  std::string sAccountFolder;
  std::string sOptionsFolder;
};
