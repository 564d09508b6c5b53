// The print dialog: Qt's own, or a test's driver in its place. It answers a
// printer context over a job that knows where its pages go.
#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/ModalDriver.h"
#include "platform/PlatformUser.h"
#include "platform/gui/gdi/DeviceContextObject.h"
#include "platform/gui/printing/PrintJob.h"
#include "platform/gui/windows/WindowObject.h"

namespace {

DWORD dwLastDialogError = 0;

// A PDF page for a test: A4 with half an inch all round, as a printer
// would leave unprinted.
QPageLayout DefaultFileLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                     QPageLayout::Point);
}

QWidget* OwnerWindow(HWND hOwner) {
  const WindowObject* p = WindowFromHandle(hOwner);
  return p != nullptr && p->pWidget != nullptr ? p->pWidget->window() : nullptr;
}

// Asks the person with Qt's print dialog; false for Cancel.
bool AskPerson(const PRINTDLGA& pd, PrintJob* pJob) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, OwnerWindow(pd.hwndOwner));
  QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
  options.setFlag(QAbstractPrintDialog::PrintSelection, (pd.Flags & PD_NOSELECTION) == 0);
  options.setFlag(QAbstractPrintDialog::PrintPageRange, (pd.Flags & PD_NOPAGENUMS) == 0);
  options.setFlag(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOptions(options);
  if (dialog.exec() != QDialog::Accepted) {
    return false;
  }
  if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) {
    pJob->sOutputFile = printer.outputFileName();
  } else {
    pJob->sPrinterName = printer.printerName();
  }
  pJob->iCopies = printer.copyCount();
  pJob->layout = printer.pageLayout();
  return !pJob->sOutputFile.isEmpty() || !pJob->sPrinterName.isEmpty();
}

}  // namespace

BOOL PrintDlgA(PRINTDLGA* lppd) {
  dwLastDialogError = 0;
  if (lppd == nullptr || lppd->lStructSize < sizeof(PRINTDLGA)) {
    dwLastDialogError = CDERR_INITIALIZATION;
    return FALSE;
  }
  auto pJob = std::make_unique<PrintJob>();
  if (ModalDriver* pDriver = GetModalDriver()) {
    char szPath[4096] = {};
    if (pDriver->OnPrintDialog(lppd->hwndOwner, szPath, static_cast<int>(sizeof szPath)) != IDOK) {
      return FALSE;
    }
    szPath[sizeof szPath - 1] = '\0';
    if (szPath[0] == '\0') {
      dwLastDialogError = PDERR_PRINTERNOTFOUND;
      return FALSE;
    }
    pJob->sOutputFile = QFile::decodeName(szPath);
    pJob->layout = DefaultFileLayout();
  } else if (!AskPerson(*lppd, pJob.get())) {
    return FALSE;
  }
  lppd->nCopies = 1;
  lppd->hDC = nullptr;
  if ((lppd->Flags & PD_RETURNDC) != 0) {
    lppd->hDC = CreatePrinterContext(std::move(pJob));
  }
  return TRUE;
}

DWORD CommDlgExtendedError() { return dwLastDialogError; }
