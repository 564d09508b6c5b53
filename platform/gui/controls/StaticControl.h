// The widget of a "static" control: a label, a filled or framed rectangle,
// or an icon. Its background is what the parent answers to
// WM_CTLCOLORSTATIC, as the platform's static asks its parent each time it
// paints.
#pragma once

#include <QLabel>

#include "platform/PlatformTypes.h"

class StaticControl : public QLabel {
  Q_OBJECT

 public:
  StaticControl(HWND hWnd, DWORD dwStyle, QWidget* pParent);
  // Sets the text as the program gives it ("&" marks a mnemonic, "&&" is one
  // ampersand), or for SS_ICON the name of the icon resource.
  void SetProgramText(const QString& sText);
  const QString& ProgramText() const { return sProgramText; }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  DWORD Kind() const { return dwStyle & 0x1F; }

  HWND hWindow;
  DWORD dwStyle;
  QString sProgramText;
};

// The background colour a parent gives its controls through the colour
// messages (WM_CTLCOLORSTATIC and its kin); invalid when the parent leaves it
// to the default.
QColor ParentControlColor(HWND hControl, UINT uColorMessage);
