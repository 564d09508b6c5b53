// Bringing an account into the register, creating one, and deleting an
// account's file: the operations behind Create New Account, Open Existing
// Account and Delete Existing Account, and the account choice at start-up.
#pragma once

#include <vector>

#include "platform/PlatformTypes.h"
#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"

class BalanceWalk;

// Works from szPendingPath: "new" does nothing; an empty text saves and
// closes the open account and lets the user choose one from the Open list
// (Cancel loads the previous account again); any other text is the path of
// the account to load.
void OpenAccount();
// Opens the account file at szPath (from the command line or handed over by
// another copy) as Open Existing Account opens the one chosen from its list:
// the open account is saved first; a file that cannot be opened leaves no
// account open, with its message shown. The file may lie anywhere; it is
// saved where it is.
void OpenAccountFile(const char* szPath);
// Loads the account at szAccountPath into the register in View Current,
// showing its last 18 transactions. A file that cannot be opened or is not
// an account file leaves no account open, with its message shown.
void LoadAccount();
// Lets the user choose an account to delete and, after the verification
// dialog, deletes its file. The open account cannot be deleted.
void DeleteAccount();

// Runs at the first paint of the main window: until an account is open,
// leads the user to create one, open one, or quit.
void StartupAccountChoice();
// Asks for the new account's name, statement balance, statement date and
// credit limit, writes the new file and starts the register with its
// reconciled "OPENING BALANCE" transaction. Cancel in any of the dialogs
// loads the account that was open before again.
void CreateNewAccount(AccountHeader& header);

// The answers of the question asked when an account that could not be
// saved is to be closed.
enum UnsavedChoice : int { UNSAVED_TRY_AGAIN = 2601, UNSAVED_SAVE_COPY = 2602, UNSAVED_CLOSE = 2603 };
// Before the open account is closed (the window, Open, Create): 1 when it may
// go, its changes saved (tried once more, unless a save has been tried since
// SaveAttempts() answered ulAttemptsBefore), saved as a copy elsewhere, or
// given up after the user confirmed it; 0 when the user cancelled and the
// account stays open.
int EnsureAccountSaved(unsigned long ulAttemptsBefore);
// When the program has to end (a stop signal, the session ending) and the
// open account's changes could not be saved: they are kept in a copy beside
// the account, or in the program's data folder when its folder cannot take
// one, and the message that says where goes to standard error like every
// message then. Nothing when the account is saved.
void RescueUnsavedChanges();

// Asks where to save a copy of the open account (the file dialog) and saves
// it there, written as safely as the account itself. 1 when a copy was
// saved and the user told so, 0 for Cancel or a failed copy.
int SaveCopyElsewhere();

// File > Restore Backup...: lists the open account's backups, and restores
// the one chosen after a confirmation, the account being backed up first.
void RestoreBackup();
// The list box of the backups in Restore Backup.
constexpr int IDC_BACKUP_LIST = 2610;
// Shows the account now in the list and header as an open does: View
// Current, the last 18 shown transactions, the cursor on the last row.
// pRead: the View Current walk the read was fed to, which gives the pass.
void ShowOpenedAccount(BalanceWalk* pRead = nullptr);

// Asks what to do about the open account's file, changed or deleted by
// another program (iFileState from CheckAccountFile), and keeps the version
// not chosen beside it as a copy. Answers a ForeignChoice.
int DecideForeignChange(int iFileState);
// Posted after the other version was chosen: the main window loads the
// account from its file again once the action under way is over.
constexpr UINT WM_RELOAD_ACCOUNT = WM_USER + 40;
void ReloadAccount();

// Empties the register: no rows shown, no transactions, no account open, the
// plain caption. The account paths are the caller's.
void CloseRegister();
// Puts the View menu's check mark on Current, as every open and create does.
void ShowViewCurrentMark();
