// The Qt window behind PlatformReports.h: two charts, a table, the period
// chooser and the Print and Save buttons.
#pragma once

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <QtCharts/QChartView>

#include "platform/PlatformReports.h"

class ReportsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ReportsWindow(ReportsPeriodHandler pfnHandler);

  void Show(const ReportsView& view);
  const ReportsView& View() const { return view_; }
  void SetHandler(ReportsPeriodHandler pfnHandler) { pfnHandler_ = pfnHandler; }
  void Choose(int iPeriod, const QString& sFrom, const QString& sTo);

  // Everything but the buttons, drawn onto a painter's page.
  void RenderReport(QPainter& painter, const QRect& rcPage);
  bool SavePng(const QString& sPath);
  bool SavePdf(const QString& sPath);

 protected:
  void keyPressEvent(QKeyEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void AskPeriod();
  // A chart reached with Tab shows it has the keyboard by a frame in the
  // style's highlight colour; its figures are read out by name.
  void ShowChartFocus(QChartView* pView, bool bFocused);
  void DescribeCharts();
  void OnPrint();
  void OnSavePdf();
  void OnSavePng();
  void RefreshRangeFields();

  ReportsPeriodHandler pfnHandler_;
  ReportsView view_;
  QComboBox* pPeriod = nullptr;
  QLineEdit* pFrom = nullptr;
  QLineEdit* pTo = nullptr;
  QPushButton* pShow = nullptr;
  QLabel* pSummary = nullptr;
  QChartView* pBars = nullptr;
  QChartView* pLine = nullptr;
  QTableWidget* pTable = nullptr;
  bool bFilling = false;
};
