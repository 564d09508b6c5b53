// One-pixel lines on screens of any density: one device pixel thick, on
// whole device pixels, and at the usual density exactly the pixels a
// one-pixel pen draws.
#include <QPainter>
#include <set>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "platform/gui/gdi/Hairline.h"
#include "support/TempFolder.h"

namespace {

// Pixels of an RGB32 image read back with full alpha, so the constants need the leading FF to
// compare equal.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

using PixelSet = std::set<std::pair<int, int>>;

// Takes exact matches only; a blended shade is left out. As a set, the result can be compared with
// an expected shape whatever order that was built in.
PixelSet PixelsOfColor(const QImage& image, QRgb color) {
  PixelSet pixels;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == color) pixels.insert({x, y});
    }
  }
  return pixels;
}

// Every pixel that is neither white nor black: a line smeared over two.
int InBetweenPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    // The condition adds 1 or 0 for each pixel.
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != kBlack && image.pixel(x, y) != kWhite;
  }
  return n;
}

// The outline of a device rectangle, one device pixel thick.
PixelSet Outline(const QRect& rc) {
  PixelSet pixels;
  // QRect's right and bottom are the last pixels inside it, so the loops include them: a width of
  // 20 from 0 runs to 19. Corners are inserted twice and kept once.
  for (int x = rc.left(); x <= rc.right(); ++x) {
    pixels.insert({x, rc.top()});
    pixels.insert({x, rc.bottom()});
  }
  for (int y = rc.top(); y <= rc.bottom(); ++y) {
    pixels.insert({rc.left(), y});
    pixels.insert({rc.right(), y});
  }
  return pixels;
}

QImage WhiteCanvas(QSize sizeLogical, qreal dRatio) {
  // The size is given in logical units: 20 by 14 at ratio 2 makes 40 by 28 device pixels. With the
  // ratio set on the image, painters go on using logical coordinates.
  QImage image(sizeLogical * dRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(dRatio);
  image.fill(kWhite);
  return image;
}

TEST(Hairline, AFrameIsOneDevicePixelThickOnTheInsideEdgeAtEveryDensity) {
  // The painter is moved as a widget's painter is within its window.
  const QRect rc(2, 3, 10, 6);
  const QPoint ptShift(1, 2);
  for (const qreal dRatio : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(dRatio);
    QImage image = WhiteCanvas(QSize(20, 14), dRatio);
    {
      // The painter has a block of its own, so that painting has ended before the pixels are read.
      QPainter painter(&image);
      painter.translate(ptShift);
      DrawHairlineFrame(painter, rc, Qt::black);
    }
    const int d = static_cast<int>(dRatio);
    // The shift is applied before scaling. At ratio 2 the corner 2,3 moves to 3,5 and lands on
    // 6,10, with a size of 20 by 12.
    const QRect rcDevice((rc.topLeft() + ptShift) * d, rc.size() * d);
    EXPECT_EQ(PixelsOfColor(image, kBlack), Outline(rcDevice));
    EXPECT_EQ(InBetweenPixels(image), 0);
  }
}

TEST(Hairline, AtTheUsualDensityAFrameIsWhatAOnePixelPenDraws) {
  // The whole canvas, then a frame two pixels wide and one two pixels high, whose opposite edges
  // touch with nothing between them.
  for (const QRect& rc : {QRect(0, 0, 20, 14), QRect(3, 4, 2, 7), QRect(5, 1, 9, 2)}) {
    // Puts the size into one number for the failure message: 20 by 14 shows as 2014.
    SCOPED_TRACE(rc.width() * 100 + rc.height());
    QImage ours = WhiteCanvas(QSize(20, 14), 1.0);
    QImage pen = ours;
    {
      QPainter painter(&ours);
      DrawHairlineFrame(painter, rc, Qt::black);
    }
    {
      QPainter painter(&pen);
      painter.setPen(QPen(Qt::black, 1));
      // A one-pixel pen covers one pixel more than the rectangle's width and height, so it is
      // shrunk by one to cover the same area as the frame.
      painter.drawRect(rc.adjusted(0, 0, -1, -1));
    }
    EXPECT_EQ(PixelsOfColor(ours, kBlack), PixelsOfColor(pen, kBlack));
    EXPECT_EQ(ours, pen);
  }
}

TEST(Hairline, APolylineLeavesOutEachEndAndStaysOneDevicePixelThick) {
  const std::vector<QPoint> points = {{2, 2}, {10, 2}, {10, 8}, {4, 8}};
  for (const qreal dRatio : {1.0, 2.0}) {
    SCOPED_TRACE(dRatio);
    QImage image = WhiteCanvas(QSize(16, 12), dRatio);
    {
      QPainter painter(&image);
      DrawHairlinePolyline(painter, points.data(), static_cast<int>(points.size()), Qt::black);
    }
    const int d = static_cast<int>(dRatio);
    PixelSet expected;
    // Each segment stops short of its end point. A corner is drawn by the segment that starts
    // there, and the last point stays white. At ratio 2 the first covers x 4 to 19, the second
    // starts at x 20 and covers y 4 to 15, the third runs from x 20 down to 9.
    for (int x = 2 * d; x < 10 * d; ++x) expected.insert({x, 2 * d});
    for (int y = 2 * d; y < 8 * d; ++y) expected.insert({10 * d, y});
    for (int x = 10 * d; x > 4 * d; --x) expected.insert({x, 8 * d});
    EXPECT_EQ(PixelsOfColor(image, kBlack), expected);
  }
}

TEST(Hairline, ADiagonalIsUnbrokenAtTwiceTheDensity) {
  QImage image = WhiteCanvas(QSize(12, 12), 2.0);
  {
    QPainter painter(&image);
    const QPoint points[] = {{1, 1}, {9, 9}};
    DrawHairlinePolyline(painter, points, 2, Qt::black);
  }
  PixelSet expected;
  // From 1,1 to 9,9 is 2 to 18 in device pixels with the end left out: sixteen single pixels, one
  // per row, rather than blocks of two by two.
  for (int i = 2; i < 18; ++i) expected.insert({i, i});
  EXPECT_EQ(PixelsOfColor(image, kBlack), expected);
}

// What a window shows at twice the density: the child's side.
TEST(HairlineChild, WindowLinesAtTwiceTheDensity) {
  if (ChildRole() != "hairline") {
    GTEST_SKIP() << "runs only as the child of Hairline.WindowLinesAreOneDevicePixelAtTwiceTheDensity";
  }
  StartGuiOnce();
  // Every device coordinate below is a window unit times two, so the test stops here at any other
  // ratio.
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (uMsg == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hWnd, &ps);
      HPEN hPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
      HGDIOBJ hOld = SelectObject(hdc, hPen);
      // The first point is repeated to close the shape, because Polyline does not close it by
      // itself.
      const POINT outline[] = {{10, 60}, {10, 10}, {110, 10}, {110, 60}, {10, 60}};
      Polyline(hdc, outline, 5);
      // The old pen goes back before the new one is deleted, since a pen must not be deleted while
      // it is selected into a device context.
      SelectObject(hdc, hOld);
      DeleteObject(hPen);
      // A wider pen stays as wide as the window's units make it.
      HPEN hWide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
      hOld = SelectObject(hdc, hWide);
      const POINT bar[] = {{20, 100}, {100, 100}};
      Polyline(hdc, bar, 2);
      SelectObject(hdc, hOld);
      DeleteObject(hWide);
      EndPaint(hWnd, &ps);
      return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  };
  wc.hInstance = GetModuleInstance();
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "HairlineTestClass";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND hWnd = CreateWindowExA(0, "HairlineTestClass", "Hairlines", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                              nullptr, nullptr, GetModuleInstance(), nullptr);
  ASSERT_NE(hWnd, nullptr);
  HWND hEdit = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 150, 20, 60, 20, hWnd,
                               nullptr, GetModuleInstance(), nullptr);
  ASSERT_NE(hEdit, nullptr);
  HWND hList = CreateWindowExA(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 150, 60, 60, 40, hWnd,
                               nullptr, GetModuleInstance(), nullptr);
  ASSERT_NE(hList, nullptr);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  // Runs the outstanding paints of the window and its controls before the picture is taken.
  DrainMessages();
  TempFolder folder;
  const QImage image = WindowPicture(hWnd, folder.File("hairlines.png"));
  ASSERT_EQ(image.width() % 2, 0);

  // The outline, one device pixel thick, twice as long.
  PixelSet outline;
  // The outline from 10,10 to 110,60 in window units, doubled to 20,20 and 220,120.
  for (int y = 20; y <= 120; ++y) {
    outline.insert({20, y});
    outline.insert({220, y});
  }
  for (int x = 20; x <= 220; ++x) {
    outline.insert({x, 20});
    outline.insert({x, 120});
  }
  PixelSet black;
  for (const auto& p : PixelsOfColor(image, kBlack)) {
    // Keeps only the corner with the outline. The wide bar lies around row 200 and the controls
    // start at column 300, and their black would spoil the comparison.
    if (p.first < 260 && p.second < 140) black.insert(p);
  }
  EXPECT_EQ(black, outline);
  // The three-pixel pen: six device pixels across.
  int iWideRows = 0;
  // Column 100 is 50 in window units, well within the bar from 20 to 100. The bar's centre is at
  // row 200, so the 40 rows scanned leave room on both sides.
  for (int y = 180; y < 220; ++y) iWideRows += image.pixel(100, y) == kBlack;
  EXPECT_EQ(iWideRows, 6);
  // The edit control's border: its outermost device pixels, and only those.
  const QRect rcEdit(300, 40, 120, 40);
  // Each side is probed at its middle: the outermost pixel is black and the next one inwards is
  // not. The rectangle is the control's 150, 20, 60, 20 doubled.
  EXPECT_EQ(image.pixel(rcEdit.left(), rcEdit.center().y()), kBlack);
  EXPECT_NE(image.pixel(rcEdit.left() + 1, rcEdit.center().y()), kBlack);
  EXPECT_EQ(image.pixel(rcEdit.right(), rcEdit.center().y()), kBlack);
  EXPECT_NE(image.pixel(rcEdit.right() - 1, rcEdit.center().y()), kBlack);
  EXPECT_EQ(image.pixel(rcEdit.center().x(), rcEdit.top()), kBlack);
  EXPECT_NE(image.pixel(rcEdit.center().x(), rcEdit.top() + 1), kBlack);
  EXPECT_EQ(image.pixel(rcEdit.center().x(), rcEdit.bottom()), kBlack);
  EXPECT_NE(image.pixel(rcEdit.center().x(), rcEdit.bottom() - 1), kBlack);
  // The list's border box, drawn by the style: its outermost device pixels
  // only, the contents' colour inside them.
  const QRect rcList(300, 120, 120, 80);
  // (Its height follows its entries; the top and left edges stay put.)
  for (const auto& [ptEdge, ptInside] :
       {std::pair{QPoint(rcList.left(), rcList.top() + 10), QPoint(rcList.left() + 1, rcList.top() + 10)},
        std::pair{QPoint(rcList.left() + 10, rcList.top()), QPoint(rcList.left() + 10, rcList.top() + 1)}}) {
    // The style chooses the border's colour, so the edge is only required to differ from white.
    EXPECT_NE(image.pixel(ptEdge), kWhite);
    EXPECT_EQ(image.pixel(ptInside), kWhite);
  }
  DestroyWindow(hWnd);
}

TEST(Hairline, WindowLinesAreOneDevicePixelAtTwiceTheDensity) {
  StartGuiOnce();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Qt reads the scale factor when the application object is made, which has already happened in
  // this process. That is why the drawing needs a child.
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  const ChildResult result = RunChild("HairlineChild.WindowLinesAtTwiceTheDensity", "hairline", env);
  ASSERT_TRUE(result.bFinished);
  EXPECT_EQ(result.iExitCode, 0) << result.sOutput;
  // A child that skipped its test would also end with 0, so the output is searched for the skip
  // mark.
  EXPECT_EQ(result.sOutput.find("[  SKIPPED ]"), std::string::npos) << result.sOutput;
}

}  // namespace
