// The main window's panel: where the register's 114 cells, its four total
// boxes and its scroll bar stand, and where the labels are drawn. The panel
// has one fixed size; only its left edge moves (to the screen's centre when
// the window is maximized).
#pragma once

#include "platform/Platform.h"
#include "register/ControlTable.h"
#include "register/GridLayout.h"
#include "register/model/RegisterState.h"

// One control's rectangle, relative to the panel's left edge and the top of
// the client area.
struct ControlRect {
  int x;
  int y;
  int iWidth;
  int iHeight;
};

// One label's horizontal span, relative to the panel's left edge.
struct LabelSpan {
  const char* szText;
  int iLeft;
  int iRight;
};

// Rows are this far apart; the cells overlap their neighbours by a pixel.
constexpr int GRID_ROW_PITCH = 24;
// The window's size on a first start, and what a lost rectangle falls back to.
constexpr int DEFAULT_WINDOW_WIDTH = 800;
constexpr int DEFAULT_WINDOW_HEIGHT = 600;
// The panel's frame is this many pixels high (0 to 546).
constexpr int PANEL_HEIGHT = 546;

// Entries 0 to 5: the grid columns of row 0; 6 to 9: the total boxes for
// opening balance, new balance, limit and available credit; 10: the scroll bar.
constexpr int CONTROL_LAYOUT_COUNT = 11;
extern const ControlRect ControlLayout[CONTROL_LAYOUT_COUNT];
constexpr int LAYOUT_SCROLL_BAR = 10;
// Entries 0 to 5: the column headings; 6 to 9: the total labels for opening
// balance, new balance, limit and available credit.
constexpr int LABEL_LAYOUT_COUNT = 10;
extern const LabelSpan LabelLayout[LABEL_LAYOUT_COUNT];

// Worked out from the system metrics when the main window is created.
extern int iPanelWidth;
extern int iPanelLeft;
extern int iMinTrackWidth;
extern int iMinTrackHeight;
// True until the main window has been painted once.
extern bool bFirstPaint;

// ahControlWnd (the 118 edit controls by control id minus 1030) and
// hScrollBar belong to the register, which reaches its controls through
// them; they are filled here. rcMainWnd is program-wide (the dialogs centre
// on it) and kept up to date here.

// The panel's width, its centred left edge and the smallest tracking size.
void ComputePanelGeometry();
// The rectangle of the control in a slot (0 to 117) or of the scroll bar
// (slot GRID_CONTROL_COUNT) at the current iPanelLeft, in client coordinates.
ControlRect ControlRectOfSlot(int iSlot);
// Creates the cells, the total boxes and the scroll bar as children of the
// main window, and gives the 118 edit controls the register's cell procedure.
void CreatePanelControls(HWND hWnd);
// Moves every control to its place for the current iPanelLeft.
void PlaceControls();
