// The desktop's file dialog for a statement file: Qt's own dialog, opening
// in the Downloads folder, where browsers put what a bank's site hands out.
#include <QFileDialog>
#include <QStandardPaths>

#include "platform/gui/statements/StatementWindow.h"

bool ChooseStatementFile(HWND hOwner, std::string& sPath) {
  if (StatementDialogDriver* pDriver = CurrentStatementDriver()) return pDriver->OnChooseFile(sPath);
  QFileDialog dialog(OwnerWidget(hOwner), QStringLiteral("Import Statement"),
                     QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(
      {QStringLiteral("Statement files (*.ofx *.qfx *.qif *.csv *.txt *.OFX *.QFX *.QIF *.CSV)"),
       QStringLiteral("All files (*)")});
  if (RunStatementWindow(dialog, "file") != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  sPath = dialog.selectedFiles().front().toStdString();
  return true;
}
