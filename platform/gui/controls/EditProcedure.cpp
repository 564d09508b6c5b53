// The edit control's own procedure: Qt's line editing, reached message by
// message, so that whatever a subclass passes on is edited exactly as typed.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>

#include "platform/ModalDriver.h"
#include "platform/gui/controls/ControlCommon.h"
#include "platform/gui/controls/EditControl.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/messages/KeyMapping.h"
#include "platform/gui/windows/BuiltInProcedures.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

// Turns the window messages of an edit box into calls on its Qt line edit. EditWndProc looks the
// widget up for each message, lets the shared font handling go first and leaves the larger
// messages to helpers. Keys that cut, copy, paste or undo are sent back to the same window as
// messages, so a subclass meets them before the editing code does. Typed and pasted text come
// together in InsertTyped, which applies the control's limits.
constexpr UINT WM_UNDO_MSG = 0x0304;

// Null for an unknown handle, another kind of window or a widget that is already gone; the
// procedure then falls back to default handling.
EditControl* EditOf(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->eKind != WindowKind::Edit) {
    return nullptr;
  }
  return qobject_cast<EditControl*>(pObj->pWidget.data());
}

// The event carries no text, so Qt can only treat it as an editing or movement key, not insert a
// character.
void SendQtKey(EditControl* pEdit, int iQtKey, Qt::KeyboardModifiers mods) {
  QKeyEvent ev(QEvent::KeyPress, iQtKey, mods);
  pEdit->QtKeyPress(&ev);
}

// Keys that edit or move without producing a character; the characters and
// Backspace come with WM_CHAR, as on the platform.
LRESULT OnKeyDown(HWND hWnd, EditControl* pEdit, WPARAM vk, LPARAM lParam) {
  const Qt::KeyboardModifiers mods = ModifiersFromKeyLParam(lParam);
  const bool bShift = (mods & Qt::ShiftModifier) != 0;
  const bool bControl = (mods & Qt::ControlModifier) != 0;
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
      // Shift extends the selection and Ctrl moves further; other modifiers are masked off.
      SendQtKey(pEdit, QtKeyFromVirtualKey(vk), mods & (Qt::ShiftModifier | Qt::ControlModifier));
      return 0;
    case VK_DELETE:
      if (bShift) {
        SendMessageA(hWnd, WM_CUT, 0, 0);
      } else if (!pEdit->isReadOnly()) {
        // Qt is called directly here, past the message route, so the read-only test has to come
        // first. Ctrl is kept for Qt's wider delete.
        SendQtKey(pEdit, Qt::Key_Delete, mods & Qt::ControlModifier);
      }
      return 0;
    case VK_INSERT:
      // Shift is tested first, so with both modifiers held the key pastes.
      if (bShift) {
        SendMessageA(hWnd, WM_PASTE, 0, 0);
      } else if (bControl) {
        SendMessageA(hWnd, WM_COPY, 0, 0);
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT OnChar(HWND hWnd, EditControl* pEdit, WPARAM wChar, LPARAM lParam) {
  // Only the low byte counts: a character arrives as one byte of the ANSI code page.
  const unsigned ch = static_cast<unsigned>(wChar & 0xFF);
  switch (ch) {
    case 0x01:  // Ctrl+A
      pEdit->selectAll();
      return 0;
    case 0x03:  // Ctrl+C
      SendMessageA(hWnd, WM_COPY, 0, 0);
      return 0;
    case 0x16:  // Ctrl+V
      SendMessageA(hWnd, WM_PASTE, 0, 0);
      return 0;
    case 0x18:  // Ctrl+X
      SendMessageA(hWnd, WM_CUT, 0, 0);
      return 0;
    case 0x1A:  // Ctrl+Z
      SendMessageA(hWnd, WM_UNDO_MSG, 0, 0);
      return 0;
    case 0x08:
      if (!pEdit->isReadOnly()) {
        SendQtKey(pEdit, Qt::Key_Backspace, Qt::NoModifier);
      }
      return 0;
    default:
      break;
  }
  if (ch < 0x20 || ch == 0x7F) {
    return 0;  // Enter, Tab, Escape and the other controls are not text
  }
  const char c = static_cast<char>(ch);
  // Byte 0x80 becomes the euro sign and goes on; 0x81 is unassigned, comes back as a C1 control
  // and is refused by AnsiCanType.
  const QString sChar = AnsiToQString(&c, 1);
  // The code page's unassigned bytes are no characters to store.
  if (sChar.size() != 1 || !AnsiCanType(sChar[0]) || !pEdit->InsertTyped(sChar)) {
    // Reached also for a read-only, full or too narrow box, since InsertTyped then answers false.
    MessageBeep(0);
    return 0;
  }
  // EditControl::inputMethodEvent sets this bit on a "?" that stands in for another character; a
  // question mark the user typed lacks it and brings no notice.
  if ((lParam & CHAR_REPLACED_BIT) != 0) {
    pEdit->TellReplaced();
  }
  return 0;
}

LRESULT OnPaste(EditControl* pEdit) {
  if (pEdit->isReadOnly()) {
    return 0;
  }
  QString sClip = QApplication::clipboard()->text();
  // A single-line box takes the clipboard's first line.
  const qsizetype iBreak = sClip.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  // A break at the very start leaves nothing, and the paste ends without a beep.
  if (iBreak >= 0) {
    sClip.truncate(iBreak);
  }
  // No more of the clipboard is looked at than the control can take.
  if (sClip.size() > 2 * static_cast<qsizetype>(pEdit->Limit()) + 2) {
    sClip.truncate(2 * static_cast<qsizetype>(pEdit->Limit()) + 2);
  }
  const EditControl::Cleaned cleaned = EditControl::CleanTyped(sClip);
  const bool bInserted = !cleaned.sText.isEmpty() && pEdit->InsertTyped(cleaned.sText);
  // Beeps when nothing went in or control characters were dropped, but not for an empty clipboard.
  if ((!bInserted || cleaned.bLeftOut) && !sClip.isEmpty()) {
    MessageBeep(0);
  }
  if (bInserted && cleaned.bReplaced) {
    pEdit->TellReplaced();
  }
  return 0;
}

// Builds the Qt event from the message's client coordinates and key flags and hands it to the line
// edit's own handler.
void SendMouse(EditControl* pEdit, QEvent::Type type, Qt::MouseButton button, WPARAM wKeys, LPARAM lPoint) {
  const QPointF ptLocal(PointLParamX(lPoint), PointLParamY(lPoint));
  const QPointF ptGlobal = pEdit->mapToGlobal(ptLocal);
  Qt::MouseButtons buttons = ButtonsFromMouseKeyFlags(wKeys);
  // Qt expects the button state after the event: a press includes its own button, a release no
  // longer does.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    buttons |= button;
  } else if (type == QEvent::MouseButtonRelease) {
    buttons &= ~Qt::MouseButtons(button);
  }
  QMouseEvent ev(type, ptLocal, ptGlobal, button, buttons, ModifiersFromMouseKeyFlags(wKeys));
  switch (type) {
    case QEvent::MouseButtonPress:
      pEdit->QtMousePress(&ev);
      break;
    case QEvent::MouseButtonRelease:
      pEdit->QtMouseRelease(&ev);
      break;
    case QEvent::MouseButtonDblClick:
      pEdit->QtMouseDoubleClick(&ev);
      break;
    default:
      pEdit->QtMouseMove(&ev);
      break;
  }
}

// The platform's edit menu; each entry is a message to the control, so a
// subclass sees a cut or paste chosen here as it sees one typed.
void ShowContextMenu(HWND hWnd, EditControl* pEdit, LPARAM lPoint) {
  if (GetModalDriver() != nullptr) {
    return;  // a test's driver answers modal things; nobody would pick here
  }
  // The menu outlives this call, so it deletes itself on closing; as a child of the edit it also
  // goes when the control does.
  auto* pMenu = new QMenu(pEdit);
  pMenu->setAttribute(Qt::WA_DeleteOnClose);
  const bool bSel = pEdit->hasSelectedText();
  const bool bWritable = !pEdit->isReadOnly();
  struct Entry {
    const char* szText;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    bool bEnabled;
  };
  // What is enabled is settled once, as the menu opens. The handlers of cut, paste, clear and undo
  // check read-only again when the message arrives.
  const Entry aEntries[] = {
      {"&Undo", WM_UNDO_MSG, 0, 0, bWritable && pEdit->isUndoAvailable()},
      {nullptr, 0, 0, 0, false},
      {"Cu&t", WM_CUT, 0, 0, bWritable && bSel},
      {"&Copy", WM_COPY, 0, 0, bSel},
      {"&Paste", WM_PASTE, 0, 0, bWritable && !QApplication::clipboard()->text().isEmpty()},
      {"&Delete", WM_CLEAR, 0, 0, bWritable && bSel},
      {nullptr, 0, 0, 0, false},
      {"Select &All", EM_SETSEL, 0, -1, !pEdit->text().isEmpty()},
  };
  for (const Entry& e : aEntries) {
    if (e.szText == nullptr) {
      pMenu->addSeparator();
      continue;
    }
    QAction* pAction = pMenu->addAction(QString::fromLatin1(e.szText));
    pAction->setEnabled(e.bEnabled);
    // Copied because the array is a local that is gone by the time the user picks an entry.
    const Entry entry = e;
    QObject::connect(pAction, &QAction::triggered, pMenu,
                     [hWnd, entry]() { SendMessageA(hWnd, entry.uMsg, entry.wParam, entry.lParam); });
  }
  // popup, not exec: the procedure returns at once and the menu's choice
  // arrives later as a message of its own.
  pMenu->popup(pEdit->mapToGlobal(QPoint(PointLParamX(lPoint), PointLParamY(lPoint))));
}

LRESULT OnSetSel(EditControl* pEdit, WPARAM wParam, LPARAM lParam) {
  const int iLength = static_cast<int>(pEdit->text().size());
  int iStart = static_cast<int>(static_cast<std::intptr_t>(wParam));
  int iEnd = static_cast<int>(lParam);
  // A start of -1 only removes the selection, whatever the end says.
  if (iStart == -1) {
    pEdit->deselect();
    return 0;
  }
  // In a text of 5 characters, 0 and -1 select everything, and 2 and 100 select from 2 to 5.
  if (iEnd < 0 || iEnd > iLength) {
    iEnd = iLength;
  }
  if (iStart < 0 || iStart > iLength) {
    iStart = iLength;
  }
  // An end before the start gives a negative length, which Qt takes as selecting backwards: 4 and
  // 1 become start 4, length -3, with the caret at 1.
  pEdit->setSelection(iStart, iEnd - iStart);
  return 0;
}

LRESULT OnGetSel(EditControl* pEdit, WPARAM wParam, LPARAM lParam) {
  // Without a selection both ends are the caret position.
  int iStart = pEdit->cursorPosition();
  int iEnd = iStart;
  if (pEdit->hasSelectedText()) {
    iStart = pEdit->selectionStart();
    iEnd = iStart + static_cast<int>(pEdit->selectedText().size());
  }
  if (wParam != 0) {
    *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(iStart);
  }
  if (lParam != 0) {
    *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(iEnd);
  }
  // The answer packs both ends into 16 bits each: 2 to 5 gives 0x00050002. Larger positions reach
  // the caller only through the two pointers.
  if (iStart > 0xFFFF || iEnd > 0xFFFF) {
    return -1;
  }
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(iStart), static_cast<WORD>(iEnd)));
}

}  // namespace

LRESULT EditWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  EditControl* pEdit = EditOf(hWnd);
  if (pEdit == nullptr) {
    return DefaultWindowHandling(hWnd, uMsg, wParam, lParam);
  }
  LRESULT lResult = 0;
  if (HandleCommonControlMessage(hWnd, uMsg, wParam, lParam, &lResult)) {
    return lResult;
  }
  switch (uMsg) {
    case WM_KEYDOWN:
      return OnKeyDown(hWnd, pEdit, wParam, lParam);
    case WM_CHAR:
      return OnChar(hWnd, pEdit, wParam, lParam);
    case WM_LBUTTONDOWN:
      // The widget's focus policy leaves out clicks, so the focus is set here, before Qt places
      // the caret.
      if (GetFocus() != hWnd) {
        SetFocus(hWnd);
      }
      SendMouse(pEdit, QEvent::MouseButtonPress, Qt::LeftButton, wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      SendMouse(pEdit, QEvent::MouseButtonDblClick, Qt::LeftButton, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      SendMouse(pEdit, QEvent::MouseButtonRelease, Qt::LeftButton, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      // Moves matter only while the left button drags a selection.
      if (wParam & MK_LBUTTON) {
        SendMouse(pEdit, QEvent::MouseMove, Qt::NoButton, wParam, lParam);
      }
      return 0;
    // Swallowed, as the menu opens on release.
    case WM_RBUTTONDOWN:
      return 0;
    case WM_RBUTTONUP:
      if (GetFocus() != hWnd) {
        SetFocus(hWnd);
      }
      ShowContextMenu(hWnd, pEdit, lParam);
      return 0;
    case WM_SETTEXT:
      // Goes past InsertTyped, so the typing limit does not cut text the program sets.
      pEdit->setText(AnsiToQString(reinterpret_cast<LPCSTR>(lParam)));
      return TRUE;
    case WM_GETTEXT:
      return CopyToAnsiBuffer(pEdit->text(), reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      // Counts bytes in the code page, the unit in which WM_GETTEXT copies.
      return QStringToAnsi(pEdit->text()).size();
    case EM_SETSEL:
      return OnSetSel(pEdit, wParam, lParam);
    case EM_GETSEL:
      return OnGetSel(pEdit, wParam, lParam);
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. The cap of 32767 equals the maximum length set on the Qt
      // widget.
      pEdit->SetLimit(wParam == 0 || wParam > 32767 ? 32767 : static_cast<int>(wParam));
      return 0;
    case EM_SETREADONLY:
      pEdit->SetReadOnlyStyle(wParam != 0);
      return TRUE;
    case WM_CUT:
      if (!pEdit->isReadOnly() && pEdit->hasSelectedText()) {
        pEdit->cut();
      }
      return 0;
    case WM_COPY:
      if (pEdit->hasSelectedText()) {
        pEdit->copy();
      }
      return 0;
    case WM_PASTE:
      return OnPaste(pEdit);
    case WM_CLEAR:
      // Without a selection del would remove the character after the caret, hence the second test.
      if (!pEdit->isReadOnly() && pEdit->hasSelectedText()) {
        pEdit->del();
      }
      return 0;
    case WM_UNDO_MSG:
      if (!pEdit->isReadOnly()) {
        pEdit->undo();
      }
      return TRUE;
    case WM_SETFOCUS:
      // Rearms the notice about characters stored as "?", which TellReplaced otherwise shows once.
      pEdit->FocusArrived();
      NotifyParent(hWnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(hWnd, EN_KILLFOCUS);
      return 0;
    default:
      return DefaultWindowHandling(hWnd, uMsg, wParam, lParam);
  }
}
