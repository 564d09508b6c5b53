// The layer's own frame sizes. Qt does not tell a window's frame before the
// window manager has drawn it (and never under the offscreen platform), so
// the layer uses fixed sizes for the border and caption, the same in every
// answer: a window's rectangle is its Qt geometry grown by them, and moving
// a window to a rectangle takes them off again. Read back, a rectangle is
// what was set, so remembered sizes do not creep from run to run.
#pragma once

#include <QRect>
#include <QWidget>

#include "platform/PlatformTypes.h"

constexpr int FRAME_CX = 4;
constexpr int FRAME_CY = 4;
constexpr int CAPTION_CY = 19;
constexpr int BORDER_CX = 1;
constexpr int BORDER_CY = 1;

// The height of a one-line menu bar in the current style (measured once).
int MenuBarHeight();

// The frame rectangle of a top-level widget in screen coordinates.
RECT FrameRectOf(const QWidget* pTop);
// Places a top-level widget so that FrameRectOf answers the rectangle.
void SetFrameRect(QWidget* pTop, int x, int y, int cx, int cy);
// The Qt size a frame rectangle's size leaves.
QSize QtSizeFromFrameSize(int cx, int cy);
