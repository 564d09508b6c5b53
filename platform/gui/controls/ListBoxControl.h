// The widget of a "listbox" control: one column of texts with an item value
// each and a single selection. With LBS_NOTIFY a change of selection by the
// user and a double-click tell the parent (LBN_SELCHANGE, LBN_DBLCLK); a
// selection the program makes does not, as on the platform.
#pragma once

#include <QListWidget>

#include "platform/PlatformTypes.h"

class ListBoxControl : public QListWidget {
  Q_OBJECT

 public:
  ListBoxControl(HWND hWnd, DWORD dwStyle, QWidget* pParent);
  // Selection changes made while this is set come from the program.
  void SetProgramChange(bool b) { bProgramChange = b; }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  bool event(QEvent* pEvent) override;

 private:
  bool bProgramChange = false;
};
