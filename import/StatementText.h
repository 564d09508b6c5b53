// The texts of statement files in the register's code page: descriptions
// are turned into Windows-1252 and cut to the description width.
#pragma once

#include <cstddef>
#include <string>

enum class TextEncoding { Utf8, Windows1252 };

// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool IsUtf8(const std::string& sText);

// The Windows-1252 form of a text given in the encoding. Characters the code
// page cannot hold, and control characters, become "?"; *piReplaced counts
// them. Runs of blanks are folded to one, and the ends trimmed.
std::string ToWindows1252(const std::string& sText, TextEncoding encoding, int* piReplaced);

// A value from the file as a message quotes it: in double quotes, cut after
// 24 characters, control and non-ASCII bytes as "?" so that a damaged file
// cannot put line breaks or half a character into the message.
std::string ShownInMessage(const std::string& sText);

// Cuts a Windows-1252 text to nMax characters; true when it was longer.
bool CutToWidth(std::string& sText, std::size_t nMax);

// Makes a description for the register from a statement's name and memo
// (either may be empty): the name, and the memo after " - " when it adds
// something. Counts what could not be kept and what was cut.
std::string RegisterDescription(const std::string& sName, const std::string& sMemo, TextEncoding encoding,
                                int* piReplaced, int* piShortened);
