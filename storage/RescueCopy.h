// Copies of the open account kept beside its file: the changes kept when
// another program changed the file, and the rescue of changes that could
// not be saved when the program has to end.
#pragma once

#include <string>

// "<folder>/<name without .TVN> (<what> 2026-12-21 093000).TVN", the time
// being now.
std::string BesideAccountName(const char* szAccountPath, const char* szWhat);

// Where a rescue copy goes when the account's own folder cannot take it:
// "rescued" in the program's data folder, beside the backups.
std::string RescueFolder();

// Writes the open account as it stands, quietly, to "<name> (changes <date>
// <time>).TVN" beside its file, or, when that cannot be written, under the
// same name in the RescueFolder (made when missing). The copy's path; empty
// when neither could be written.
std::string WriteRescueCopy();
