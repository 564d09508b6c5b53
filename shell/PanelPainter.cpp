// What the main window paints itself: the panel's frame, lines, headings and labels.
#include "shell/PanelPainter.h"

#include <initializer_list>

#include "dialogs/AccountOperations.h"
#include "resources/FontSet.h"
#include "shell/CycleDisplay.h"
#include "shell/PanelLayout.h"

namespace {

constexpr COLORREF COLOR_WHITE = RGB(255, 255, 255);
constexpr COLORREF COLOR_LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF COLOR_DARK_GREY = RGB(128, 128, 128);
constexpr COLORREF COLOR_BLACK = RGB(0, 0, 0);

// The heading band and the totals band, top and bottom.
constexpr int HEADING_TOP = 3;
constexpr int HEADING_BOTTOM = 27;
constexpr int TOTALS_TOP = 505;
constexpr int TOTALS_BOTTOM = 529;
// The separator lines under the headings and between grid and totals.
constexpr int HEADING_LINE_Y = 26;
constexpr int TOTALS_LINE_Y = 484;

void DrawPolyline(HDC hDC, HPEN hPen, std::initializer_list<POINT> points) {
  SelectObject(hDC, hPen);
  Polyline(hDC, points.begin(), static_cast<int>(points.size()));
}

void DrawLabel(HDC hDC, int iEntry, int iTop, int iBottom, UINT uAlign) {
  const LabelSpan& span = LabelLayout[iEntry];
  RECT rc = {iPanelLeft + span.iLeft, iTop, iPanelLeft + span.iRight, iBottom};
  DrawTextA(hDC, span.szText, -1, &rc, DT_SINGLELINE | DT_VCENTER | uAlign);
}

}  // namespace

void DrawPanelFrame(HDC hDC) {
  HPEN hWhite = CreatePen(PS_SOLID, 1, COLOR_WHITE);
  HPEN hLightGrey = CreatePen(PS_SOLID, 1, COLOR_LIGHT_GREY);
  HPEN hDarkGrey = CreatePen(PS_SOLID, 1, COLOR_DARK_GREY);
  HPEN hBlack = CreatePen(PS_SOLID, 1, COLOR_BLACK);
  HGDIOBJ hOldPen = SelectObject(hDC, hBlack);

  const LONG X = iPanelLeft;
  const LONG W = iPanelWidth;
  const LONG B = PANEL_HEIGHT;
  DrawPolyline(hDC, hBlack, {{X, B}, {X, 0}, {X + W, 0}, {X + W, B}, {X, B}});
  DrawPolyline(hDC, hLightGrey, {{X + 1, B - 1}, {X + 1, 1}, {X + W - 1, 1}});
  DrawPolyline(hDC, hBlack, {{X + W - 1, 1}, {X + W - 1, B - 1}, {X + 1, B - 1}});
  DrawPolyline(hDC, hWhite, {{X + 2, B - 2}, {X + 2, 2}, {X + W - 2, 2}});
  DrawPolyline(hDC, hDarkGrey, {{X + W - 2, 2}, {X + W - 2, B - 2}, {X + 2, B - 2}});
  DrawPolyline(hDC, hDarkGrey, {{X + 3, TOTALS_LINE_Y}, {X + W - 3, TOTALS_LINE_Y}});
  DrawPolyline(hDC, hDarkGrey, {{X + 3, HEADING_LINE_Y}, {X + W - 3, HEADING_LINE_Y}});

  SelectObject(hDC, hOldPen);
  DeleteObject(hWhite);
  DeleteObject(hLightGrey);
  DeleteObject(hDarkGrey);
  DeleteObject(hBlack);
}

void DrawLabels(HDC hDC) {
  // The labels stand on the window's own light grey, so their opaque
  // background does not show.
  SetBkColor(hDC, COLOR_LIGHT_GREY);
  for (int i = 0; i < 6; ++i) DrawLabel(hDC, i, HEADING_TOP, HEADING_BOTTOM, DT_CENTER);
  DrawLabel(hDC, 6, TOTALS_TOP, TOTALS_BOTTOM, DT_RIGHT);
  SelectObject(hDC, TheFontSet.EmphasisFont());
  DrawLabel(hDC, 7, TOTALS_TOP, TOTALS_BOTTOM, DT_RIGHT);
  SelectObject(hDC, TheFontSet.CellFont());
  DrawLabel(hDC, 8, TOTALS_TOP, TOTALS_BOTTOM, DT_RIGHT);
  DrawLabel(hDC, 9, TOTALS_TOP, TOTALS_BOTTOM, DT_RIGHT);
}

void PaintMainWindow(HWND hWnd) {
  PAINTSTRUCT ps;
  HDC hDC = BeginPaint(hWnd, &ps);
  SelectObject(hDC, TheFontSet.CellFont());
  DrawPanelFrame(hDC);
  if (bFirstPaint) {
    bFirstPaint = false;
    for (HWND hCtl : ahControlWnd) {
      if (hCtl != nullptr) {
        SendMessageA(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(TheFontSet.CellFont()), TRUE);
      }
    }
    DrawLabels(hDC);
    // The choice runs its dialogs from inside this paint; the flag is already
    // down, so the paints they cause only draw the frame and labels.
    StartupAccountChoice();
  } else {
    DrawLabels(hDC);
    DrawCycleLine(hDC);
  }
  EndPaint(hWnd, &ps);
}
