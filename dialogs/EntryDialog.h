// The pattern the five entry dialogs share: the caller's text in the entry
// field when the dialog opens; on OK the field read back into the caller's
// buffer and checked, the dialog kept open with a message until the text is
// acceptable; Cancel (and Escape) ends with 2.
#pragma once

#include "platform/PlatformUser.h"

struct EntryDialogRules {
  int iTable;  // the control list whose controls get the emphasis font
  int nChars;  // the most characters read back; the buffer holds one more
  // Runs after the entry field has its text; nullptr for none.
  void (*pInit)(HWND hDlg);
  // Checks the text read back, in place. 1 accepts it; 0 refuses it after
  // the refusal has been shown (RefuseEntry).
  int (*pCheck)(HWND hDlg, char* szText);
};

// Handles the messages of an entry dialog. pBuffer is the procedure's own
// variable, which keeps the caller's buffer for the life of the dialog.
INT_PTR HandleEntryDialog(const EntryDialogRules& rules, char*& pBuffer, HWND hDlg, UINT uMsg, WPARAM wParam,
                          LPARAM lParam);

// Puts the focus back into the entry field, sounds the default beep when
// asked, and shows the message (information icon, OK) owned by the dialog.
void RefuseEntry(HWND hDlg, const char* szText, const char* szCaption, bool bBeep);
