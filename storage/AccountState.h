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

// 1 while the register holds changes that the account's file does not: the
// last save of the open account failed. bModified then stays set too, so
// that the next committed change tries the save again.
extern int bUnsaved;

// Puts the current row's transaction in date order and writes the header and
// every transaction, head first, to szAccountPath. The file is replaced only
// when the whole save succeeded; otherwise a message has said why (a folder
// that cannot be written, or "Unable to save account %s."), once for each
// action of the user however many saves it makes, and the previous file is
// untouched. With no account open it shows "There is no
// open account to save." and writes nothing.
void SaveAccount();
// The same without any message: 1 when the account is saved.
int SaveAccountQuietly();
// A save the user asked for: its failure is always told. 1 when saved.
int SaveAccountAgain();
// How many saves of the open account have been tried since the program
// started, so that a caller can tell whether one was just tried.
unsigned long SaveAttempts();
// The register's changes are given up (the account is being closed without
// saving, or another account takes its place).
void ForgetUnsavedChanges();

// Writes the open account as it stands to szPath, replacing that file
// atomically; the account's own file and its state are left as they are.
// 1 on success; otherwise "Unable to save account %s." has been shown
// (unless bQuiet).
int SaveAccountCopy(const char* szPath, bool bQuiet = false);
// What saves a copy where the user chooses (the file dialog, which this
// folder cannot show): offered when the account's folder cannot be written.
using CopyElsewhereHandler = int (*)();
void SetCopyElsewhereHandler(CopyElsewhereHandler pfnHandler);

// Called whenever bUnsaved changes, so that the caption can follow it.
using SaveStateListener = void (*)();
void SetSaveStateListener(SaveStateListener pfnListener);

// What the user decided about an account file that another program changed
// or deleted since it was last read or saved, asked before a save.
enum ForeignChoice : int {
  FOREIGN_FAILED = 0,         // the copy that was to keep one version failed
  FOREIGN_REPLACE = 2701,     // the save goes on (the other version kept aside)
  FOREIGN_KEEP_OTHER = 2702,  // not saved: the changes kept aside, the file reloaded
};
using ForeignChangeHandler = int (*)(int iFileState);
void SetForeignChangeHandler(ForeignChangeHandler pfnHandler);

// The message shown when the account's folder cannot be written.
inline constexpr const char* FOLDER_READ_ONLY_FORMAT =
    "The folder %s cannot be written, so the account cannot be saved safely.";
inline constexpr const char* OFFER_COPY_QUESTION = "Do you want to save a copy of the account elsewhere?";
inline constexpr const char* COPY_SAVED_FORMAT = "A copy of the account was saved as %s.";
inline constexpr const char* SAVE_COPY_CAPTION = "Save a Copy";
inline constexpr const char* SAVE_COPY_TITLE = "Save a Copy of the Account";
inline constexpr const char* ACCOUNT_FILES_FILTER = "Account files (*.TVN)";
