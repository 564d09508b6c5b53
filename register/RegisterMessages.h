// The texts and captions of the register's own messages.
#pragma once

inline constexpr const char* MARK_ERROR_MESSAGE = "The Rectified field can only have the letter \"R\".";
inline constexpr const char* MARK_ERROR_CAPTION = "Entry Error";
inline constexpr const char* OPENING_OVERFLOW_MESSAGE =
    "The opening balance will be too large to display correctly. This transaction with this amount cannot be "
    "reconciled (R).";
inline constexpr const char* ENDING_OVERFLOW_MESSAGE =
    "The ending balance will be too large to display correctly.";
inline constexpr const char* DATA_ENTRY_ERROR_CAPTION = "Data Entry Error";
inline constexpr const char* LOCATION_ERROR_MESSAGE = "You must have the cursor in the date field.";
inline constexpr const char* LOCATION_ERROR_CAPTION = "Incorrect Location";
inline constexpr const char* LAST_TRANSACTION_MESSAGE =
    "An account needs at least one transaction.\nThe transaction you are trying to delete is the last "
    "remaining "
    "transaction.\nEnter another transaction if you want to delete this transaction.";
inline constexpr const char* DELETE_TRANSACTION_CAPTION = "Delete Transaction";

// A message box owned by the main window, information icon, OK.
void ShowRegisterMessage(const char* szText, const char* szCaption);
// The message for a RecomputeBalances result of 1 or 2 after an amount was
// stored; nothing for 0 or 3 (that one has shown its own message).
void ShowBalanceOverflow(int iResult);
