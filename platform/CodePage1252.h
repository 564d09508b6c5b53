// The program's texts are single-byte Windows-1252, the code page of the
// account files. These turn them into UTF-8 for the world outside (terminal,
// exported files).
#pragma once

#include <cstddef>
#include <string>

// The Unicode code point of one Windows-1252 byte. The five bytes the code
// page leaves unassigned map to the C1 control of the same value.
char32_t Cp1252ToUnicode(unsigned char c);

// UTF-8 of a zero-terminated Windows-1252 text.
std::string Cp1252ToUtf8(const char* szText);
// UTF-8 of at most nLength bytes, stopping early at a terminator, so that a
// fixed buffer without one is never read past its end.
std::string Cp1252ToUtf8(const char* pText, std::size_t nLength);
