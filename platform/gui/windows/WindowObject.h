// The object behind a window handle. Every window the layer makes (top-level
// frames, custom child windows, the built-in controls and the dialogs) is one
// of these; the handle the program holds is its address. Handles are checked
// against the live set (WindowRegistry) before anything dereferences them, so
// a stale handle answers "no window" instead of touching freed memory.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/PaintSurface.h"

enum class WindowKind {
  Frame,      // a top-level window of a registered class (QMainWindow-like, with menu bar)
  Child,      // a child window of a registered class (a plain drawable area)
  Edit,       // "edit"
  Static,     // "static"
  Button,     // "button"
  ListBox,    // "listbox"
  ScrollBar,  // "scrollbar"
  Dialog,     // a modal dialog built from a template
  Remote,     // a window of another process, reached over the local socket
};

struct DialogState;  // platform/gui/dialogs/DialogState.h

// What a window has beyond what every window has, by its kind. The built-in
// controls keep theirs in their own widgets (EditControl, ListBoxControl
// ...); custom children need nothing more.
struct FramePart {
  HMENU hMenu = nullptr;  // the menu bar
};
struct DialogPart {
  // The state of the run that shows the dialog. It belongs to that
  // DialogBoxIndirectParamA call, which clears this pointer when it ends.
  DialogState* pRun = nullptr;
  std::intptr_t lMsgResult = 0;  // DWL_MSGRESULT
};
struct RemotePart {
  std::string sServer;  // the local-socket name of the process that owns it
};

struct WindowObject {
  WindowKind eKind = WindowKind::Child;
  // The class name as the creator spelled it (built-in names are matched
  // without case, so this keeps the caller's spelling).
  std::string sClassName;
  // The procedure messages go to now; SetWindowLongA(GWL_WNDPROC) replaces it.
  WNDPROC pfnWndProc = nullptr;
  // The procedure of the window's class: for a built-in control its own
  // procedure (EditWndProc ...), which is what a subclass passes messages on to.
  WNDPROC pfnClassProc = nullptr;
  int iId = 0;  // control id (GWL_ID); for a dialog item the template's id
  DWORD dwStyle = 0;
  DWORD dwExStyle = 0;
  HWND hParent = nullptr;       // parent for children, owner for dialogs
  std::vector<HWND> aChildren;  // in creation order
  HINSTANCE hInstance = nullptr;
  // The widget that stands for the whole window (the frame of a top-level
  // window, the control itself for a control) and the widget that shows the
  // client area, on which children are placed and into which the window
  // draws. They are the same widget for everything but frames and dialogs.
  QPointer<QWidget> pWidget;
  QPointer<QWidget> pClient;
  // The picture of the client area of windows that draw themselves (frames,
  // custom children, dialogs); nullptr for the built-in controls.
  std::unique_ptr<PaintSurface> pSurface;
  // The text of a window that has no widget showing it (custom children);
  // frames keep theirs as the title, controls in their widget.
  std::string sText;
  std::intptr_t lUserData = 0;     // GWL_USERDATA
  HFONT hFont = nullptr;           // what WM_SETFONT gave (WM_GETFONT answers it)
  HBRUSH hbrBackground = nullptr;  // the class brush (erasing)
  UINT uClassStyle = 0;
  // Set once DestroyWindow has begun, so that messages sent while the window
  // goes away (WM_DESTROY, focus loss) do not start a second destruction.
  bool bDestroying = false;
  // The part of its kind: set with eKind for frames, dialogs and remote
  // windows, empty for every other kind.
  std::variant<std::monostate, FramePart, DialogPart, RemotePart> part;

  // The part of the window's kind, or nullptr when it is of another kind.
  FramePart* Frame() { return std::get_if<FramePart>(&part); }
  DialogPart* Dialog() { return std::get_if<DialogPart>(&part); }
  RemotePart* Remote() { return std::get_if<RemotePart>(&part); }
  const RemotePart* Remote() const { return std::get_if<RemotePart>(&part); }
};

// ---- Entry points shared by the two halves of the GUI layer -----------------
// The live object for a handle, or nullptr when it is no (longer a) window.
WindowObject* WindowFromHandle(HWND hWnd);
// The window a widget stands for (its own widget, client widget, or any Qt
// child of them, such as a list box's viewport); nullptr when none.
HWND WindowFromWidget(const QWidget* pWidget);
// Enters a new window object into the live set and answers its handle. The
// dialog code uses it for a dialog: it creates the object, sets eKind Dialog,
// the procedure, pWidget/pClient (and pSurface), then registers it; its items
// are then made with CreateWindowExA(0, "edit"|"static"|..., text, style, x,
// y, w, h, hDlg, (HMENU)id, hInst, nullptr), which places each control's
// widget on the parent's pClient.
HWND RegisterWindowObject(std::unique_ptr<WindowObject> pWindow);
// The client area's picture of a window that draws itself; nullptr otherwise.
PaintSurface* SurfaceOfWindow(HWND hWnd);
// Makes the widget that shows the client area of a window that draws itself
// (frames, custom children, dialogs) and gives the window its PaintSurface:
// the widget's paint event copies the picture, its resize follows into the
// picture (invalidating it), keys and mouse buttons on it become messages for
// the window. The dialog code puts it into its dialog widget and stores it as
// pClient before creating the items.
QWidget* CreateClientWidget(HWND hWnd, QWidget* pParent);

// Painting: a window whose surface is invalid gets WM_PAINT from the message
// loop (GetMessageA, PeekMessageA, RunModalLoop) once no other message waits,
// as the platform does; never from inside Qt's paint event. InvalidateRect
// invalidates the surface, UpdateWindow sends WM_PAINT at once when invalid.
// DefWindowProcA(WM_PAINT) validates with BeginPaint/EndPaint;
// DefWindowProcA(WM_ERASEBKGND) fills with the class brush and answers 1.

// Runs Qt's event loop and the layer's message queue until fnDone answers
// true, translating and dispatching each message as the main loop does (no
// accelerators). fnFilter, when given, sees every message first and
// answers true for one it has handled (the dialog keyboard: Tab, Enter,
// Escape). Keyboard and mouse messages for windows outside hModalRoot (and
// its children) stay queued for the outer loop, so typing that came before a
// modal window opened is not fed to the window it disabled; nullptr keeps
// all input queued (a message box, whose own widgets are Qt's). WM_QUIT ends
// the loop early and is posted again for the outer loop. Answers false when
// it ended for WM_QUIT.
using ModalMessageFilter = std::function<bool(MSG* pMsg)>;
bool RunModalLoop(const std::function<bool()>& fnDone, const ModalMessageFilter& fnFilter, HWND hModalRoot);
// Wakes the innermost waiting message loop so that it looks at its end
// condition again (EndDialog calls it: the end can come from a Qt signal
// while no message is waiting).
void WakeMessageLoop();
