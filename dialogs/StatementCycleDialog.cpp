// The Statement Cycle dialog's controls, its checks and what it hands back.
#include "dialogs/StatementCycleDialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialogs/DialogLook.h"
#include "dialogs/SpecDialog.h"
#include "values/AmountText.h"

namespace {

// Lets the user edit one CycleSettings in a modal dialog. The caller's pointer travels through
// lParam to WM_INITDIALOG, where the procedure keeps it in a static for the messages that follow.
// ShowCycle fills the fields from it, ChooseDue keeps the two ways of giving the due date
// exclusive, and Accept checks everything into a local copy. The caller's settings change only
// when OK passes all checks or when No Cycle clears them.
constexpr DWORD FIELD = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD TEXT = WS_VISIBLE | SS_LEFT;
// These are not automatic radio buttons: a click only sends WM_COMMAND, and the mark moves because
// the procedure then calls ChooseDue.
constexpr DWORD RADIO = WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON;
constexpr DWORD BUTTON = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

constexpr DialogSpec CYCLE_DIALOG = {WS_POPUP | WS_CAPTION, 0, 0,  196, 118, u"", u"",
                                     u"Statement Cycle",    0, u""};
// The order of the rows is the tab order, and the row with a null class name ends the table for
// CenterSpecDialog.
constexpr DialogControlSpec CYCLE_CONTROLS[] = {
    {8, 10, 120, 9, 2520, TEXT, u"STATIC", u"Statement closes on day:"},
    {150, 8, 26, 12, IDC_CYCLE_CLOSING, FIELD, u"EDIT", u""},
    {8, 27, 130, 12, IDC_CYCLE_BY_DAY, RADIO, u"BUTTON", u"Payment due on &day:"},
    {150, 27, 26, 12, IDC_CYCLE_DUE_DAY, FIELD, u"EDIT", u""},
    {8, 44, 130, 12, IDC_CYCLE_BY_DAYS_AFTER, RADIO, u"BUTTON", u"Payment due days &after closing:"},
    {150, 44, 26, 12, IDC_CYCLE_DAYS_AFTER, FIELD, u"EDIT", u""},
    {8, 64, 80, 9, 2521, TEXT, u"STATIC", u"Minimum payment %:"},
    {86, 62, 24, 12, IDC_CYCLE_PERCENT, FIELD, u"EDIT", u""},
    {116, 64, 32, 9, 2522, TEXT, u"STATIC", u"at least:"},
    {150, 62, 38, 12, IDC_CYCLE_FLOOR, FIELD, u"EDIT", u""},
    {14, 94, 50, 14, IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, u"BUTTON", u"&OK"},
    {73, 94, 50, 14, IDC_CYCLE_NONE, BUTTON, u"BUTTON", u"&No Cycle"},
    {132, 94, 50, 14, IDCANCEL, BUTTON, u"BUTTON", u"&Cancel"},
    {0, 0, 1, 1, IDC_CORNER_MARK, WS_VISIBLE | SS_WHITERECT, u"static", u""},
    {0, 0, 0, 0, 0, 0, nullptr, nullptr},
};

// Stands in when the dialog is started with lParam 0, so that the procedure always has a
// CycleSettings to read and write.
CycleSettings NoCycle;

// CheckRadioButton clears every button in the id range before marking one, so the two radio ids
// must stay adjacent with no other control's id between them. The field that is switched off keeps
// its text, which is there again if the user switches back.
void ChooseDue(HWND hDlg, bool bByDay) {
  CheckRadioButton(hDlg, IDC_CYCLE_BY_DAY, IDC_CYCLE_BY_DAYS_AFTER,
                   bByDay ? IDC_CYCLE_BY_DAY : IDC_CYCLE_BY_DAYS_AFTER);
  EnableWindow(GetDlgItem(hDlg, IDC_CYCLE_DUE_DAY), bByDay ? TRUE : FALSE);
  EnableWindow(GetDlgItem(hDlg, IDC_CYCLE_DAYS_AFTER), bByDay ? FALSE : TRUE);
}

// A whole number from iLow to iHigh, blanks around it allowed.
bool ReadWhole(HWND hDlg, int iId, int iLow, int iHigh, int& iValue) {
  std::string s = FieldText(hDlg, iId);
  // For " 25 " the first non-blank is at 1 and the last at 2, so substr(1, 2) leaves "25". A field
  // that is empty or all blanks has no such position and is refused.
  const std::size_t iFirst = s.find_first_not_of(' ');
  const std::size_t iLast = s.find_last_not_of(' ');
  if (iFirst == std::string::npos) return false;
  s = s.substr(iFirst, iLast - iFirst + 1);
  // At most three digits, so atoi cannot overflow. A sign, a point or a blank between digits is
  // refused here, while leading zeros pass: "007" reads as 7.
  if (s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  iValue = std::atoi(s.c_str());
  return iValue >= iLow && iValue <= iHigh;
}

// Answers 0 so that Accept can refuse and return in one statement; the dialog then stays open with
// the focus sent to the field at fault.
int Refuse(HWND hDlg, int iId, const char* szMessage, const char* szCaption = CYCLE_CAPTION) {
  FocusField(hDlg, iId);
  MessageBoxA(hDlg, szMessage, szCaption, MB_OK | MB_ICONINFORMATION);
  return 0;
}

// Checks the fields from top to bottom and stops at the first bad one, so the user sees one
// message at a time. Answers 1 only after *pCycle has been replaced as a whole.
int Accept(HWND hDlg, CycleSettings* pCycle) {
  CycleSettings cycle;
  if (!ReadWhole(hDlg, IDC_CYCLE_CLOSING, 1, 31, cycle.iClosingDay)) {
    return Refuse(hDlg, IDC_CYCLE_CLOSING, CYCLE_CLOSING_MESSAGE);
  }
  // Only the field of the chosen radio button is read. The other member keeps the default of a
  // fresh CycleSettings, whatever text its disabled field still holds.
  if (IsDlgButtonChecked(hDlg, IDC_CYCLE_BY_DAY) == BST_CHECKED) {
    if (!ReadWhole(hDlg, IDC_CYCLE_DUE_DAY, 1, 31, cycle.iDueDay)) {
      return Refuse(hDlg, IDC_CYCLE_DUE_DAY, CYCLE_DUE_DAY_MESSAGE);
    }
  } else if (!ReadWhole(hDlg, IDC_CYCLE_DAYS_AFTER, 1, CYCLE_MAX_DAYS_AFTER, cycle.iDueDaysAfter)) {
    return Refuse(hDlg, IDC_CYCLE_DAYS_AFTER, CYCLE_DAYS_AFTER_MESSAGE);
  }
  // A percentage is read as the dialogs read amounts: digits and a point.
  char szPercent[64] = {};
  // The copy stops one byte short of the zeroed buffer, so the text is terminated however long the
  // field is.
  std::strncpy(szPercent, FieldText(hDlg, IDC_CYCLE_PERCENT).c_str(), sizeof szPercent - 1);
  if (AmountHasBadChars(szPercent) || std::strchr(szPercent, '-') != nullptr) {
    return Refuse(hDlg, IDC_CYCLE_PERCENT, CYCLE_PERCENT_MESSAGE);
  }
  cycle.dMinimumPercent = ReadAmount(StripAmountText(szPercent));
  // A minus sign was refused above, so only the upper end is left to check; exactly 100 is
  // accepted.
  if (cycle.dMinimumPercent > 100.0) return Refuse(hDlg, IDC_CYCLE_PERCENT, CYCLE_PERCENT_MESSAGE);
  char szFloor[64] = {};
  std::strncpy(szFloor, FieldText(hDlg, IDC_CYCLE_FLOOR).c_str(), sizeof szFloor - 1);
  // The character check must come first, because CheckCreditLimit strips the text in place and
  // would remove the bad characters. That stripping is also why ReadAmount can take szFloor
  // directly below.
  if (AmountHasBadChars(szFloor) || CheckCreditLimit(szFloor) != AMOUNT_IN_RANGE) {
    return Refuse(hDlg, IDC_CYCLE_FLOOR, DIALOG_AMOUNT_MESSAGE, AMOUNT_ERROR_CAPTION);
  }
  cycle.dMinimumFloor = ReadAmount(szFloor);
  *pCycle = cycle;
  return 1;
}

// Works on a copy, so the suggested values for an unset cycle reach the caller's settings only if
// the user presses OK.
void ShowCycle(HWND hDlg, const CycleSettings& shown) {
  CycleSettings cycle = shown;
  if (!cycle.IsSet()) {
    // What most cards do, for the user to correct.
    cycle.iClosingDay = 1;
    cycle.iDueDaysAfter = 25;
    cycle.dMinimumPercent = 2.0;
    cycle.dMinimumFloor = 25.0;
    // The closing day gets no suggestion: the field stays blank, and OK is refused until the user
    // types a day.
    SetDlgItemTextA(hDlg, IDC_CYCLE_CLOSING, "");
  } else {
    SetDlgItemTextA(hDlg, IDC_CYCLE_CLOSING, std::to_string(cycle.iClosingDay).c_str());
  }
  // A due day of 0 means the due date is counted from closing. Accept takes no due day below 1, so
  // a typed day cannot be mistaken for this.
  const bool bByDay = cycle.iDueDay != 0;
  SetDlgItemTextA(hDlg, IDC_CYCLE_DUE_DAY, bByDay ? std::to_string(cycle.iDueDay).c_str() : "");
  SetDlgItemTextA(hDlg, IDC_CYCLE_DAYS_AFTER, bByDay ? "" : std::to_string(cycle.iDueDaysAfter).c_str());
  char szText[32];
  // %g drops trailing zeros: 2.0 shows as "2" and 2.5 as "2.5".
  std::snprintf(szText, sizeof szText, "%g", cycle.dMinimumPercent);
  SetDlgItemTextA(hDlg, IDC_CYCLE_PERCENT, szText);
  // The commas are inserted in the same buffer, which therefore needs room beyond the plain
  // amount.
  char szFloor[AMOUNT_TEXT_SIZE + 2] = {};
  FormatAmountText(cycle.dMinimumFloor, szFloor);
  SetDlgItemTextA(hDlg, IDC_CYCLE_FLOOR, InsertThousandsCommas(szFloor));
  ChooseDue(hDlg, bByDay);
}

}  // namespace

// pCycle must stay valid until this returns. If the dialog could not be run, the answer is 0 or -1
// and the settings are untouched.
INT_PTR RunStatementCycleDialog(HWND hOwner, CycleSettings* pCycle) {
  return RunSpecDialog(hOwner, CYCLE_DIALOG, CYCLE_CONTROLS, StatementCycleDlgProc,
                       reinterpret_cast<LPARAM>(pCycle));
}

INT_PTR StatementCycleDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Only WM_INITDIALOG carries the pointer, so it is kept here for the later WM_COMMAND messages.
  // Being static, it serves one open dialog at a time.
  static CycleSettings* pCycle = &NoCycle;
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG:
      CenterSpecDialog(hDlg, CYCLE_CONTROLS);
      pCycle = lParam != 0 ? reinterpret_cast<CycleSettings*>(lParam) : &NoCycle;
      // Three characters match the longest number ReadWhole accepts, counting any blanks typed
      // around it.
      for (int iId : {IDC_CYCLE_CLOSING, IDC_CYCLE_DUE_DAY, IDC_CYCLE_DAYS_AFTER}) {
        SendDlgItemMessageA(hDlg, iId, EM_LIMITTEXT, 3, 0);
      }
      SendDlgItemMessageA(hDlg, IDC_CYCLE_PERCENT, EM_LIMITTEXT, 6, 0);
      SendDlgItemMessageA(hDlg, IDC_CYCLE_FLOOR, EM_LIMITTEXT, 11, 0);
      ShowCycle(hDlg, *pCycle);
      FocusField(hDlg, IDC_CYCLE_CLOSING);
      // FALSE tells the window system that the focus is already set; TRUE would let it choose the
      // control itself.
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CYCLE_BY_DAY:
        case IDC_CYCLE_BY_DAYS_AFTER: {
          const bool bByDay = LOWORD(wParam) == IDC_CYCLE_BY_DAY;
          // The field has to be enabled before the focus moves to it, since a disabled window
          // cannot take the keyboard.
          ChooseDue(hDlg, bByDay);
          FocusField(hDlg, bByDay ? IDC_CYCLE_DUE_DAY : IDC_CYCLE_DAYS_AFTER);
          return TRUE;
        }
        case IDOK:
          // After a refusal the dialog stays open with everything typed still in place.
          if (Accept(hDlg, pCycle) == 1) EndDialog(hDlg, IDOK);
          return TRUE;
        case IDC_CYCLE_NONE:
          *pCycle = CycleSettings{};
          EndDialog(hDlg, IDC_CYCLE_NONE);
          return TRUE;
        // Escape arrives here too; *pCycle has not been written.
        case IDCANCEL:
          EndDialog(hDlg, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
