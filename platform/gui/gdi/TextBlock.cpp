// The lines DrawTextA shows for a text: mnemonics, line breaks and word breaks.
#include "platform/gui/gdi/TextBlock.h"

namespace {

// Breaks one paragraph into lines that fit iWidth, at blanks when it can.
void WrapParagraph(const TextLine& para, const QFontMetrics& fm, int iWidth, std::vector<TextLine>* pLines) {
  const QString& s = para.sText;
  // An empty paragraph still gives one line, so a blank line in the text is kept; the loop below
  // would add nothing for it.
  if (s.isEmpty()) {
    pLines->push_back(para);
    return;
  }
  int iStart = 0;
  while (iStart < s.size()) {
    int iEnd = iStart;
    int iLastBreak = -1;
    // Measures the whole piece from iStart each time rather than adding up single characters,
    // because kerning can change the sum.
    while (iEnd < s.size() && fm.horizontalAdvance(s.mid(iStart, iEnd - iStart + 1)) <= iWidth) {
      if (s[iEnd] == QLatin1Char(' ')) {
        iLastBreak = iEnd;
      }
      ++iEnd;
    }
    // When the rest fits, an earlier blank must not break it. Otherwise a blank just past the edge
    // is the best break: with room for "ab" only, "ab cd" stops at index 2 and gives "ab", then
    // "cd".
    if (iEnd >= s.size()) {
      iLastBreak = -1;
    } else if (iEnd < s.size() && s[iEnd] == QLatin1Char(' ')) {
      iLastBreak = iEnd;
    }
    int iLineEnd = iEnd;
    int iNext = iEnd;
    if (iLastBreak >= 0) {
      iLineEnd = iLastBreak;
      iNext = iLastBreak;
    } else if (iEnd == iStart) {
      // Not even one character fits: show it anyway, so the text moves on.
      iLineEnd = iStart + 1;
      iNext = iLineEnd;
    }
    TextLine line;
    line.sText = s.mid(iStart, iLineEnd - iStart);
    if (para.iMnemonic >= iStart && para.iMnemonic < iLineEnd) {
      line.iMnemonic = para.iMnemonic - iStart;
    }
    // Trailing blanks are not shown at the end of a broken line.
    while (line.sText.endsWith(QLatin1Char(' ')) && iLineEnd < s.size()) {
      line.sText.chop(1);
    }
    pLines->push_back(line);
    iStart = iNext;
    // Also keeps the loop moving: if the break is the blank at iStart itself, iNext equals iStart
    // and only this skip advances.
    while (iStart < s.size() && s[iStart] == QLatin1Char(' ')) {
      ++iStart;
    }
  }
}

}  // namespace

TextLine TextBlock::TakePrefix(const QString& s, bool bPrefix) {
  TextLine line;
  if (!bPrefix) {
    line.sText = s;
    return line;
  }
  line.sText.reserve(s.size());
  for (int i = 0; i < s.size(); ++i) {
    // The index is taken before the append, so it counts shown characters: "Save && &Exit" becomes
    // "Save & Exit" with mnemonic 7. With several mnemonics the last one wins, and a lone "&" at
    // the end is dropped.
    if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
      ++i;
      if (s[i] != QLatin1Char('&')) {
        line.iMnemonic = static_cast<int>(line.sText.size());
      }
    } else if (s[i] == QLatin1Char('&')) {
      continue;
    }
    line.sText.append(s[i]);
  }
  return line;
}

std::vector<TextLine> TextBlock::Lines(const QString& s, const QFontMetrics& fm, int iWidth, bool bSingleLine,
                                       bool bWordBreak, bool bPrefix) {
  std::vector<TextLine> lines;
  if (bSingleLine) {
    QString sFlat = s;
    sFlat.remove(QLatin1Char('\r'));
    sFlat.remove(QLatin1Char('\n'));
    lines.push_back(TakePrefix(sFlat, bPrefix));
    return lines;
  }
  QString sText = s;
  // The pair goes first; replacing '\r' first would turn one "\r\n" into two line ends.
  sText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  sText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList paragraphs = sText.split(QLatin1Char('\n'));
  for (const QString& sPara : paragraphs) {
    const TextLine para = TakePrefix(sPara, bPrefix);
    if (bWordBreak) {
      WrapParagraph(para, fm, iWidth, &lines);
    } else {
      lines.push_back(para);
    }
  }
  return lines;
}
