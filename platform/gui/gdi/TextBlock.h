// The lines DrawTextA shows for a text: "&" mnemonics taken out (and
// remembered for underlining), broken at line ends and, when asked, at the
// last blank that still fits the width.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <vector>

struct TextLine {
  QString sText;
  int iMnemonic = -1;  // index of the underlined character, or -1
};

class TextBlock {
 public:
  // bPrefix: "&x" underlines x and "&&" shows one "&".
  static TextLine TakePrefix(const QString& s, bool bPrefix);
  // bSingleLine: line ends are shown as nothing and never break.
  // bWordBreak: lines longer than iWidth break between words; a word wider
  // than the whole width is broken between characters.
  static std::vector<TextLine> Lines(const QString& s, const QFontMetrics& fm, int iWidth, bool bSingleLine,
                                     bool bWordBreak, bool bPrefix);
};
