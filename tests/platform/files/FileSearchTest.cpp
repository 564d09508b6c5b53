// Tests of wildcard matching and of the folder searches that use it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FileFixtures.h"
#include "platform/Platform.h"
#include "platform/files/WildcardMatch.h"
#include "support/TempFolder.h"

namespace {

// Covers wildcard matching by itself and then the folder searches. FindAll runs a whole search,
// from the first match through the following ones to the close, and returns the names for
// comparison. Other tests call FindFirstFileA directly to look at attributes, sizes and error
// codes. A search handle must be closed with FindClose, and the last error tells a normal end from
// a failure.
TEST(WildcardMatch, StarsQuestionMarksAndCase) {
  struct Case {
    const char* szPattern;
    const char* szName;
    bool bMatches;
  } const cases[] = {
      {"*.TVN", "CARD1.TVN", true},
      {"*.TVN", "card1.tvn", true},
      {"*.TVN", "CARD1.TVN.tmp", false},
      {"*.TVN", ".TVN", true},
      {"*.TVN", "TVN", false},
      {"CARD?.TVN", "CARD7.TVN", true},
      {"CARD?.TVN", "CARD10.TVN", false},
      {"CARD*.TVN", "CARD10.TVN", true},
      {"*.*", "README", true},  // every name, dotted or not
      {"*.*", ".", true},
      {"*", "", true},
      {"?", "", false},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
      {"**a", "bbba", true},
      {"Options.dta", "OPTIONS.DTA", true},
      {"", "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.szPattern) + " vs " + c.szName);
    EXPECT_EQ(WildcardMatch(c.szPattern, c.szName), c.bMatches);
  }
  // A long run of stars means the same as one star. A matcher that tried every way of dividing the
  // name among them would not finish in reasonable time.
  std::string stars(5000, '*');
  EXPECT_TRUE(WildcardMatch(stars.c_str(), "anything"));
}

// Returns an empty list when the search cannot start, so a caller cannot tell no match from an
// error here.
std::vector<std::string> FindAll(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  // The first call already delivers an entry, so it is stored before the next one is requested.
  do names.push_back(found.cFileName);
  while (FindNextFileA(h, &found));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  // Asking again after the end must fail again and not restart the search.
  EXPECT_FALSE(FindNextFileA(h, &found));
  EXPECT_TRUE(FindClose(h));
  return names;
}

TEST(FindFirstFileA, ListsMatchesInNameOrderWithoutRegardToCase) {
  TempFolder folder;
  for (const char* name : {"SAMPLE.TVN", "CARD1.TVN", "card2.tvn", "notes.txt", ".CARD1.TVN.tmp"})
    WriteFileBytes(folder.File(name), "x");
  mkdir(folder.File("SUB.TVN").c_str(), 0755);

  // The order is by byte value, so capitals come first and "card2.tvn" follows "SUB.TVN", although
  // matching ignores case. The folder SUB.TVN is listed like a file.
  EXPECT_EQ(FindAll(folder.File("*.TVN")),
            (std::vector<std::string>{"CARD1.TVN", "SAMPLE.TVN", "SUB.TVN", "card2.tvn"}));
  EXPECT_EQ(FindAll(folder.File("CARD2.TVN")), (std::vector<std::string>{"card2.tvn"}));
  EXPECT_EQ(FindAll(folder.File("*.*")).size(), 8u);  // six entries, "." and ".."
}

TEST(FindFirstFileA, DescribesEntries) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.TVN"), std::string(300, 'x'));
  chmod(folder.File("a.TVN").c_str(), 0444);
  mkdir(folder.File("b.TVN").c_str(), 0755);
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(folder.File("*.TVN").c_str(), &found);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(found.cFileName, "a.TVN");
  // Compared for equality, so a read-only file must not carry FILE_ATTRIBUTE_NORMAL or another bit
  // as well.
  EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(found.nFileSizeLow, 300u);
  ASSERT_TRUE(FindNextFileA(h, &found));
  EXPECT_STREQ(found.cFileName, "b.TVN");
  EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
}

TEST(FindFirstFileA, ReportsWhyNothingWasFound) {
  TempFolder folder;
  WIN32_FIND_DATAA found;
  // An existing folder without a match differs from a missing folder, and an empty pattern is an
  // invalid argument.
  struct Case {
    std::string sPattern;
    DWORD iError;
  } const cases[] = {
      {folder.File("*.TVN"), ERROR_FILE_NOT_FOUND},
      {folder.File("missing/*.TVN"), ERROR_PATH_NOT_FOUND},
      {folder.File(""), ERROR_FILE_NOT_FOUND},
      {"", ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sPattern);
    EXPECT_EQ(FindFirstFileA(c.sPattern.c_str(), &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.iError);
  }
}

TEST(FindFirstFileA, SearchesTheWorkingDirectoryWithoutAFolder) {
  TempFolder folder;
  WriteFileBytes(folder.File("here.TVN"), "x");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(folder.Path().c_str()), 0);
  std::vector<std::string> names = FindAll("*.TVN");
  // The working directory belongs to the whole process, so it is restored before the comparison
  // and before the temporary folder goes away.
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(names, std::vector<std::string>{"here.TVN"});
}

}  // namespace
