// The state behind a printer device context: what the print dialog chose
// (a printer or a PDF file), the page layout, and, while a document is
// open, the spool file it is written to and the painter that draws it.
//
// Qt's print engines cannot drop a job once it has started, so a job is
// always written to a spool file of its own first: EndDoc hands the
// finished file over (renamed into place, or given to the printer), and
// AbortDoc deletes it, so a cancelled job prints nothing and leaves nothing.
#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <memory>

#include "platform/PlatformTypes.h"

struct PrintJob {
  enum class State { Idle, Document, Page };

  // Where the finished job goes: a printer's name, or else a PDF file.
  QString sPrinterName;
  QString sOutputFile;
  int iCopies = 1;
  QPageLayout layout;

  State state = State::Idle;
  QString sSpoolFile;
  QString sDocName;
  std::unique_ptr<QPrinter> pSpool;
  QPainter painter;
  int iPagesDone = 0;
  // Device pixels of the spool per logical unit.
  double dScale = 1.0;
};

// The printer's logical page: HORZRES units across the printable width,
// units as high as they are wide.
constexpr int PRINTER_LOGICAL_WIDTH = 595;

// The job of a live printer context, or nullptr.
PrintJob* PrintJobOf(HDC hdc);
// The painter of the page being drawn (set to logical units), or nullptr
// outside StartPage ... EndPage.
QPainter* PrintJobPagePainter(PrintJob* pJob);
// A printer context over a new job; the context owns it.
HDC CreatePrinterContext(std::unique_ptr<PrintJob> pJob);
// Drops an open document and frees the job; DeleteDC calls it.
void DestroyPrintJob(PrintJob* pJob);
