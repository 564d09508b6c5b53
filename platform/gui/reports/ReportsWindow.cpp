// The reports window over Qt Widgets and Qt Charts, and the plain interface
// the program calls it through.
#include "platform/gui/reports/ReportsWindow.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/gui/gdi/AnsiText.h"

namespace {

// One window serves the whole program. It is made by the first ShowReportsWindow and outlives a
// close by the user, which merely hides it. CloseReportsWindow deletes it and sets this back to
// nullptr, which the functions at the end of the file test for.
ReportsWindow* pWindow = nullptr;

// Amounts on the axes as the program shows them: two decimals, thousands commas.
const QLocale AMOUNT_LOCALE(QLocale::English, QLocale::UnitedStates);

// The chart has no owner until ReplaceChart gives it to a view. The locale takes effect on the
// axis labels because localized numbers are switched on as well.
QChart* NewChart(const QString& sTitle) {
  auto* pChart = new QChart;
  pChart->setTitle(sTitle);
  pChart->setLocalizeNumbers(true);
  pChart->setLocale(AMOUNT_LOCALE);
  pChart->setAnimationOptions(QChart::NoAnimation);
  pChart->legend()->setAlignment(Qt::AlignBottom);
  pChart->setMargins(QMargins(4, 4, 4, 4));
  return pChart;
}

QValueAxis* AmountAxis(double dLow, double dHigh) {
  auto* pAxis = new QValueAxis;
  // An axis needs some height. With no months at all, 0 to 0 becomes 0 to 1 before the range is
  // rounded to even steps.
  if (dHigh <= dLow) dHigh = dLow + 1.0;
  pAxis->setRange(dLow, dHigh);
  pAxis->applyNiceNumbers();
  pAxis->setLabelFormat("%.2f");
  return pAxis;
}

// Noon local time keeps a one-hour clock change from pushing a point onto the neighbouring date.
// The balance, the ends of the limit line and the axis range all use this conversion, so they line
// up exactly.
qint64 PointTime(const ReportsPoint& point) {
  return QDateTime(QDate(point.iYear, point.iMonth, point.iDay), QTime(12, 0)).toMSecsSinceEpoch();
}

// Both bar sets and the labels get one entry per month in the same order; that shared position is
// what ties a bar to its month. The sets pass to the series, and the series and axes to the chart,
// so nothing here is freed by hand.
QChart* BarChart(const ReportsView& view) {
  QChart* pChart = NewChart(QStringLiteral("Charges and credits per month"));
  auto* pCharges = new QBarSet(QStringLiteral("Charges"));
  auto* pCredits = new QBarSet(QStringLiteral("Credits"));
  pCharges->setColor(QColor(192, 64, 48));
  pCredits->setColor(QColor(48, 128, 64));
  QStringList aLabels;
  double dHigh = 0.0;
  for (const ReportsMonth& month : view.aMonths) {
    *pCharges << month.dCharges;
    *pCredits << month.dCredits;
    aLabels << AnsiToQString(month.sLabel.c_str());
    dHigh = std::max({dHigh, month.dCharges, month.dCredits});
  }
  auto* pSeries = new QBarSeries;
  pSeries->append(pCharges);
  pSeries->append(pCredits);
  // The series and the axis must both belong to the chart before attachAxis can join them, so keep
  // the order of add first, attach second.
  pChart->addSeries(pSeries);
  auto* pMonths = new QBarCategoryAxis;
  pMonths->append(aLabels);
  // More months than fit side by side stand on end.
  if (aLabels.size() > 6) pMonths->setLabelsAngle(-90);
  pChart->addAxis(pMonths, Qt::AlignBottom);
  pSeries->attachAxis(pMonths);
  QValueAxis* pAmounts = AmountAxis(0.0, dHigh);
  pChart->addAxis(pAmounts, Qt::AlignLeft);
  pSeries->attachAxis(pAmounts);
  return pChart;
}

// The amount range starts from zero and the credit limit and is then widened by the points, so
// both stay in view. Balances of 120 to 450 under a limit of 2,000 give 0 to 2,000; a balance of
// -35 would lower the bottom to -35.
QChart* LineChart(const ReportsView& view) {
  QChart* pChart = NewChart(QStringLiteral("Balance over time"));
  auto* pBalance = new QLineSeries;
  pBalance->setName(QStringLiteral("Balance"));
  double dLow = 0.0;
  double dHigh = view.dCreditLimit;
  for (const ReportsPoint& point : view.aBalance) {
    pBalance->append(static_cast<qreal>(PointTime(point)), point.dBalance);
    dLow = std::min(dLow, point.dBalance);
    dHigh = std::max(dHigh, point.dBalance);
  }
  pChart->addSeries(pBalance);
  auto* pLimit = new QLineSeries;
  pLimit->setName(QStringLiteral("Credit limit"));
  QPen pen(QColor(160, 32, 32));
  pen.setStyle(Qt::DashLine);
  pen.setWidth(2);
  pLimit->setPen(pen);
  // Two points are enough for a level line. They sit at the first and last balance, which relies
  // on aBalance being in date order; with no balance the series stays empty.
  if (!view.aBalance.empty()) {
    pLimit->append(static_cast<qreal>(PointTime(view.aBalance.front())), view.dCreditLimit);
    pLimit->append(static_cast<qreal>(PointTime(view.aBalance.back())), view.dCreditLimit);
  }
  pChart->addSeries(pLimit);
  auto* pDates = new QDateTimeAxis;
  pDates->setFormat(QString::fromLatin1(view.sAxisDateFormat.c_str()));
  // Six ticks make five equal steps in time, so labels need not fall on a balance point: a span of
  // 30 days is labelled every 6 days.
  pDates->setTickCount(6);
  if (!view.aBalance.empty()) {
    qint64 iFirst = PointTime(view.aBalance.front());
    qint64 iLast = PointTime(view.aBalance.back());
    // A single point, or several on one day, would leave the axis without width. One day in
    // milliseconds is added, so a lone point on 5 March gives an axis from 5 to 6 March.
    if (iLast <= iFirst) iLast = iFirst + 86400000;
    pDates->setRange(QDateTime::fromMSecsSinceEpoch(iFirst), QDateTime::fromMSecsSinceEpoch(iLast));
  }
  pChart->addAxis(pDates, Qt::AlignBottom);
  pBalance->attachAxis(pDates);
  pLimit->attachAxis(pDates);
  QValueAxis* pAmounts = AmountAxis(dLow, dHigh);
  pChart->addAxis(pAmounts, Qt::AlignLeft);
  pBalance->attachAxis(pAmounts);
  pLimit->attachAxis(pAmounts);
  return pChart;
}

// setChart gives the new chart to the view and hands the previous one back to the caller. The old
// pointer is therefore fetched before the exchange and deleted after it; otherwise each update
// would leak a chart.
void ReplaceChart(QChartView* pView, QChart* pChart) {
  QChart* pOld = pView->chart();
  pView->setChart(pChart);
  delete pOld;
}

}  // namespace

ReportsWindow::ReportsWindow(ReportsPeriodHandler pfnHandler) : QWidget(nullptr), pfnHandler_(pfnHandler) {
  // Closing hides the window rather than deleting it, so pWindow stays valid and the window can be
  // shown again with its contents.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(900, 720);
  auto* pLayout = new QVBoxLayout(this);
  auto* pChooser = new QHBoxLayout;
  // Each label's mnemonic takes the keyboard to the field it names.
  const auto label = [pChooser](const QString& sText, QWidget* pBuddy) {
    auto* pLabel = new QLabel(sText);
    pLabel->setBuddy(pBuddy);
    pChooser->addWidget(pLabel);
    pChooser->addWidget(pBuddy);
  };
  pPeriod = new QComboBox;
  // The position in this list is the period number passed to the handler and set by Choose and
  // Show. Reordering the entries changes their meaning, and "Range" has to stay at REPORTS_RANGE.
  pPeriod->addItems({QStringLiteral("This statement"), QStringLiteral("Last 12 months"),
                     QStringLiteral("All"), QStringLiteral("Range")});
  label(QStringLiteral("P&eriod:"), pPeriod);
  pFrom = new QLineEdit;
  // The limit holds for text set by the code too: Choose and Show cannot put more than eight
  // characters into either date field.
  pFrom->setMaxLength(8);
  pFrom->setFixedWidth(80);
  label(QStringLiteral("&From:"), pFrom);
  pTo = new QLineEdit;
  pTo->setMaxLength(8);
  pTo->setFixedWidth(80);
  label(QStringLiteral("&To:"), pTo);
  pShow = new QPushButton(QStringLiteral("&Show"));
  pChooser->addWidget(pShow);
  pChooser->addStretch(1);
  auto* pPrint = new QPushButton(QStringLiteral("&Print..."));
  auto* pPdf = new QPushButton(QStringLiteral("Save as P&DF..."));
  auto* pPng = new QPushButton(QStringLiteral("Save as P&NG..."));
  pChooser->addWidget(pPrint);
  pChooser->addWidget(pPdf);
  pChooser->addWidget(pPng);
  // The widgets in this row were made without a parent. Adding the row to the window's layout
  // makes them children of the window, which deletes them with itself.
  pLayout->addLayout(pChooser);
  pSummary = new QLabel;
  pLayout->addWidget(pSummary);
  auto* pCharts = new QHBoxLayout;
  pBars = new QChartView(new QChart);
  pLine = new QChartView(new QChart);
  pBars->setRenderHint(QPainter::Antialiasing);
  pLine->setRenderHint(QPainter::Antialiasing);
  pBars->setMinimumHeight(320);
  // The charts can take the focus by Tab or click, so they need a visible sign of it. The filter
  // lets this window see their focus events without a subclass of QChartView.
  for (QChartView* pView : {pBars, pLine}) {
    pView->setFocusPolicy(Qt::StrongFocus);
    pView->installEventFilter(this);
  }
  pCharts->addWidget(pBars, 1);
  pCharts->addWidget(pLine, 1);
  pLayout->addLayout(pCharts, 3);
  pTable = new QTableWidget(0, 3);
  pTable->setHorizontalHeaderLabels(
      {QStringLiteral("Description"), QStringLiteral("Charges"), QStringLiteral("Count")});
  pTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  pTable->verticalHeader()->setVisible(false);
  pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the next control; the arrows go from row to row.
  pTable->setTabKeyNavigation(false);
  pTable->setAccessibleName(QStringLiteral("Largest charges"));
  pLayout->addWidget(pTable, 2);

  // Connected after the entries were added, because filling an empty combo box moves its index and
  // would already call the handler. Choosing "Range" asks nothing yet: the dates have to be typed
  // first, and the Show button then asks.
  connect(pPeriod, &QComboBox::currentIndexChanged, this, [this](int) {
    RefreshRangeFields();
    if (!bFilling && pPeriod->currentIndex() != REPORTS_RANGE) AskPeriod();
  });
  connect(pShow, &QPushButton::clicked, this, [this]() { AskPeriod(); });
  connect(pPrint, &QPushButton::clicked, this, [this]() { OnPrint(); });
  connect(pPdf, &QPushButton::clicked, this, [this]() { OnSavePdf(); });
  connect(pPng, &QPushButton::clicked, this, [this]() { OnSavePng(); });
  RefreshRangeFields();
}

void ReportsWindow::RefreshRangeFields() {
  const bool bRange = pPeriod->currentIndex() == REPORTS_RANGE;
  pFrom->setEnabled(bRange);
  pTo->setEnabled(bRange);
  pShow->setEnabled(bRange);
}

// The handler gets the text of both date fields for any period, also when they are disabled. The
// pointers refer to local byte arrays and end with this call, so a handler that needs the texts
// later must copy them.
void ReportsWindow::AskPeriod() {
  if (pfnHandler_ == nullptr) return;
  const QByteArray baFrom = QStringToAnsi(pFrom->text());
  const QByteArray baTo = QStringToAnsi(pTo->text());
  pfnHandler_(pPeriod->currentIndex(), baFrom.constData(), baTo.constData());
}

// Does what a user would do by hand, but with a single request. Without bFilling, changing the
// period could call the handler at once, while the date fields still held the old texts. The
// request is made even if the period was already the chosen one.
void ReportsWindow::Choose(int iPeriod, const QString& sFrom, const QString& sTo) {
  bFilling = true;
  pPeriod->setCurrentIndex(iPeriod);
  pFrom->setText(sFrom);
  pTo->setText(sTo);
  bFilling = false;
  RefreshRangeFields();
  AskPeriod();
}

void ReportsWindow::Show(const ReportsView& view) {
  // A copy is kept because the table in print, the chart descriptions and the accessors need the
  // figures long after the caller's view may be gone.
  view_ = view;
  setWindowTitle(AnsiToQString(view.sCaption.c_str()));
  // Setting the period here reflects an answer and must not ask again: the handler may itself lead
  // back to Show, and the two would then call each other.
  bFilling = true;
  pPeriod->setCurrentIndex(view.iPeriod);
  pFrom->setText(AnsiToQString(view.sFrom.c_str()));
  pTo->setText(AnsiToQString(view.sTo.c_str()));
  bFilling = false;
  RefreshRangeFields();
  pSummary->setText(AnsiToQString(view.sSummary.c_str()));
  ReplaceChart(pBars, BarChart(view));
  ReplaceChart(pLine, LineChart(view));
  // The charts were just replaced, so the focus border drawn on the old ones is gone and has to be
  // set again.
  ShowChartFocus(pBars, pBars->hasFocus());
  ShowChartFocus(pLine, pLine->hasFocus());
  DescribeCharts();
  // Shrinking the count deletes the surplus rows with their items. In the rows that remain,
  // setItem takes over the new item and deletes the one it replaces.
  pTable->setRowCount(static_cast<int>(view.aTop.size()));
  for (int i = 0; i < static_cast<int>(view.aTop.size()); ++i) {
    const ReportsRow& row = view.aTop[static_cast<std::size_t>(i)];
    pTable->setItem(i, 0, new QTableWidgetItem(AnsiToQString(row.sDescription.c_str())));
    auto* pAmount = new QTableWidgetItem(AnsiToQString(row.sAmount.c_str()));
    pAmount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pTable->setItem(i, 1, pAmount);
    auto* pCount = new QTableWidgetItem(QString::number(row.iCount));
    pCount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pTable->setItem(i, 2, pCount);
  }
}

void ReportsWindow::keyPressEvent(QKeyEvent* pEvent) {
  // Escape closes the window, as it does a dialog.
  if (pEvent->key() == Qt::Key_Escape && pEvent->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(pEvent);
}

// This only watches: the event goes on to the base class, so the chart view still handles its own
// focus change.
bool ReportsWindow::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pEvent->type() == QEvent::FocusIn || pEvent->type() == QEvent::FocusOut) {
    for (QChartView* pView : {pBars, pLine}) {
      if (pWatched == pView) ShowChartFocus(pView, pEvent->type() == QEvent::FocusIn);
    }
  }
  return QWidget::eventFilter(pWatched, pEvent);
}

void ReportsWindow::ShowChartFocus(QChartView* pView, bool bFocused) {
  if (pView == nullptr || pView->chart() == nullptr) return;
  pView->chart()->setBackgroundPen(bFocused ? QPen(palette().color(QPalette::Highlight), 2)
                                            : QPen(Qt::NoPen));
}

// Puts the figures of both charts into words for screen readers. It reads view_, so Show must have
// stored the new view first.
void ReportsWindow::DescribeCharts() {
  QStringList aMonths;
  for (const ReportsMonth& month : view_.aMonths) {
    // All three texts go into one arg call, which fills the places in a single pass; a month label
    // containing "%2" would stay as it is. A result reads "March: charges 1,234.50, credits
    // 200.00".
    aMonths << QStringLiteral("%1: charges %2, credits %3")
                   .arg(AnsiToQString(month.sLabel.c_str()), AMOUNT_LOCALE.toString(month.dCharges, 'f', 2),
                        AMOUNT_LOCALE.toString(month.dCredits, 'f', 2));
  }
  pBars->setAccessibleName(QStringLiteral("Charges and credits per month"));
  pBars->setAccessibleDescription(aMonths.join(QStringLiteral("; ")));
  pLine->setAccessibleName(QStringLiteral("Balance over time"));
  QString sBalance;
  // Without any balance the description is left empty, since front and back need at least one
  // point.
  if (!view_.aBalance.empty()) {
    const ReportsPoint& first = view_.aBalance.front();
    const ReportsPoint& last = view_.aBalance.back();
    const QString sFormat = QString::fromLatin1(view_.sAxisDateFormat.c_str());
    const auto date = [&](const ReportsPoint& point) {
      return QDate(point.iYear, point.iMonth, point.iDay).toString(sFormat);
    };
    sBalance = QStringLiteral("from %1 on %2 to %3 on %4; credit limit %5")
                   .arg(AMOUNT_LOCALE.toString(first.dBalance, 'f', 2), date(first),
                        AMOUNT_LOCALE.toString(last.dBalance, 'f', 2), date(last),
                        AMOUNT_LOCALE.toString(view_.dCreditLimit, 'f', 2));
  }
  pLine->setAccessibleDescription(sBalance);
}

// Draws the report from top to bottom, with y as the upper edge of the next block. Sizes are in
// the painter's own units, so the caller decides the scale through rcPage and the painter's
// transform. It also needs the window's title and summary, which Show has set.
void ReportsWindow::RenderReport(QPainter& painter, const QRect& rcPage) {
  const int iLine = painter.fontMetrics().height();
  int y = rcPage.top();
  painter.drawText(QRect(rcPage.left(), y, rcPage.width(), iLine * 2), Qt::AlignLeft | Qt::TextWordWrap,
                   windowTitle() + QStringLiteral("\n") + pSummary->text());
  // Two lines for title and summary, and one left blank.
  y += iLine * 3;
  // Each chart gets three tenths of the page: 360 units of a height of 1200. The rest is for the
  // heading, the gaps and the table.
  const int iChartHeight = rcPage.height() * 3 / 10;
  // The page shows the figures, not where the keyboard is.
  ShowChartFocus(pBars, false);
  ShowChartFocus(pLine, false);
  pBars->render(&painter, QRectF(rcPage.left(), y, rcPage.width(), iChartHeight));
  y += iChartHeight + iLine;
  pLine->render(&painter, QRectF(rcPage.left(), y, rcPage.width(), iChartHeight));
  ShowChartFocus(pBars, pBars->hasFocus());
  ShowChartFocus(pLine, pLine->hasFocus());
  y += iChartHeight + iLine;
  // The columns begin at 60 and 80 percent of the width, so on a page 900 wide the charges start
  // at 540 and the counts at 720.
  const int iAmountLeft = rcPage.left() + rcPage.width() * 6 / 10;
  const int iCountLeft = rcPage.left() + rcPage.width() * 8 / 10;
  QFont bold = painter.font();
  bold.setBold(true);
  const QFont plain = painter.font();
  painter.setFont(bold);
  painter.drawText(QRect(rcPage.left(), y, iAmountLeft - rcPage.left(), iLine), Qt::AlignLeft,
                   QStringLiteral("Description"));
  painter.drawText(QRect(iAmountLeft, y, iCountLeft - iAmountLeft, iLine), Qt::AlignRight,
                   QStringLiteral("Charges"));
  painter.drawText(QRect(iCountLeft, y, rcPage.right() - iCountLeft, iLine), Qt::AlignRight,
                   QStringLiteral("Count"));
  painter.setFont(plain);
  for (const ReportsRow& row : view_.aTop) {
    y += iLine;
    // A row that would not fit whole ends the table; there is no second page. On a page from 0
    // with height 1200, bottom is 1199, so with lines of 16 the last possible row starts at 1183.
    if (y + iLine > rcPage.bottom()) break;
    painter.drawText(QRect(rcPage.left(), y, iAmountLeft - rcPage.left(), iLine), Qt::AlignLeft,
                     AnsiToQString(row.sDescription.c_str()));
    painter.drawText(QRect(iAmountLeft, y, iCountLeft - iAmountLeft, iLine), Qt::AlignRight,
                     AnsiToQString(row.sAmount.c_str()));
    painter.drawText(QRect(iCountLeft, y, rcPage.right() - iCountLeft, iLine), Qt::AlignRight,
                     QString::number(row.iCount));
  }
}

// This is a picture of the window itself, buttons and focus border included, and of the table just
// the rows in view. SavePdf instead lays the report out anew for a page.
bool ReportsWindow::SavePng(const QString& sPath) { return grab().save(sPath, "PNG"); }

bool ReportsWindow::SavePdf(const QString& sPath) {
  QPdfWriter writer(sPath);
  writer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)));
  // At 96 dots to the inch the page is measured much like a screen: the margins of 15 points
  // become 20 pixels each, and A4 leaves about 753 by 1082 for the report. It has to be set before
  // the painter begins.
  writer.setResolution(96);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  RenderReport(painter, painter.viewport());
  return painter.end();
}

void ReportsWindow::OnPrint() {
  QPrinter printer(QPrinter::HighResolution);
  // The dialog writes the user's choices into the printer object, so the page layout is read only
  // after it was accepted.
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // The charts are laid out at screen size, then scaled onto the page.
  const QRect rcPage = printer.pageLayout().paintRectPixels(printer.resolution());
  // The report is always 900 units wide here. A printable width of 9000 pixels gives a scale of
  // 10, and a height of 13000 pixels then counts as 1300 units.
  const double dScale = static_cast<double>(rcPage.width()) / 900.0;
  painter.scale(dScale, dScale);
  RenderReport(painter, QRect(0, 0, 900, static_cast<int>(rcPage.height() / dScale)));
  painter.end();
}

void ReportsWindow::OnSavePdf() {
  const QString sPath = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"), QString(),
                                                     QStringLiteral("PDF documents (*.pdf)"));
  // An empty path means the dialog was cancelled. The ending is added unless present in any case:
  // "june" becomes "june.pdf", while "June.PDF" is kept.
  if (!sPath.isEmpty())
    SavePdf(sPath.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? sPath : sPath + ".pdf");
}

void ReportsWindow::OnSavePng() {
  const QString sPath = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PNG"), QString(),
                                                     QStringLiteral("PNG pictures (*.png)"));
  if (!sPath.isEmpty())
    SavePng(sPath.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? sPath : sPath + ".png");
}

// Makes the window if needed and brings it to the front. A window kept from before takes the new
// handler. The figures are not loaded here; they arrive through UpdateReportsWindow.
void ShowReportsWindow(ReportsPeriodHandler pfnHandler) {
  if (pWindow == nullptr) pWindow = new ReportsWindow(pfnHandler);
  pWindow->SetHandler(pfnHandler);
  pWindow->show();
  pWindow->raise();
  pWindow->activateWindow();
}

// A window the user closed still exists but is hidden, so this answers false while pWindow is set.
bool IsReportsWindowOpen() { return pWindow != nullptr && pWindow->isVisible(); }

void CloseReportsWindow() {
  delete pWindow;
  pWindow = nullptr;
}

// A hidden window is updated as well, so it has current figures when shown again; without a window
// the view is dropped.
void UpdateReportsWindow(const ReportsView& view) {
  if (pWindow != nullptr) pWindow->Show(view);
}

// Answers nullptr before the window is first made and after CloseReportsWindow, but not while it
// is merely hidden. Do not keep the pointer beyond the window's life.
const ReportsView* CurrentReportsView() { return pWindow != nullptr ? &pWindow->View() : nullptr; }

// Merges several requests into one refresh, run when control returns to Qt's event loop. While one
// is pending, further calls are ignored, even with a different function: the first one given is
// run.
void ScheduleReportsRefresh(void (*pfnRefresh)()) {
  static bool bScheduled = false;
  if (bScheduled || pfnRefresh == nullptr) return;
  bScheduled = true;
  QTimer::singleShot(0, [pfnRefresh]() {
    // Cleared before the call, so that a refresh can schedule the next one from within itself.
    bScheduled = false;
    pfnRefresh();
  });
}

// Saving needs a visible window, not just an existing one. The path is read in the system's local
// encoding, unlike the report's texts, which go through AnsiToQString.
bool SaveReportsPng(const char* szPath) {
  return IsReportsWindowOpen() && szPath != nullptr && pWindow->SavePng(QString::fromLocal8Bit(szPath));
}

bool SaveReportsPdf(const char* szPath) {
  return IsReportsWindowOpen() && szPath != nullptr && pWindow->SavePdf(QString::fromLocal8Bit(szPath));
}

// Works on a hidden window too. A null date counts as empty text, and Choose then calls the
// handler as if the user had asked.
void ChooseReportsPeriod(int iPeriod, const char* szFrom, const char* szTo) {
  if (pWindow != nullptr) {
    pWindow->Choose(iPeriod, AnsiToQString(szFrom != nullptr ? szFrom : ""),
                    AnsiToQString(szTo != nullptr ? szTo : ""));
  }
}
