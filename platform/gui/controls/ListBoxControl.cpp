// The widget of a "listbox" control: one column of texts with a value each.
#include "platform/gui/controls/ListBoxControl.h"

#include <QEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "platform/gui/controls/ControlCommon.h"
#include "platform/gui/controls/FocusMark.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/gdi/Hairline.h"
#include "platform/gui/windows/BuiltInProcedures.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

ListBoxControl* ListOf(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->eKind != WindowKind::ListBox) {
    return nullptr;
  }
  return qobject_cast<ListBoxControl*>(pObj->pWidget.data());
}

bool ValidIndex(const ListBoxControl* pList, WPARAM wIndex) {
  const auto i = static_cast<std::intptr_t>(wIndex);
  return i >= 0 && i < pList->count();
}

// Item values are kept in the platform's item-data slot as a pointer-sized
// number.
constexpr int ITEM_DATA_ROLE = Qt::UserRole;
constexpr int ITEM_TEXT_ROLE = Qt::UserRole + 1;

}  // namespace

ListBoxControl::ListBoxControl(HWND hWnd, DWORD dwStyle, QWidget* pParent) : QListWidget(pParent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape((dwStyle & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
  setVerticalScrollBarPolicy((dwStyle & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setFocusPolicy((dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  if (dwStyle & LBS_NOTIFY) {
    connect(this, &QListWidget::currentRowChanged, this, [this, hWnd](int) {
      if (!bProgramChange) {
        NotifyParent(hWnd, LBN_SELCHANGE);
      }
    });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [hWnd](QListWidgetItem*) { NotifyParent(hWnd, LBN_DBLCLK); });
  }
}

bool ListBoxControl::event(QEvent* pEvent) {
  const bool bDone = QListWidget::event(pEvent);
  // The style draws the border box one of the window's pixels wide, which
  // is two device pixels or more on a high-density screen. The outermost
  // is kept and the rest given back to the contents, so that the border is
  // as thin there as the edit fields'.
  const qreal dRatio = devicePixelRatioF();
  if (pEvent->type() == QEvent::Paint && frameShape() == QFrame::Box && lineWidth() == 1 && dRatio > 1.0) {
    QPainter painter(this);
    const QColor colContents = viewport()->palette().color(viewport()->backgroundRole());
    for (int i = 1; i < std::ceil(dRatio); ++i) {
      DrawHairlineFrame(painter, rect(), colContents, i);
    }
  }
  return bDone;
}

void ListBoxControl::paintEvent(QPaintEvent* pEvent) {
  QListWidget::paintEvent(pEvent);
  if (!hasFocus()) {
    return;
  }
  // The entry the arrow keys move from carries the mark; with nothing
  // chosen yet, the first entry, or the empty list's first line.
  QListWidgetItem* pItem = currentItem() != nullptr ? currentItem() : item(0);
  QRect rcMark =
      pItem != nullptr ? visualItemRect(pItem) : QRect(0, 0, viewport()->width(), fontMetrics().height() + 2);
  rcMark = rcMark.intersected(viewport()->rect());
  if (rcMark.isEmpty()) {
    return;
  }
  const bool bSelected = pItem != nullptr && pItem->isSelected();
  QPainter painter(viewport());
  DrawFocusMark(painter, rcMark, palette().color(bSelected ? QPalette::HighlightedText : QPalette::Text));
}

LRESULT ListBoxWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ListBoxControl* pList = ListOf(hWnd);
  if (pList == nullptr) {
    return DefaultWindowHandling(hWnd, uMsg, wParam, lParam);
  }
  LRESULT lResult = 0;
  if (HandleCommonControlMessage(hWnd, uMsg, wParam, lParam, &lResult)) {
    return lResult;
  }
  switch (uMsg) {
    case LB_ADDSTRING: {
      LPCSTR psz = reinterpret_cast<LPCSTR>(lParam);
      auto* pItem = new QListWidgetItem(AnsiToQString(psz != nullptr ? psz : ""));
      // The program's bytes are kept too, so LB_GETTEXT gives back exactly
      // what was added.
      pItem->setData(ITEM_TEXT_ROLE, QByteArray(psz != nullptr ? psz : ""));
      pItem->setData(ITEM_DATA_ROLE, QVariant::fromValue<qlonglong>(0));
      pList->addItem(pItem);
      return pList->count() - 1;
    }
    case LB_RESETCONTENT:
      pList->SetProgramChange(true);
      pList->clear();
      pList->SetProgramChange(false);
      return 0;
    case LB_SETCURSEL: {
      pList->SetProgramChange(true);
      const bool bValid = ValidIndex(pList, wParam);
      if (bValid) {
        pList->setCurrentRow(static_cast<int>(wParam));
        pList->scrollToItem(pList->currentItem());
      } else {
        pList->setCurrentRow(-1);
        pList->clearSelection();
      }
      pList->SetProgramChange(false);
      // Clearing the selection (-1) answers LB_ERR as well, as on the platform.
      return bValid ? static_cast<LRESULT>(wParam) : LB_ERR;
    }
    case LB_GETCURSEL: {
      const QList<QListWidgetItem*> aSel = pList->selectedItems();
      return aSel.isEmpty() ? LB_ERR : pList->row(aSel.first());
    }
    case LB_GETCOUNT:
      return pList->count();
    case LB_GETTEXT: {
      if (!ValidIndex(pList, wParam) || lParam == 0) {
        return LB_ERR;
      }
      // The caller's buffer is sized from LB_GETTEXTLEN, as the platform asks.
      const QByteArray ba = pList->item(static_cast<int>(wParam))->data(ITEM_TEXT_ROLE).toByteArray();
      std::memcpy(reinterpret_cast<char*>(lParam), ba.constData(), static_cast<std::size_t>(ba.size()) + 1);
      return ba.size();
    }
    case LB_GETTEXTLEN:
      if (!ValidIndex(pList, wParam)) {
        return LB_ERR;
      }
      return pList->item(static_cast<int>(wParam))->data(ITEM_TEXT_ROLE).toByteArray().size();
    case LB_SETITEMDATA:
      if (!ValidIndex(pList, wParam)) {
        return LB_ERR;
      }
      pList->item(static_cast<int>(wParam))->setData(ITEM_DATA_ROLE, QVariant::fromValue<qlonglong>(lParam));
      return 0;
    case LB_GETITEMDATA:
      if (!ValidIndex(pList, wParam)) {
        return LB_ERR;
      }
      return static_cast<LRESULT>(pList->item(static_cast<int>(wParam))->data(ITEM_DATA_ROLE).toLongLong());
    default:
      return DefaultWindowHandling(hWnd, uMsg, wParam, lParam);
  }
}
