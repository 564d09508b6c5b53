// The widgets of a "button" control, by style: push buttons, radio buttons
// (BS_RADIOBUTTON leaves the check to the program, BS_AUTORADIOBUTTON checks
// itself and clears the others of its group) and group boxes. A click tells
// the parent with BN_CLICKED.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/PlatformTypes.h"

class PushButtonControl : public QPushButton {
  Q_OBJECT

 public:
  PushButtonControl(HWND hWnd, DWORD dwStyle, QWidget* pParent);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
};

class RadioButtonControl : public QRadioButton {
  Q_OBJECT

 public:
  RadioButtonControl(HWND hWnd, DWORD dwStyle, QWidget* pParent);

 protected:
  void nextCheckState() override;
  void paintEvent(QPaintEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;

 private:
  HWND hWindow;
  bool bAuto;
};

class GroupBoxControl : public QGroupBox {
  Q_OBJECT

 public:
  GroupBoxControl(HWND hWnd, QWidget* pParent);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  HWND hWindow;
};

// Makes the widget for a button of that style.
QWidget* CreateButtonWidget(HWND hWnd, DWORD dwStyle, QWidget* pParent);
// Clears the check of the other auto radio buttons in the group of hWnd.
void ClearRadioGroup(HWND hWnd);
