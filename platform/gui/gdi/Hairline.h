// Lines one screen pixel thick on a screen of any density.
//
// A one-pixel line drawn through a painter on a high-density screen comes
// out as many device pixels thick as the screen has per pixel; these draw
// it one device pixel thick instead, on whole device pixels (never smeared
// over two). On a screen of the usual density they draw exactly the pixels
// a one-pixel pen would.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>

// The frame drawRect(rc.adjusted(0, 0, -1, -1)) draws with a one-pixel pen,
// on the inside edge of rc, so that it still bounds rc exactly; with
// iDeviceInset, that many device pixels further in.
void DrawHairlineFrame(QPainter& painter, const QRect& rc, const QColor& color, int iDeviceInset = 0);

// A one-pixel polyline whose segments each leave out their end point, as
// the platform's lines do. A line across the window at y lies on the first
// device row of the window's row y.
void DrawHairlinePolyline(QPainter& painter, const QPoint* apt, int cpt, const QColor& color);
