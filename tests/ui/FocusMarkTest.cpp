// Where the keyboard is can always be seen: the control with the focus
// carries the dotted focus mark, a register cell as much as a button, and
// nothing else of the window changes when the focus moves.
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AccountUiFixture.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/FindDialog.h"
#include "platform/gui/windows/WindowObject.h"
#include "register/ControlTable.h"
#include "register/GridLayout.h"
#include "support/FocusedTyping.h"

namespace {

QWidget* SurfaceOf(HWND hTop) {
  WindowObject* p = WindowFromHandle(hTop);
  if (p == nullptr) return nullptr;
  return p->pClient != nullptr ? p->pClient.data() : p->pWidget.data();
}

QImage Picture(HWND hTop) {
  ProcessPendingEvents();
  QWidget* p = SurfaceOf(hTop);
  return p != nullptr ? p->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// The control's rectangle in the picture of its top-level window.
QRect RectIn(HWND hTop, HWND hItem) {
  QWidget* pTop = SurfaceOf(hTop);
  QWidget* pItem = WidgetOf(hItem);
  if (pTop == nullptr || pItem == nullptr) return {};
  return QRect(pItem->mapTo(pTop, QPoint(0, 0)), pItem->size());
}

// The outline iInset pixels inside rc.
std::vector<QPoint> Ring(const QRect& rc, int iInset) {
  const QRect r = rc.adjusted(iInset, iInset, -iInset - 1, -iInset - 1);
  std::vector<QPoint> a;
  for (int x = r.left(); x <= r.right(); ++x) a.insert(a.end(), {QPoint(x, r.top()), QPoint(x, r.bottom())});
  for (int y = r.top() + 1; y < r.bottom(); ++y)
    a.insert(a.end(), {QPoint(r.left(), y), QPoint(r.right(), y)});
  return a;
}

// The two pictures differ only inside the two controls, their borders
// left as they were, and the mark shows on the ring where it is drawn: at
// least every fourth pixel of it (the dots are every other one; a selected
// text under part of it may happen to share their colour).
void ExpectOnlyTheMarkMoved(const QImage& imgA, const QRect& rcA, int iInsetA, const QImage& imgB,
                            const QRect& rcB, int iInsetB) {
  ASSERT_EQ(imgA.size(), imgB.size()) << "the window changed size";
  const QRect rcInsideA = rcA.adjusted(1, 1, -1, -1);
  const QRect rcInsideB = rcB.adjusted(1, 1, -1, -1);
  int nOutside = 0;
  QPoint ptFirst;
  for (int y = 0; y < imgA.height(); ++y) {
    for (int x = 0; x < imgA.width(); ++x) {
      if (imgA.pixel(x, y) == imgB.pixel(x, y)) continue;
      if (rcInsideA.contains(x, y) || rcInsideB.contains(x, y)) continue;
      if (nOutside++ == 0) ptFirst = QPoint(x, y);
    }
  }
  EXPECT_EQ(nOutside, 0) << "pixels changed outside the two controls, the first at " << ptFirst.x() << ","
                         << ptFirst.y();
  struct Control {
    QRect rc;
    int iInset;
    const char* szWhich;
  };
  for (const auto& [rc, iInset, sWhich] : {Control{rcA, iInsetA, "first"}, Control{rcB, iInsetB, "second"}}) {
    if (iInset < 0) {
      // A mark round a label or an entry: somewhere inside, a dotted line's
      // worth.
      int nChanged = 0;
      for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x <= rc.right(); ++x)
          nChanged += imgA.pixel(x, y) != imgB.pixel(x, y) ? 1 : 0;
      EXPECT_GE(nChanged, 20) << "no focus mark on the " << sWhich << " control";
      continue;
    }
    const std::vector<QPoint> aRing = Ring(rc, iInset);
    int nChanged = 0;
    for (const QPoint& pt : aRing) nChanged += imgA.pixel(pt) != imgB.pixel(pt) ? 1 : 0;
    EXPECT_GE(nChanged * 4, static_cast<int>(aRing.size()))
        << "no focus mark on the " << sWhich << " control";
  }
}

// Kept beside the main window's pictures, to be looked at.
void SaveDialogPicture(const QImage& img, const char* szName) {
  const char* szFolder = std::getenv("TAVRENN_TEST_PICTURES");
  const std::string sFolder = szFolder != nullptr ? szFolder : "/tmp/tavrenn-ui-images";
  std::filesystem::create_directories(sFolder);
  EXPECT_TRUE(img.save(QString::fromStdString(sFolder + "/" + szName + ".png")));
}

class FocusMarkTest : public AccountUiFixture {
 protected:
  HWND Cell(int iRow, int iColumn) const { return ahControlWnd[CellIndexOf(iRow, iColumn)]; }
};

TEST_F(FocusMarkTest, TheRegisterMarksTheFocusedCellAndNothingElse) {
  OpenAccount(NumberedTransactions(3));
  // Empty cells and filled ones, of every column that takes the cursor.
  struct Case {
    const char* szName;
    int iRow, iColumn;
  };
  const Case aCases[] = {
      {"an empty credit", 1, COLUMN_CREDIT}, {"an empty mark", 0, COLUMN_MARK},
      {"a filled charge", 2, COLUMN_CHARGE}, {"a filled description", 1, COLUMN_DESCRIPTION},
      {"a filled date", 2, COLUMN_DATE},
  };
  Click(0, COLUMN_DATE);
  QImage imgBefore = Picture(hMainWnd);
  QRect rcBefore = RectIn(hMainWnd, Cell(0, COLUMN_DATE));
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    Click(c.iRow, c.iColumn);
    ASSERT_EQ(FocusedCell(), std::make_pair(c.iRow, c.iColumn));
    const QImage img = Picture(hMainWnd);
    const QRect rc = RectIn(hMainWnd, Cell(c.iRow, c.iColumn));
    ExpectOnlyTheMarkMoved(imgBefore, rcBefore, 2, img, rc, 2);
    imgBefore = img;
    rcBefore = rc;
  }
  // The blank line for the next entry, its date empty, to be looked at.
  Key(Qt::Key_Down);
  ASSERT_EQ(FocusedCell(), std::make_pair(3, COLUMN_DATE));
  SavePicture("focus-in-empty-date");
}

// In a dialog the mark goes with the Tab key and the mnemonics from field
// to button, round the label of a radio button and onto a list's entry.
TEST_F(FocusMarkTest, DialogsMarkTheFocusedFieldButtonRadioAndList) {
  PlaceAccount("CARD1.TVN", "Household", NumberedTransactions(2));
  PlaceAccount("CARD2.TVN", "Travel", NumberedTransactions(2));
  OpenAccount(NumberedTransactions(3));
  struct Case {
    const char* szName;
    int iCommand;
    const char* szCaption;
    int iFrom, iTo;
    // Where the mark runs inside each control; -1: round a label or an entry.
    int iInsetFrom, iInsetTo;
    const char* szPicture;
  };
  const Case aCases[] = {
      {"field to OK", CMD_CREDIT_LIMIT, "Edit Credit Limit", 2120, IDOK, 2, 3, "focus-on-button"},
      {"field to radio button", CMD_FIND, "Find", IDC_FIND_TEXT, IDC_FIND_BY_AMOUNT, 2, -1, "focus-on-radio"},
      {"button to list", CMD_OPEN_ACCOUNT, "Open Existing Account", IDOK, 2110, 3, -1, "focus-on-list"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    pDriver->NextDialog(c.szCaption)
        .Call([&](HWND hDlg) {
          SetFocus(GetDlgItem(hDlg, c.iFrom));
          ProcessPendingEvents();
          const QImage imgFrom = Picture(hDlg);
          const QRect rcFrom = RectIn(hDlg, GetDlgItem(hDlg, c.iFrom));
          SetFocus(GetDlgItem(hDlg, c.iTo));
          const QImage imgTo = Picture(hDlg);
          QRect rcTo = RectIn(hDlg, GetDlgItem(hDlg, c.iTo));
          ExpectOnlyTheMarkMoved(imgFrom, rcFrom, c.iInsetFrom, imgTo, rcTo, c.iInsetTo);
          SaveDialogPicture(imgTo, c.szPicture);
        })
        .Press(IDCANCEL);
    Command(c.iCommand);
  }
}

}  // namespace
