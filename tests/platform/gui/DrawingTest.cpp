// Drawing through device contexts: exact pixels of lines and fills, text
// placement, fonts, bitmaps and block copies, on memory contexts and on a
// real window's client area.
#include <QFontInfo>
#include <QFontMetrics>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "GuiTestApp.h"
#include "platform/gui/gdi/GdiObject.h"
#include "platform/gui/windows/WindowObject.h"
#include "support/TempFolder.h"

namespace {

// Both constants include the full alpha byte, because reading a pixel of an opaque image returns
// it as well; 0x000000 would not match black.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

using PixelSet = std::set<std::pair<int, int>>;

// The pixels the platform's rule paints for a polyline of horizontal,
// vertical and 45-degree segments: every point of each segment but its end.
PixelSet PolylinePixels(const std::vector<POINT>& points) {
  PixelSet pixels;
  // Written as i + 1 < size so that an empty list does not wrap round below zero, as size - 1
  // would.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    POINT a = points[i];
    const POINT b = points[i + 1];
    // The direction of each axis as -1, 0 or 1. The walk below moves one pixel at a time and stops
    // only on hitting the end exactly, so a segment of another slope, say 2 across and 1 down,
    // would step past it and not stop.
    const int dx = (b.x > a.x) - (b.x < a.x);
    const int dy = (b.y > a.y) - (b.y < a.y);
    while (a.x != b.x || a.y != b.y) {
      // The start is painted and the end is not: from (2, 5) to (20, 5) gives x 2 to 19, 18
      // pixels. A corner is painted as the start of the next segment.
      pixels.insert({a.x, a.y});
      a.x += dx;
      a.y += dy;
    }
  }
  return pixels;
}

// Collects exact matches, so comparing the result with an expected set reveals stray pixels as
// well as missing ones.
PixelSet PixelsOfColor(const QImage& image, QRgb color) {
  PixelSet pixels;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == color) pixels.insert({x, y});
    }
  }
  return pixels;
}

// The bounding box of the pixels that differ from the background.
QRect InkBox(const QImage& image, QRgb background) {
  // Stays a null rectangle if the image is all background, which callers test with isNull. QRect
  // counts its edges inclusively: right is the last inked column, not the one after it.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) box = box.united(QRect(x, y, 1, 1));
    }
  }
  return box;
}

// A memory context drawing into a white bitmap of the given size; the
// bitmap is an image registered by name, as the program's pictures are.
class MemoryCanvas {
 public:
  // The picture travels as a PNG file through the resource registry and comes back as a bitmap
  // handle, which is then selected into a new context. Later canvases of a test reuse both the
  // file and the name, so the name refers to the newest one.
  MemoryCanvas(const TempFolder& folder, int cx, int cy, QRgb fill = kWhite) {
    const std::string sPath = folder.File("canvas.png");
    QImage image(cx, cy, QImage::Format_RGB32);
    image.fill(fill);
    EXPECT_TRUE(image.save(QString::fromStdString(sPath)));
    RegisterImageResource("TestCanvas", sPath.c_str());
    hBitmap = LoadBitmapA(GetModuleInstance(), "TestCanvas");
    hdc = CreateCompatibleDC(nullptr);
    hOld = SelectObject(hdc, hBitmap);
  }
  // The order matters: a selected object cannot be deleted, so the old bitmap is put back first.
  // The constructor keeps it in hOld for this purpose.
  ~MemoryCanvas() {
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    DeleteObject(hBitmap);
  }
  // Looks straight at the pixels behind the handle, so a drawing call shows up here without
  // copying anything out of the context.
  const QImage& Image() const { return hBitmap->image; }

  HBITMAP hBitmap = nullptr;
  HDC hdc = nullptr;
  HGDIOBJ hOld = nullptr;
};

// The folder is new for each test, so the image files of one test do not meet those of another.
class DrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartGuiOnce(); }
  TempFolder folder;
};

TEST_F(DrawingTest, PolylinePaintsEveryPointButTheLast) {
  struct Case {
    const char* szName;
    std::vector<POINT> points;
  };
  // The closed outline ends where it began, so its last point is painted after all, as the start
  // of the first segment. The open corner leaves (30, 3) white.
  const std::vector<Case> cases = {
      {"horizontal", {{2, 5}, {20, 5}}},
      {"vertical upwards", {{7, 30}, {7, 3}}},
      {"corner", {{3, 30}, {3, 3}, {30, 3}}},
      {"closed outline", {{2, 36}, {2, 2}, {36, 2}, {36, 36}, {2, 36}}},
      {"right to left", {{30, 10}, {4, 10}}},
      {"diagonal", {{2, 2}, {14, 14}, {26, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    MemoryCanvas canvas(folder, 40, 40);
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ hOldPen = SelectObject(canvas.hdc, hPen);
    ASSERT_TRUE(Polyline(canvas.hdc, c.points.data(), static_cast<int>(c.points.size())));
    EXPECT_EQ(PixelsOfColor(canvas.Image(), kBlack), PolylinePixels(c.points));
    // The pen has to leave the context before DeleteObject will accept it.
    SelectObject(canvas.hdc, hOldPen);
    EXPECT_TRUE(DeleteObject(hPen));
  }
}

TEST_F(DrawingTest, PolylineRefusesTooFewPointsAndNullPenDrawsNothing) {
  MemoryCanvas canvas(folder, 20, 20);
  // One point makes no segment. The next call claims two points but passes no array; both are
  // refused with FALSE.
  const POINT one[] = {{1, 1}};
  EXPECT_FALSE(Polyline(canvas.hdc, one, 1));
  EXPECT_FALSE(Polyline(canvas.hdc, nullptr, 2));
  const POINT two[] = {{1, 1}, {15, 1}};
  SelectObject(canvas.hdc, CreatePen(5 /* null */, 1, RGB(0, 0, 0)));
  // Drawing with the null pen counts as success even though no pixel changes.
  EXPECT_TRUE(Polyline(canvas.hdc, two, 2));
  EXPECT_TRUE(PixelsOfColor(canvas.Image(), kBlack).empty());
}

TEST_F(DrawingTest, PenColoursLandExactly) {
  // The four pens of the main window's frame.
  const COLORREF colours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 0)};
  // The background matches none of the pens, so the white line shows as clearly as the black one.
  MemoryCanvas canvas(folder, 20, 10, qRgb(10, 20, 30));
  for (int i = 0; i < 4; ++i) {
    HPEN hPen = CreatePen(PS_SOLID, 1, colours[i]);
    HGDIOBJ hOld = SelectObject(canvas.hdc, hPen);
    // The lines lie on rows 0, 2, 4 and 6. The rows between them must keep the background, which
    // shows that a pen of width 1 does not spill over.
    const POINT line[] = {{0, 2 * i}, {20, 2 * i}};
    Polyline(canvas.hdc, line, 2);
    SelectObject(canvas.hdc, hOld);
    DeleteObject(hPen);
    EXPECT_EQ(canvas.Image().pixel(9, 2 * i), ColorFromRef(colours[i]).rgb()) << i;
    EXPECT_EQ(canvas.Image().pixel(9, 2 * i + 1), qRgb(10, 20, 30)) << i;
  }
}

TEST_F(DrawingTest, FillRectCoversLeftAndTopButNotRightAndBottom) {
  struct Case {
    int iStock;
    QRgb rgb;
  };
  const Case cases[] = {{WHITE_BRUSH, qRgb(255, 255, 255)},
                        {LTGRAY_BRUSH, qRgb(192, 192, 192)},
                        {GRAY_BRUSH, qRgb(128, 128, 128)},
                        {DKGRAY_BRUSH, qRgb(64, 64, 64)},
                        {BLACK_BRUSH, qRgb(0, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iStock);
    MemoryCanvas canvas(folder, 30, 30, qRgb(1, 2, 3));
    // Right and bottom are exclusive: 5 to 15 and 6 to 20 give 10 x 14 pixels, the last of them at
    // (14, 19).
    const RECT rc = {5, 6, 15, 20};
    EXPECT_EQ(FillRect(canvas.hdc, &rc, static_cast<HBRUSH>(GetStockObject(c.iStock))), 1);
    EXPECT_EQ(InkBox(canvas.Image(), qRgb(1, 2, 3)), QRect(5, 6, 10, 14));
    EXPECT_EQ(canvas.Image().pixel(5, 6), c.rgb);
    EXPECT_EQ(canvas.Image().pixel(14, 19), c.rgb);
  }
  MemoryCanvas canvas(folder, 30, 30, qRgb(1, 2, 3));
  const RECT rc = {0, 0, 30, 30};
  // The null brush succeeds, answering 1, but paints nothing.
  EXPECT_EQ(FillRect(canvas.hdc, &rc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 1);
  EXPECT_TRUE(InkBox(canvas.Image(), qRgb(1, 2, 3)).isNull());
  HBRUSH hBrush = CreateSolidBrush(RGB(12, 34, 56));
  EXPECT_EQ(FillRect(canvas.hdc, &rc, hBrush), 1);
  // The last pixel of the canvas, filled because the rectangle's exclusive edge is 30.
  EXPECT_EQ(canvas.Image().pixel(29, 29), qRgb(12, 34, 56));
  EXPECT_TRUE(DeleteObject(hBrush));
  EXPECT_EQ(FillRect(canvas.hdc, &rc, hBrush), 0) << "a deleted brush is refused";
}

TEST_F(DrawingTest, SelectObjectAnswersThePreviousAndProtectsSelectedObjects) {
  HDC hdc = CreateCompatibleDC(nullptr);
  HPEN hRed = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN hBlue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  // SelectObject hands back what it replaces. The first answer is the context's default pen, which
  // is kept so that the blue pen can be taken out again later.
  HGDIOBJ hOriginal = SelectObject(hdc, hRed);
  EXPECT_EQ(hOriginal, GetStockObject(BLACK_PEN)) << "a new context draws with the black pen";
  EXPECT_EQ(SelectObject(hdc, hBlue), hRed);
  EXPECT_TRUE(DeleteObject(hRed)) << "no longer selected";
  // Refused without harm: the pen stays valid, as the next selection returns it and the deletion
  // after that succeeds.
  EXPECT_FALSE(DeleteObject(hBlue)) << "still selected";
  EXPECT_EQ(SelectObject(hdc, hOriginal), hBlue);
  EXPECT_TRUE(DeleteObject(hBlue));
  EXPECT_EQ(SelectObject(hdc, hBlue), nullptr) << "a deleted handle is no object";
  EXPECT_FALSE(DeleteObject(hBlue));
  // Deleting a stock object reports success and does nothing, so code that deletes whatever brush
  // it holds does not take it away from others.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "stock objects stay";
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetStockObject(999), nullptr);
  // Each of these setters answers the value it replaces, so the first call on a new context
  // reveals the default: opaque, white background, black text.
  EXPECT_EQ(SetBkMode(hdc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(hdc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetBkColor(hdc, RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(SetTextColor(hdc, RGB(4, 5, 6)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(hdc, 0), RGB(4, 5, 6));
  EXPECT_TRUE(DeleteDC(hdc));
  EXPECT_FALSE(DeleteDC(hdc));
  // The stock pen is valid here; it is the deleted context that makes the call fail.
  EXPECT_EQ(SelectObject(hdc, GetStockObject(BLACK_PEN)), nullptr);
}

TEST_F(DrawingTest, FaceNamesResolveToMetricCompatibleFonts) {
  struct Case {
    const char* szFace;
    int iHeight;
    int iWeight;
    const char* szFamily;
    bool bBold;
  };
  // A face name ending in "Bold" must give a bold font although the weight is FW_DONTCARE, in
  // either case of letters. The plain face becomes bold through FW_BOLD instead.
  const Case cases[] = {
      {"Arial", -13, FW_DONTCARE, "Liberation Sans", false},
      {"Arial Bold", -13, FW_DONTCARE, "Liberation Sans", true},
      {"arial bold", -13, FW_DONTCARE, "Liberation Sans", true},
      {"Arial", -13, FW_BOLD, "Liberation Sans", true},
      {"Times New Roman", -16, FW_NORMAL, "Liberation Serif", false},
      {"Courier New", -12, FW_NORMAL, "Liberation Mono", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szFace);
    HFONT hFont =
        CreateFontA(c.iHeight, 0, 0, 0, c.iWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, c.szFace);
    ASSERT_NE(hFont, nullptr);
    const QFontInfo info(GdiFont(hFont));
    EXPECT_EQ(info.family().toStdString(), c.szFamily);
    EXPECT_EQ(info.bold(), c.bBold);
    EXPECT_EQ(info.pixelSize(), -c.iHeight) << "a negative height is the character height in pixels";
    EXPECT_TRUE(DeleteObject(hFont));
  }
}

TEST_F(DrawingTest, PositiveHeightIsTheWholeCell) {
  for (int iCell : {12, 16, 20, 30}) {
    // A positive height covers ascent and descent together, so the font has to be the largest
    // whose metrics still fit the cell.
    HFONT hFont = CreateFontA(iCell, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    QFont font = GdiFont(hFont);
    EXPECT_LE(QFontMetrics(font).height(), iCell) << iCell;
    // One pixel more must overflow the cell; without this check a font that is far too small would
    // pass.
    font.setPixelSize(font.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(font).height(), iCell) << iCell << ": the largest that fits";
    DeleteObject(hFont);
  }
}

TEST_F(DrawingTest, DrawTextPlacesASingleLineByItsFlags) {
  HFONT hFont = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  const QFontMetrics fm(GdiFont(hFont));
  const RECT rc = {20, 10, 180, 50};  // 160 x 40
  const char* szText = "Balance";
  const int iTextWidth = fm.horizontalAdvance(QStringLiteral("Balance"));
  struct Case {
    UINT uFormat;
    int iLeft;  // where the text's advance box starts
    int iTop;   // where its cell starts
  };
  // Centring splits the space left over. For a text 50 pixels wide this would be 20 + 110 / 2 =
  // 75, and for a cell 15 high 10 + 25 / 2 = 22, rounded down.
  const int iCenterX = 20 + (160 - iTextWidth) / 2;
  const int iCenterY = 10 + (40 - fm.height()) / 2;
  const Case cases[] = {
      {DT_LEFT | DT_SINGLELINE, 20, 10},
      {DT_CENTER | DT_SINGLELINE, iCenterX, 10},
      {DT_RIGHT | DT_SINGLELINE, 180 - iTextWidth, 10},
      {DT_LEFT | DT_VCENTER | DT_SINGLELINE, 20, iCenterY},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, iCenterX, iCenterY},
      {DT_RIGHT | DT_VCENTER | DT_SINGLELINE, 180 - iTextWidth, iCenterY},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 180 - iTextWidth, 50 - fm.height()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uFormat);
    MemoryCanvas canvas(folder, 200, 60);
    SelectObject(canvas.hdc, hFont);
    // Opaque with a grey background: the box behind the text shows exactly
    // where the text cell lies.
    SetBkColor(canvas.hdc, RGB(192, 192, 192));
    // A fresh copy, because DrawTextA takes a rectangle it may change, and each case needs the
    // original.
    RECT rcText = rc;
    EXPECT_EQ(DrawTextA(canvas.hdc, szText, -1, &rcText, c.uFormat), fm.height());
    // Without a grey pixel the box stays empty. Otherwise ink and grey together outline the text
    // cell, so a run that drew letters but no background fails.
    const QRect box =
        PixelsOfColor(canvas.Image(), qRgb(192, 192, 192)).empty() ? QRect() : InkBox(canvas.Image(), kWhite);
    EXPECT_EQ(box.left(), c.iLeft);
    EXPECT_EQ(box.top(), c.iTop);
    EXPECT_EQ(box.height(), fm.height());
    EXPECT_NEAR(box.width(), iTextWidth, 1);
    // Frees the font from this context before the canvas goes; DeleteObject after the loop needs
    // it selected nowhere.
    SelectObject(canvas.hdc, GetStockObject(SYSTEM_FONT));
  }
  DeleteObject(hFont);
}

TEST_F(DrawingTest, DrawTextTransparentLeavesTheBackgroundAndClipsToTheRectangle) {
  HFONT hFont = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  MemoryCanvas canvas(folder, 200, 40);
  SelectObject(canvas.hdc, hFont);
  SetBkMode(canvas.hdc, TRANSPARENT);
  SetTextColor(canvas.hdc, RGB(0, 0, 0));
  // 30 pixels are far too narrow for the text. The right edge 40 is exclusive, so the last column
  // that may hold ink is 39.
  RECT rc = {10, 5, 40, 30};
  DrawTextA(canvas.hdc, "Transaction Description", -1, &rc, DT_LEFT | DT_SINGLELINE);
  const QRect ink = InkBox(canvas.Image(), kWhite);
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.left(), 10);
  EXPECT_LE(ink.right(), 39) << "cut off at the rectangle";

  // The same text and rectangle on a second canvas; the flag DT_NOCLIP alone accounts for the ink
  // beyond column 60.
  MemoryCanvas unclipped(folder, 200, 40);
  SelectObject(unclipped.hdc, hFont);
  SetBkMode(unclipped.hdc, TRANSPARENT);
  RECT rc2 = {10, 5, 40, 30};
  DrawTextA(unclipped.hdc, "Transaction Description", -1, &rc2, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(InkBox(unclipped.Image(), kWhite).right(), 60) << "DT_NOCLIP lets it run on";
  SelectObject(canvas.hdc, GetStockObject(SYSTEM_FONT));
  SelectObject(unclipped.hdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(hFont);
}

TEST_F(DrawingTest, DrawTextBreaksWordsAndAnswersTheHeight) {
  HFONT hFont = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  const QFontMetrics fm(GdiFont(hFont));
  MemoryCanvas canvas(folder, 220, 120);
  SelectObject(canvas.hdc, hFont);
  SetBkMode(canvas.hdc, TRANSPARENT);
  const char* szText = "Enter the new balance from your last statement for this credit card.";
  RECT rc = {10, 10, 210, 110};
  // The answer is the height of all the lines, so it must be a whole multiple of the line height
  // and at least two lines for this 200-pixel rectangle.
  const int iHeight = DrawTextA(canvas.hdc, szText, -1, &rc, DT_LEFT | DT_WORDBREAK);
  EXPECT_GE(iHeight, 2 * fm.height());
  EXPECT_EQ(iHeight % fm.height(), 0);
  const QRect ink = InkBox(canvas.Image(), kWhite);
  EXPECT_LE(ink.right(), 209);
  EXPECT_LE(ink.bottom(), 10 + iHeight);
  EXPECT_GT(ink.bottom(), 10 + iHeight - fm.height()) << "the last line is drawn";

  RECT rcLines = {0, 0, 300, 0};
  // The flag measures and draws nothing: bottom grows from 0 to three lines, and right shrinks
  // from 300 to the width of the widest line. "\n" and "\r\n" each count as one break.
  EXPECT_EQ(DrawTextA(canvas.hdc, "one\ntwo\r\nthree", -1, &rcLines, DT_LEFT | 0x0400 /* calc */),
            3 * fm.height());
  EXPECT_EQ(rcLines.bottom, 3 * fm.height());
  EXPECT_EQ(rcLines.right, fm.horizontalAdvance(QStringLiteral("three")));
  RECT rcCount = {0, 0, 300, 0};
  // The count of 3 ends the text before the line break, so a single line is measured.
  EXPECT_EQ(DrawTextA(canvas.hdc, "one\ntwo", 3, &rcCount, DT_LEFT | 0x0400), fm.height())
      << "only the first three characters";
  SelectObject(canvas.hdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(hFont);
}

TEST_F(DrawingTest, TextOutPutsTheCellAtThePoint) {
  HFONT hFont = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  const QFontMetrics fm(GdiFont(hFont));
  MemoryCanvas canvas(folder, 100, 40);
  SelectObject(canvas.hdc, hFont);
  // The context is still in opaque mode, so the whole cell behind the letter turns blue and its
  // corner can be compared exactly.
  SetBkColor(canvas.hdc, RGB(0, 0, 255));
  EXPECT_TRUE(TextOutA(canvas.hdc, 7, 9, "R", 1));
  const QRect box = InkBox(canvas.Image(), kWhite);
  EXPECT_EQ(box.topLeft(), QPoint(7, 9));
  EXPECT_EQ(box.height(), fm.height());
  EXPECT_EQ(canvas.Image().pixel(7, 9), qRgb(0, 0, 255));
  SelectObject(canvas.hdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(hFont);
}

TEST_F(DrawingTest, BitBltCopiesABitmapBlock) {
  // A 4 x 3 picture of distinct colours.
  QImage picture(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    // Each pixel has its own colour, so a shifted or mirrored copy is noticed. The constant blue
    // of 7 keeps them all different from the black expected past the edge.
    for (int x = 0; x < 4; ++x) picture.setPixel(x, y, qRgb(40 * x, 60 * y, 7));
  }
  const std::string sPath = folder.File("picture.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(sPath)));
  RegisterImageResource("IntroScr", sPath.c_str());
  HBITMAP hPicture = LoadBitmapA(GetModuleInstance(), "introscr");
  ASSERT_NE(hPicture, nullptr) << "names are matched without case";
  HDC hdcSource = CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = SelectObject(hdcSource, hPicture);
  ASSERT_NE(hOld, nullptr);

  MemoryCanvas canvas(folder, 20, 20);
  // Copies 3 x 2 pixels starting at (1, 1): (5, 6) receives the picture's (1, 1) and (7, 7)
  // receives its (3, 2).
  EXPECT_TRUE(BitBlt(canvas.hdc, 5, 6, 3, 2, hdcSource, 1, 1, SRCCOPY));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool bInside = x >= 5 && x < 8 && y >= 6 && y < 8;
      const QRgb expected = bInside ? picture.pixel(x - 5 + 1, y - 6 + 1) : kWhite;
      ASSERT_EQ(canvas.Image().pixel(x, y), expected) << x << "," << y;
    }
  }
  // A block reaching past the picture's edge comes out black there.
  EXPECT_TRUE(BitBlt(canvas.hdc, 0, 0, 6, 3, hdcSource, 0, 0, SRCCOPY));
  // The block is 6 wide but the picture has 4 columns. Column 3 is the last one copied; columns 4
  // and 5 have no source.
  EXPECT_EQ(canvas.Image().pixel(3, 0), picture.pixel(3, 0));
  EXPECT_EQ(canvas.Image().pixel(4, 0), kBlack);
  EXPECT_FALSE(BitBlt(canvas.hdc, 0, 0, 2, 2, hdcSource, 0, 0, 0x00660046 /* unsupported */));

  EXPECT_FALSE(DeleteObject(hPicture)) << "still selected";
  // Putting the old bitmap back is what makes the DeleteObject below succeed where the one above
  // was refused.
  SelectObject(hdcSource, hOld);
  DeleteDC(hdcSource);
  EXPECT_TRUE(DeleteObject(hPicture));
  EXPECT_EQ(LoadBitmapA(GetModuleInstance(), "NoSuchPicture"), nullptr);
}

TEST_F(DrawingTest, IconsAndCursorsAreSharedByName) {
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  const std::string sPath = folder.File("icon.png");
  ASSERT_TRUE(red.save(QString::fromStdString(sPath)));
  RegisterImageResource("CardIcon", sPath.c_str());
  HICON hIcon = LoadIconA(GetModuleInstance(), "CardIcon");
  ASSERT_NE(hIcon, nullptr);
  // The same handle comes back for the same name whatever its case, so callers share one icon.
  EXPECT_EQ(LoadIconA(GetModuleInstance(), "cardicon"), hIcon);
  // The stored picture is 16 x 16 and is scaled to the size asked for.
  EXPECT_EQ(GdiIconImage(hIcon, 32).size(), QSize(32, 32));
  EXPECT_EQ(GdiIconImage(hIcon, 32).pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
  EXPECT_EQ(LoadIconA(GetModuleInstance(), "NoSuchIcon"), nullptr);
  HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(hArrow, nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), hArrow);
  EXPECT_EQ(GdiCursor(hArrow).shape(), Qt::ArrowCursor);
}

// ---- A real window ----------------------------------------------------------------

std::function<void(HWND, HDC)> fnPaint;
// Counts WM_PAINT over all windows of the test class, so a test sets it to 0 before the part it
// wants to measure.
int iPaints = 0;

// Runs the current test's fnPaint between BeginPaint and EndPaint. With no function set, a paint
// still goes through both calls, which leaves the background of the class.
LRESULT PaintTestWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_PAINT) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hWnd, &ps);
    ++iPaints;
    if (fnPaint) fnPaint(hWnd, hdc);
    EndPaint(hWnd, &ps);
    return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND MakePaintWindow() {
  // A class stays registered after its windows are gone, and registering the name again would
  // fail, so this is done once for all tests of the run.
  static bool bRegistered = false;
  if (!bRegistered) {
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PaintTestWndProc;
    wc.hInstance = GetModuleInstance();
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "DrawingTestClass";
    EXPECT_NE(RegisterClassA(&wc), 0);
    bRegistered = true;
  }
  HWND hWnd = CreateWindowExA(0, "DrawingTestClass", "Drawing", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                              nullptr, nullptr, GetModuleInstance(), nullptr);
  EXPECT_NE(hWnd, nullptr);
  ShowWindow(hWnd, SW_SHOW);
  // Showing, updating and draining together make sure the first paint is over on return, so
  // callers can take a picture or reset the counter straight away.
  UpdateWindow(hWnd);
  DrainMessages();
  return hWnd;
}

TEST_F(DrawingTest, WindowPaintShowsExactPixelsOverTheClassBackground) {
  // Set before the window is made, because MakePaintWindow already paints.
  fnPaint = [](HWND, HDC hdc) {
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    const POINT outline[] = {{10, 60}, {10, 10}, {110, 10}, {110, 60}, {10, 60}};
    Polyline(hdc, outline, 5);
    SelectObject(hdc, hOld);
    DeleteObject(hPen);
    const RECT rc = {20, 20, 30, 25};
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  };
  iPaints = 0;
  HWND hWnd = MakePaintWindow();
  EXPECT_GE(iPaints, 1) << "showing the window paints it";
  const QImage image = WindowPicture(hWnd, folder.File("window.png"));
  ASSERT_FALSE(image.isNull());
  // Frame: the closed outline exactly.
  const std::vector<POINT> outline = {{10, 60}, {10, 10}, {110, 10}, {110, 60}, {10, 60}};
  // Comparing the complete set also proves that no black appears elsewhere in the client area.
  EXPECT_EQ(PixelsOfColor(image, kBlack), PolylinePixels(outline));
  // The fill, exactly, and the class brush around it.
  const PixelSet white = PixelsOfColor(image, kWhite);
  PixelSet expected;
  // Columns 20 to 29 and rows 20 to 24, 50 pixels, since the right and bottom edges of the
  // rectangle are left out.
  for (int y = 20; y < 25; ++y)
    for (int x = 20; x < 30; ++x) expected.insert({x, y});
  EXPECT_EQ(white, expected);
  EXPECT_EQ(image.pixel(150, 100), qRgb(192, 192, 192));
  DestroyWindow(hWnd);
  // The function is global, so it is cleared to keep it out of the next test's window.
  fnPaint = nullptr;
}

TEST_F(DrawingTest, GetDcDrawsOutsideAPaintAndInvalidateRepaints) {
  fnPaint = nullptr;
  HWND hWnd = MakePaintWindow();
  HDC hdc = GetDC(hWnd);
  ASSERT_NE(hdc, nullptr);
  const RECT rc = {0, 0, 8, 8};
  FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(ReleaseDC(hWnd, hdc), 1);
  EXPECT_EQ(ReleaseDC(hWnd, hdc), 0) << "released once";
  // The square must survive the release of the context and whatever messages are waiting, since no
  // paint function would draw it again.
  DrainMessages();
  EXPECT_EQ(WindowPicture(hWnd, folder.File("getdc.png")).pixel(3, 3), kBlack);

  iPaints = 0;
  InvalidateRect(hWnd, nullptr, TRUE);
  DrainMessages();
  // Exactly one: a single invalidation must not lead to repeated paints.
  EXPECT_EQ(iPaints, 1);
  EXPECT_EQ(WindowPicture(hWnd, folder.File("erased.png")).pixel(3, 3), qRgb(192, 192, 192))
      << "the erase fills with the class brush";
  DestroyWindow(hWnd);
  HDC hdcGone = GetDC(hWnd);
  EXPECT_EQ(hdcGone, nullptr) << "no context for a destroyed window";
}

TEST_F(DrawingTest, ControlsTakeTheirFontFromSetFont) {
  HWND hWnd = MakePaintWindow();
  HWND hEdit = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 100, 22, hWnd,
                               reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(1030)),
                               GetModuleInstance(), nullptr);
  ASSERT_NE(hEdit, nullptr);
  HFONT hFont = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial Bold");
  SendMessageA(hEdit, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
  // The control gives back the handle it was given, not one for a copy.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(hEdit, WM_GETFONT, 0, 0)), hFont);
  const QFontInfo info(WindowFromHandle(hEdit)->pWidget->font());
  EXPECT_EQ(info.family().toStdString(), "Liberation Sans");
  EXPECT_TRUE(info.bold());
  EXPECT_EQ(info.pixelSize(), 13);
  DestroyWindow(hWnd);
  // The font belongs to the test and not to the control, so it is deleted here, after the window
  // using it has been destroyed.
  DeleteObject(hFont);
}

}  // namespace
