// Creating and destroying windows.
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include "platform/gui/controls/ButtonControl.h"
#include "platform/gui/controls/ControlCommon.h"
#include "platform/gui/controls/EditControl.h"
#include "platform/gui/controls/ListBoxControl.h"
#include "platform/gui/controls/ScrollBarControl.h"
#include "platform/gui/controls/StaticControl.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/messages/MenuTable.h"
#include "platform/gui/messages/MessageQueue.h"
#include "platform/gui/windows/ClientWidget.h"
#include "platform/gui/windows/FocusState.h"
#include "platform/gui/windows/FrameWindow.h"
#include "platform/gui/windows/SingleInstance.h"
#include "platform/gui/windows/SystemMetrics.h"
#include "platform/gui/windows/WindowClassTable.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

// Builds a window from its class, a WindowObject and Qt widgets, and takes it apart again.
// CreateWindowExA resolves the class, fills the object, makes the widgets, registers the object
// and then sends WM_CREATE, whose answer decides whether the window stays. DestroyWindow goes
// through DestroyRecursive, which tells the procedure, destroys the children and then drops menu,
// widgets and registry entry. Window procedures run in the middle of both paths and may destroy
// windows, so handles are looked up again after them. Frames also start and stop their class's
// instance server.
QWidget* CreateControlWidget(WindowObject* pObj, HWND hWnd, QWidget* pParent, LPCSTR lpText) {
  const QString sText = AnsiToQString(lpText != nullptr ? lpText : "");
  switch (pObj->eKind) {
    case WindowKind::Edit: {
      auto* pEdit = new EditControl(hWnd, pObj->dwStyle, pParent);
      pEdit->setText(sText);
      // Connected after setText, so the initial text sends the parent no EN_CHANGE.
      QObject::connect(pEdit, &QLineEdit::textChanged, pEdit, [hWnd]() { NotifyParent(hWnd, EN_CHANGE); });
      return pEdit;
    }
    case WindowKind::Static: {
      // The text is not set here: CreateWindowExA sends it to statics and buttons as WM_SETTEXT
      // once the handle is registered.
      auto* pStatic = new StaticControl(hWnd, pObj->dwStyle, pParent);
      return pStatic;
    }
    case WindowKind::Button:
      return CreateButtonWidget(hWnd, pObj->dwStyle, pParent);
    case WindowKind::ListBox:
      return new ListBoxControl(hWnd, pObj->dwStyle, pParent);
    case WindowKind::ScrollBar:
      return new ScrollBarControl(hWnd, pObj->dwStyle, pParent);
    default:
      return nullptr;
  }
}

// A remembered rectangle may lie off every screen (a monitor that is gone,
// a damaged options file): such a window comes back to the primary screen
// rather than open where nobody can see it.
void KeepOnScreen(int& x, int& y, int cx, int cy) {
  const QRect rcWindow(x, y, std::max(cx, 1), std::max(cy, 1));
  for (QScreen* pScreen : QGuiApplication::screens()) {
    const QRect rcShared = pScreen->availableGeometry().intersected(rcWindow);
    // At least 40 pixels across and a caption's height must show on one screen. With a work area
    // starting at x = 0, a window 640 wide at x = -600 still shows 40 and stays; at -601 it shows
    // 39 and is moved.
    if (rcShared.width() >= 40 && rcShared.height() >= CAPTION_CY) {
      return;
    }
  }
  QScreen* pPrimary = QGuiApplication::primaryScreen();
  const QRect rcAvail = pPrimary != nullptr ? pPrimary->availableGeometry() : QRect(0, 0, 800, 600);
  x = rcAvail.left();
  y = rcAvail.top();
}

void CreateFrameWidgets(WindowObject* pObj, HWND hWnd, LPCSTR lpWindowName, int x, int y, int cx, int cy,
                        HMENU hMenu, const WindowClass* pClass) {
  auto* pFrame = new FrameWindow(hWnd);
  pObj->pWidget = pFrame;
  ClientWidget* pClient = MakeClientWidget(pObj, hWnd, pFrame);
  pObj->pClient = pClient;
  pClient->setFocusPolicy(Qt::TabFocus);
  pClient->SetResizeHandler([pFrame]() { pFrame->ClientResized(); });
  pFrame->setCentralWidget(pClient);
  pObj->sText = lpWindowName != nullptr ? lpWindowName : "";
  pFrame->setWindowTitle(AnsiToQString(pObj->sText.c_str()));
  // A menu given by the caller wins over the one named by the class.
  if (hMenu == nullptr && pClass != nullptr && pClass->bHasMenu) {
    hMenu = pClass->sMenuName.empty() ? LoadMenuA(pObj->hInstance, MAKEINTRESOURCEA(pClass->iMenuId))
                                      : LoadMenuA(pObj->hInstance, pClass->sMenuName.c_str());
  }
  // The frame takes the menu over here: DestroyRecursive destroys whatever handle FramePart holds.
  // A handle the table does not know leaves the empty FramePart set by CreateWindowExA.
  if (MenuTable::Find(hMenu) != nullptr) {
    pObj->part = FramePart{hMenu};
    MenuTable::AttachToWindow(hMenu, hWnd, pFrame->menuBar());
  }
  // The default in x decides for both coordinates, whatever y holds; cx does the same for the size
  // below.
  if (x == CW_USEDEFAULT) {
    x = 0;
    y = 0;
  }
  if (cx == CW_USEDEFAULT) {
    cx = 640;
    cy = 480;
  }
  // Runs after the defaults are replaced, because it needs real coordinates to compare with the
  // screens.
  KeepOnScreen(x, y, cx, cy);
  pFrame->MoveFrame(x, y, cx, cy);
  // Set after MoveFrame, so the window has a normal rectangle to go back to when it is restored.
  // Maximized wins if both styles are given.
  if (pObj->dwStyle & WS_MAXIMIZE) {
    pFrame->setWindowState(Qt::WindowMaximized);
  } else if (pObj->dwStyle & WS_MINIMIZE) {
    pFrame->setWindowState(Qt::WindowMinimized);
  }
  if (pObj->dwStyle & WS_DISABLED) {
    pFrame->setEnabled(false);
  }
}

void DestroyWidgets(WindowObject* pObj) {
  QWidget* pWidget = pObj->pWidget.data();
  if (pWidget == nullptr) {
    return;
  }
  // The widget lives on until deleteLater takes effect, so its ties to the handle are cut first.
  // For children and controls pClient is the same widget as pWidget.
  WindowRegistry::UntieWidget(pWidget);
  WindowRegistry::UntieWidget(pObj->pClient);
  pWidget->hide();
  // Destruction may be asked for from inside one of the widget's own
  // events (a button's click): Qt frees it once that event is over.
  pWidget->deleteLater();
}

void DestroyRecursive(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return;
  }
  // Makes DestroyWindow refuse this handle while its own WM_DESTROY is handled, and hides the
  // window from searches by class.
  pObj->bDestroying = true;
  ForgetFocusWithin(hWnd);
  // The window hears of its end before its children do, as on the platform.
  if (pObj->pfnWndProc != nullptr) {
    pObj->pfnWndProc(hWnd, WM_DESTROY, 0, 0);
  }
  // The procedure may have destroyed the parent, and this window along with it, so the old pointer
  // cannot be relied on.
  pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return;
  }
  // A copy, because each child erases itself from its parent's aChildren while the loop runs.
  const std::vector<HWND> aChildren = pObj->aChildren;
  for (HWND hChild : aChildren) {
    DestroyRecursive(hChild);
  }
  pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return;
  }
  if (WindowObject* pParent = WindowRegistry::Find(pObj->hParent)) {
    auto& a = pParent->aChildren;
    a.erase(std::remove(a.begin(), a.end(), hWnd), a.end());
  }
  if (FramePart* pFrame = pObj->Frame(); pFrame != nullptr && pFrame->hMenu != nullptr) {
    MenuTable::Destroy(pFrame->hMenu);
    pFrame->hMenu = nullptr;
  }
  // Read out before Remove, after which pObj is not touched again.
  const std::string sClass = pObj->sClassName;
  const bool bFrame = pObj->eKind == WindowKind::Frame;
  DestroyWidgets(pObj);
  MessageQueue::Forget(hWnd);
  WindowRegistry::Remove(hWnd);
  // While another frame of the class is up, this call leaves the server running; after the last
  // one it closes the socket and releases the lock.
  if (bFrame) {
    StopInstanceServerIfUnused(sClass);
  }
}

}  // namespace

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     void* lpParam) {
  if (QGuiApplication::instance() == nullptr) {
    return nullptr;
  }
  WindowKind eKind = WindowKind::Child;
  const bool bBuiltIn = BuiltInControlKind(lpClassName, &eKind);
  const WindowClass* pClass = bBuiltIn ? nullptr : WindowClassTable::Find(lpClassName);
  if (!bBuiltIn && pClass == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  WindowObject* pParentObj = WindowRegistry::Find(hWndParent);
  // A built-in control counts as a child even without WS_CHILD, so it needs a parent with a client
  // widget.
  const bool bChild = (dwStyle & WS_CHILD) != 0 || bBuiltIn;
  if (bChild && (pParentObj == nullptr || pParentObj->pClient == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pOwned = std::make_unique<WindowObject>();
  WindowObject* pObj = pOwned.get();
  // The handle is the object's own address, so widgets can be given it before the object is
  // registered.
  HWND hWnd = pObj;
  pObj->eKind = bBuiltIn ? eKind : (bChild ? WindowKind::Child : WindowKind::Frame);
  if (pObj->eKind == WindowKind::Frame) pObj->part = FramePart{};
  // An atom gets this far only through a class found in the table, so pClass is not null in that
  // case.
  pObj->sClassName = IS_INTRESOURCE(lpClassName) ? pClass->sName : std::string(lpClassName);
  pObj->pfnClassProc = bBuiltIn ? BuiltInProcedure(eKind) : pClass->wc.lpfnWndProc;
  pObj->pfnWndProc = pObj->pfnClassProc;
  pObj->dwStyle = dwStyle;
  pObj->dwExStyle = dwExStyle;
  // A frame keeps no link to hWndParent and is not entered in its child list, so destroying that
  // window does not take the frame along. The procedure still sees the handle in CREATESTRUCTA.
  pObj->hParent = bChild ? hWndParent : nullptr;
  pObj->hInstance = hInstance;
  if (pClass != nullptr) {
    pObj->hbrBackground = pClass->wc.hbrBackground;
    pObj->uClassStyle = pClass->wc.style;
  }
  if (bChild) {
    // For a child the menu argument carries the control id.
    pObj->iId = static_cast<int>(reinterpret_cast<std::intptr_t>(hMenu));
  }
  if (pObj->eKind == WindowKind::Frame) {
    CreateFrameWidgets(pObj, hWnd, lpWindowName, x, y, nWidth, nHeight, hMenu, pClass);
  } else {
    QWidget* pParentWidget = pParentObj->pClient.data();
    if (pObj->eKind == WindowKind::Child) {
      pObj->pWidget = MakeClientWidget(pObj, hWnd, pParentWidget);
      pObj->pWidget->setFocusPolicy(Qt::NoFocus);
      pObj->sText = lpWindowName != nullptr ? lpWindowName : "";
    } else {
      pObj->pWidget = CreateControlWidget(pObj, hWnd, pParentWidget, lpWindowName);
    }
    // Children and controls have no separate client area; setting pClient lets them be parents
    // themselves.
    pObj->pClient = pObj->pWidget;
    pObj->pWidget->setGeometry(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
    pObj->pWidget->setEnabled((dwStyle & WS_DISABLED) == 0);
  }
  // Ownership passes to the registry, and pObj stays usable only as long as the handle can still
  // be found there.
  RegisterWindowObject(std::move(pOwned));
  if (pParentObj != nullptr && bChild) {
    pParentObj->aChildren.push_back(hWnd);
  }
  if (pObj->eKind == WindowKind::Static || pObj->eKind == WindowKind::Button) {
    SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpWindowName != nullptr ? lpWindowName : ""));
  }
  if (pObj->eKind == WindowKind::Frame) {
    static_cast<FrameWindow*>(pObj->pWidget.data())->ApplyMinMaxInfo();
  }
  CREATESTRUCTA cs{
      lpParam,      hInstance,   hMenu,    hWndParent, nHeight, nWidth, y, x, static_cast<LONG>(dwStyle),
      lpWindowName, lpClassName, dwExStyle};
  // A window already gone, or an answer of -1, makes creation fail. DestroyWindow then sends
  // WM_DESTROY if the window still exists and merely returns FALSE if it does not.
  if (WindowRegistry::Find(hWnd) == nullptr ||
      SendMessageA(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hWnd);
    return nullptr;
  }
  if (WindowRegistry::Find(hWnd) == nullptr) {
    return nullptr;  // the procedure destroyed it while it was being made
  }
  if (pObj->eKind == WindowKind::Frame) {
    // Started only once WM_CREATE has been accepted, so a window that refuses creation never
    // claims the class's lock.
    StartInstanceServer(pObj->sClassName);
    if (dwStyle & WS_VISIBLE) {
      ShowWindow(hWnd, SW_SHOW);
    }
  } else if (pObj->pWidget != nullptr) {
    // Hiding is done explicitly too: Qt would otherwise show the child along with a parent that is
    // shown later.
    pObj->pWidget->setVisible((dwStyle & WS_VISIBLE) != 0);
  }
  return hWnd;
}

BOOL DestroyWindow(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  // A Remote handle stands for a window of another process, which is not ours to destroy.
  if (pObj == nullptr || pObj->bDestroying || pObj->eKind == WindowKind::Remote) {
    return FALSE;
  }
  DestroyRecursive(hWnd);
  return TRUE;
}
