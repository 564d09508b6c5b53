// Reading an account file into the register's list and header, without the
// window side (the grid, the caption and the menu are the caller's).
#pragma once

class AccountFileImage;
class BalanceWalk;

// How reading an account file ended.
enum AccountReadResult : int {
  ACCOUNT_READ_OK = 0,
  // "Unable to open account %s." has been shown.
  ACCOUNT_READ_CANNOT_OPEN = 1,
  // The file is not an account file: its first byte is not 253, or it is too
  // short to hold a header. Nothing has been shown yet.
  ACCOUNT_READ_NOT_ACCOUNT = 2,
  // The transactions did not fit in memory; nothing of them was kept.
  ACCOUNT_READ_NO_MEMORY = 3,
  // The file holds more records than this computer could hold in memory;
  // nothing was allocated or read. Nothing has been shown yet.
  ACCOUNT_READ_TOO_MANY = 4,
};

// Clears TheAccountHeader and reads szPath's header into it; for an account
// file, sets the credit limit from it and appends every whole record, in file
// order, to TheTransactionList (which must be empty), or one blank
// transaction when the file holds none, so that the register is never empty.
// On any result but ACCOUNT_READ_OK the list is left empty.
// With pImage, an image of the file's bytes as read is made on the way (the
// window's opening keeps it); it is left empty on any other result. With
// pWalk, the transactions are fed to it as they are read, for the balances
// (RecomputeBalances(BalanceWalk&)) without a walk of their own.
int ReadAccountFile(const char* szPath, AccountFileImage* pImage = nullptr, BalanceWalk* pWalk = nullptr);
