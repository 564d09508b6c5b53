// The Print Range dialog: All, or a range of dates typed in the current
// format. OK checks both dates and that the range holds something to print.
#include <cstring>
#include <string>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/PrintRange.h"
#include "platform/Platform.h"
#include "register/model/RegisterState.h"

namespace {

// Where a dialog opened without a range writes to, so that OK never writes
// through a null pointer.
PrintRange NoRange;

void ChooseAll(HWND hDlg, bool bAll) {
  CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_RANGE, bAll ? IDC_PRINT_ALL : IDC_PRINT_RANGE);
  // The dates mean something only for a range.
  EnableWindow(GetDlgItem(hDlg, IDC_RANGE_FROM), bAll ? FALSE : TRUE);
  EnableWindow(GetDlgItem(hDlg, IDC_RANGE_TO), bAll ? FALSE : TRUE);
}

// The first and last dates of the account are what a range most often
// starts from.
void OfferAccountDates(HWND hDlg) {
  const Transaction* pFirst = nullptr;
  const Transaction* pLast = nullptr;
  for (const TransactionNode* p = TheTransactionList.pHead; p != nullptr; p = p->pNext) {
    if (p->pTransaction == nullptr || p->pTransaction->szDateKey[0] == '\0') continue;
    if (pFirst == nullptr) pFirst = p->pTransaction;
    pLast = p->pTransaction;
  }
  if (pFirst == nullptr) return;
  char szKey[DATE_KEY_SIZE] = {};
  std::memcpy(szKey, pFirst->szDateKey, DATE_KEY_SIZE - 1);
  SetDlgItemTextA(hDlg, IDC_RANGE_FROM, DateReader.DateKeyToText(szKey));
  std::memcpy(szKey, pLast->szDateKey, DATE_KEY_SIZE - 1);
  SetDlgItemTextA(hDlg, IDC_RANGE_TO, DateReader.DateKeyToText(szKey));
}

// Reads one date field into a key; 0 after the date message of iKind.
int ReadRangeDate(HWND hDlg, int iId, int iKind, char* szKey) {
  // Read with room to spare, so that a longer text is refused rather than
  // cut to a different date.
  char szText[32] = {};
  GetDlgItemTextA(hDlg, iId, szText, static_cast<int>(sizeof szText));
  if (DateReader.ParseDate(szText) != 1) {
    FocusField(hDlg, iId);
    DateReader.ShowDateError(hDlg, iKind);
    return 0;
  }
  std::memcpy(szKey, DateReader.szDateKey, DATE_KEY_SIZE);
  szKey[DATE_KEY_SIZE - 1] = '\0';
  return 1;
}

bool HasPrintedTransactions(const TransactionList& list, const PrintRange& range) {
  for (const TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    if (pNode->pTransaction != nullptr && IsInPrintRange(*pNode->pTransaction, range)) return true;
  }
  return false;
}

int AcceptRange(HWND hDlg, PrintRange* pRange) {
  PrintRange range{};
  range.bAll = IsDlgButtonChecked(hDlg, IDC_PRINT_RANGE) == BST_CHECKED ? 0 : 1;
  if (!range.bAll) {
    if (ReadRangeDate(hDlg, IDC_RANGE_FROM, DATE_ERROR_RANGE_FROM, range.szFromKey) == 0) return 0;
    if (ReadRangeDate(hDlg, IDC_RANGE_TO, DATE_ERROR_RANGE_TO, range.szToKey) == 0) return 0;
    // Dates typed the wrong way round still name one stretch of time.
    if (std::strcmp(range.szFromKey, range.szToKey) > 0) {
      char szSwap[DATE_KEY_SIZE];
      std::memcpy(szSwap, range.szFromKey, DATE_KEY_SIZE);
      std::memcpy(range.szFromKey, range.szToKey, DATE_KEY_SIZE);
      std::memcpy(range.szToKey, szSwap, DATE_KEY_SIZE);
    }
  }
  if (!HasPrintedTransactions(TheTransactionList, range)) {
    if (!range.bAll) FocusField(hDlg, IDC_RANGE_FROM);
    MessageBoxA(hDlg, range.bAll ? NOTHING_TO_PRINT_MESSAGE : NOTHING_IN_RANGE_MESSAGE, PRINT_RANGE_CAPTION,
                MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  *pRange = range;
  return 1;
}

}  // namespace

bool IsInPrintRange(const Transaction& transaction, const PrintRange& range) {
  if (transaction.szDateKey[0] == '\0') return false;
  if (range.bAll) return true;
  return std::strncmp(transaction.szDateKey, range.szFromKey, DATE_KEY_SIZE - 1) >= 0 &&
         std::strncmp(transaction.szDateKey, range.szToKey, DATE_KEY_SIZE - 1) <= 0;
}

INT_PTR PrintRangeDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static PrintRange* pRange = &NoRange;
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG:
      CenterDialog(hDlg, DLG_PRINT_RANGE);
      pRange = lParam != 0 ? reinterpret_cast<PrintRange*>(lParam) : &NoRange;
      SendDlgItemMessageA(hDlg, IDC_RANGE_FROM, EM_LIMITTEXT, RANGE_DATE_CHARS, 0);
      SendDlgItemMessageA(hDlg, IDC_RANGE_TO, EM_LIMITTEXT, RANGE_DATE_CHARS, 0);
      OfferAccountDates(hDlg);
      ChooseAll(hDlg, true);
      SetFocus(GetDlgItem(hDlg, IDC_PRINT_ALL));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_PRINT_ALL:
          ChooseAll(hDlg, true);
          return TRUE;
        case IDC_PRINT_RANGE:
          ChooseAll(hDlg, false);
          FocusField(hDlg, IDC_RANGE_FROM);
          return TRUE;
        case IDOK:
          if (AcceptRange(hDlg, pRange) == 1) EndDialog(hDlg, IDOK);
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
