// The widget that shows the client area of a window that draws itself.
#include "platform/gui/windows/ClientWidget.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/GdiObject.h"
#include "platform/gui/messages/MessageQueue.h"
#include "platform/gui/windows/WindowRegistry.h"

ClientWidget::ClientWidget(HWND hWnd, QWidget* pParent) : QWidget(pParent), hWindow(hWnd) {
  // The picture covers every pixel; Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

// Since the widget is marked opaque, this must fill the whole exposed rectangle itself, hence the
// plain fill when the window has no surface.
void ClientWidget::paintEvent(QPaintEvent* pEvent) {
  QPainter painter(this);
  if (PaintSurface* pSurface = SurfaceOfWindow(hWindow)) {
    pSurface->PaintOnto(painter, pEvent->rect());
  } else {
    painter.fillRect(pEvent->rect(), palette().window());
  }
}

void ClientWidget::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  WindowObject* pObj = WindowRegistry::Find(hWindow);
  if (pObj == nullptr || pObj->bDestroying) {
    return;
  }
  // The picture takes the new size before the window is told, so drawing done in answer to WM_SIZE
  // meets a surface that already fits.
  if (pObj->pSurface != nullptr) {
    pObj->pSurface->Resize(size());
    MessageQueue::Wake();
  }
  // An installed handler replaces the direct message. Without one, only a Child window gets
  // WM_SIZE from here; for 300 by 200, lParam carries 300 in its low word and 200 in its high
  // word.
  if (fnResized) {
    fnResized();
  } else if (pObj->eKind == WindowKind::Child) {
    SendMessageA(hWindow, WM_SIZE, SIZE_RESTORED,
                 static_cast<LPARAM>(MAKELONG(static_cast<WORD>(width()), static_cast<WORD>(height()))));
  }
}

// Takes the object directly because a registry lookup would not find a window still being created.
// A surface the window already has is kept and attached to the new widget.
ClientWidget* MakeClientWidget(WindowObject* pObj, HWND hWnd, QWidget* pParent) {
  auto* pClient = new ClientWidget(hWnd, pParent);
  if (pObj->pSurface == nullptr) {
    pObj->pSurface = std::make_unique<PaintSurface>();
  }
  if (pObj->hbrBackground != nullptr) {
    const QColor color = GdiBrushColor(pObj->hbrBackground);
    // A brush that yields no valid colour leaves the surface's background as it was.
    if (color.isValid()) {
      pObj->pSurface->SetBackground(color);
    }
  }
  pObj->pSurface->Attach(pClient);
  WindowRegistry::TieWidget(pClient, hWnd);
  return pClient;
}

// For windows already in the registry; an unknown handle gives nullptr.
QWidget* CreateClientWidget(HWND hWnd, QWidget* pParent) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  return pObj == nullptr ? nullptr : MakeClientWidget(pObj, hWnd, pParent);
}
