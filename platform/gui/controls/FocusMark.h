// The window system's mark of the keyboard focus: a dotted rectangle, one
// device pixel on and one off, drawn inside a control without moving
// anything else.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

// Draws the dotted rectangle just inside rc, in the colour given (the
// control's text colour, so it shows on any background the parent chose).
void DrawFocusMark(QPainter& painter, const QRect& rc, const QColor& colDots);
