// Statement files' lines, the byte-order mark and CR LF breaks left out.
#include "import/StatementLines.h"

StatementLines::StatementLines(const std::string& sText, Quotes quotes)
    : text_(sText), quotes_(quotes), iPos_(text_.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0) {}

bool StatementLines::Next(std::string_view& line) {
  if (iPos_ >= text_.size()) return false;
  std::size_t iEnd = iPos_;
  if (quotes_ == Quotes::Plain) {
    iEnd = text_.find('\n', iPos_);
    if (iEnd == std::string_view::npos) iEnd = text_.size();
  } else {
    // Most records hold no quote at all and are taken in one piece.
    bool bQuoted = false;
    while (iEnd < text_.size()) {
      // By hand: find_first_of looks each byte up in the set with a call.
      std::size_t iNext = iEnd;
      if (bQuoted) {
        iNext = text_.find('"', iEnd);
      } else {
        while (iNext < text_.size() && text_[iNext] != '"' && text_[iNext] != '\n') ++iNext;
        if (iNext == text_.size()) iNext = std::string_view::npos;
      }
      if (iNext == std::string_view::npos) {
        iEnd = text_.size();
        break;
      }
      if (text_[iNext] == '"') {
        bQuoted = !bQuoted;
        iEnd = iNext + 1;
        continue;
      }
      iEnd = iNext;
      break;
    }
  }
  std::size_t iLength = iEnd - iPos_;
  if (iLength > 0 && text_[iPos_ + iLength - 1] == '\r') --iLength;
  line = text_.substr(iPos_, iLength);
  iPos_ = iEnd + 1;
  return true;
}
