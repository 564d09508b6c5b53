// The program has no dialog resources: each of its fourteen dialogs is a
// DialogSpec (the dialog window) and a list of DialogControlSpecs (its
// controls) in constant data, turned into an in-memory dialog template each
// time the dialog is shown. Sizes and rectangles are in table units, which
// the template builder converts with the system's dialog base units.
#pragma once

#include "platform/PlatformTypes.h"

// The header of one dialog. Texts are wide because the template is; an empty
// menu or class name means none (the system dialog class).
struct DialogSpec {
  DWORD dwStyle;
  short x;  // copied into the template unchanged
  short y;
  WORD cx;  // table units
  WORD cy;
  const char16_t* szMenuName;
  const char16_t* szClassName;
  const char16_t* szCaption;
  short iPointSize;  // used only with DS_SETFONT
  const char16_t* szFontName;
};

// One control. The template builder adds WS_CHILD to the style. A list of
// controls ends with an entry whose class name is nullptr.
struct DialogControlSpec {
  WORD x;  // table units, relative to the dialog's client area
  WORD y;
  WORD cx;
  WORD cy;
  WORD id;
  DWORD dwStyle;
  const char16_t* szClassName;
  const char16_t* szText;
};

// The dialog numbers by which every caller names a dialog.
enum DialogNumber : int {
  DLG_PRINT_RANGE = 0,
  DLG_OPEN_ACCOUNT = 1,
  DLG_DELETE_VERIFY = 2,
  DLG_DELETE_ACCOUNT = 3,
  DLG_ACCOUNT_NAME = 4,
  DLG_ENDING_BALANCE = 5,
  DLG_NEW_CREDIT_LIMIT = 6,
  DLG_EDIT_CREDIT_LIMIT = 7,
  DLG_STATEMENT_DATE = 8,
  DLG_START_CHOICE = 9,
  DLG_PRINTING = 10,
  DLG_ABOUT = 11,
  DLG_CURRENT_BALANCE = 12,
  DLG_MUST_CHOOSE = 13,
};
constexpr int DIALOG_COUNT = 14;

// Control ids that the dialog procedures and their callers share.
constexpr int IDC_ENTRY_FIELD = 2120;   // the one entry field of an entry dialog
constexpr int IDC_ACCOUNT_LIST = 2110;  // the list box of the account lists; the name in the verification
constexpr int IDC_FILE_NAME = 2113;     // the file name beside the list or under the name
constexpr int IDC_CORNER_MARK = 845;    // the 1 x 1 white mark that ends every control list

// What RegisterDialogSpecs links for each dialog number.
struct DialogSpecEntry {
  const DialogSpec* pDialog;
  const DialogControlSpec* pControls;  // ends with the entry without class name
};

// Empty until RegisterDialogSpecs has run (the main window does so when it is
// created, before any dialog can be shown).
extern DialogSpecEntry DialogSpecTable[DIALOG_COUNT];

void RegisterDialogSpecs();

// The control list of a dialog number, or nullptr for a number outside 0 to
// 13 or before RegisterDialogSpecs.
const DialogControlSpec* GetDialogControls(int iDialog);
