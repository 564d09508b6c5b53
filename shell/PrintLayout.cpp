// The printed register: its lines, columns and pages.
#include "shell/PrintLayout.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "register/model/Balances.h"
#include "register/model/TransactionNode.h"
#include "values/AmountText.h"

// Turns a transaction list into numbered pages on a device context. Collect comes first: it fills
// the entries and sums that PageCount and DrawPage read, while SetHeading supplies the texts at
// the top. The page count is then passed back to DrawPage for each page, and both must be given
// the same page height, since each derives its lines per page from it. Every text is placed by
// PrintInSpan, which measures with the font selected at that moment, so fonts are selected before
// the call.
const PrintSpan PrintSpans[PRINT_SPAN_COUNT] = {
    {0, 32, DT_CENTER},   {32, 101, DT_CENTER}, {101, 101, DT_LEFT},  {101, 346, DT_LEFT},
    {346, 425, DT_RIGHT}, {425, 504, DT_RIGHT}, {504, 595, DT_RIGHT},
};

namespace {

// These index PrintSpans. Entry 2 has no constant because its span runs from 101 to 101: with no
// width, PrintInSpan prints nothing there.
constexpr int SPAN_MARK = 0;
constexpr int SPAN_DATE = 1;
constexpr int SPAN_DESCRIPTION = 3;
constexpr int SPAN_CHARGE = 4;
constexpr int SPAN_CREDIT = 5;
constexpr int SPAN_BALANCE = 6;

constexpr const char* HEADINGS[PRINT_SPAN_COUNT] = {"R",      "Date",   "",       "Transaction Description",
                                                    "Charge", "Credit", "Balance"};

constexpr PrintSpan WHOLE_LINE = {0, PRINT_LINE_WIDTH, DT_CENTER};
constexpr PrintSpan TITLE_SPAN = {0, 400, DT_LEFT};
// Starts where the title's span ends, so a long account name is cut at 400 and cannot run into the
// date.
constexpr PrintSpan DATE_SPAN = {400, PRINT_LINE_WIDTH, DT_RIGHT};
constexpr PrintSpan RANGE_SPAN = {0, PRINT_LINE_WIDTH, DT_LEFT};
// The labels of the totals end just before the balance column, as the
// totals boxes on the screen have their labels at their left.
constexpr PrintSpan TOTAL_LABEL_SPAN = {101, 498, DT_RIGHT};

constexpr int TITLE_Y = 0;
constexpr int RANGE_Y = 22;
constexpr int HEADING_Y = 44;
constexpr int RULE_Y = 59;

// The negative height asks for the height of the characters without their internal leading. The
// caller owns the font and must delete it.
HFONT MakeFont(int iHeight, const char* szFace) {
  return CreateFontA(-iHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, szFace);
}

// Amounts on paper carry their thousands commas; beyond what can be shown
// they take the star form, as on the screen.
void AmountText(double dValue, char* szText) {
  FormatAmountText(dValue, szText);
  // The commas go into the same buffer, so it needs room for them; callers pass AMOUNT_TEXT_SIZE
  // characters.
  InsertThousandsCommas(szText);
}

void Rule(HDC hdc, int xFrom, int xTo, int y) {
  const POINT apt[2] = {{xFrom, y}, {xTo, y}};
  Polyline(hdc, apt, 2);
}

// A field of a record as a terminated text, however the file left it.
template <std::size_t N>
std::string FieldText(const char (&szField)[N]) {
  // A field that fills all N characters has no terminator; strnlen stops at N instead of reading
  // into the next field.
  return std::string(szField, strnlen(szField, N));
}

}  // namespace

void PrintInSpan(HDC hdc, const PrintSpan& span, int y, const char* szText) {
  const int iWidth = span.iRight - span.iLeft;
  if (iWidth <= 0 || szText == nullptr || szText[0] == '\0') return;
  std::string sText(szText);
  SIZE size{};
  GetTextExtentPoint32A(hdc, sText.c_str(), static_cast<int>(sText.size()), &size);
  if (size.cx > iWidth) {
    // Cut at a character, never through one, and say so.
    std::string sCut;
    // Each turn drops one character and measures again with the dots. If no character is left,
    // nothing is printed, not even the dots. Otherwise size holds the width of the cut text, which
    // the alignment below relies on.
    while (!sText.empty()) {
      sText.pop_back();
      sCut = sText + "...";
      GetTextExtentPoint32A(hdc, sCut.c_str(), static_cast<int>(sCut.size()), &size);
      if (size.cx <= iWidth) break;
    }
    sText = sText.empty() ? std::string() : sCut;
    if (sText.empty()) return;
  }
  // In the date span, 32 to 101, a text 45 wide is centred at 32 + (69 - 45) / 2 = 44; in the
  // charge span, 346 to 425, a text 30 wide starts at 395.
  int x = span.iLeft;
  if (span.uAlign == DT_CENTER) {
    x = span.iLeft + (iWidth - size.cx) / 2;
  } else if (span.uAlign == DT_RIGHT) {
    x = span.iRight - size.cx;
  }
  TextOutA(hdc, x, y, sText.c_str(), static_cast<int>(sText.size()));
}

// The entries keep pointers to the list's transactions, so those must stay alive and unchanged
// until the last page is drawn.
void RegisterPrintout::Collect(const TransactionList& list, const PrintRange& range, double dCreditLimit) {
  aEntries.clear();
  dOpening = dNew = dCharges = dCredits = 0.0;
  dLimit = dCreditLimit;
  std::vector<const Transaction*> aAll;
  for (const TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    if (pNode->pTransaction != nullptr) aAll.push_back(pNode->pTransaction);
  }
  // The list is kept in date order already; ordering a copy the same way
  // (year, then day of the year) only makes sure of it for the paper.
  std::stable_sort(aAll.begin(), aAll.end(), [](const Transaction* a, const Transaction* b) {
    const int iYearA = a->iYear, iYearB = b->iYear;
    const int iDayA = a->iDayOfYear, iDayB = b->iDayOfYear;
    return iYearA != iYearB ? iYearA < iYearB : iDayA < iDayB;
  });
  // Charge minus credit, then the previous balance, snapped: the register's
  // own sums, so the paper shows the figures View All shows.
  double dRunning = 0.0;
  double dReconciled = 0.0;
  for (const Transaction* p : aAll) {
    const double dCharge = p->dCharge;
    const double dCredit = p->dCredit;
    dRunning = SnapBalance((dCharge - dCredit) + dRunning);
    if (IsReconciled(*p)) dReconciled = SnapBalance((dCharge - dCredit) + dReconciled);
    // The range is checked only after the sums, so transactions left out still count in the
    // balance. With 100.00 charged before the range, a 30.00 credit as its first line shows 70.00.
    // The column totals below take only the printed lines.
    if (!IsInPrintRange(*p, range)) continue;
    aEntries.push_back({p, dRunning});
    dCharges += dCharge;
    dCredits += dCredit;
  }
  // The opening balance is the sum of all reconciled transactions, whatever the range, not the
  // balance just before the first printed line.
  dOpening = dReconciled;
  dNew = dRunning;
}

void RegisterPrintout::SetHeading(const char* szAccountName, const char* szPrintedOn,
                                  const char* szRangeText) {
  auto copy = [](char* szTo, std::size_t nSize, const char* szFrom) {
    // strncpy writes no terminator when it cuts a text, so the last byte is set by hand. A null
    // text becomes an empty one.
    std::strncpy(szTo, szFrom != nullptr ? szFrom : "", nSize - 1);
    szTo[nSize - 1] = '\0';
  };
  copy(szName, sizeof szName, szAccountName);
  copy(szDate, sizeof szDate, szPrintedOn);
  copy(szRange, sizeof szRange, szRangeText);
}

int RegisterPrintout::LinesPerPage(int iPageHeight) {
  // At least one line, even on a page too short for any, because PageCount divides by this.
  return std::max(1, (iPageHeight - PRINT_FIRST_LINE_Y - PRINT_FOOTER_HEIGHT) / PRINT_LINE_HEIGHT);
}

int RegisterPrintout::PageCount(int iPageHeight) const {
  const int nLines = LinesPerPage(iPageHeight);
  const int n = static_cast<int>(aEntries.size());
  // Rounds up: at 40 lines a page, 85 entries give (85 + 39) / 40 = 3 pages with 5 on the last. No
  // entries still give one page.
  const int nPages = std::max(1, (n + nLines - 1) / nLines);
  const int nOnLast = n - (nPages - 1) * nLines;
  // The totals go below the last line, or onto a page of their own when
  // they would not fit under it.
  return nLines - nOnLast >= PRINT_TOTALS_LINES || nLines < PRINT_TOTALS_LINES ? nPages : nPages + 1;
}

void RegisterPrintout::DrawHead(HDC hdc, HFONT hTitle, HFONT hBold, HFONT hBody) const {
  SelectObject(hdc, hTitle);
  PrintInSpan(hdc, TITLE_SPAN, TITLE_Y, szName);
  SelectObject(hdc, hBody);
  const std::string sPrinted = std::string("Printed ") + szDate;
  PrintInSpan(hdc, DATE_SPAN, TITLE_Y + 3, sPrinted.c_str());
  PrintInSpan(hdc, RANGE_SPAN, RANGE_Y, szRange);
  SelectObject(hdc, hBold);
  for (int i = 0; i < PRINT_SPAN_COUNT; ++i) PrintInSpan(hdc, PrintSpans[i], HEADING_Y, HEADINGS[i]);
  Rule(hdc, 0, PRINT_LINE_WIDTH, RULE_Y);
  SelectObject(hdc, hBody);
}

// Takes 6 units and six line heights from y down; PageCount reserves room through
// PRINT_TOTALS_LINES, so a row added here must be reflected there.
void RegisterPrintout::DrawTotals(HDC hdc, int y, HFONT hBold, HFONT hBody) const {
  char szAmount[AMOUNT_TEXT_SIZE];
  Rule(hdc, PrintSpans[SPAN_CHARGE].iLeft, PRINT_LINE_WIDTH, y + 2);
  y += 6;
  SelectObject(hdc, hBold);
  PrintInSpan(hdc, PrintSpans[SPAN_DESCRIPTION], y, "Totals of the lines printed");
  AmountText(dCharges, szAmount);
  PrintInSpan(hdc, PrintSpans[SPAN_CHARGE], y, szAmount);
  AmountText(dCredits, szAmount);
  PrintInSpan(hdc, PrintSpans[SPAN_CREDIT], y, szAmount);
  y += 2 * PRINT_LINE_HEIGHT;
  const struct {
    const char* szLabel;
    double dValue;
  } aTotals[] = {
      {"Opening Balance", dOpening},
      {"New Balance", dNew},
      {"Limit", dLimit},
      {"Available", Available()},
  };
  for (const auto& total : aTotals) {
    SelectObject(hdc, hBold);
    PrintInSpan(hdc, TOTAL_LABEL_SPAN, y, total.szLabel);
    SelectObject(hdc, hBody);
    AmountText(total.dValue, szAmount);
    PrintInSpan(hdc, PrintSpans[SPAN_BALANCE], y, szAmount);
    y += PRINT_LINE_HEIGHT;
  }
  SelectObject(hdc, hBody);
}

void RegisterPrintout::DrawPage(HDC hdc, int iPage, int iPageCount, int iPageHeight) const {
  HFONT hTitle = MakeFont(14, "Arial Bold");
  HFONT hBold = MakeFont(10, "Arial Bold");
  HFONT hBody = MakeFont(10, "Arial");
  HGDIOBJ hOriginal = SelectObject(hdc, hBody);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, 0x000000);

  DrawHead(hdc, hTitle, hBold, hBody);
  const int nLines = LinesPerPage(iPageHeight);
  const int n = static_cast<int>(aEntries.size());
  // On a page that holds only the totals both ends clamp to n, so the loop prints nothing: 80
  // entries at 40 lines give 80 and 80 for page index 2.
  const int iFirst = std::min(n, iPage * nLines);
  const int iEnd = std::min(n, iFirst + nLines);
  int y = PRINT_FIRST_LINE_Y;
  char szAmount[AMOUNT_TEXT_SIZE];
  for (int i = iFirst; i < iEnd; ++i) {
    const Transaction& transaction = *aEntries[static_cast<std::size_t>(i)].pTransaction;
    PrintInSpan(hdc, PrintSpans[SPAN_MARK], y, FieldText(transaction.szMark).c_str());
    const std::string sKey = FieldText(transaction.szDateKey);
    PrintInSpan(hdc, PrintSpans[SPAN_DATE], y, DateReader.DateKeyToText(sKey.c_str()));
    PrintInSpan(hdc, PrintSpans[SPAN_DESCRIPTION], y, FieldText(transaction.szDescription).c_str());
    const double dCharge = transaction.dCharge;
    const double dCredit = transaction.dCredit;
    // A zero charge or credit leaves its column blank, while the balance is printed even when it
    // is zero.
    if (dCharge != 0.0) {
      AmountText(dCharge, szAmount);
      PrintInSpan(hdc, PrintSpans[SPAN_CHARGE], y, szAmount);
    }
    if (dCredit != 0.0) {
      AmountText(dCredit, szAmount);
      PrintInSpan(hdc, PrintSpans[SPAN_CREDIT], y, szAmount);
    }
    AmountText(aEntries[static_cast<std::size_t>(i)].dBalance, szAmount);
    PrintInSpan(hdc, PrintSpans[SPAN_BALANCE], y, szAmount);
    y += PRINT_LINE_HEIGHT;
  }
  if (iPage == iPageCount - 1) {
    if (iEnd == iFirst && n > 0) y = PRINT_FIRST_LINE_Y;
    if (n == 0) PrintInSpan(hdc, PrintSpans[SPAN_DESCRIPTION], y, "No transactions");
    // Without entries the first line holds the notice, so the totals start one line lower.
    DrawTotals(hdc, n == 0 ? y + PRINT_LINE_HEIGHT : y, hBold, hBody);
  }
  char szPage[64];
  wsprintfA(szPage, "Page %d of %d", iPage + 1, iPageCount);
  PrintInSpan(hdc, WHOLE_LINE, iPageHeight - PRINT_FOOTER_HEIGHT + 8, szPage);

  // The fonts can be deleted only once none of them is selected, so the original goes back first.
  SelectObject(hdc, hOriginal);
  DeleteObject(hTitle);
  DeleteObject(hBold);
  DeleteObject(hBody);
}
