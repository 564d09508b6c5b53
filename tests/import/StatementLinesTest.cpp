// The QIF and CSV readers' one line splitter: where a line ends and what of
// the break and the byte-order mark is left in it; the quoting of values in
// messages.
#include <gtest/gtest.h>

#include <vector>

#include "import/StatementLines.h"
#include "import/StatementText.h"

namespace {

std::vector<std::string> LinesOf(const std::string& sText, StatementLines::Quotes quotes) {
  std::vector<std::string> aLines;
  StatementLines lines(sText, quotes);
  std::string_view line;
  while (lines.Next(line)) aLines.emplace_back(line);
  return aLines;
}

using Lines = std::vector<std::string>;

TEST(StatementLines, LinesEndAtBreaksWhateverTheirKind) {
  using enum StatementLines::Quotes;
  struct Case {
    const char* szName;
    std::string sText;
    StatementLines::Quotes quotes;
    Lines aExpected;
  };
  const std::vector<Case> aCases = {
      {"empty", "", Plain, {}},
      {"mark alone", "\xEF\xBB\xBF", Plain, {}},
      {"mark and a line",
       "\xEF\xBB\xBF"
       "a\nb",
       Plain,
       {"a", "b"}},
      {"mark only at the start",
       "a\n\xEF\xBB\xBF"
       "b\n",
       Plain,
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
      {"CR LF", "a\r\nb\r\n", Plain, {"a", "b"}},
      {"lone CR stays", "a\rb\n", Plain, {"a\rb"}},
      // Empty lines count, so that messages name the line an editor shows.
      {"empty lines kept", "a\n\n\r\nb", Plain, {"a", "", "", "b"}},
      {"last line without a break", "a\nb", Plain, {"a", "b"}},
      {"a quote in QIF is a letter", "PJoe \"the\nMbest\n", Plain, {"PJoe \"the", "Mbest"}},
      {"a quoted break stays in the record",
       "1,\"two\r\nlines\",3\r\n4\n",
       HoldBreaks,
       {"1,\"two\r\nlines\",3", "4"}},
      {"doubled quotes inside quotes", "\"a\"\"\nb\"\nc", HoldBreaks, {"\"a\"\"\nb\"", "c"}},
      {"an open quote takes the rest", "\"a\nb\nc", HoldBreaks, {"\"a\nb\nc"}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    EXPECT_EQ(LinesOf(c.sText, c.quotes), c.aExpected);
  }
}

TEST(StatementLines, MessagesQuoteValuesSafelyAndShort) {
  EXPECT_EQ(ShownInMessage("abc"), "\"abc\"");
  EXPECT_EQ(ShownInMessage(""), "\"\"");
  EXPECT_EQ(ShownInMessage("a\nb\x01\xC3\xA9"), "\"a?b???\"");
  EXPECT_EQ(ShownInMessage(std::string(24, 'x')), "\"" + std::string(24, 'x') + "\"");
  EXPECT_EQ(ShownInMessage(std::string(25, 'x')), "\"" + std::string(24, 'x') + "...\"");
}

}  // namespace
