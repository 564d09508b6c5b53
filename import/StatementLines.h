// Walks the text of a statement file line by line, for the QIF and CSV readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Starts past a UTF-8 byte-order mark; a line ends at LF or CR LF, and the
// break is not part of the line. A text that ends in a break has no empty
// line after it. For CSV a line break inside quotes belongs to the record,
// as RFC 4180 has it; QIF has no quoting, and a quote there is a letter.
class StatementLines {
 public:
  enum class Quotes { Plain, HoldBreaks };

  StatementLines(const std::string& sText, Quotes quotes);

  // The next line (a view into the text); false after the last.
  bool Next(std::string_view& line);

 private:
  std::string_view text_;
  Quotes quotes_;
  std::size_t iPos_;
};
