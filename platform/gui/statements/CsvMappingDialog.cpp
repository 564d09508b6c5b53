// The columns of a bank's CSV file: which holds the date (and in which
// order), the description and the amounts, which sign is a charge, the
// decimal mark and the encoding, with the first lines as they read.
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/gui/statements/StatementWindow.h"

namespace {

// Lets the user say how a CSV file's columns are to be read and shows at once how the first lines
// come out. The constructor fills ten combo boxes from the choice it is given; a change in one of
// them runs Refresh, which greys the boxes that don't apply, has Take write the boxes back into
// the choice and asks the preview source to read the lines again with it. The choice is therefore
// changed while the dialog is still open, so RunCsvMappingDialog hands in a working copy and
// copies it back only on OK.
class MappingDialog : public QDialog {
 public:
  MappingDialog(QWidget* pParent, CsvMappingChoice& choice, CsvPreviewSource& preview)
      : QDialog(pParent), choice(choice), preview(preview) {
    setWindowTitle(QStringLiteral("Statement Columns"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pTable = new QTableWidget(static_cast<int>(choice.aPreview.size()),
                                    static_cast<int>(choice.aColumns.size()), this);
    QStringList headers;
    for (const std::string& sColumn : choice.aColumns) headers << Ansi(sColumn);
    pTable->setHorizontalHeaderLabels(headers);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows may differ in length from the header. With five columns, a row of seven cells shows its
    // first five and a row of three leaves two cells empty; without the second bound the extra
    // cells would fall outside the table.
    for (int r = 0; r < static_cast<int>(choice.aPreview.size()); ++r)
      for (int c = 0; c < static_cast<int>(choice.aPreview[r].size()) && c < pTable->columnCount(); ++c)
        pTable->setItem(r, c, new QTableWidgetItem(Ansi(choice.aPreview[r][c])));
    pTable->setMaximumHeight(160);
    // Tab leaves the preview for the column choices; the arrows go round it.
    pTable->setTabKeyNavigation(false);
    pLayout->addWidget(pTable);

    auto* pForm = new QFormLayout;
    pDate = Columns("Date column", choice.iDate, false);
    // The position in this list is the stored value: Day/Month/Year is 1 in iDateOrder. Reordering
    // the texts would change what a stored choice means.
    pOrder = Options("Date order", {"Month/Day/Year", "Day/Month/Year", "Year/Month/Day"}, choice.iDateOrder);
    pDescription = Columns("Description column", choice.iDescription, false);
    pKind = Options("Amounts", {"One signed column", "Separate charge and credit columns"},
                    choice.bSplit ? 1 : 0);
    pAmount = Columns("Amount column", choice.iAmount, true);
    pSign = Options("A charge is", {"negative", "positive"}, choice.bNegativeIsCharge ? 0 : 1);
    pCharge = Columns("Charge column", choice.iCharge, true);
    pCredit = Columns("Credit column", choice.iCredit, true);
    pDecimal =
        Options("Decimal mark", {"point (1,234.56)", "comma (1.234,56)"}, choice.bDecimalComma ? 1 : 0);
    pEncoding = Options("Encoding", {"UTF-8", "Windows-1252"}, choice.bWindows1252 ? 1 : 0);
    // Connected only once all ten boxes exist and have their starting index, because Refresh reads
    // them all. The object name doubles as the row's label, so renaming a box changes what the
    // user sees.
    for (QComboBox* pCombo :
         {pDate, pOrder, pDescription, pKind, pAmount, pSign, pCharge, pCredit, pDecimal, pEncoding}) {
      pForm->addRow(pCombo->objectName() + ":", pCombo);
      connect(pCombo, &QComboBox::currentIndexChanged, this, [this]() { Refresh(); });
    }
    pLayout->addLayout(pForm);
    pLayout->addWidget(new QLabel(QStringLiteral("The first lines read as:"), this));
    pReadAs = new QListWidget(this);
    pReadAs->setObjectName("rows");
    pLayout->addWidget(pReadAs, 1);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    auto* pOk = new QPushButton(QStringLiteral("OK"), this);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pOk->setDefault(true);
    pButtons->addWidget(pOk);
    pButtons->addWidget(pCancel);
    pLayout->addLayout(pButtons);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 620);
    // Setting the starting indexes came before the connections and so triggered nothing; this
    // first call greys the right boxes and fills the list.
    Refresh();
  }

  // Reads each box whether it is enabled or not, so a charge column picked earlier is kept while
  // the single signed column is in use. The three amount columns have "(none)" at index 0, hence
  // the minus one: index 3 gives column 2, and "(none)" gives -1.
  void Take() {
    choice.iDate = pDate->currentIndex();
    choice.iDateOrder = pOrder->currentIndex();
    choice.iDescription = pDescription->currentIndex();
    choice.bSplit = pKind->currentIndex() == 1;
    choice.iAmount = pAmount->currentIndex() - 1;
    choice.bNegativeIsCharge = pSign->currentIndex() == 0;
    choice.iCharge = pCharge->currentIndex() - 1;
    choice.iCredit = pCredit->currentIndex() - 1;
    choice.bDecimalComma = pDecimal->currentIndex() == 1;
    choice.bWindows1252 = pEncoding->currentIndex() == 1;
  }

 private:
  // With bNone the extra first entry moves the columns down by one, so column 2 is selected at
  // index 3, and Take has to undo the shift for exactly those boxes. A negative iColumn selects
  // index 0, which is "(none)" if there is one and otherwise the first column.
  QComboBox* Columns(const char* szName, int iColumn, bool bNone) {
    auto* pCombo = new QComboBox(this);
    pCombo->setObjectName(QString::fromUtf8(szName));
    if (bNone) pCombo->addItem(QStringLiteral("(none)"));
    for (const std::string& sColumn : choice.aColumns) pCombo->addItem(Ansi(sColumn));
    pCombo->setCurrentIndex(iColumn < 0 ? 0 : iColumn + (bNone ? 1 : 0));
    return pCombo;
  }
  QComboBox* Options(const char* szName, std::initializer_list<const char*> aItems, int iIndex) {
    auto* pCombo = new QComboBox(this);
    pCombo->setObjectName(QString::fromUtf8(szName));
    for (const char* szItem : aItems) pCombo->addItem(QString::fromUtf8(szItem));
    pCombo->setCurrentIndex(iIndex);
    return pCombo;
  }
  void Refresh() {
    const bool bSplit = pKind->currentIndex() == 1;
    pAmount->setEnabled(!bSplit);
    pSign->setEnabled(!bSplit);
    pCharge->setEnabled(bSplit);
    pCredit->setEnabled(bSplit);
    // Must come before ReadAs, which is given the choice and not the boxes; the other way round
    // the list would lag one change behind.
    Take();
    pReadAs->clear();
    for (const std::string& sLine : preview.ReadAs(choice)) pReadAs->addItem(Ansi(sLine));
  }

  // Both are references to the caller's objects and have to outlive the dialog.
  CsvMappingChoice& choice;
  CsvPreviewSource& preview;
  QComboBox* pDate;
  QComboBox* pOrder;
  QComboBox* pDescription;
  QComboBox* pKind;
  QComboBox* pAmount;
  QComboBox* pSign;
  QComboBox* pCharge;
  QComboBox* pCredit;
  QComboBox* pDecimal;
  QComboBox* pEncoding;
  QListWidget* pReadAs;
};

}  // namespace

bool RunCsvMappingDialog(HWND hOwner, CsvMappingChoice& choice, CsvPreviewSource& preview) {
  // Declared before the dialog, which keeps a reference to it, so that it is destroyed after the
  // dialog. On Cancel it is dropped and the caller's choice stays as it was.
  CsvMappingChoice working = choice;
  MappingDialog dialog(OwnerWidget(hOwner), working, preview);
  if (RunStatementWindow(dialog, "mapping") != QDialog::Accepted) return false;
  dialog.Take();
  choice = working;
  return true;
}
