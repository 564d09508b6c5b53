// Texts between the platform's Windows-1252 bytes and Qt's Unicode.
#include "platform/gui/gdi/AnsiText.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

#include "platform/CodePage1252.h"

namespace {

QChar FromByte(unsigned char b) { return QChar(static_cast<char16_t>(Cp1252ToUnicode(b))); }

// The byte for a character, or -1 when the code page has none.
int ToByte(QChar ch) {
  const char16_t u = ch.unicode();
  // Both ranges have the same values in Windows-1252 and Unicode, so only bytes 0x80 to 0x9F need
  // a search.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
    return u;
  }
  // The euro sign, U+20AC, matches at the first step and gives 0x80.
  for (int b = 0x80; b < 0xA0; ++b) {
    if (Cp1252ToUnicode(static_cast<unsigned char>(b)) == u) {
      return b;
    }
  }
  return -1;
}

}  // namespace

QString AnsiToQString(LPCSTR psz, int cch) {
  if (psz == nullptr) {
    return QString();
  }
  // A count is an upper limit: an earlier zero byte still ends the text.
  const int n = cch < 0 ? static_cast<int>(std::strlen(psz)) : static_cast<int>(strnlen(psz, cch));
  QString s;
  s.reserve(n);
  for (int i = 0; i < n; ++i) {
    s.append(FromByte(static_cast<unsigned char>(psz[i])));
  }
  return s;
}

QByteArray QStringToAnsi(const QString& s) {
  QByteArray bytes;
  bytes.reserve(s.size());
  for (QChar ch : s) {
    const int b = ToByte(ch);
    bytes.append(static_cast<char>(b < 0 ? '?' : b));
  }
  return bytes;
}

bool AnsiCanHold(QChar ch) { return ToByte(ch) >= 0; }

int CopyToAnsiBuffer(const QString& s, LPSTR pszBuffer, int cchMax) {
  if (pszBuffer == nullptr || cchMax <= 0) {
    return 0;
  }
  const QByteArray bytes = QStringToAnsi(s);
  // One byte is kept for the terminator: "Hello" with cchMax 4 gives n = 3 and leaves "Hel".
  const int n = std::min(static_cast<int>(bytes.size()), cchMax - 1);
  std::memcpy(pszBuffer, bytes.constData(), static_cast<size_t>(n));
  pszBuffer[n] = '\0';
  return n;
}
