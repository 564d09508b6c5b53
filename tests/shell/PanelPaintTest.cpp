// What the main window paints: the raised frame, the two lines and the labels,
// checked pixel by pixel in the picture of the client area.
#include <QImage>
#include <cstdlib>

#include "ShellFixture.h"
#include "common/ProgramGlobals.h"
#include "shell/PanelLayout.h"

namespace {

constexpr QRgb BLACK = qRgb(0, 0, 0);
constexpr QRgb WHITE = qRgb(255, 255, 255);
constexpr QRgb LIGHT = qRgb(192, 192, 192);
constexpr QRgb DARK = qRgb(128, 128, 128);

struct Box {
  int iLeft = 1 << 20;
  int iTop = 1 << 20;
  int iRight = -1;
  int iBottom = -1;
  int iCount = 0;
};

// The ink of a text: pixels clearly darker than the light grey ground.
Box InkWithin(const QImage& image, int iLeft, int iTop, int iRight, int iBottom) {
  Box box;
  for (int y = iTop; y < iBottom; ++y) {
    for (int x = iLeft; x < iRight; ++x) {
      if (qGray(image.pixel(x, y)) >= 110) continue;
      box.iLeft = std::min(box.iLeft, x);
      box.iTop = std::min(box.iTop, y);
      box.iRight = std::max(box.iRight, x + 1);
      box.iBottom = std::max(box.iBottom, y + 1);
      ++box.iCount;
    }
  }
  return box;
}

class PanelPaintTest : public ShellFixture {
 protected:
  // The picture after the first paint, the panel at iLeft.
  QImage Picture(const char* szName) {
    const std::string sPath = home.File(szName);
    EXPECT_TRUE(SaveWindowImage(hMainWnd, sPath.c_str()));
    QImage image(QString::fromStdString(sPath));
    // To look at the pictures: TAVRENN_TEST_PICTURES=<folder>.
    if (const char* szKeep = std::getenv("TAVRENN_TEST_PICTURES")) {
      image.save(QString::fromStdString(std::string(szKeep) + "/" + szName));
    }
    EXPECT_FALSE(image.isNull());
    return image.convertToFormat(QImage::Format_RGB32);
  }

  void ExpectFrameAt(const QImage& image, int X) {
    const int W = iPanelWidth;
    struct Pixel {
      const char* szWhat;
      int x;
      int y;
      QRgb colour;
    };
    const Pixel pixels[] = {
        {"outer top left", X, 0, BLACK},
        {"outer top right", X + W, 0, BLACK},
        {"outer bottom right", X + W, 546, BLACK},
        {"outer bottom left", X, 546, BLACK},
        {"outer left edge", X, 300, BLACK},
        {"outer bottom edge", X + 400, 546, BLACK},
        {"middle left edge", X + 1, 300, LIGHT},
        {"middle top edge", X + 400, 1, LIGHT},
        {"middle top right", X + W - 1, 1, BLACK},
        {"middle right edge", X + W - 1, 300, BLACK},
        {"middle bottom edge", X + 400, 545, BLACK},
        // The light grey line starts here, and the black one ends just before.
        {"middle bottom left", X + 1, 545, LIGHT},
        {"inner top left", X + 2, 2, WHITE},
        {"inner left edge", X + 2, 300, WHITE},
        {"inner top edge", X + 400, 2, WHITE},
        {"inner bottom left", X + 2, 544, WHITE},
        {"inner top right", X + W - 2, 2, DARK},
        {"inner right edge", X + W - 2, 300, DARK},
        {"inner bottom edge", X + 400, 544, DARK},
        {"heading line start", X + 3, 26, DARK},
        {"heading line end", X + W - 4, 26, DARK},
        {"past the heading line", X + W - 3, 26, LIGHT},
        {"totals line start", X + 3, 484, DARK},
        {"totals line end", X + W - 4, 484, DARK},
        {"past the totals line", X + W - 3, 484, LIGHT},
        {"ground above the totals", X + 10, 495, LIGHT},
        {"ground under the totals", X + 300, 535, LIGHT},
    };
    // A window of the default size has a client area exactly as wide as
    // the panel, so the outer frame's right edge (at X + W) falls just
    // outside it; everything else must be there.
    ASSERT_GE(image.width(), X + W);
    ASSERT_GT(image.height(), 546);
    for (const Pixel& p : pixels) {
      if (p.x == X + W && !image.valid(p.x, p.y)) continue;
      ASSERT_TRUE(image.valid(p.x, p.y)) << p.szWhat;
      EXPECT_EQ(image.pixel(p.x, p.y), p.colour)
          << p.szWhat << " at (" << p.x << ", " << p.y << ") is " << std::hex << image.pixel(p.x, p.y);
    }
  }
};

TEST_F(PanelPaintTest, RestoredWindowShowsTheFrameAndLinesAtTheLeft) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  ASSERT_FALSE(bFirstPaint);
  const QImage image = Picture("restored.png");
  ExpectFrameAt(image, 0);
}

TEST_F(PanelPaintTest, MaximizedWindowShowsTheFrameCentred) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  ShowWindow(hMainWnd, SW_SHOWMAXIMIZED);
  Pump();
  const int iCentred = (GetSystemMetrics(SM_CXSCREEN) - iPanelWidth) / 2;
  ASSERT_EQ(iPanelLeft, iCentred);
  ExpectFrameAt(Picture("maximized.png"), iCentred);
}

TEST_F(PanelPaintTest, HeadingsAreCentredAndTotalLabelsEndBeforeTheirBoxes) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  const QImage image = Picture("labels.png");
  struct Heading {
    const char* szText;
    int iLeft;
    int iRight;
  };
  const Heading headings[] = {{"Date", 21, 87},
                              {"Transaction Description", 87, 509},
                              {"Charge", 509, 589},
                              {"Credit", 589, 669},
                              {"Balance", 669, 759}};
  for (const Heading& h : headings) {
    SCOPED_TRACE(h.szText);
    const Box ink = InkWithin(image, h.iLeft, 3, h.iRight, 26);
    ASSERT_GT(ink.iCount, 10);
    EXPECT_NEAR((ink.iLeft + ink.iRight) / 2.0, (h.iLeft + h.iRight) / 2.0, 2.0);
    EXPECT_NEAR((ink.iTop + ink.iBottom) / 2.0, 15.0, 2.5);
  }
  // " R" is centred with its leading space, so its letter stands right of centre.
  const Box mark = InkWithin(image, 0 + 3, 3, 21, 26);
  ASSERT_GT(mark.iCount, 5);
  EXPECT_GT((mark.iLeft + mark.iRight) / 2.0, 10.5);

  struct Total {
    const char* szText;
    int iLeft;
    int iRight;
    int iSearchFrom;  // the available box reaches into the new balance's span
  };
  const Total totals[] = {{"Opening Balance ", 17, 122, 17},
                          {"New Balance ", 525, 672, 546},
                          {"Limit ", 225, 275, 225},
                          {"Available ", 375, 450, 375}};
  Box aInk[4];
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(totals[i].szText);
    aInk[i] = InkWithin(image, totals[i].iSearchFrom, 505, totals[i].iRight, 529);
    ASSERT_GT(aInk[i].iCount, 10);
    // Right-aligned with a trailing space: the ink ends a little before the
    // span, which ends just before the box.
    EXPECT_LE(aInk[i].iRight, totals[i].iRight - 1);
    EXPECT_GE(aInk[i].iRight, totals[i].iRight - 8);
    EXPECT_NEAR((aInk[i].iTop + aInk[i].iBottom) / 2.0, 517.0, 2.5);
  }
  // "New Balance " is the only bold one: more ink per pixel of width than
  // "Opening Balance ".
  const double dBold = aInk[1].iCount / double(aInk[1].iRight - aInk[1].iLeft);
  const double dPlain = aInk[0].iCount / double(aInk[0].iRight - aInk[0].iLeft);
  EXPECT_GT(dBold, dPlain * 1.15);
}

TEST_F(PanelPaintTest, PaintsWhileTheFirstPaintIsStillRunningDrawFrameAndLabelsOnly) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  ASSERT_FALSE(bFirstPaint);
  // A later paint (as while the start-up dialogs are open) draws the same
  // panel again and touches nothing else.
  InvalidateRect(hMainWnd, nullptr, TRUE);
  Pump();
  ExpectFrameAt(Picture("again.png"), 0);
  EXPECT_TRUE(pDriver->Boxes().empty());
}

}  // namespace
