// Modal dialogs from in-memory templates: building the dialog window and
// its items, WM_INITDIALOG, the modal loop (or the test driver in its
// place), and ending the dialog.
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ModalDriver.h"
#include "platform/PlatformAccessibility.h"
#include "platform/PlatformFiles.h"
#include "platform/gui/dialogs/DialogState.h"
#include "platform/gui/dialogs/DialogTemplateReader.h"
#include "platform/gui/dialogs/DialogWidget.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/windows/WindowObject.h"

namespace {

constexpr DWORD kDsCenter = 0x0800;
constexpr int BASE_X = 8;
constexpr int BASE_Y = 16;

// Dialog units to pixels: a horizontal unit is a quarter of the base
// width, a vertical one an eighth of the base height.
int PixelsX(int iUnits) { return iUnits * BASE_X / 4; }
int PixelsY(int iUnits) { return iUnits * BASE_Y / 8; }

// The text an item is created with; an ordinal (an icon named by number)
// becomes "#n", the form LoadIconA reads back as that number's name.
QByteArray ItemText(const TemplateName& text) {
  if (text.bOrdinal) {
    return "#" + QByteArray::number(text.wOrdinal);
  }
  return QStringToAnsi(text.sText);
}

QByteArray ItemClass(const TemplateName& className) {
  if (className.bOrdinal) {
    return QStringToAnsi(DialogTemplateReader::ClassOfAtom(className.wOrdinal));
  }
  return QStringToAnsi(className.sText);
}

QWidget* OwnerWidget(HWND hOwner) {
  const WindowObject* p = WindowFromHandle(hOwner);
  if (p == nullptr || p->pWidget == nullptr) {
    return nullptr;
  }
  return p->pWidget->window();
}

// Where the dialog's top-left corner goes: its x and y from the owner's
// client area (or the screen), or the middle of the owner with DS_CENTER.
QPoint DialogPosition(const DialogTemplateData& data, HWND hOwner, const QSize& size) {
  const WindowObject* p = WindowFromHandle(hOwner);
  QWidget* pOrigin = p != nullptr ? (p->pClient != nullptr ? p->pClient.data() : p->pWidget.data()) : nullptr;
  if ((data.dwStyle & kDsCenter) != 0 && pOrigin != nullptr) {
    const QRect rcOwner(pOrigin->mapToGlobal(QPoint(0, 0)), pOrigin->size());
    return rcOwner.center() - QPoint(size.width() / 2, size.height() / 2);
  }
  const QPoint ptOffset(PixelsX(data.x), PixelsY(data.y));
  return pOrigin != nullptr ? pOrigin->mapToGlobal(ptOffset) : ptOffset;
}

HFONT TemplateFont(const DialogTemplateData& data) {
  if ((data.dwStyle & DS_SETFONT) == 0 || data.sFontName.isEmpty()) {
    return nullptr;
  }
  // Points at 96 pixels to the inch, as the character height.
  const int iHeight = -((static_cast<int>(data.wPointSize) * 96 + 36) / 72);
  const QByteArray face = QStringToAnsi(data.sFontName);
  return CreateFontA(iHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.constData());
}

// Lets what is waiting happen (Qt events, posted messages through the
// dialog keyboard, paints), then answers whether the dialog is over. The
// number of rounds is bounded so that a window that keeps posting to itself
// cannot hold a test forever.
bool Settle(HWND hDlg, const DialogState* pState) {
  constexpr int MAX_MESSAGES = 10000;
  for (int i = 0; i < MAX_MESSAGES && !pState->bEnded; ++i) {
    ProcessPendingEvents();
    MSG msg{};
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) == FALSE) {
      break;
    }
    // Input for the windows the dialog disables stays queued for the loop
    // outside, as in the modal loop itself.
    const bool bInput = (msg.message >= WM_KEYDOWN && msg.message <= 0x0109) ||
                        (msg.message >= WM_MOUSEMOVE && msg.message <= 0x020E);
    if (bInput && !IsInDialog(hDlg, msg.hwnd)) {
      break;
    }
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!DialogKeyboardFilter(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return pState->bEnded;
}

// A test's driver takes the user's place: it acts when the dialog opens
// and again each time the dialog is idle after a message box it raised was
// answered. A dialog the driver leaves open with nothing more to do is
// cancelled, so a test never waits for a person.
void DriveDialog(HWND hDlg, DialogState* pState) {
  while (!pState->bEnded) {
    ModalDriver* pDriver = GetModalDriver();
    if (pDriver == nullptr) {
      return;
    }
    const unsigned long nBoxesBefore = MessageBoxCount();
    pDriver->OnDialog(hDlg);
    if (Settle(hDlg, pState)) {
      return;
    }
    if (MessageBoxCount() == nBoxesBefore) {
      EndDialog(hDlg, IDCANCEL);
      if (ModalDriver* pNow = GetModalDriver()) {
        pNow->OnDialogAbandoned(hDlg);
      }
      return;
    }
  }
}

bool SameClass(const QByteArray& a, const char* sz) { return a.compare(sz, Qt::CaseInsensitive) == 0; }

// A field has no text of its own to be announced by: the label that names it
// is the nearest text with a letter in it above it or in front of it on its
// line ("Credit Limit:" over the field, not the "$" beside it).
void NameFieldsByTheirLabels(const DialogTemplateData& data, const std::vector<HWND>& aItems) {
  for (std::size_t i = 0; i < data.items.size(); ++i) {
    const DialogItemTemplate& field = data.items[i];
    const QByteArray fieldClass = ItemClass(field.className);
    if (!SameClass(fieldClass, "edit") && !SameClass(fieldClass, "listbox")) {
      continue;
    }
    int iBest = -1;
    int iBestDistance = 0;
    for (std::size_t j = 0; j < data.items.size(); ++j) {
      const DialogItemTemplate& label = data.items[j];
      if (!SameClass(ItemClass(label.className), "static") || label.text.bOrdinal ||
          !label.text.sText.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) {
        continue;
      }
      const bool bAbove = label.y + label.cy <= field.y + field.cy / 2;
      const bool bBefore = label.x + label.cx <= field.x + field.cx / 2 && label.y < field.y + field.cy &&
                           label.y + label.cy > field.y;
      const bool bOverlapsAcross = label.x < field.x + field.cx && label.x + label.cx > field.x;
      if (!((bAbove && bOverlapsAcross) || bBefore)) {
        continue;
      }
      const int iDistance =
          std::max(0, field.y - (label.y + label.cy)) + std::max(0, field.x - (label.x + label.cx));
      if (iBest < 0 || iDistance < iBestDistance) {
        iBest = static_cast<int>(j);
        iBestDistance = iDistance;
      }
    }
    if (iBest >= 0) {
      QString sName = data.items[static_cast<std::size_t>(iBest)].text.sText;
      sName.remove(QLatin1Char('&'));
      sName = sName.trimmed();
      if (sName.endsWith(QLatin1Char(':'))) {
        sName.chop(1);
      }
      SetWindowAccessibleNameA(aItems[i], QStringToAnsi(sName).constData());
    }
  }
}

bool CreateItems(HWND hDlg, HINSTANCE hInstance, const DialogTemplateData& data, HFONT hFont) {
  std::vector<HWND> aItems;
  for (const DialogItemTemplate& item : data.items) {
    const QByteArray className = ItemClass(item.className);
    const QByteArray text = ItemText(item.text);
    HWND hItem =
        CreateWindowExA(item.dwExStyle, className.constData(), text.constData(), item.dwStyle | WS_CHILD,
                        PixelsX(item.x), PixelsY(item.y), PixelsX(item.cx), PixelsY(item.cy), hDlg,
                        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.wId)), hInstance,
                        const_cast<BYTE*>(item.pCreationData));
    // As the platform does, a dialog one of whose items cannot be made is
    // not made at all.
    if (hItem == nullptr) {
      return false;
    }
    if (hFont != nullptr) {
      SendMessageA(hItem, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    aItems.push_back(hItem);
  }
  NameFieldsByTheirLabels(data, aItems);
  return true;
}

// The window that owns a dialog: a top-level window, never a control.
HWND OwningTopLevel(HWND hWndParent) {
  for (const WindowObject* p = WindowFromHandle(hWndParent);
       p != nullptr && p->eKind != WindowKind::Frame && p->eKind != WindowKind::Dialog &&
       p->hParent != nullptr;
       p = WindowFromHandle(hWndParent)) {
    hWndParent = p->hParent;
  }
  return hWndParent;
}

// What building a dialog leaves for running it and tearing it down.
struct BuiltDialog {
  HWND hDlg = nullptr;
  HWND hOwner = nullptr;
  HFONT hFont = nullptr;
  bool bItemsMade = false;  // false: an item could not be made, so the dialog is not run
};

// The dialog window with its frame widget, client area and items, placed
// but not shown; pState gets the procedure and the focus to give back.
BuiltDialog BuildDialog(HINSTANCE hInstance, const DialogTemplateData& data, HWND hOwner,
                        DLGPROC lpDialogFunc, DialogState* pState) {
  BuiltDialog built;
  built.hOwner = hOwner;
  const bool bCaption = (data.dwStyle & WS_CAPTION) == WS_CAPTION;
  const bool bBorder = !bCaption && (data.dwStyle & WS_BORDER) != 0;
  auto* pWidget = new DialogWidget(OwnerWidget(hOwner), bCaption, bBorder);
  const QString sCaption = data.caption.bOrdinal ? QString() : data.caption.sText;
  pWidget->setWindowTitle(sCaption);
  const QSize sizeClient(std::max(0, PixelsX(data.cx)), std::max(0, PixelsY(data.cy)));
  const int iBorder = pWidget->BorderWidth();
  pWidget->setFixedSize(sizeClient + QSize(2 * iBorder, 2 * iBorder));

  pState->pfnDlgProc = lpDialogFunc;
  pState->hFocusBefore = GetFocus();
  auto pObject = std::make_unique<WindowObject>();
  pObject->eKind = WindowKind::Dialog;
  pObject->sClassName = data.className.IsEmpty() || data.className.bOrdinal
                            ? std::string("#32770")
                            : QStringToAnsi(data.className.sText).toStdString();
  pObject->pfnWndProc = DialogWndProc;
  pObject->pfnClassProc = DialogWndProc;
  pObject->dwStyle = data.dwStyle;
  pObject->dwExStyle = data.dwExStyle;
  pObject->hParent = hOwner;
  pObject->hInstance = hInstance;
  pObject->sText = QStringToAnsi(sCaption).toStdString();
  pObject->pWidget = pWidget;
  pObject->part = DialogPart{pState, 0};
  built.hDlg = RegisterWindowObject(std::move(pObject));

  QWidget* pClient = CreateClientWidget(built.hDlg, pWidget);
  pClient->setGeometry(iBorder, iBorder, sizeClient.width(), sizeClient.height());
  WindowFromHandle(built.hDlg)->pClient = pClient;
  pWidget->move(DialogPosition(data, hOwner, pWidget->size()));

  built.hFont = TemplateFont(data);
  built.bItemsMade = CreateItems(built.hDlg, hInstance, data, built.hFont);
  return built;
}

// WM_INITDIALOG, then the dialog shown and run (by the test driver, or the
// modal loop) until it ends; answers its result.
INT_PTR RunBuiltDialog(const BuiltDialog& built, DialogState* pState, LPARAM dwInitParam) {
  const HWND hDlg = built.hDlg;
  HWND hFirst = FirstTabStop(hDlg);
  const LRESULT lFocus = SendMessageA(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), dwInitParam);
  if (!pState->bEnded) {
    // Painted once before it shows, so the first picture on the screen
    // already has the background the procedure chose.
    UpdateWindow(hDlg);
    if (const WindowObject* p = WindowFromHandle(hDlg); p != nullptr && p->pWidget != nullptr) {
      p->pWidget->show();
    }
    if (lFocus != FALSE && hFirst != nullptr && IsWindow(hFirst)) {
      FocusDialogItem(hFirst);
    }
    DriveDialog(hDlg, pState);
    if (!pState->bEnded) {
      const DialogState* pWatch = pState;
      const ModalMessageFilter fnFilter = [hDlg](MSG* pMsg) { return DialogKeyboardFilter(hDlg, pMsg); };
      if (!RunModalLoop([pWatch] { return pWatch->bEnded; }, fnFilter, hDlg) && !pState->bEnded) {
        // The program is quitting: the dialog goes as if cancelled.
        pState->bEnded = true;
        pState->nResult = IDCANCEL;
      }
    }
  }
  return pState->nResult;
}

// The dialog window destroyed and its state forgotten, the owner active and
// the focus where it was before, the template's font released.
void TearDownDialog(const BuiltDialog& built, const DialogState& state) {
  const HWND hDlg = built.hDlg;
  if (IsWindow(hDlg)) {
    if (QWidget* p = WindowFromHandle(hDlg)->pWidget) {
      p->hide();
    }
    DestroyWindow(hDlg);
  }
  // The state goes with the call that ran the dialog; nothing may find it
  // afterwards.
  if (WindowObject* pLeft = WindowFromHandle(hDlg)) {
    if (DialogPart* pDialog = pLeft->Dialog()) {
      pDialog->pRun = nullptr;
    }
  }
  // The owner becomes the active window again, as the platform does when a
  // modal dialog ends; without a window manager to do it, the window system
  // would leave no window active and the focus put back would be dropped.
  if (QWidget* pOwner = OwnerWidget(built.hOwner)) {
    if (QWidget* pTop = pOwner->window(); pTop->isVisible()) {
      pTop->activateWindow();
    }
  }
  if (state.hFocusBefore != nullptr && IsWindow(state.hFocusBefore)) {
    SetFocus(state.hFocusBefore);
  }
  if (built.hFont != nullptr) {
    DeleteObject(built.hFont);
  }
}

}  // namespace

LONG GetDialogBaseUnits() { return static_cast<LONG>(MAKELONG(BASE_X, BASE_Y)); }

INT_PTR DialogBoxIndirectParamA(HINSTANCE hInstance, const void* hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  DialogTemplateData data;
  if (!DialogTemplateReader::Read(hDialogTemplate, &data)) {
    return -1;
  }
  // Nobody is there to answer: the dialog is cancelled before it is built.
  if (IsUnattended()) return IDCANCEL;
  if (hWndParent != nullptr && WindowFromHandle(hWndParent) == nullptr) {
    return -1;
  }
  DialogState state;
  const BuiltDialog built = BuildDialog(hInstance, data, OwningTopLevel(hWndParent), lpDialogFunc, &state);
  const INT_PTR nResult = built.bItemsMade ? RunBuiltDialog(built, &state, dwInitParam) : -1;
  TearDownDialog(built, state);
  return nResult;
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  DialogState* pState = DialogStateOf(hDlg);
  if (pState == nullptr) {
    return FALSE;
  }
  // A second call before the dialog has gone changes the result, as on
  // the platform.
  pState->bEnded = true;
  pState->nResult = nResult;
  if (QWidget* p = WindowFromHandle(hDlg)->pWidget) {
    p->hide();
  }
  WakeMessageLoop();
  return TRUE;
}
