// Texts cross the platform boundary as single-byte Windows-1252, the code
// page of the account files; Qt works in Unicode. These are the only places
// where the two meet.
#pragma once

#include <QString>

#include "platform/PlatformTypes.h"

// A text of the program as Qt text; cch < 0 reads up to the terminator.
QString AnsiToQString(LPCSTR psz, int cch = -1);
// Qt text as Windows-1252 bytes; a character the code page cannot hold
// becomes "?" (callers that must refuse such characters ask AnsiCanHold).
QByteArray QStringToAnsi(const QString& s);
// Whether the code page has the character.
bool AnsiCanHold(QChar ch);
// Copies a Qt text into a caller's buffer of cchMax bytes, cut to fit and
// always terminated; answers the bytes copied without the terminator.
int CopyToAnsiBuffer(const QString& s, LPSTR pszBuffer, int cchMax);
