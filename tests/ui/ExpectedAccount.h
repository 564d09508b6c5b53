// What an account should hold after a session at the keyboard, worked out
// from what was typed and with nothing of the program's own code: the
// transactions in the order the register keeps them, the texts the grid and
// the totals show, and the account file built byte by byte.
#pragma once

#include <string>
#include <vector>

struct ExpectedDate {
  int iYear = 0;
  int iMonth = 0;
  int iDay = 0;
};

struct ExpectedEntry {
  std::string sMark;  // "R" or empty
  ExpectedDate date;
  std::string sDescription;
  double dCharge = 0.0;
  double dCredit = 0.0;
};

// Day of the year, 1 for January 1.
int DayOfYear(const ExpectedDate& date);
// The date as the grid shows it in a date format (0 MM/DD/YY, 1 DD/MM/YY,
// 2 YY/MM/DD, 3 YY/DD/MM).
std::string DateText(const ExpectedDate& date, int iFormat);
// Two decimals, correctly rounded, with thousands commas: "-1,234.50".
std::string MoneyText(double dValue);

class ExpectedAccount {
 public:
  // A new account from a statement: its one transaction, the reconciled
  // opening balance.
  void Create(const std::string& sName, double dStatementBalance, const ExpectedDate& statementDate,
              double dCreditLimit);
  // A transaction typed into the blank line at the end and left there: it
  // moves to its place. Answers its index.
  int Append(const ExpectedEntry& entry);
  // A blank transaction put in front of index i (New Transaction) and then
  // filled in and left. Answers where it ends up.
  int InsertBefore(int i, const ExpectedEntry& entry);
  // The transaction at i changed and left: it moves to its place.
  int Replace(int i, const ExpectedEntry& entry);
  void Remove(int i);
  // Index of the transaction with this description; -1 for none.
  int Find(const std::string& sDescription) const;

  double OpeningBalance() const;
  double NewBalance() const;
  double Available() const { return dCreditLimit - NewBalance(); }

  // The 19 grid rows after the account is shown afresh (opened, or a view
  // or date format chosen): the last 18 transactions of the view in rows 0
  // to 17. Each row's six cells joined with "|".
  std::vector<std::string> GridRows(bool bViewAll, int iFormat) const;
  // The four total boxes: opening balance, new balance, limit, available.
  std::vector<std::string> TotalTexts() const;

  // The whole account file: the 128-byte header, then one 128-byte record
  // per transaction in list order.
  std::string FileBytes() const;

  // Kept between the processes of one test as plain text.
  bool Save(const std::string& sPath) const;
  bool Load(const std::string& sPath);

  const std::vector<ExpectedEntry>& Entries() const { return aEntries; }

 private:
  // The register never sorts the whole list: it moves the one transaction
  // just edited toward the head past later dates, then toward the tail past
  // earlier ones, and stops at the first of the same date.
  int Place(int i);
  // Running balance after each shown transaction of a view.
  std::vector<double> RunningBalances(bool bViewAll) const;

  std::string sName;
  double dStatementBalance = 0.0;
  ExpectedDate statementDate;
  double dCreditLimit = 0.0;
  std::vector<ExpectedEntry> aEntries;
};
