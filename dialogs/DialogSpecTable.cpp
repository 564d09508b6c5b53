// The fourteen dialogs of the program as constant data. Sizes and rectangles
// are table units (about two screen pixels each); every control list ends
// with the same 1 x 1 white corner mark and then the entry without a class.
#include "dialogs/DialogSpec.h"

namespace {

constexpr DWORD POPUP_CAPTION = WS_POPUP | WS_CAPTION;  // title bar, no system menu
constexpr DWORD POPUP_BORDER = WS_POPUP | WS_BORDER;    // no title bar

// The kinds of control the dialogs are made of.
constexpr DialogControlSpec LeftText(WORD id, WORD x, WORD y, WORD cx, WORD cy, const char16_t* szText) {
  return {x, y, cx, cy, id, WS_VISIBLE | SS_LEFT, u"STATIC", szText};
}
constexpr DialogControlSpec CentredText(WORD id, WORD x, WORD y, WORD cx, WORD cy, const char16_t* szText) {
  return {x, y, cx, cy, id, WS_VISIBLE | SS_CENTER, u"STATIC", szText};
}
constexpr DialogControlSpec Icon(WORD id, WORD x, WORD y, WORD cx, WORD cy, const char16_t* szResource) {
  return {x, y, cx, cy, id, WS_VISIBLE | SS_ICON, u"STATIC", szResource};
}
// A frame two units high serves as a separator line.
constexpr DialogControlSpec Frame(WORD id, WORD x, WORD y, WORD cx, WORD cy) {
  return {x, y, cx, cy, id, WS_VISIBLE | SS_BLACKFRAME, u"static", u""};
}
constexpr DialogControlSpec PushButton(WORD id, WORD x, WORD y, WORD cx, WORD cy, const char16_t* szText) {
  return {x, y, cx, cy, id, WS_VISIBLE | BS_PUSHBUTTON, u"BUTTON", szText};
}
constexpr DialogControlSpec DefaultButton(WORD id, WORD x, WORD y, WORD cx, WORD cy, const char16_t* szText) {
  return {x, y, cx, cy, id, WS_VISIBLE | BS_DEFPUSHBUTTON, u"BUTTON", szText};
}
constexpr DialogControlSpec RadioButton(WORD id, WORD x, WORD y, WORD cx, WORD cy, const char16_t* szText) {
  return {x, y, cx, cy, id, WS_VISIBLE | BS_RADIOBUTTON, u"BUTTON", szText};
}
constexpr DialogControlSpec GroupBox(WORD id, WORD x, WORD y, WORD cx, WORD cy, const char16_t* szText) {
  return {x, y, cx, cy, id, WS_VISIBLE | BS_GROUPBOX, u"button", szText};
}
// A field scrolls sideways: what it takes is its dialog's limit on the
// characters read back, whatever their widths.
constexpr DialogControlSpec EditField(WORD id, WORD x, WORD y, WORD cx, WORD cy) {
  return {x, y, cx, cy, id, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"EDIT", u""};
}
constexpr DialogControlSpec ListBox(WORD id, WORD x, WORD y, WORD cx, WORD cy) {
  return {x, y, cx, cy, id, WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, u"LISTBOX", u""};
}
constexpr DialogControlSpec CornerMark() {
  return {0, 0, 1, 1, IDC_CORNER_MARK, WS_VISIBLE | SS_WHITERECT, u"static", u""};
}
constexpr DialogControlSpec END_OF_CONTROLS = {0, 0, 0, 0, 0, 0, nullptr, nullptr};

constexpr DialogSpec Dialog(DWORD dwStyle, WORD cx, WORD cy, const char16_t* szCaption) {
  return {dwStyle, 0, 0, cx, cy, u"", u"", szCaption, 0, u""};
}

// 0: Print Range.
constexpr DialogSpec PRINT_RANGE = Dialog(POPUP_CAPTION, 136, 119, u"Print Range");
constexpr DialogControlSpec PRINT_RANGE_CONTROLS[] = {
    LeftText(2500, 54, 50, 23, 9, u"From:"),
    LeftText(2501, 54, 64, 23, 9, u"To:"),
    RadioButton(1000, 15, 31, 23, 12, u"&All"),
    RadioButton(1001, 15, 49, 32, 12, u"&Range"),
    EditField(2100, 79, 48, 33, 12),
    EditField(2101, 79, 63, 33, 12),
    DefaultButton(1, 29, 96, 31, 14, u"&OK"),
    PushButton(2, 76, 96, 31, 14, u"&Cancel"),
    GroupBox(2504, 8, 13, 117, 71, u"Print Range"),
    CornerMark(),
    END_OF_CONTROLS,
};

// 1: Open Existing Account.
constexpr DialogSpec OPEN_ACCOUNT = Dialog(POPUP_CAPTION, 122, 99, u"Open Existing Account");
constexpr DialogControlSpec OPEN_ACCOUNT_CONTROLS[] = {
    ListBox(2110, 6, 17, 111, 43),
    LeftText(2113, 50, 63, 70, 9, u"CARD1.TVN"),
    DefaultButton(1, 26, 79, 31, 14, u"&OK"),
    PushButton(2, 65, 79, 31, 14, u"&Cancel"),
    LeftText(2500, 6, 6, 33, 9, u"Account:"),
    LeftText(2501, 6, 63, 37, 9, u"File Name:"),
    CornerMark(),
    END_OF_CONTROLS,
};

// 2: Delete Account Verification.
constexpr DialogSpec DELETE_VERIFY = Dialog(POPUP_CAPTION, 122, 102, u"Delete Account Verification");
constexpr DialogControlSpec DELETE_VERIFY_CONTROLS[] = {
    Frame(2504, 6, 17, 110, 13),
    LeftText(2110, 8, 19, 107, 9, u"CARD1.TVN"),
    LeftText(2500, 6, 6, 33, 9, u"Account:"),
    LeftText(2501, 6, 35, 37, 9, u"File Name:"),
    DefaultButton(1, 26, 50, 31, 14, u"&OK"),
    PushButton(2, 65, 50, 31, 14, u"&Cancel"),
    LeftText(2113, 50, 35, 70, 9, u"CARD1.TVN"),
    LeftText(2502, 5, 79, 101, 18, u"Deletion of this account is permanent."),
    Frame(2503, 5, 72, 102, 2),
    CornerMark(),
    END_OF_CONTROLS,
};

// 3: Delete Existing Account: dialog 1's controls in another order.
constexpr DialogSpec DELETE_ACCOUNT = Dialog(POPUP_CAPTION, 122, 99, u"Delete Existing Account");
constexpr DialogControlSpec DELETE_ACCOUNT_CONTROLS[] = {
    ListBox(2110, 6, 17, 111, 43),
    LeftText(2113, 50, 63, 70, 9, u"CARD1.TVN"),
    LeftText(2500, 6, 6, 33, 9, u"Account:"),
    LeftText(2501, 6, 63, 37, 9, u"File Name:"),
    DefaultButton(1, 26, 79, 31, 14, u"&OK"),
    PushButton(2, 65, 79, 31, 14, u"&Cancel"),
    CornerMark(),
    END_OF_CONTROLS,
};

// 4: Create New Account, the account's name.
constexpr DialogSpec ACCOUNT_NAME = Dialog(POPUP_CAPTION, 122, 99, u"Create New Account");
constexpr DialogControlSpec ACCOUNT_NAME_CONTROLS[] = {
    EditField(2120, 5, 18, 111, 12),
    DefaultButton(1, 26, 38, 31, 14, u"&OK"),
    PushButton(2, 65, 38, 31, 14, u"&Cancel"),
    CentredText(2500, 5, 6, 111, 9, u"Account Name:"),
    LeftText(2501, 5, 69, 101, 27, u"Enter a name for this account.  Examples:  Household Card, Travel Card"),
    Frame(2502, 5, 62, 102, 2),
    CornerMark(),
    END_OF_CONTROLS,
};

// 5: Create New Account, the last statement's ending balance.
constexpr DialogSpec ENDING_BALANCE = Dialog(POPUP_CAPTION, 112, 99, u"Create New Account");
constexpr DialogControlSpec ENDING_BALANCE_CONTROLS[] = {
    EditField(2120, 32, 18, 42, 12),
    DefaultButton(1, 21, 38, 31, 14, u"&OK"),
    PushButton(2, 60, 38, 31, 14, u"&Cancel"),
    LeftText(2500, 25, 6, 55, 9, u"Ending Balance:"),
    LeftText(2501, 5, 69, 101, 27, u"Enter the new balance from your last statement for this credit card."),
    LeftText(2502, 25, 20, 4, 9, u"$"),
    Frame(2503, 5, 62, 102, 2),
    CornerMark(),
    END_OF_CONTROLS,
};

// 6: Create New Account, the credit limit.
constexpr DialogSpec NEW_CREDIT_LIMIT = Dialog(POPUP_CAPTION, 112, 90, u"Create New Account");
constexpr DialogControlSpec NEW_CREDIT_LIMIT_CONTROLS[] = {
    EditField(2120, 32, 18, 42, 12),
    DefaultButton(1, 21, 38, 31, 14, u"&OK"),
    PushButton(2, 60, 38, 31, 14, u"&Cancel"),
    CentredText(2500, 30, 6, 46, 9, u"Credit Limit:"),
    LeftText(2501, 5, 69, 101, 27, u"Enter the credit limit for this account."),
    LeftText(2502, 25, 20, 4, 9, u"$"),
    Frame(2503, 5, 62, 102, 2),
    CornerMark(),
    END_OF_CONTROLS,
};

// 7: Edit Credit Limit: dialog 6 without the prompt and the separator.
constexpr DialogSpec EDIT_CREDIT_LIMIT = Dialog(POPUP_CAPTION, 112, 64, u"Edit Credit Limit");
constexpr DialogControlSpec EDIT_CREDIT_LIMIT_CONTROLS[] = {
    EditField(2120, 32, 18, 42, 12),
    DefaultButton(1, 21, 38, 31, 14, u"&OK"),
    PushButton(2, 60, 38, 31, 14, u"&Cancel"),
    CentredText(2500, 30, 6, 46, 9, u"Credit Limit:"),
    LeftText(2502, 25, 20, 4, 9, u"$"),
    CornerMark(),
    END_OF_CONTROLS,
};

// 8: Create New Account, the last statement's date. Its two prompt lines are
// rewritten for the current date format when it opens.
constexpr DialogSpec STATEMENT_DATE = Dialog(POPUP_CAPTION, 112, 99, u"Create New Account");
constexpr DialogControlSpec STATEMENT_DATE_CONTROLS[] = {
    EditField(2120, 38, 18, 32, 12),
    DefaultButton(1, 21, 38, 31, 14, u"&OK"),
    PushButton(2, 60, 38, 31, 14, u"&Cancel"),
    CentredText(2500, 38, 6, 32, 9, u"Date:"),
    LeftText(2501, 5, 63, 101, 27,
             u"Enter the date from your last statement for this credit card.  Format:  MM/DD/YY "),
    LeftText(2502, 5, 87, 94, 9, u"(i.e. 12/31/03)."),
    Frame(2503, 5, 58, 102, 2),
    CornerMark(),
    END_OF_CONTROLS,
};

// 9: the start-up choice; its procedure paints two pictures above the buttons.
constexpr DialogSpec START_CHOICE = Dialog(POPUP_BORDER, 170, 154, u"");
constexpr DialogControlSpec START_CHOICE_CONTROLS[] = {
    DefaultButton(1, 11, 134, 148, 14, u"&Open Existing Account"),
    PushButton(2, 11, 116, 148, 14, u"Create &New Account"),
    CornerMark(),
    END_OF_CONTROLS,
};

// 10: Printing, shown without waiting for the window system to be asked.
constexpr DialogSpec PRINTING = Dialog(POPUP_CAPTION | WS_VISIBLE, 100, 76, u"Printing");
constexpr DialogControlSpec PRINTING_CONTROLS[] = {
    CentredText(2500, 0, 10, 100, 9, u"Sending"),
    CentredText(3070, 0, 20, 100, 9, u""),
    CentredText(2501, 0, 30, 100, 9, u"to print spooler."),
    DefaultButton(2, 34, 50, 32, 14, u"Cancel"),
    CornerMark(),
    END_OF_CONTROLS,
};

// 11: About. The lines under the version describe the program's release and
// licence; the program names no person and no postal or web address.
constexpr DialogSpec ABOUT = Dialog(POPUP_CAPTION, 139, 175, u"About");
constexpr DialogControlSpec ABOUT_CONTROLS[] = {
    Icon(2500, 60, 17, 16, 16, u"CardIcon"),
    CentredText(2501, 10, 41, 116, 9, u"Tavrenn"),
    CentredText(2502, 22, 51, 94, 9, u"Version 2.0"),
    CentredText(2503, 13, 75, 112, 9, u"Released under GPL-3.0-or-later"),
    CentredText(2505, 22, 90, 94, 9, u"Linux release 1.0.0"),
    CentredText(2506, 22, 100, 94, 9, u"Free software"),
    CentredText(2507, 22, 110, 94, 9, u"No warranty"),
    CentredText(2508, 1, 128, 130, 9, u"See the licence for the full terms."),
    DefaultButton(1, 48, 149, 42, 14, u"&OK"),
    CornerMark(),
    END_OF_CONTROLS,
};

// 12: Balance Account, the current balance of the statement.
constexpr DialogSpec CURRENT_BALANCE = Dialog(POPUP_CAPTION, 112, 99, u"Balance Account");
constexpr DialogControlSpec CURRENT_BALANCE_CONTROLS[] = {
    EditField(2120, 32, 18, 47, 12),
    DefaultButton(1, 21, 38, 31, 14, u"&OK"),
    PushButton(2, 60, 38, 31, 14, u"&Cancel"),
    LeftText(2500, 28, 6, 55, 9, u"Current Balance:"),
    LeftText(2501, 5, 69, 101, 26, u"Enter the current (new) balance from your credit card statement."),
    LeftText(2502, 25, 20, 4, 9, u"$"),
    Frame(2503, 5, 62, 102, 2),
    CornerMark(),
    END_OF_CONTROLS,
};

// 13: the reminder that the program needs an account.
constexpr DialogSpec MUST_CHOOSE = Dialog(POPUP_CAPTION, 112, 58, u"Tavrenn");
constexpr DialogControlSpec MUST_CHOOSE_CONTROLS[] = {
    LeftText(2502, 5, 7, 101, 26, u"You must create an account or open an existing account to use Tavrenn."),
    DefaultButton(1, 21, 38, 31, 14, u"&OK"),
    DefaultButton(2, 60, 38, 31, 14, u"&Quit"),
    CornerMark(),
    END_OF_CONTROLS,
};

constexpr DialogSpecEntry ALL_DIALOGS[DIALOG_COUNT] = {
    {&PRINT_RANGE, PRINT_RANGE_CONTROLS},
    {&OPEN_ACCOUNT, OPEN_ACCOUNT_CONTROLS},
    {&DELETE_VERIFY, DELETE_VERIFY_CONTROLS},
    {&DELETE_ACCOUNT, DELETE_ACCOUNT_CONTROLS},
    {&ACCOUNT_NAME, ACCOUNT_NAME_CONTROLS},
    {&ENDING_BALANCE, ENDING_BALANCE_CONTROLS},
    {&NEW_CREDIT_LIMIT, NEW_CREDIT_LIMIT_CONTROLS},
    {&EDIT_CREDIT_LIMIT, EDIT_CREDIT_LIMIT_CONTROLS},
    {&STATEMENT_DATE, STATEMENT_DATE_CONTROLS},
    {&START_CHOICE, START_CHOICE_CONTROLS},
    {&PRINTING, PRINTING_CONTROLS},
    {&ABOUT, ABOUT_CONTROLS},
    {&CURRENT_BALANCE, CURRENT_BALANCE_CONTROLS},
    {&MUST_CHOOSE, MUST_CHOOSE_CONTROLS},
};

}  // namespace

DialogSpecEntry DialogSpecTable[DIALOG_COUNT] = {};

void RegisterDialogSpecs() {
  for (int i = 0; i < DIALOG_COUNT; ++i) DialogSpecTable[i] = ALL_DIALOGS[i];
}

const DialogControlSpec* GetDialogControls(int iDialog) {
  if (iDialog < 0 || iDialog >= DIALOG_COUNT) return nullptr;
  return DialogSpecTable[iDialog].pControls;
}
