// The review of a statement before anything changes: every line with its
// state, the register lines of the period no line matched, and what the
// user may do about each line; whether to reconcile, and the statement's
// balance.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/gui/statements/StatementWindow.h"

namespace {

// Presents a statement's lines in a table and passes the user's decisions on them to the model.
// The Leave Out, Unmatch and Match buttons go through Act, which applies a change to the current
// row, has Reload rebuild the table and the unmatched list from the model, and selects the row
// again. UpdateActions runs after a reload, on a move to another cell and when Reconcile is
// toggled, and sets the controls from the model's answers. The dialog keeps no copy of the lines;
// table row and model index are the same number.
class ReviewDialog : public QDialog {
 public:
  ReviewDialog(QWidget* pParent, StatementReviewModel& model) : QDialog(pParent), model(model) {
    setWindowTitle(QStringLiteral("Import Statement"));
    auto* pLayout = new QVBoxLayout(this);
    pHeading = new QLabel(this);
    pHeading->setTextFormat(Qt::PlainText);
    pLayout->addWidget(pHeading);
    pTable = new QTableWidget(0, 5, this);
    pTable->setObjectName("rows");
    pTable->setHorizontalHeaderLabels({"State", "Date", "Description", "Amount", "Register line"});
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->verticalHeader()->hide();
    pTable->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the table for the next control; the arrows go from line to line.
    pTable->setTabKeyNavigation(false);
    pLayout->addWidget(pTable, 3);

    auto* pActions = new QHBoxLayout;
    pLeaveOut = new QPushButton(QStringLiteral("&Leave Out"), this);
    pUnmatch = new QPushButton(QStringLiteral("&Unmatch"), this);
    pCandidates = new QComboBox(this);
    pCandidates->setObjectName("Match with");
    pCandidates->setMinimumContentsLength(36);
    pMatch = new QPushButton(QStringLiteral("&Match"), this);
    pActions->addWidget(pLeaveOut);
    pActions->addWidget(pUnmatch);
    pActions->addStretch();
    pActions->addWidget(Label(QStringLiteral("Match &with:"), pCandidates));
    pActions->addWidget(pCandidates, 1);
    pActions->addWidget(pMatch);
    pLayout->addLayout(pActions);

    pUnmatched = new QListWidget(this);
    pUnmatched->setObjectName("unmatched");
    pLayout->addWidget(
        Label(QStringLiteral("Register lines of the period that &no statement line matched:"), pUnmatched));
    pLayout->addWidget(pUnmatched, 1);

    auto* pReconcileRow = new QHBoxLayout;
    pReconcile = new QCheckBox(QStringLiteral("&Reconcile: mark R on every line the statement lists"), this);
    pClosing = new QLineEdit(this);
    pClosing->setObjectName("Statement balance");
    // The balance starts from the model's text, not from the answer's sClosing, and Reload doesn't
    // touch it, so what the user types survives a match or a leave-out.
    pClosing->setText(Ansi(model.ClosingText()));
    pReconcileRow->addWidget(pReconcile);
    pReconcileRow->addStretch();
    pReconcileRow->addWidget(Label(QStringLiteral("Statement &balance:"), pClosing));
    pReconcileRow->addWidget(pClosing);
    pLayout->addLayout(pReconcileRow);

    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    auto* pAccept = new QPushButton(QStringLiteral("&Accept"), this);
    auto* pCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    pAccept->setDefault(true);
    pButtons->addWidget(pAccept);
    pButtons->addWidget(pCancel);
    pLayout->addLayout(pButtons);

    connect(pAccept, &QPushButton::clicked, this, &QDialog::accept);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pTable, &QTableWidget::currentCellChanged, this, [this]() { UpdateActions(); });
    // Toggling Reconcile matters to the balance field, which UpdateActions enables only while the
    // box is checked.
    connect(pReconcile, &QCheckBox::toggled, this, [this]() { UpdateActions(); });
    connect(pLeaveOut, &QPushButton::clicked, this,
            [this]() { Act([this](int i) { this->model.ToggleLeaveOut(i); }); });
    connect(pUnmatch, &QPushButton::clicked, this,
            [this]() { Act([this](int i) { this->model.Unmatch(i); }); });
    connect(pMatch, &QPushButton::clicked, this, [this]() {
      // Read before Act is entered, because the reload inside it empties and refills the
      // candidates. The index is the position in the model's Candidates for the current row, which
      // is what MatchWith is given along with that row.
      const int iCandidate = pCandidates->currentIndex();
      if (iCandidate >= 0) Act([this, iCandidate](int i) { this->model.MatchWith(i, iCandidate); });
    });
    resize(900, 560);
    Reload();
  }

 private:
  // A label whose mnemonic takes the keyboard to the control it names.
  QLabel* Label(const QString& sText, QWidget* pBuddy) {
    auto* pLabel = new QLabel(sText, this);
    pLabel->setBuddy(pBuddy);
    return pLabel;
  }

  template <typename F>
  void Act(F action) {
    const int iRow = pTable->currentRow();
    if (iRow < 0) return;
    action(iRow);
    Reload();
    pTable->setCurrentCell(iRow, 0);
  }

  // Asks the model for everything anew, since one change can alter more than its own line: a line
  // that is unmatched may put a register line back in the lower list. Replacing an item with
  // setItem deletes the old one, so no pointer to a table item may be kept across a reload.
  void Reload() {
    pHeading->setText(Ansi(model.Heading()));
    const int nLines = model.LineCount();
    pTable->setRowCount(nLines);
    for (int i = 0; i < nLines; ++i) {
      const ReviewLineText line = model.Line(i);
      // The order here has to follow the five column headings; column 3, the amount, is the one
      // set to the right.
      const std::string aTexts[] = {line.sState, line.sDate, line.sDescription, line.sAmount, line.sRegister};
      for (int c = 0; c < 5; ++c) {
        auto* pItem = new QTableWidgetItem(Ansi(aTexts[c]));
        if (c == 3) pItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        pTable->setItem(i, c, pItem);
      }
    }
    pTable->resizeColumnsToContents();
    pUnmatched->clear();
    for (const std::string& sLine : model.Unmatched()) pUnmatched->addItem(Ansi(sLine));
    UpdateActions();
  }

  void UpdateActions() {
    const int iRow = pTable->currentRow();
    // With no current row this is false, and the && in the tests below then keeps the model from
    // being asked about a line it doesn't have.
    const bool bRow = iRow >= 0 && iRow < model.LineCount();
    pLeaveOut->setEnabled(bRow && model.CanLeaveOut(iRow));
    // The button's wording hangs on the state text itself: anything but "New" turns it into
    // Include. Changing that word in the model would change the button too.
    const bool bOut = bRow && model.Line(iRow).sState != "New";
    pLeaveOut->setText(bOut ? QStringLiteral("&Include") : QStringLiteral("&Leave Out"));
    pUnmatch->setEnabled(bRow && model.CanUnmatch(iRow));
    // Refilled in the model's order, since the position chosen here is later passed to MatchWith.
    // Without a row, or when the line has no candidates, the box stays empty and Match is
    // disabled.
    pCandidates->clear();
    if (bRow)
      for (const std::string& sCandidate : model.Candidates(iRow)) pCandidates->addItem(Ansi(sCandidate));
    pMatch->setEnabled(pCandidates->count() > 0);
    pClosing->setEnabled(pReconcile->isChecked());
  }

 public:
  // The widgets are public because RunStatementReview sets the check box before the dialog runs
  // and reads it and the balance afterwards.
  StatementReviewModel& model;
  QLabel* pHeading;
  QTableWidget* pTable;
  QPushButton* pLeaveOut;
  QPushButton* pUnmatch;
  QComboBox* pCandidates;
  QPushButton* pMatch;
  QListWidget* pUnmatched;
  QCheckBox* pReconcile;
  QLineEdit* pClosing;
};

}  // namespace

// Fills answer only on Accept; on Cancel it is left untouched and IDCANCEL returned. Changes made
// through the buttons went straight to the model, and nothing here takes them back on Cancel.
int RunStatementReview(HWND hOwner, StatementReviewModel& model, ReviewAnswer& answer) {
  ReviewDialog dialog(OwnerWidget(hOwner), model);
  dialog.pReconcile->setChecked(answer.bReconcile);
  if (RunStatementWindow(dialog, "review") != QDialog::Accepted) return IDCANCEL;
  answer.bReconcile = dialog.pReconcile->isChecked();
  // Taken over as typed, without checking, and also when Reconcile is off, so the caller should
  // look at bReconcile first.
  answer.sClosing = FromQt(dialog.pClosing->text());
  return IDOK;
}
