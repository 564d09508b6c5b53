// What the statement windows share: running a Qt dialog modally inside the
// layer's message loop, the test driver, and the owner widget of a window.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/StatementDialogs.h"

// The top-level widget of the window, for parenting; nullptr for none.
QWidget* OwnerWidget(HWND hOwner);
// Shows the dialog modally until it ends, calling the test driver (when one
// is installed) once it is shown; a dialog the driver left open is
// cancelled. Answers QDialog's result.
int RunStatementWindow(QDialog& dialog, const char* szKind);
StatementDialogDriver* CurrentStatementDriver();
// Windows-1252 in, Qt out, and back.
QString Ansi(const std::string& sText);
std::string FromQt(const QString& sText);
