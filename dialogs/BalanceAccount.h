// Balance Account: compares the balance the reconciled ("R") transactions
// carry with the current balance of a new card statement and tells the user
// whether the account balanced and, if not, by how much. It only reports:
// nothing in the account or the register changes.
#pragma once

#include <string>

// Where the command stands; it stays set after the command ends.
enum BalanceState : int {
  BALANCE_STATE_STOPPED = 0,
  BALANCE_STATE_ASKING = 1,
  BALANCE_STATE_CONFIRMED = 2,
  BALANCE_STATE_BALANCED = 3,
  BALANCE_STATE_NOT_BALANCED = 4,
};

// One of the BalanceState values.
extern int iBalanceState;
// The typed statement balance minus the opening balance, as last worked out;
// 0 when it was strictly between -0.001 and 0.001.
extern double dBalanceDifference;

// The messages, all with the caption BALANCE_ACCOUNT_CAPTION.
inline constexpr const char* BALANCE_ACCOUNT_CAPTION = "Balance Account";
inline constexpr const char* BALANCE_MARKS_QUESTION =
    "Have you typed the letter \"R\" beside each transaction that is listed on your credit card statement?";
inline constexpr const char* BALANCE_HELP_MESSAGE =
    "Select HELP for details on balancing your credit card account.";
inline constexpr const char* BALANCED_MESSAGE = "Your account balanced.";
inline constexpr const char* DIFFERENCE_TOO_LARGE_MESSAGE =
    "Your account did not balance. The difference is too large to display correctly.";
// Followed by the difference with two decimals and its commas, and ".".
inline constexpr const char* DIFFERENCE_MESSAGE_START =
    "Your account did not balance.\nThe difference is $  ";

// The account balanced, but the statement could not be written beside it.
inline constexpr const char* STATEMENT_NOT_RECORDED_CAPTION = "File Write Error";
inline constexpr const char* STATEMENT_NOT_RECORDED_MESSAGE =
    "Your account balanced, but the statement could not be recorded beside the account file.";

// Command 1010, after the register's check and the finishing of the current
// cell: asks whether the marks are done, asks for the statement's balance
// and shows the result.
void BalanceAccount();
// Runs the Current Balance dialog and sets iBalanceState to stopped (the
// dialog was cancelled), balanced or not balanced, and dBalanceDifference.
void AskStatementBalance();
// The three result messages.
void ShowBalanced();
void ShowDifference();
void ShowBalanceHelp();
// After "Your account balanced.": records the statement (its closing date
// and the balance typed) beside the account file.
void RecordBalancedStatement();
// The closing date a balanced statement is recorded with: the last closing
// date of the account's statement cycle, or today without a cycle.
std::string BalancedStatementClosingKey();
