// The widget of a top-level window: a main window with the class's menu as
// its menu bar and a client widget in the middle. It turns what the window
// manager does to it into the platform's messages: the close box into
// WM_CLOSE, size changes into WM_SIZE (with the restored, maximized or
// minimized code) and, for a size the user drags, WM_SIZING first, moves
// into WM_MOVING and WM_MOVE. The minimum size comes from WM_GETMINMAXINFO.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include "platform/PlatformTypes.h"

class FrameWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit FrameWindow(HWND hWnd);

  // Places the window at a frame rectangle (MoveWindow), which is then no
  // move or resize by the user.
  void MoveFrame(int x, int y, int cx, int cy);
  // The window is where the layer expects it (not moved by the user).
  void ExpectGeometry();
  // Asks the procedure for the tracking sizes and applies them.
  void ApplyMinMaxInfo();
  // No size limits, for the program's own sizes and for maximizing.
  void LiftTrackingLimits();
  // From the client widget's resize.
  void ClientResized();
  // WM_SIZE when the size or the state differs from the last one sent.
  void SendSizeIfChanged();

 protected:
  void closeEvent(QCloseEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;
  void moveEvent(QMoveEvent* pEvent) override;

 private:
  bool IsUserResize() const;

  HWND hWindow;
  QRect rcExpected;
  bool bHaveExpected = false;
  bool bSizeSent = false;
  WPARAM wLastType = 0;
  QSize sizeLast;
  // A change of state (maximize, restore) brings its own resize, which is
  // not the user dragging a border.
  QTimer tmStateSettling;
};
