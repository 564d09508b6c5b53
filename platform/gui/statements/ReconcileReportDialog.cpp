// The reconciliation's answer: whether the account balanced and, when not,
// each difference in words, with a way to add a missing line or to go to
// the register line that a difference names.
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/statements/StatementWindow.h"

namespace {

// Shows the model's summary and list of differences and lets the user act on the selected one.
// Reload fetches both texts and ends in Update, which sets the two action buttons by asking the
// model about the current row. Add changes the model and reloads with the dialog still open, while
// Go to Line closes it and leaves the row in iGoTo for RunReconcileReport. A list row is used
// directly as the model's index, so the list has to keep the order of Differences.
class ReportDialog : public QDialog {
 public:
  ReportDialog(QWidget* pParent, ReconcileReportModel& model) : QDialog(pParent), model(model) {
    setWindowTitle(QStringLiteral("Balance Account"));
    auto* pLayout = new QVBoxLayout(this);
    pSummary = new QLabel(this);
    // As plain text, a summary holding something like a tag is shown as written instead of being
    // formatted.
    pSummary->setTextFormat(Qt::PlainText);
    pSummary->setWordWrap(true);
    pLayout->addWidget(pSummary);
    pList = new QListWidget(this);
    pList->setObjectName("rows");
    pList->setWordWrap(true);
    pLayout->addWidget(pList, 1);
    auto* pButtons = new QHBoxLayout;
    pAdd = new QPushButton(QStringLiteral("&Add to Register"), this);
    pGoTo = new QPushButton(QStringLiteral("&Go to Line"), this);
    auto* pClose = new QPushButton(QStringLiteral("&Close"), this);
    pButtons->addWidget(pAdd);
    pButtons->addWidget(pGoTo);
    pButtons->addStretch();
    pButtons->addWidget(pClose);
    pLayout->addLayout(pButtons);
    connect(pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(pList, &QListWidget::currentRowChanged, this, [this]() { Update(); });
    connect(pAdd, &QPushButton::clicked, this, [this]() {
      const int iRow = pList->currentRow();
      if (iRow < 0) return;
      // The member is named through this-> because the constructor's parameter has the same name
      // and isn't captured.
      this->model.Add(iRow);
      Reload();
    });
    connect(pGoTo, &QPushButton::clicked, this, [this]() {
      iGoTo = pList->currentRow();
      if (iGoTo >= 0) accept();
    });
    resize(720, 360);
    Reload();
  }
  // The row to go to, counted from 0, or -1 while none has been chosen.
  int iGoTo = -1;

 private:
  void Reload() {
    pSummary->setText(Ansi(model.Summary()));
    // Clearing also drops the current row, and after an Add the old index could name another
    // difference. Update then finds -1 and greys both buttons until a row is chosen.
    pList->clear();
    for (const std::string& sDifference : model.Differences()) pList->addItem(Ansi(sDifference));
    Update();
  }
  void Update() {
    const int iRow = pList->currentRow();
    pAdd->setEnabled(iRow >= 0 && model.CanAdd(iRow));
    pGoTo->setEnabled(iRow >= 0 && model.CanGoTo(iRow));
  }

  ReconcileReportModel& model;
  QLabel* pSummary;
  QListWidget* pList;
  QPushButton* pAdd;
  QPushButton* pGoTo;
};

}  // namespace

// Returns the index of the difference to go to, so 1 for the second in the list, or -1 when the
// dialog was closed without one.
int RunReconcileReport(HWND hOwner, ReconcileReportModel& model) {
  ReportDialog dialog(OwnerWidget(hOwner), model);
  if (RunStatementWindow(dialog, "report") != QDialog::Accepted) return -1;
  return dialog.iGoTo;
}
