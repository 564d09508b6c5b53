// Tests of wsprintfA's formatting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/CodePage1252.h"
#include "platform/Platform.h"
#include "support/CommaLocale.h"

namespace {

// Tests two text helpers: wsprintfA, which formats into a caller's buffer, and the conversion from
// code page 1252 to UTF-8. The formatting tests fill the buffer with '#' where they must see which
// bytes were written, and compare the returned count with the text. The conversion tests compare
// exact UTF-8 bytes and check where reading stops.
TEST(Wsprintf, FormatsLikePrintf) {
  struct Case {
    // A lambda without captures converts to this pointer, so each row can carry its own argument
    // list for the variadic call.
    int (*pfnFormat)(char*);
    int iWritten;
    const char* szExpected;
  };
  const Case cases[] = {
      {[](char* s) { return wsprintfA(s, "%4u%02d%02d", 2004u, 1, 9); }, 8, "20040109"},
      {[](char* s) { return wsprintfA(s, "%1.2f", 1234.5); }, 7, "1234.50"},
      {[](char* s) { return wsprintfA(s, "%1.2f", -0.004); }, 5, "-0.00"},
      {[](char* s) { return wsprintfA(s, "Unable to save account %s.", "Visa"); }, 28,
       "Unable to save account Visa."},
      {[](char* s) { return wsprintfA(s, "%s", ""); }, 0, ""},
  };
  for (const Case& c : cases) {
    char szOut[1024];
    std::memset(szOut, '#', sizeof szOut);
    EXPECT_EQ(c.pfnFormat(szOut), c.iWritten) << c.szExpected;
    EXPECT_STREQ(szOut, c.szExpected);
  }
}

TEST(Wsprintf, WritesAtMost1024BytesAndAnswersWhatItStored) {
  std::string sLong(1500, 'x');
  char szOut[2048];
  std::memset(szOut, '#', sizeof szOut);
  // The 1500 characters are cut to 1023 plus a terminator, 1024 bytes in all. The result is the
  // stored count, where snprintf would answer 1500.
  EXPECT_EQ(wsprintfA(szOut, "%s", sLong.c_str()), 1023);
  EXPECT_EQ(std::strlen(szOut), 1023u);
  EXPECT_EQ(szOut[1024], '#') << "wrote past 1024 bytes";

  std::memset(szOut, '#', sizeof szOut);
  // The longest text that fits whole: its terminator takes the last byte, at index 1023.
  std::string sFits(1023, 'y');
  EXPECT_EQ(wsprintfA(szOut, "%s", sFits.c_str()), 1023);
  EXPECT_EQ(szOut[1023], '\0');
  EXPECT_EQ(szOut[1024], '#');
}

TEST(Wsprintf, DecimalPointStaysAPointInACommaLocale) {
  CommaLocale locale;
  if (!locale.Active()) GTEST_SKIP() << "no de_DE locale could be built";
  char szCheck[32];
  // Confirms that the comma locale is in force; without that, the point expected below would prove
  // nothing.
  std::snprintf(szCheck, sizeof szCheck, "%1.2f", 12.5);
  ASSERT_STREQ(szCheck, "12,50") << "the locale did not take effect";
  char szOut[1024];
  wsprintfA(szOut, "%1.2f", 12.5);
  EXPECT_STREQ(szOut, "12.50");
  // And the locale of the rest of the program is left as it was.
  std::snprintf(szCheck, sizeof szCheck, "%1.2f", 12.5);
  EXPECT_STREQ(szCheck, "12,50");
}

TEST(CodePage1252, MapsEveryKindOfByteToItsUtf8) {
  struct Case {
    const char* szIn;
    const char* szOut;
  };
  const Case cases[] = {
      {"plain ASCII 123", "plain ASCII 123"},
      {"\x80", "\xE2\x82\xAC"},          // euro sign
      {"\x85", "\xE2\x80\xA6"},          // ellipsis
      {"\x8A\x9A", "\xC5\xA0\xC5\xA1"},  // S and s with caron
      {"\x9F", "\xC5\xB8"},              // Y with diaeresis
      {"\x81", "\xC2\x81"},              // unassigned: C1 control
      {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Bytes above 0x7F grow to two or three bytes, so the output can be longer than the input.
    EXPECT_EQ(Cp1252ToUtf8(c.szIn), c.szOut) << c.szIn;
  }
  EXPECT_EQ(Cp1252ToUnicode(0x99), U'\u2122');
  EXPECT_EQ(Cp1252ToUnicode('A'), U'A');
}

TEST(CodePage1252, BoundedFormNeverReadsPastItsLength) {
  // A fixed field filled to the end without a terminator.
  const char aField[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(Cp1252ToUtf8(aField, sizeof aField), "abcd");
  // A zero byte ends the text before the length does: of the five bytes offered, only "ab" is
  // converted.
  EXPECT_EQ(Cp1252ToUtf8("ab\0cd", 5), "ab");
  // A null pointer gives an empty string even with a length of 3.
  EXPECT_EQ(Cp1252ToUtf8(nullptr, 3), "");
}

}  // namespace
