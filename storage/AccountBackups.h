// Backups of the account files: before the first save of each day the file
// as it was is copied, atomically and checked, into the program's backups
// folder ($XDG_DATA_HOME/Quendale/Tavrenn/backups, by default under
// ~/.local/share), named with the account's file name and the date and
// time ("CARD1-2026-12-21-093000.TVN"). The last 30 of each account are kept.
#pragma once

#include <string>
#include <vector>

#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"

inline constexpr int BACKUPS_KEPT = 30;

struct AccountBackup {
  std::string sPath;
  std::string sDateKey;  // YYYYMMDD, as the account's dates are kept
  std::string sTime;     // HH:MM:SS
  bool bDamaged = false;
  int iTransactions = 0;
  double dNewBalance = 0.0;
};

// The folder the backups go into (not made by asking).
std::string BackupFolder();

// Called before every save of the account at szAccountPath: on the first
// save of a day (no backup of that day yet) the file as it is now is backed
// up. A backup that cannot be made shows a message; the save goes on.
void BackUpBeforeSave(const char* szAccountPath);
// A backup of the file as it is now, whatever the day. True when made (or
// when there is no file to back up); false after a message.
bool BackUpNow(const char* szAccountPath);

// The backups of the account at szAccountPath, newest first.
std::vector<AccountBackup> ListBackups(const char* szAccountPath);
// Reads a backup that is not damaged. False when it cannot be read whole.
bool ReadBackup(const std::string& sPath, AccountHeader& header, std::vector<Transaction>& aRecords);

// Copies a file to sTo, atomically, and reads the copy back to check it.
bool CopyFileChecked(const char* szFrom, const std::string& sTo);

inline constexpr const char* BACKUP_FAILED_FORMAT =
    "A backup of the account could not be made in %s. The account is saved all the same.";
inline constexpr const char* BACKUP_ERROR_CAPTION = "Backup Error";
