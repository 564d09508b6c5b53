// How the main window's size and place follow the user and are remembered.
#include "shell/WindowPlacement.h"

#include <algorithm>

#include "common/ProgramGlobals.h"
#include "shell/PanelLayout.h"
#include "storage/Options.h"

namespace {

// However little of a window is left on a screen, this much of its title bar
// is enough to drag it back.
constexpr int MIN_VISIBLE_CAPTION = 64;

struct ScreenArea {
  int iLeft;
  int iTop;
  int iWidth;
  int iHeight;
};

// The rectangle that holds every screen; the primary screen when the system
// cannot tell.
ScreenArea AllScreens() {
  ScreenArea area = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  if (area.iWidth <= 0 || area.iHeight <= 0) {
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return area;
}

}  // namespace

void OnMainSize(HWND hWnd, WPARAM wSizeType) {
  // A restored window shows the panel at its left edge; maximized, the panel
  // stands in the middle of the screen.
  if (wSizeType == SIZE_RESTORED) {
    iPanelLeft = 0;
  } else {
    iPanelLeft = (GetSystemMetrics(SM_CXSCREEN) - iPanelWidth) / 2;
  }
  TheOptions.SetShowState(wSizeType);
  GetWindowRect(hWnd, &rcMainWnd);
  PlaceControls();
}

void OnMainSizing(RECT* pProposed) {
  // The panel has one size; dragging a border must not change the window's.
  *pProposed = rcMainWnd;
}

void OnMainMoving(const RECT* pProposed) {
  rcMainWnd = *pProposed;
  OptionsRecord& record = TheOptions.record;
  record.iLeft = pProposed->left;
  record.iTop = pProposed->top;
  record.iWidth = pProposed->right - pProposed->left;
  record.iHeight = pProposed->bottom - pProposed->top;
}

void OnMainGetMinMaxInfo(HWND hWnd, MINMAXINFO* pInfo) {
  pInfo->ptMinTrackSize.x = iMinTrackWidth;
  pInfo->ptMinTrackSize.y = iMinTrackHeight;
  // Snapping back after a drag (WM_SIZING) is not enough under a window
  // manager, which resizes and moves the window before the program hears of
  // it: the tracking size is fixed at the window's size instead.
  RECT rc;
  if (hWnd != nullptr && GetWindowRect(hWnd, &rc) && rc.right > rc.left && rc.bottom > rc.top) {
    const int iWidth = std::max<int>(rc.right - rc.left, iMinTrackWidth);
    const int iHeight = std::max<int>(rc.bottom - rc.top, iMinTrackHeight);
    pInfo->ptMinTrackSize = {iWidth, iHeight};
    pInfo->ptMaxTrackSize = {iWidth, iHeight};
  }
}

int BringRectOnScreen(int& iLeft, int& iTop, int& iWidth, int& iHeight) {
  const ScreenArea screen = AllScreens();
  bool bUsable = iWidth > 0 && iHeight > 0;
  if (bUsable) {
    // Part of the title bar must lie on a screen, or the user could never
    // take hold of the window again.
    const int iCaption = std::max(GetSystemMetrics(SM_CYCAPTION), 1);
    const long long iRight = static_cast<long long>(iLeft) + iWidth;
    const long long iVisibleWidth =
        std::min<long long>(iRight, screen.iLeft + screen.iWidth) - std::max<long long>(iLeft, screen.iLeft);
    const long long iVisibleHeight =
        std::min<long long>(static_cast<long long>(iTop) + iCaption, screen.iTop + screen.iHeight) -
        std::max<long long>(iTop, screen.iTop);
    bUsable = iVisibleWidth >= std::min(MIN_VISIBLE_CAPTION, iWidth) && iVisibleHeight > 0;
  }
  if (bUsable) return 0;
  iLeft = DEFAULT_OPTIONS.iLeft;
  iTop = DEFAULT_OPTIONS.iTop;
  iWidth = DEFAULT_OPTIONS.iWidth;
  iHeight = DEFAULT_OPTIONS.iHeight;
  return 1;
}
