// Printer contexts: the print dialog through the test's driver, documents and
// pages in the order the platform demands, the logical page spanning the
// printable width, and jobs that are dropped leaving nothing behind.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GuiTestApp.h"
#include "platform/ModalDriver.h"
#include "support/TempFolder.h"

namespace {

// Prints through the Windows printer calls into real PDF files and reads them back with pdfinfo
// and pdftotext. The driver class stands in for the print dialog: it supplies the answer and the
// file path, and collects the page numbers reported to it. A test gets a context from PrintDlgA,
// brackets its output with StartDocA, StartPage, EndPage and EndDoc, and looks at the file only
// after EndDoc, because nothing is delivered earlier. Each test works in a temporary home with an
// output folder that starts empty, so any leftover file shows.
class PrintDialogDriver : public ModalDriver {
 public:
  // Installs itself for its own lifetime and puts the former driver back at the end. Nested
  // drivers must therefore be destroyed in reverse order; copying is ruled out because a second
  // destructor would restore again.
  PrintDialogDriver() : pPrevious(GetModalDriver()) { SetModalDriver(this); }
  ~PrintDialogDriver() override { SetModalDriver(pPrevious); }
  PrintDialogDriver(const PrintDialogDriver&) = delete;
  PrintDialogDriver& operator=(const PrintDialogDriver&) = delete;

  int OnMessageBox(HWND, LPCSTR, LPCSTR, UINT) override { return IDOK; }
  int OnPrintDialog(HWND, LPSTR lpszPdfPath, int cchMax) override {
    // Bounded by the caller's buffer: a longer path is cut off and still terminated. For any
    // answer but IDOK the buffer is left untouched.
    if (iAnswer == IDOK) std::snprintf(lpszPdfPath, static_cast<size_t>(cchMax), "%s", sPath.c_str());
    return iAnswer;
  }
  void OnPrintPage(HDC, int iPage) override { aPages.push_back(iPage); }

  int iAnswer = IDOK;
  std::string sPath;
  std::vector<int> aPages;

 private:
  ModalDriver* pPrevious;
};

// Collects standard output only; if the command cannot be started the result is an empty string.
// Callers put paths in single quotes, so a path must not contain one.
std::string RunCommand(const std::string& sCommand) {
  std::string sOut;
  if (FILE* p = popen(sCommand.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) sOut.append(buf, n);
    pclose(p);
  }
  return sOut;
}

// Picks the number out of the "Pages:" line. If there is none, as for a file that is missing or no
// PDF, the answer is -1, which no expected count equals.
int PdfPageCount(const std::string& sPath) {
  std::smatch m;
  const std::string sInfo = RunCommand("pdfinfo '" + sPath + "' 2>/dev/null");
  return std::regex_search(sInfo, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

struct WordBox {
  double xMin;
  double xMax;
  std::string sWord;
};
// The words of the first page with their horizontal extent in points.
std::vector<WordBox> FirstPageWords(const std::string& sPath) {
  const std::string sHtml = RunCommand("pdftotext -bbox -f 1 -l 1 '" + sPath + "' - 2>/dev/null");
  std::vector<WordBox> aWords;
  // Three groups are kept: left edge, right edge and the word itself. The vertical positions are
  // matched but dropped.
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(sHtml.begin(), sHtml.end(), word); it != std::sregex_iterator(); ++it) {
    aWords.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  }
  return aWords;
}

// The iteration order is unspecified, so callers compare the result only with an empty list or a
// single name.
std::vector<std::string> Names(const std::string& sFolder) {
  std::vector<std::string> a;
  for (const auto& e : std::filesystem::directory_iterator(sFolder))
    a.push_back(e.path().filename().string());
  return a;
}

class PrintingTest : public ::testing::Test {
 protected:
  // sFolder has to exist before the path is formed for the driver. The driver itself is a member,
  // so it is installed before this runs and stays until the fixture is gone.
  void SetUp() override {
    StartGuiOnce();
    home.UseAsHome();
    sFolder = home.File("out");
    std::filesystem::create_directory(sFolder);
    driver.sPath = sFolder + "/job.pdf";
  }

  // Uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
  // value. The context may therefore be null, and each caller checks it and later owns its
  // deletion.
  HDC PrinterContext() {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    EXPECT_TRUE(PrintDlgA(&pd));
    return pd.hDC;
  }

  TempFolder home;
  std::string sFolder;
  PrintDialogDriver driver;
};

TEST_F(PrintingTest, PrintDialogAnswersAsTheDriverChose) {
  // Cancel and failure both return FALSE; only CommDlgExtendedError tells them apart, with 0 for
  // Cancel and a code for a failure.
  struct Case {
    const char* szName;
    int iAnswer;
    const char* szPath;  // nullptr: the test folder's job.pdf
    DWORD dwFlags;
    DWORD cbSize;
    BOOL bResult;
    DWORD dwError;
    bool bContext;
  };
  const Case aCases[] = {
      {"a PDF file, with a context", IDOK, nullptr, PD_RETURNDC, sizeof(PRINTDLGA), TRUE, 0, true},
      {"a PDF file, no context asked for", IDOK, nullptr, 0, sizeof(PRINTDLGA), TRUE, 0, false},
      {"the user's Cancel", IDCANCEL, nullptr, PD_RETURNDC, sizeof(PRINTDLGA), FALSE, 0, false},
      {"OK without a file", IDOK, "", PD_RETURNDC, sizeof(PRINTDLGA), FALSE, PDERR_PRINTERNOTFOUND, false},
      {"a structure too small", IDOK, nullptr, PD_RETURNDC, 4, FALSE, CDERR_INITIALIZATION, false},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    driver.iAnswer = c.iAnswer;
    driver.sPath = c.szPath != nullptr ? c.szPath : sFolder + "/job.pdf";
    PRINTDLGA pd{};
    pd.lStructSize = c.cbSize;
    pd.Flags = c.dwFlags;
    // Starts at a value other than 1, so the check below proves that PrintDlgA wrote the field.
    pd.nCopies = 3;
    EXPECT_EQ(PrintDlgA(&pd), c.bResult);
    EXPECT_EQ(CommDlgExtendedError(), c.dwError);
    EXPECT_EQ(pd.hDC != nullptr, c.bContext);
    if (c.bResult) {
      EXPECT_EQ(pd.nCopies, 1) << "the printer makes the copies itself";
    }
    if (pd.hDC != nullptr) {
      EXPECT_TRUE(DeleteDC(pd.hDC));
    }
  }
  EXPECT_TRUE(Names(sFolder).empty()) << "asking for a printer writes nothing";
}

TEST_F(PrintingTest, TheLogicalLineSpansThePrintableWidth) {
  HDC hdc = PrinterContext();
  ASSERT_NE(hdc, nullptr);
  // A4 with half an inch all round: 523.28 x 769.89 points printable.
  const double dWidth = 595.28 - 72.0;
  const double dHeight = 841.89 - 72.0;
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 595);
  // The 595 units cover 523.28 points, so a unit is about 0.88 points. The same scale gives about
  // 875 units of height and about 82 units to the inch; the width in millimetres is about 185.
  EXPECT_NEAR(GetDeviceCaps(hdc, VERTRES), dHeight * 595.0 / dWidth, 1.0);
  EXPECT_NEAR(GetDeviceCaps(hdc, HORZSIZE), dWidth * 25.4 / 72.0, 1.0);
  EXPECT_NEAR(GetDeviceCaps(hdc, LOGPIXELSX), 72.0 * 595.0 / dWidth, 1.0);

  DOCINFOA di{sizeof(DOCINFOA), "Span", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(hdc, &di), 0);
  ASSERT_GT(StartPage(hdc), 0);
  HFONT hFont =
      CreateFontA(-10, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
  HGDIOBJ hOld = SelectObject(hdc, hFont);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(hdc, "RIGHT", 5, &size));
  EXPECT_TRUE(TextOutA(hdc, 0, 0, "LEFT", 4));
  // Starting at 595 minus the measured width makes the word end exactly at the right edge of the
  // logical page. That holds only while the same font is selected for measuring and drawing.
  EXPECT_TRUE(TextOutA(hdc, 595 - size.cx, 0, "RIGHT", 5));
  RECT rc{0, 20, 595, 40};
  EXPECT_GT(DrawTextA(hdc, "MIDDLE", -1, &rc, DT_CENTER | DT_SINGLELINE), 0);
  const POINT apt[2] = {{0, 50}, {595, 50}};
  EXPECT_TRUE(Polyline(hdc, apt, 2));
  // The font must be out of the context before it can be deleted below.
  SelectObject(hdc, hOld);
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  DeleteObject(hFont);
  DeleteDC(hdc);

  // Negative start values lie outside the page, so a word missing from the PDF fails its check.
  double dLeft = -1, dRight = -1, dMiddle = -1;
  for (const WordBox& w : FirstPageWords(driver.sPath)) {
    if (w.sWord == "LEFT") dLeft = w.xMin;
    if (w.sWord == "RIGHT") dRight = w.xMax;
    if (w.sWord == "MIDDLE") dMiddle = (w.xMin + w.xMax) / 2;
  }
  // Points from the paper's edge: the margin, then the 595 units scaled to
  // the printable width (within a unit's rounding).
  EXPECT_NEAR(dLeft, 36.0, 1.0);
  // The right edge is 36 + 523.28 = 559.28 points and the middle 36 + 261.64 = 297.64, which is
  // also half the paper's width.
  EXPECT_NEAR(dRight, 36.0 + dWidth, 1.5);
  EXPECT_NEAR(dMiddle, 36.0 + dWidth / 2, 1.5);
}

TEST_F(PrintingTest, DocumentsAndPagesMustComeInOrder) {
  HDC hdc = PrinterContext();
  ASSERT_NE(hdc, nullptr);
  DOCINFOA di{sizeof(DOCINFOA), "Order", nullptr, nullptr, 0};
  // With no document started, each of the page and document calls must be refused, and StartDocA
  // must still work afterwards.
  EXPECT_EQ(StartPage(hdc), SP_ERROR) << "no document yet";
  EXPECT_EQ(EndPage(hdc), SP_ERROR);
  EXPECT_EQ(EndDoc(hdc), SP_ERROR);
  EXPECT_EQ(AbortDoc(hdc), SP_ERROR);
  ASSERT_GT(StartDocA(hdc, &di), 0);
  EXPECT_EQ(StartDocA(hdc, &di), SP_ERROR) << "one document at a time";
  EXPECT_EQ(EndPage(hdc), SP_ERROR) << "no page yet";
  ASSERT_GT(StartPage(hdc), 0);
  EXPECT_EQ(StartPage(hdc), SP_ERROR) << "a page is open";
  // A refused call may not disturb the open page or document: the EndPage and EndDoc that follow
  // must succeed, and the file must have exactly one page.
  EXPECT_EQ(EndDoc(hdc), SP_ERROR) << "the page must end first";
  EXPECT_GT(EndPage(hdc), 0);
  EXPECT_GT(EndDoc(hdc), 0);
  EXPECT_EQ(PdfPageCount(driver.sPath), 1);
  // Other contexts and stale handles are no printers.
  EXPECT_EQ(StartDocA(nullptr, &di), SP_ERROR);
  // A live context that is no printer, as opposed to the null handle tried before it.
  HDC hMemory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(StartDocA(hMemory, &di), SP_ERROR);
  EXPECT_EQ(GetDeviceCaps(hMemory, HORZRES), 1);
  DeleteDC(hMemory);
  EXPECT_TRUE(DeleteDC(hdc));
}

TEST_F(PrintingTest, EveryPageEndsUpInTheFileInOrder) {
  HDC hdc = PrinterContext();
  ASSERT_NE(hdc, nullptr);
  DOCINFOA di{sizeof(DOCINFOA), "Pages", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(hdc, &di), 0);
  for (int i = 1; i <= 3; ++i) {
    ASSERT_GT(StartPage(hdc), 0);
    const std::string sText = "Sheet" + std::to_string(i);
    TextOutA(hdc, 100, 100, sText.c_str(), static_cast<int>(sText.size()));
    ASSERT_GT(EndPage(hdc), 0);
    EXPECT_FALSE(std::filesystem::exists(driver.sPath)) << "nothing is delivered before the end";
  }
  ASSERT_GT(EndDoc(hdc), 0);
  // The driver is told of each page by number, counted from 1.
  EXPECT_EQ(driver.aPages, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(PdfPageCount(driver.sPath), 3);
  const std::string sText = RunCommand("pdftotext '" + driver.sPath + "' - 2>/dev/null");
  const size_t i1 = sText.find("Sheet1"), i2 = sText.find("Sheet2"), i3 = sText.find("Sheet3");
  // Checking only the last word is enough: npos is the largest size_t, so a missing Sheet1 or
  // Sheet2 fails one of the two comparisons below.
  ASSERT_NE(i3, std::string::npos);
  EXPECT_LT(i1, i2);
  EXPECT_LT(i2, i3);
  // The finished file must be alone in the folder, with no working file left beside it.
  EXPECT_EQ(Names(sFolder), std::vector<std::string>{"job.pdf"});
  // The context can print a second document.
  const std::string sAgain = sFolder + "/again.pdf";
  // The output name in the document info takes the place of the path chosen in the dialog, and the
  // page count is read from that file.
  DOCINFOA di2{sizeof(DOCINFOA), "Again", sAgain.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(hdc, &di2), 0);
  ASSERT_GT(StartPage(hdc), 0);
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  EXPECT_EQ(PdfPageCount(sAgain), 1);
  DeleteDC(hdc);
}

TEST_F(PrintingTest, ADroppedJobLeavesNothingAndKeepsTheOldFile) {
  struct Case {
    const char* szName;
    bool bDeleteContext;  // DeleteDC in the middle instead of AbortDoc
    bool bInPage;         // dropped while a page is open
  };
  const Case aCases[] = {
      {"AbortDoc between pages", false, false},
      {"AbortDoc inside a page", false, true},
      {"DeleteDC inside a page", true, true},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    {
      // The inner scope closes the stream, so the old content is on disk before the job starts.
      std::ofstream old(driver.sPath);
      old << "old";
    }
    HDC hdc = PrinterContext();
    ASSERT_NE(hdc, nullptr);
    DOCINFOA di{sizeof(DOCINFOA), "Dropped", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(hdc, &di), 0);
    ASSERT_GT(StartPage(hdc), 0);
    TextOutA(hdc, 0, 0, "gone", 4);
    // One page is completed in every case, so the job already holds finished output when it is
    // dropped.
    ASSERT_GT(EndPage(hdc), 0);
    if (c.bInPage) {
      ASSERT_GT(StartPage(hdc), 0);
    }
    if (c.bDeleteContext) {
      // Deleting the context with a page open has to drop the job just as AbortDoc does.
      EXPECT_TRUE(DeleteDC(hdc));
    } else {
      EXPECT_GT(AbortDoc(hdc), 0);
      EXPECT_EQ(EndDoc(hdc), SP_ERROR) << "the document is gone";
      DeleteDC(hdc);
    }
    std::ifstream in(driver.sPath);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "old");
    EXPECT_EQ(Names(sFolder), std::vector<std::string>{"job.pdf"});
  }
}

TEST_F(PrintingTest, AFileThatCannotBeMadeFailsAtTheStart) {
  // The folder "missing" does not exist. PrintDlgA still hands out a context for this path, and
  // the failure shows only at StartDocA.
  driver.sPath = sFolder + "/missing/job.pdf";
  HDC hdc = PrinterContext();
  ASSERT_NE(hdc, nullptr);
  DOCINFOA di{sizeof(DOCINFOA), "Nowhere", nullptr, nullptr, 0};
  EXPECT_EQ(StartDocA(hdc, &di), SP_ERROR);
  EXPECT_EQ(StartPage(hdc), SP_ERROR);
  DeleteDC(hdc);
  // The failed start may not create the missing folder either.
  EXPECT_TRUE(Names(sFolder).empty());
}

}  // namespace
