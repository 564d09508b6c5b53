// The "Printing" notice. It is on the screen while the pages are produced
// and its Cancel stops the job: between pages the notice's own messages
// (its button, its painting) are let through, and a Cancel found there
// drops the job before anything reaches the printer.
#include "dialogs/DialogLook.h"
#include "dialogs/DialogSpec.h"
#include "platform/Platform.h"
#include "shell/MainWindow.h"
#include "shell/PrintLayout.h"
#include "shell/PrintRegister.h"

namespace {

// Posted to the notice when it opens, so that the job starts once the
// notice is on the screen and its modal loop runs.
constexpr UINT WM_START_PRINTING = WM_USER + 1;

// Lets the notice's pending messages happen; only the notice's, so that
// input for the main window waits until the job is over.
void LetNoticeRun(HWND hDlg, PrintJobParam& job) {
  MSG msg;
  while (!job.bUserAbort && PeekMessageA(&msg, hDlg, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The program is ending: the job goes as if cancelled and the loop
      // outside gets its quit message back.
      PostQuitMessage(static_cast<int>(msg.wParam));
      job.bUserAbort = TRUE;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void ShowProgress(HWND hDlg, int iPage, int iPageCount) {
  char szLine[64];
  wsprintfA(szLine, "page %d of %d", iPage, iPageCount);
  SetDlgItemTextA(hDlg, IDC_PRINTING_LINE, szLine);
}

PrintOutcome RunJob(HWND hDlg, PrintJobParam& job) {
  LetNoticeRun(hDlg, job);
  if (job.bUserAbort) return PRINT_CANCELLED;
  DOCINFOA di{};
  di.cbSize = static_cast<int>(sizeof di);
  di.lpszDocName = job.szDocName;
  if (StartDocA(job.hdc, &di) <= 0) return PRINT_FAILED;
  const int iPageHeight = GetDeviceCaps(job.hdc, VERTRES);
  const int iPageCount = job.pPrintout->PageCount(iPageHeight);
  for (int iPage = 0; iPage < iPageCount; ++iPage) {
    ShowProgress(hDlg, iPage + 1, iPageCount);
    LetNoticeRun(hDlg, job);
    if (job.bUserAbort) break;
    if (StartPage(job.hdc) <= 0) {
      AbortDoc(job.hdc);
      return PRINT_FAILED;
    }
    job.pPrintout->DrawPage(job.hdc, iPage, iPageCount, iPageHeight);
    if (EndPage(job.hdc) <= 0) {
      AbortDoc(job.hdc);
      return PRINT_FAILED;
    }
    LetNoticeRun(hDlg, job);
    if (job.bUserAbort) break;
  }
  if (job.bUserAbort) {
    AbortDoc(job.hdc);
    return PRINT_CANCELLED;
  }
  return EndDoc(job.hdc) > 0 ? PRINT_DONE : PRINT_FAILED;
}

}  // namespace

INT_PTR PrintingDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static PrintJobParam* pJob = nullptr;
  static bool bRunning = false;
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG:
      CenterDialog(hDlg, DLG_PRINTING);
      pJob = reinterpret_cast<PrintJobParam*>(lParam);
      if (pJob == nullptr || pJob->hdc == nullptr || pJob->pPrintout == nullptr) {
        EndDialog(hDlg, PRINT_FAILED);
        return TRUE;
      }
      pJob->bUserAbort = FALSE;
      pJob->iOutcome = PRINT_FAILED;
      SetDlgItemTextA(hDlg, IDC_PRINTING_LINE, pJob->szDocName != nullptr ? pJob->szDocName : "");
      PostMessageA(hDlg, WM_START_PRINTING, 0, 0);
      return TRUE;
    case WM_START_PRINTING:
      // Started once; a second start could only come from a stray post.
      if (pJob == nullptr || bRunning) return TRUE;
      bRunning = true;
      pJob->iOutcome = RunJob(hDlg, *pJob);
      bRunning = false;
      EndDialog(hDlg, pJob->iOutcome);
      pJob = nullptr;
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        if (pJob != nullptr) pJob->bUserAbort = TRUE;
        // While the job runs it ends the notice itself, after dropping it.
        if (!bRunning) {
          if (pJob != nullptr) pJob->iOutcome = PRINT_CANCELLED;
          pJob = nullptr;
          EndDialog(hDlg, PRINT_CANCELLED);
        }
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
