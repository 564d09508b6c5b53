// Documents and pages on a printer context. Every job is spooled to a PDF
// file of its own (see PrintJob.h); only EndDoc delivers it.
#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>

#include "platform/ModalDriver.h"
#include "platform/PlatformUser.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/gdi/DeviceContextObject.h"
#include "platform/gui/printing/PrintJob.h"

namespace {

int iLastJobId = 0;

// Where the spool file is made: beside a PDF target, so that the finished
// file replaces the target in one rename, or in the temporary folder for a
// printer. Answers an empty name when no file can be made there.
QString MakeSpoolFile(const PrintJob& job) {
  QString sTemplate;
  if (job.sPrinterName.isEmpty()) {
    const QFileInfo target(job.sOutputFile);
    sTemplate = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX");
  } else {
    sTemplate = QDir::tempPath() + QStringLiteral("/tavrenn-print-XXXXXX.pdf");
  }
  QTemporaryFile file(sTemplate);
  file.setAutoRemove(false);
  if (!file.open()) {
    return QString();
  }
  QString sName = file.fileName();
  file.close();
  return sName;
}

// Gives the finished spool file to its destination; false when it could
// not be delivered (the spool file is gone either way).
bool Deliver(const PrintJob& job) {
  const QByteArray spool = QFile::encodeName(job.sSpoolFile);
  if (job.sPrinterName.isEmpty()) {
    const QByteArray target = QFile::encodeName(job.sOutputFile);
    if (std::rename(spool.constData(), target.constData()) == 0) {
      return true;
    }
    QFile::remove(job.sSpoolFile);
    return false;
  }
  cups_option_t* pOptions = nullptr;
  int nOptions = 0;
  const QByteArray media = job.layout.pageSize().key().toLatin1();
  nOptions = cupsAddOption("media", media.constData(), nOptions, &pOptions);
  if (job.iCopies > 1) {
    const QByteArray copies = QByteArray::number(job.iCopies);
    nOptions = cupsAddOption("copies", copies.constData(), nOptions, &pOptions);
  }
  const QByteArray printer = job.sPrinterName.toLocal8Bit();
  const QByteArray title = job.sDocName.toUtf8();
  const int iCupsJob =
      cupsPrintFile(printer.constData(), spool.constData(), title.constData(), nOptions, pOptions);
  cupsFreeOptions(nOptions, pOptions);
  // The scheduler has its own copy once the call returns.
  QFile::remove(job.sSpoolFile);
  return iCupsJob > 0;
}

void CloseSpool(PrintJob& job) {
  if (job.state == PrintJob::State::Page) {
    job.painter.restore();
  }
  if (job.painter.isActive()) {
    job.painter.end();
  }
  job.pSpool.reset();
  job.state = PrintJob::State::Idle;
}

// The printable part of the page in points; a layout without one (it
// should not happen) is taken as a whole A4 page.
QRectF PrintableRectPoints(const QPageLayout& layout) {
  const QRectF rc = layout.paintRect(QPageLayout::Point);
  return rc.width() > 0 && rc.height() > 0 ? rc : QRectF(0, 0, 595, 842);
}

}  // namespace

PrintJob* PrintJobOf(HDC hdc) {
  if (!IsDeviceContext(hdc) || hdc->kind != DeviceContextObject::Kind::Printer) {
    return nullptr;
  }
  return hdc->pPrintJob;
}

QPainter* PrintJobPagePainter(PrintJob* pJob) {
  return pJob != nullptr && pJob->state == PrintJob::State::Page ? &pJob->painter : nullptr;
}

void DestroyPrintJob(PrintJob* pJob) {
  if (pJob == nullptr) {
    return;
  }
  if (pJob->state != PrintJob::State::Idle) {
    CloseSpool(*pJob);
    QFile::remove(pJob->sSpoolFile);
  }
  delete pJob;
}

int StartDocA(HDC hdc, const DOCINFOA* lpdi) {
  PrintJob* pJob = PrintJobOf(hdc);
  if (pJob == nullptr || pJob->state != PrintJob::State::Idle) {
    return SP_ERROR;
  }
  if (lpdi != nullptr && lpdi->lpszOutput != nullptr && lpdi->lpszOutput[0] != '\0') {
    pJob->sPrinterName.clear();
    pJob->sOutputFile = QFile::decodeName(lpdi->lpszOutput);
  }
  if (pJob->sPrinterName.isEmpty() && pJob->sOutputFile.isEmpty()) {
    return SP_ERROR;
  }
  pJob->sDocName =
      lpdi != nullptr && lpdi->lpszDocName != nullptr ? AnsiToQString(lpdi->lpszDocName) : QString();
  pJob->sSpoolFile = MakeSpoolFile(*pJob);
  if (pJob->sSpoolFile.isEmpty()) {
    return SP_ERROR;
  }
  pJob->pSpool = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pJob->pSpool->setOutputFormat(QPrinter::PdfFormat);
  pJob->pSpool->setOutputFileName(pJob->sSpoolFile);
  pJob->pSpool->setPageLayout(pJob->layout);
  pJob->pSpool->setDocName(pJob->sDocName);
  pJob->pSpool->setCreator(QStringLiteral("Tavrenn"));
  if (!pJob->painter.begin(pJob->pSpool.get())) {
    pJob->pSpool.reset();
    QFile::remove(pJob->sSpoolFile);
    return SP_ERROR;
  }
  // The painter's origin is the corner of the printable part; the logical
  // line spans its width.
  const QRectF rcPage = pJob->pSpool->pageRect(QPrinter::DevicePixel);
  pJob->dScale = rcPage.width() > 0 ? rcPage.width() / PRINTER_LOGICAL_WIDTH : 1.0;
  pJob->iPagesDone = 0;
  pJob->state = PrintJob::State::Document;
  return ++iLastJobId;
}

int StartPage(HDC hdc) {
  PrintJob* pJob = PrintJobOf(hdc);
  if (pJob == nullptr || pJob->state != PrintJob::State::Document) {
    return SP_ERROR;
  }
  // The spool opens on its first page; every later one is asked for.
  if (pJob->iPagesDone > 0 && !pJob->pSpool->newPage()) {
    return SP_ERROR;
  }
  pJob->painter.save();
  pJob->painter.scale(pJob->dScale, pJob->dScale);
  pJob->state = PrintJob::State::Page;
  return 1;
}

int EndPage(HDC hdc) {
  PrintJob* pJob = PrintJobOf(hdc);
  if (pJob == nullptr || pJob->state != PrintJob::State::Page) {
    return SP_ERROR;
  }
  pJob->painter.restore();
  pJob->state = PrintJob::State::Document;
  ++pJob->iPagesDone;
  if (ModalDriver* pDriver = GetModalDriver()) {
    pDriver->OnPrintPage(hdc, pJob->iPagesDone);
  }
  return 1;
}

int EndDoc(HDC hdc) {
  PrintJob* pJob = PrintJobOf(hdc);
  if (pJob == nullptr || pJob->state != PrintJob::State::Document) {
    return SP_ERROR;
  }
  pJob->painter.end();
  const bool bWritten =
      pJob->pSpool->printerState() != QPrinter::Error && QFileInfo(pJob->sSpoolFile).size() > 0;
  CloseSpool(*pJob);
  if (!bWritten) {
    QFile::remove(pJob->sSpoolFile);
    return SP_ERROR;
  }
  return Deliver(*pJob) ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
  PrintJob* pJob = PrintJobOf(hdc);
  if (pJob == nullptr || pJob->state == PrintJob::State::Idle) {
    return SP_ERROR;
  }
  CloseSpool(*pJob);
  QFile::remove(pJob->sSpoolFile);
  return 1;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!IsDeviceContext(hdc)) {
    return 0;
  }
  if (PrintJob* pJob = PrintJobOf(hdc)) {
    const QRectF rc = PrintableRectPoints(pJob->layout);
    const double dUnitsPerPoint = PRINTER_LOGICAL_WIDTH / rc.width();
    switch (index) {
      case HORZRES:
        return PRINTER_LOGICAL_WIDTH;
      case VERTRES:
        return static_cast<int>(std::floor(rc.height() * dUnitsPerPoint));
      case HORZSIZE:
        return static_cast<int>(std::lround(rc.width() * 25.4 / 72.0));
      case VERTSIZE:
        return static_cast<int>(std::lround(rc.height() * 25.4 / 72.0));
      case LOGPIXELSX:
      case LOGPIXELSY:
        return static_cast<int>(std::lround(72.0 * dUnitsPerPoint));
      default:
        return 0;
    }
  }
  // Screens and bitmaps: the picture's own pixels at 96 to the inch.
  const QImage* pImage = DeviceContextTarget(hdc);
  switch (index) {
    case HORZRES:
      return pImage != nullptr ? static_cast<int>(pImage->deviceIndependentSize().width()) : 0;
    case VERTRES:
      return pImage != nullptr ? static_cast<int>(pImage->deviceIndependentSize().height()) : 0;
    case HORZSIZE:
      return pImage != nullptr
                 ? static_cast<int>(std::lround(pImage->deviceIndependentSize().width() * 25.4 / 96.0))
                 : 0;
    case VERTSIZE:
      return pImage != nullptr
                 ? static_cast<int>(std::lround(pImage->deviceIndependentSize().height() * 25.4 / 96.0))
                 : 0;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    default:
      return 0;
  }
}
