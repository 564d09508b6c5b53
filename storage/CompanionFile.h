// What Tavrenn remembers about an account outside its file: the statements
// imported and reconciled, the CSV mapping, the statement cycle. Each kind is
// a small text file beside the account file, named "<account file>.<kind>"
// (CARD1.TVN.import), so that the account file's bytes stay exactly as the
// format has them and an account is backed up by copying its files together.
//
// The text is one "key=value" entry per line, in UTF-8; a key may repeat
// (one line per imported statement line, say). A missing file reads as no
// entries; a damaged one is reported as such, and never stops the account
// from opening.
#pragma once

#include <string>
#include <utility>
#include <vector>

using CompanionEntries = std::vector<std::pair<std::string, std::string>>;

enum class CompanionRead { Missing, Read, Damaged };

// "<szAccountPath>.<szKind>".
std::string CompanionPath(const char* szAccountPath, const char* szKind);

// Reads the entries of a companion file. Lines without "=" and lines that
// hold a NUL or are longer than a line can sensibly be make the file
// Damaged (the entries read so far are kept); a missing file is Missing.
CompanionRead ReadCompanion(const std::string& sPath, CompanionEntries& entries);

// Replaces the companion file atomically (temporary file, fsync, rename).
// Keys may not hold "=" or a line break, values not a line break; such an
// entry is refused as a whole (false, the file as it was).
bool WriteCompanion(const std::string& sPath, const CompanionEntries& entries);

// The companion files of an account that exist now (full paths), whatever
// their kind: what goes with the account when it is deleted.
std::vector<std::string> FindCompanionFiles(const char* szAccountPath);

// The first value of a key, or the fallback.
std::string CompanionValue(const CompanionEntries& entries, const char* szKey, const char* szFallback = "");
