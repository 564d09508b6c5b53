// The widget that shows the client area of a window that draws itself: a
// frame's central widget, a custom child window, a dialog's inside. Its
// paint event only copies the window's picture; the window draws into the
// picture when it handles WM_PAINT.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/gui/windows/WindowObject.h"

class ClientWidget : public QWidget {
  Q_OBJECT

 public:
  ClientWidget(HWND hWnd, QWidget* pParent);
  // Called after every change of size (the frame turns it into WM_SIZE).
  void SetResizeHandler(std::function<void()> fnHandler) { fnResized = std::move(fnHandler); }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  HWND hWindow;
  std::function<void()> fnResized;
};

// Makes the client widget of a window that is still being created (not yet
// in the live set) and gives the window its picture.
ClientWidget* MakeClientWidget(WindowObject* pObj, HWND hWnd, QWidget* pParent);
