// The Find dialog's controls and procedure: one of three kinds of search,
// each checked as the register checks what is typed into its cells.
#include "dialogs/FindDialog.h"

#include <cstring>

#include "dialogs/DialogLook.h"
#include "dialogs/SpecDialog.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

namespace {

// Runs the search prompt on a FindRequest that the caller owns. RunFindDialog passes its address
// as lParam; FindDlgProc keeps it, fills the fields from its texts and selects its kind of query.
// ChooseKind keeps the radio buttons and the enabled fields in step. On OK, Accept works on a copy
// and writes it back only when the chosen kind's fields pass, so Cancel or a refused entry leaves
// the caller's request as it was. The kinds, the radio button ids and FIELD_OF_KIND must keep the
// same order, as the code converts between them by arithmetic.
constexpr DWORD FIELD = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

constexpr DialogSpec FIND_DIALOG = {WS_POPUP | WS_CAPTION, 0, 0, 186, 86, u"", u"", u"Find", 0, u""};
// BS_RADIOBUTTON buttons do not check themselves when clicked; ChooseKind does that for them.
constexpr DialogControlSpec FIND_CONTROLS[] = {
    {8, 9, 58, 12, IDC_FIND_BY_TEXT, WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON, u"BUTTON", u"&Description"},
    {8, 27, 58, 12, IDC_FIND_BY_AMOUNT, WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON, u"BUTTON", u"A&mount"},
    {8, 45, 58, 12, IDC_FIND_BY_DATES, WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON, u"BUTTON", u"Da&tes"},
    {70, 9, 108, 12, IDC_FIND_TEXT, FIELD, u"EDIT", u""},
    {70, 27, 44, 12, IDC_FIND_AMOUNT, FIELD, u"EDIT", u""},
    {70, 46, 22, 9, 2510, WS_VISIBLE | SS_LEFT, u"STATIC", u"From:"},
    {93, 45, 34, 12, IDC_FIND_FROM, FIELD, u"EDIT", u""},
    {130, 46, 12, 9, 2511, WS_VISIBLE | SS_LEFT, u"STATIC", u"To:"},
    {144, 45, 34, 12, IDC_FIND_TO, FIELD, u"EDIT", u""},
    {44, 66, 44, 14, IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, u"BUTTON", u"&Find Next"},
    {98, 66, 44, 14, IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, u"BUTTON", u"&Cancel"},
    {0, 0, 1, 1, IDC_CORNER_MARK, WS_VISIBLE | SS_WHITERECT, u"static", u""},
    {0, 0, 0, 0, 0, 0, nullptr, nullptr},
};

// Indexed by the number of the kind; gives the field that takes the focus, which for a range of
// dates is From.
constexpr int FIELD_OF_KIND[] = {IDC_FIND_TEXT, IDC_FIND_AMOUNT, IDC_FIND_FROM};

// Stands in when the dialog is opened with a null lParam, so the procedure always has a request to
// read and write.
FindRequest NoRequest;

void ChooseKind(HWND hDlg, SearchKind kind) {
  const int iKind = static_cast<int>(kind);
  // The other buttons from 1100 to 1102 are cleared, so the three ids must stay consecutive. Kind
  // number 1 gives 1101, the Amount button.
  CheckRadioButton(hDlg, IDC_FIND_BY_TEXT, IDC_FIND_BY_DATES, IDC_FIND_BY_TEXT + iKind);
  EnableWindow(GetDlgItem(hDlg, IDC_FIND_TEXT), kind == SearchKind::Description ? TRUE : FALSE);
  EnableWindow(GetDlgItem(hDlg, IDC_FIND_AMOUNT), kind == SearchKind::Amount ? TRUE : FALSE);
  EnableWindow(GetDlgItem(hDlg, IDC_FIND_FROM), kind == SearchKind::Dates ? TRUE : FALSE);
  EnableWindow(GetDlgItem(hDlg, IDC_FIND_TO), kind == SearchKind::Dates ? TRUE : FALSE);
}

// With neither of the other two checked, the answer falls back to Description.
SearchKind CheckedKind(HWND hDlg) {
  if (IsDlgButtonChecked(hDlg, IDC_FIND_BY_AMOUNT) == BST_CHECKED) return SearchKind::Amount;
  if (IsDlgButtonChecked(hDlg, IDC_FIND_BY_DATES) == BST_CHECKED) return SearchKind::Dates;
  return SearchKind::Description;
}

// A date field into a key; 0 after the date message of iKind.
int ReadDate(HWND hDlg, int iId, int iKind, const std::string& sText, char* szKey) {
  // Zeroed first and copied one character short of its size, so a text of 31 characters or more
  // still ends in a zero.
  char szText[32] = {};
  std::strncpy(szText, sText.c_str(), sizeof szText - 1);
  if (DateReader.ParseDate(szText) != 1) {
    FocusField(hDlg, iId);
    DateReader.ShowDateError(hDlg, iKind);
    return 0;
  }
  // The parsed key lies in the shared DateReader, where reading the second date would replace it,
  // so it is copied out at once.
  std::memcpy(szKey, DateReader.szDateKey, DATE_KEY_SIZE);
  szKey[DATE_KEY_SIZE - 1] = '\0';
  return 1;
}

int Accept(HWND hDlg, FindRequest* pRequest) {
  FindRequest request = *pRequest;
  // All four texts are taken, disabled fields included, so switching kinds loses nothing that was
  // typed.
  request.sText = FieldText(hDlg, IDC_FIND_TEXT);
  request.sAmount = FieldText(hDlg, IDC_FIND_AMOUNT);
  request.sFrom = FieldText(hDlg, IDC_FIND_FROM);
  request.sTo = FieldText(hDlg, IDC_FIND_TO);
  switch (CheckedKind(hDlg)) {
    case SearchKind::Description:
      if (request.sText.find_first_not_of(' ') == std::string::npos) {
        FocusField(hDlg, IDC_FIND_TEXT);
        MessageBoxA(hDlg, FIND_NO_TEXT_MESSAGE, FIND_CAPTION, MB_OK | MB_ICONINFORMATION);
        return 0;
      }
      request.query = MakeDescriptionQuery(request.sText.c_str());
      break;
    case SearchKind::Amount: {
      // The amount cells' own rules: digits, commas, a point, at most 999,999.99.
      char szAmount[128] = {};
      std::strncpy(szAmount, request.sAmount.c_str(), sizeof szAmount - 1);
      // At least one digit is required, so an empty field or a lone "." is refused before the cell
      // checks run.
      if (request.sAmount.find_first_of("0123456789") == std::string::npos ||
          CellAmountHasBadChars(szAmount) || CellAmountOutOfRange(szAmount)) {
        FocusField(hDlg, IDC_FIND_AMOUNT);
        MessageBoxA(hDlg, CELL_AMOUNT_MESSAGE, AMOUNT_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
        return 0;
      }
      request.query = MakeAmountQuery(ReadAmount(szAmount));
      break;
    }
    case SearchKind::Dates: {
      char szFrom[DATE_KEY_SIZE] = {};
      char szTo[DATE_KEY_SIZE] = {};
      if (ReadDate(hDlg, IDC_FIND_FROM, DATE_ERROR_RANGE_FROM, request.sFrom, szFrom) == 0) return 0;
      // An empty To looks for the one day.
      if (request.sTo.find_first_not_of(' ') == std::string::npos) {
        std::memcpy(szTo, szFrom, DATE_KEY_SIZE);
      } else if (ReadDate(hDlg, IDC_FIND_TO, DATE_ERROR_RANGE_TO, request.sTo, szTo) == 0) {
        return 0;
      }
      request.query = MakeDateQuery(szFrom, szTo);
      break;
    }
  }
  *pRequest = request;
  return 1;
}

}  // namespace

INT_PTR RunFindDialog(HWND hOwner, FindRequest* pRequest) {
  return RunSpecDialog(hOwner, FIND_DIALOG, FIND_CONTROLS, FindDlgProc, reinterpret_cast<LPARAM>(pRequest));
}

INT_PTR FindDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Only WM_INITDIALOG brings the request in lParam, so its address is kept here for the commands
  // that follow.
  static FindRequest* pRequest = &NoRequest;
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG: {
      CenterSpecDialog(hDlg, FIND_CONTROLS);
      pRequest = lParam != 0 ? reinterpret_cast<FindRequest*>(lParam) : &NoRequest;
      // These limits hold for typing only; SetDlgItemTextA below is not bound by them.
      SendDlgItemMessageA(hDlg, IDC_FIND_TEXT, EM_LIMITTEXT, DESCRIPTION_SIZE - 1, 0);
      SendDlgItemMessageA(hDlg, IDC_FIND_AMOUNT, EM_LIMITTEXT, 12, 0);
      SendDlgItemMessageA(hDlg, IDC_FIND_FROM, EM_LIMITTEXT, 8, 0);
      SendDlgItemMessageA(hDlg, IDC_FIND_TO, EM_LIMITTEXT, 8, 0);
      SetDlgItemTextA(hDlg, IDC_FIND_TEXT, pRequest->sText.c_str());
      SetDlgItemTextA(hDlg, IDC_FIND_AMOUNT, pRequest->sAmount.c_str());
      SetDlgItemTextA(hDlg, IDC_FIND_FROM, pRequest->sFrom.c_str());
      SetDlgItemTextA(hDlg, IDC_FIND_TO, pRequest->sTo.c_str());
      ChooseKind(hDlg, pRequest->query.kind);
      FocusField(hDlg, FIELD_OF_KIND[static_cast<int>(pRequest->query.kind)]);
      // FALSE leaves the focus where FocusField put it; TRUE would let Windows choose the control.
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_FIND_BY_TEXT:
        case IDC_FIND_BY_AMOUNT:
        case IDC_FIND_BY_DATES: {
          // The Dates button gives 1102 - 1100 = 2, which is both the kind and the index of the
          // From field.
          const int iKind = LOWORD(wParam) - IDC_FIND_BY_TEXT;
          ChooseKind(hDlg, static_cast<SearchKind>(iKind));
          FocusField(hDlg, FIELD_OF_KIND[iKind]);
          return TRUE;
        }
        case IDOK:
          // After a refusal the dialog stays open, with the focus in the field at fault.
          if (Accept(hDlg, pRequest) == 1) EndDialog(hDlg, IDOK);
          return TRUE;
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
