// The test seam of the platform layer. A test installs a ModalDriver; every
// message box and every modal dialog then goes to it instead of waiting for a
// person. Production code never installs one.
#pragma once

#include "platform/PlatformTypes.h"

class ModalDriver {
 public:
  virtual ~ModalDriver() = default;
  // A message box is about to be shown; the answer (IDOK, IDYES, IDNO, ...)
  // is what MessageBoxA returns.
  virtual int OnMessageBox(HWND hOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) = 0;
  // MessageBeep was called.
  virtual void OnBeep(UINT uType) { (void)uType; }
  // A modal dialog has been initialised (after WM_INITDIALOG) or has become
  // idle again after a message box it raised was answered. The driver acts on
  // it with the layer's own operations (SetDlgItemTextA, SendMessageA,
  // PressDialogButton ...). When the driver leaves the dialog open and has
  // nothing more to do it must end it, or the test would wait forever: the
  // GUI half ends such a dialog with IDCANCEL and reports it through
  // OnDialogAbandoned.
  virtual void OnDialog(HWND hDlg) { (void)hDlg; }
  virtual void OnDialogAbandoned(HWND hDlg) { (void)hDlg; }
  // The system's print dialog is about to be shown. IDOK with a path written
  // into lpszPdfPath (at most cchMax bytes with the terminator) prints to that
  // PDF file; IDCANCEL is the user's Cancel. The default cancels, so that a
  // test never waits on a real print dialog.
  virtual int OnPrintDialog(HWND hOwner, LPSTR lpszPdfPath, int cchMax) {
    (void)hOwner;
    (void)lpszPdfPath;
    (void)cchMax;
    return IDCANCEL;
  }
  // The dialog for saving a file elsewhere is about to be shown, with the
  // suggested path in lpszPath. IDOK with the chosen path written there (at
  // most cchMax bytes with the terminator) is the user's choice; IDCANCEL
  // their Cancel, which the default gives.
  virtual int OnSaveFileDialog(HWND hOwner, LPCSTR lpszTitle, LPSTR lpszPath, int cchMax) {
    (void)hOwner;
    (void)lpszTitle;
    (void)lpszPath;
    (void)cchMax;
    return IDCANCEL;
  }
  // EndPage has finished page iPage (from 1) of a printer context; a test
  // can act on the program's windows here, as a person would while the job
  // runs (press Cancel on a progress notice).
  virtual void OnPrintPage(HDC hdc, int iPage) {
    (void)hdc;
    (void)iPage;
  }
};

// nullptr removes the driver.
void SetModalDriver(ModalDriver* driver);
ModalDriver* GetModalDriver();
// How many message boxes have been answered so far in this run, by the driver,
// a person or the unattended answer. The dialog side compares it before and
// after the driver acts to see that a box came and went.
unsigned long MessageBoxCount();
