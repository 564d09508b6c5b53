// The widget of an "edit" control: a Qt line edit whose own key and mouse
// handling is reached only through the edit control's procedure. Qt's input
// events never reach it directly (the input router turns them into
// messages); EditWndProc hands the messages it is given back to Qt's editing
// here, so a subclass that swallows a message really keeps it from the
// control.
#pragma once

#include <QLineEdit>
#include <QValidator>

#include "platform/PlatformTypes.h"

class EditControl : public QLineEdit {
  Q_OBJECT

 public:
  EditControl(HWND hWnd, DWORD dwStyle, QWidget* pParent);

  HWND Window() const { return hWindow; }
  DWORD Style() const { return dwStyle; }
  void SetReadOnlyStyle(bool bReadOnly);
  // EM_LIMITTEXT: the most characters typing or pasting may bring; text set
  // by the program is not cut to it, as on the platform.
  void SetLimit(int iLimit) { iLimit_ = iLimit; }
  int Limit() const { return iLimit_; }

  // Inserts typed or pasted text at the caret, replacing the selection, as
  // far as the control's rules allow (code page, capitals, limit, and the
  // width of the box for a control without ES_AUTOHSCROLL). Answers false
  // when nothing could be inserted.
  bool InsertTyped(const QString& sText);

  // What typing or pasting may bring of a text: a character the code page
  // cannot hold becomes "?" (a pair of surrogates is one character), control
  // characters and the code page's unassigned bytes are left out.
  struct Cleaned {
    QString sText;
    bool bReplaced = false;
    bool bLeftOut = false;
  };
  static Cleaned CleanTyped(const QString& sText);
  // Tells the user, once while the control keeps the focus, that characters
  // were stored as "?".
  void TellReplaced();
  void FocusArrived() { bToldReplaced = false; }

  // Qt's own editing, for the control's procedure.
  void QtKeyPress(QKeyEvent* pEvent) { QLineEdit::keyPressEvent(pEvent); }
  void QtMousePress(QMouseEvent* pEvent) { QLineEdit::mousePressEvent(pEvent); }
  void QtMouseRelease(QMouseEvent* pEvent) { QLineEdit::mouseReleaseEvent(pEvent); }
  void QtMouseMove(QMouseEvent* pEvent) { QLineEdit::mouseMoveEvent(pEvent); }
  void QtMouseDoubleClick(QMouseEvent* pEvent) { QLineEdit::mouseDoubleClickEvent(pEvent); }

 protected:
  // Composed characters (dead keys, input methods) become WM_CHAR messages
  // like any typed character, so the procedure sees them too.
  void inputMethodEvent(QInputMethodEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  bool FitsWidth(const QString& sNewText) const;
  // The width the text has inside the box.
  int TextRoom() const;
  // A right-aligned box (an amount) shows its whole text: when it does not
  // fit at the box's font, in a smaller size of it, never cut at the left.
  void FitTextToBox();

  HWND hWindow;
  DWORD dwStyle;
  int iLimit_ = 30000;
  bool bToldReplaced = false;
  QFont fontOwn;  // the font the box was given, before any fitting
  bool bFitting = false;
  // The palette's own background, kept before the parent first coloured it.
  QColor colDefaultBase;
};

// A character typing may store: one the code page holds that is neither a
// control nor one of its unassigned bytes.
bool AnsiCanType(QChar ch);

// Refuses any edit that would leave a character the code page cannot hold
// (drops, undo of a foreign paste, anything that bypasses the procedure).
class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& sInput, int& iPos) const override;
};
