/*
 * Runs a QDialog inside the layer's modal loop and lets an installed driver operate it in place of
 * a user. RunStatementWindow shows the dialog and, if a driver is set at that moment, queues one
 * call of its OnDialog, passing the dialog as a void pointer. The StatementDialog functions take
 * such a pointer back, find child widgets by object name or visible text, and act on them or read
 * them. The driver pointer is shared by all dialogs and never deleted here, so the driver must
 * outlive any call queued on it.
 */
#include "platform/gui/statements/StatementWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/windows/WindowObject.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

StatementDialogDriver* pTheDriver = nullptr;

// Drops every '&' so that the mnemonic does not count in comparisons: "&Save" matches "Save".
QString Plain(QString s) { return s.remove('&'); }

}  // namespace

QString Ansi(const std::string& sText) {
  return AnsiToQString(sText.c_str(), static_cast<int>(sText.size()));
}
std::string FromQt(const QString& sText) { return QStringToAnsi(sText).toStdString(); }

void SetStatementDialogDriver(StatementDialogDriver* pDriver) { pTheDriver = pDriver; }
StatementDialogDriver* CurrentStatementDriver() { return pTheDriver; }

QWidget* OwnerWidget(HWND hOwner) {
  WindowObject* pOwner = WindowRegistry::Find(hOwner);
  return pOwner != nullptr && pOwner->pWidget != nullptr ? pOwner->pWidget->window() : nullptr;
}

int RunStatementWindow(QDialog& dialog, const char* szKind) {
  dialog.setWindowModality(Qt::ApplicationModal);
  bool bDone = false;
  // The loop may be waiting for messages when the dialog ends; the wake-up makes it look at bDone
  // again.
  QObject::connect(&dialog, &QDialog::finished, &dialog, [&bDone]() {
    bDone = true;
    WakeMessageLoop();
  });
  // open() returns at once, unlike exec(), so the waiting is left to RunModalLoop.
  dialog.open();
  if (StatementDialogDriver* pDriver = pTheDriver) {
    // The zero timer fires only once an event loop runs, so the driver meets a dialog that is
    // already shown. With the dialog as context object, Qt drops the call if the dialog is
    // destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, pDriver, szKind, &bDone]() {
      pDriver->OnDialog(&dialog, szKind);
      if (!bDone) dialog.reject();
    });
  }
  if (!RunModalLoop([&bDone]() { return bDone; }, nullptr, nullptr)) dialog.reject();
  return dialog.result();
}

void StatementDialogSelect(void* pDialog, int iRow) {
  auto* pWidget = static_cast<QDialog*>(pDialog);
  // The table or list is found by the object name "rows"; a dialog with neither is left as it is.
  if (auto* pTable = pWidget->findChild<QTableWidget*>("rows")) pTable->setCurrentCell(iRow, 0);
  if (auto* pList = pWidget->findChild<QListWidget*>("rows")) pList->setCurrentRow(iRow);
}

// A disabled match is passed over and the search goes on. click() runs the connected slots before
// it returns, so the dialog may already have ended when this answers true.
bool StatementDialogPress(void* pDialog, const char* szButton) {
  for (QPushButton* pButton : static_cast<QDialog*>(pDialog)->findChildren<QPushButton*>()) {
    if (Plain(pButton->text()) != QString::fromUtf8(szButton) || !pButton->isEnabled()) continue;
    pButton->click();
    return true;
  }
  return false;
}

void StatementDialogCheck(void* pDialog, const char* szBox, bool bChecked) {
  for (QCheckBox* pBox : static_cast<QDialog*>(pDialog)->findChildren<QCheckBox*>())
    if (Plain(pBox->text()) == QString::fromUtf8(szBox)) pBox->setChecked(bChecked);
}

// szLabel is the object name of the edit, not a visible text. setText emits textChanged but not
// textEdited.
void StatementDialogType(void* pDialog, const char* szLabel, const char* szText) {
  if (auto* pEdit = static_cast<QDialog*>(pDialog)->findChild<QLineEdit*>(QString::fromUtf8(szLabel)))
    pEdit->setText(QString::fromUtf8(szText));
}

bool StatementDialogChoose(void* pDialog, const char* szLabel, int iIndex) {
  auto* pCombo = static_cast<QDialog*>(pDialog)->findChild<QComboBox*>(QString::fromUtf8(szLabel));
  // With three entries, indexes 0 to 2 pass and 3 answers false, leaving the choice unchanged.
  if (pCombo == nullptr || iIndex < 0 || iIndex >= pCombo->count()) return false;
  pCombo->setCurrentIndex(iIndex);
  return true;
}

// A cell without an item counts as empty text, so later columns keep their place: "A", no item,
// "C" gives "A |  | C". The strings are UTF-8, not the ANSI text that FromQt makes.
std::vector<std::string> StatementDialogRows(void* pDialog) {
  std::vector<std::string> aRows;
  auto* pWidget = static_cast<QDialog*>(pDialog);
  if (auto* pTable = pWidget->findChild<QTableWidget*>("rows")) {
    for (int r = 0; r < pTable->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < pTable->columnCount(); ++c)
        cells << (pTable->item(r, c) != nullptr ? pTable->item(r, c)->text() : QString());
      aRows.push_back(cells.join(" | ").toStdString());
    }
  }
  if (auto* pList = pWidget->findChild<QListWidget*>("rows"))
    for (int r = 0; r < pList->count(); ++r) aRows.push_back(pList->item(r)->text().toStdString());
  return aRows;
}

bool StatementDialogGrab(void* pDialog, const char* szPngPath) {
  return static_cast<QDialog*>(pDialog)->grab().save(QString::fromUtf8(szPngPath), "PNG");
}
