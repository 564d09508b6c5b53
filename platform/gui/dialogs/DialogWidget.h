// The Qt window of a modal dialog. A title bar without a close box for a
// captioned dialog, a frameless window with a one-pixel black border for a
// bordered popup. Keys that reach it and the window manager's close request
// become the dialog's own messages instead of QDialog's accept and reject.
#pragma once

#include <QDialog>

class DialogWidget : public QDialog {
 public:
  DialogWidget(QWidget* pParent, bool bCaption, bool bBorder);
  // The client area lies inside the border, when there is one.
  int BorderWidth() const { return bBorder ? 1 : 0; }

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* pEvent) override;
  void closeEvent(QCloseEvent* pEvent) override;
  // Tab from any item, Qt's or the layer's, walks the WS_TABSTOP items in
  // the template's order.
  bool focusNextPrevChild(bool bNext) override;
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  bool bBorder;
};
