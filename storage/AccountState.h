// The open account: its file's path, the path an open works from, the two
// flags every command tests, and its one in-memory header. The account is
// written whole after every committed change; there is no Save command.
#pragma once

#include "records/AccountHeader.h"
#include "storage/DataFolder.h"

// The path of the open account's file; empty when none is open, the marker
// "new" during the start-up choice.
extern char szAccountPath[PATH_BUFFER_SIZE];
// What OpenAccount works from: empty asks the user, "new" means nothing to
// open, anything else is loaded directly.
extern char szPendingPath[PATH_BUFFER_SIZE];
// The account file named on the command line, opened at the first paint
// in place of the start-up choice; empty when none was named.
extern char szStartupFile[PATH_BUFFER_SIZE];
inline constexpr const char* NEW_ACCOUNT_MARKER = "new";
extern int bAccountOpen;
extern int bModified;
// The open account's header, written back unchanged by every save except
// for the fields the program edits.
extern AccountHeader TheAccountHeader;

// Puts the current row's transaction in date order and writes the header and
// every transaction, head first, to szAccountPath. The file is replaced only
// when the whole save succeeded; otherwise "Unable to save account %s." has
// been shown and the previous file is untouched. With no account open it
// shows "There is no open account to save." and writes nothing.
void SaveAccount();
