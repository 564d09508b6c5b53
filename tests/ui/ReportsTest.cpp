// The reports window over the real main window on a fixed day: its figures
// against sums worked out here, the period chooser, following a committed
// change, and its pictures saved as PNG and PDF.
#include <sys/stat.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "platform/PlatformReports.h"
#include "register/model/RegisterState.h"
#include "shell/ReportsCommand.h"
#include "storage/CycleSettingsFile.h"
#include "support/FocusedTyping.h"
#include "support/register/RegisterFixture.h"

namespace {

// Opens the reports window on a generated account and compares what it shows with totals added up
// separately from the same records. The clock is pinned to 21 December 2026 for each test, because
// the periods and their labels depend on the current day. SumsOf turns the records and a pair of
// date keys into expected totals, and ExpectFigures holds a view against them. After choosing a
// period the tests pump events before they read the view or save a picture of it.
void SetToday(int iYear, int iMonth, int iDay) {
  SYSTEMTIME today{};
  today.wYear = static_cast<WORD>(iYear);
  today.wMonth = static_cast<WORD>(iMonth);
  today.wDay = static_cast<WORD>(iDay);
  SetLocalTimeForTesting(&today);
}

// Two transactions a week from November 2025 to February 2027, at a few shops.
std::vector<Transaction> FourteenMonths() {
  const char* aShops[] = {"Grocer", "Fuel Stop", "Caf\xE9 Noir", "Books", "Pharmacy"};
  std::vector<Transaction> a;
  int iYear = 2025, iMonth = 11, iDay = 1;
  for (int i = 0; i < 120; ++i) {
    char szDate[9];
    std::snprintf(szDate, sizeof szDate, "%04d%02d%02d", iYear, iMonth, iDay);
    // Entries 5, 11, 17 and so on are payments, with a credit and no charge. The others are
    // charges from 12.50 to 45.00. The first 60 entries carry the mark R, the rest none.
    if (i % 6 == 5) {
      a.push_back(MakeTransaction(i < 60 ? "R" : "", szDate, "Payment", 0.0, 120.0 + (i % 3) * 10.0));
    } else {
      a.push_back(MakeTransaction(i < 60 ? "R" : "", szDate, aShops[i % 5], 12.5 + 3.25 * (i % 11), 0.0));
    }
    // Steps of 3 and 4 days alternate, so the records come out in date order. Wrapping after day
    // 28 keeps each date valid in February too: 26 + 4 = 30 becomes day 2 of the next month.
    iDay += 3 + i % 2;
    if (iDay > 28) {
      iDay -= 28;
      if (++iMonth == 13) {
        iMonth = 1;
        ++iYear;
      }
    }
  }
  return a;
}

class ReportsTest : public RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    SetToday(2026, 12, 21);
  }
  void TearDown() override {
    // The window is closed while the fixture's account is still up, and the pinned day is
    // withdrawn so that it does not reach the next test.
    CloseReportsWindow();
    SetLocalTimeForTesting(nullptr);
    RegisterFixture::TearDown();
  }
  std::string PictureFolder() const {
    const char* szFolder = std::getenv("TAVRENN_TEST_PICTURES");
    const std::string sFolder = szFolder != nullptr ? szFolder : "/tmp/tavrenn-ui-images";
    // The result is ignored because the folder may already exist. Only the last level of the path
    // is created, so its parent must be there.
    mkdir(sFolder.c_str(), 0700);
    return sFolder;
  }
};

// In each month's pair the charges come first and the credits second. The map sorts its YYYYMM
// keys into calendar order, which lets ExpectFigures walk it alongside the view's months.
struct Sums {
  std::map<std::string, std::pair<double, double>> months;  // "YYYYMM"
  std::map<std::string, double> shops;
  double dBalanceAtEnd = 0.0;
  int iCount = 0;
};

// Both bounds are inclusive, and YYYYMMDD keys compare correctly as plain text.
Sums SumsOf(const std::vector<Transaction>& a, const std::string& sFrom, const std::string& sTo) {
  Sums sums;
  for (const Transaction& t : a) {
    const std::string sKey = t.szDateKey;
    if (sKey.empty() || sKey > sTo) continue;
    sums.dBalanceAtEnd += t.dCharge - t.dCredit;
    // Records before the period still count towards the closing balance, but not towards its
    // months or shops. With a start of 20260101, a charge from November 2025 changes dBalanceAtEnd
    // alone.
    if (sKey < sFrom) continue;
    sums.months[sKey.substr(0, 6)].first += t.dCharge;
    sums.months[sKey.substr(0, 6)].second += t.dCredit;
    if (t.dCharge != 0.0) sums.shops[t.szDescription] += t.dCharge;
    ++sums.iCount;
  }
  return sums;
}

// The period must hold at least one charge, since the first rank is read directly. Amounts may
// differ by half a cent, which leaves room for floating-point sums.
void ExpectFigures(const ReportsView& view, const Sums& sums) {
  ASSERT_EQ(view.aMonths.size(), sums.months.size());
  std::size_t i = 0;
  for (const auto& [sMonth, amounts] : sums.months) {
    SCOPED_TRACE(sMonth);
    EXPECT_NEAR(view.aMonths[i].dCharges, amounts.first, 0.005);
    EXPECT_NEAR(view.aMonths[i].dCredits, amounts.second, 0.005);
    ++i;
  }
  ASSERT_FALSE(view.aBalance.empty());
  EXPECT_NEAR(view.aBalance.back().dBalance, sums.dBalanceAtEnd, 0.005);
  std::vector<std::pair<double, std::string>> aRanked;
  for (const auto& [sShop, d] : sums.shops) aRanked.emplace_back(d, sShop);
  // Sorting through reverse iterators puts the largest amount first.
  std::sort(aRanked.rbegin(), aRanked.rend());
  ASSERT_EQ(view.aTop.size(), aRanked.size());
  // The first is one that took the most (two may tie).
  EXPECT_NEAR(sums.shops.at(view.aTop[0].sDescription), aRanked[0].first, 0.005) << view.aTop[0].sDescription;
  // Ranks are compared by amount and not by name, so shops with equal totals may appear in either
  // order.
  for (std::size_t iTop = 0; iTop < view.aTop.size(); ++iTop) {
    EXPECT_NEAR(sums.shops.at(view.aTop[iTop].sDescription), aRanked[iTop].first, 0.005) << iTop;
  }
  char szAmount[32];
  std::snprintf(szAmount, sizeof szAmount, "%.2f", aRanked[0].first);
  std::string sAmount = szAmount;
  // The last six characters are three digits, the point and the cents: 1234.56 becomes 1,234.56,
  // while 234.56 is left alone.
  if (sAmount.size() > 6) sAmount.insert(sAmount.size() - 6, ",");
  EXPECT_EQ(view.aTop[0].sAmount, sAmount) << "amounts as the program shows them";
}

TEST_F(ReportsTest, FiguresFollowThePeriodAndEveryCommittedChange) {
  const std::vector<Transaction> aRecords = FourteenMonths();
  OpenAccount(aRecords);
  Command(CMD_REPORTS);
  ASSERT_TRUE(IsReportsWindowOpen());
  const ReportsView* pView = CurrentReportsView();
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->sCaption, "Tavrenn Reports - [Household]");
  EXPECT_EQ(pView->iPeriod, REPORTS_LAST_12_MONTHS);
  EXPECT_EQ(pView->sFrom, "01/01/26");
  EXPECT_EQ(pView->sTo, "12/21/26");
  EXPECT_DOUBLE_EQ(pView->dCreditLimit, 5000.0);
  // The twelve months include the current one, so on 21 December they start on 1 January and end
  // today.
  ExpectFigures(*pView, SumsOf(aRecords, "20260101", "20261221"));
  EXPECT_EQ(pView->aMonths.front().sLabel, "Jan 26");

  ChooseReportsPeriod(REPORTS_ALL, "", "");
  Pump();
  // These bounds sort below and above any real date key, so every dated record is counted.
  ExpectFigures(*CurrentReportsView(), SumsOf(aRecords, "00000000", "99999999"));
  EXPECT_EQ(CurrentReportsView()->aMonths.front().sLabel, "Nov 25");

  // A range: refused dates first, then one that is typed the wrong way round.
  pDriver->ExpectBox(IDOK, "Incorrect Date Format");
  ChooseReportsPeriod(REPORTS_RANGE, "02/30/26", "03/31/26");
  Pump();
  EXPECT_TRUE(pDriver->AllBoxesShown());
  EXPECT_EQ(CurrentReportsView()->iPeriod, REPORTS_ALL) << "a refused range changes nothing";
  // The two dates are swapped rather than refused, and the period runs from 1 March to 31 May.
  ChooseReportsPeriod(REPORTS_RANGE, "05/31/26", "03/01/26");
  Pump();
  EXPECT_EQ(CurrentReportsView()->sFrom, "03/01/26");
  ExpectFigures(*CurrentReportsView(), SumsOf(aRecords, "20260301", "20260531"));

  // This statement, with a cycle closing on the 15th.
  CycleSettings cycle;
  cycle.iClosingDay = 15;
  cycle.iDueDaysAfter = 25;
  ASSERT_TRUE(WriteCycleSettings(sAccountPath.c_str(), cycle));
  // The settings must be on disk before this choice. The 21st is past the closing day, so the open
  // statement runs from 16 December to 15 January.
  ChooseReportsPeriod(REPORTS_THIS_STATEMENT, "", "");
  Pump();
  EXPECT_EQ(CurrentReportsView()->sFrom, "12/16/26");
  EXPECT_EQ(CurrentReportsView()->sTo, "01/15/27");

  // A charge committed in the register shows at once.
  ChooseReportsPeriod(REPORTS_ALL, "", "");
  Pump();
  auto December = []() {
    for (const ReportsMonth& month : CurrentReportsView()->aMonths) {
      if (month.sLabel == "Dec 26") return month.dCharges;
    }
    // No charge total is negative, so -1 means the month is absent and the ASSERT_GT below stops
    // the test.
    return -1.0;
  };
  const double dDecember = December();
  ASSERT_GT(dDecember, 0.0);
  // The reports window took the activation; the user comes back to the register.
  if (QWidget* pMain = WidgetOf(hMainWnd)) {
    pMain->activateWindow();
    QApplication::setActiveWindow(pMain);
  }
  Pump();
  Click(iLastFilledRow + 1, 1);
  Type("12/20/26");
  Key(Qt::Key_Tab);
  Type("Late charge");
  Key(Qt::Key_Tab);
  Type("99.99");
  // Enter after a charge leaves the row, which commits it. The period is not chosen again, so the
  // new figure must come from the window following the register.
  Key(Qt::Key_Return);
  Pump();
  EXPECT_NEAR(December(), dDecember + 99.99, 0.005);
}

TEST_F(ReportsTest, PicturesAsPngAndPdf) {
  OpenAccount(FourteenMonths());
  Command(CMD_REPORTS);
  Pump();
  ChooseReportsPeriod(REPORTS_ALL, "", "");
  Pump();
  const std::string sPng = PictureFolder() + "/reports-window.png";
  const std::string sPdf = PictureFolder() + "/reports-window.pdf";
  // Files left by an earlier run would let the signature checks pass without anything being saved.
  std::remove(sPng.c_str());
  std::remove(sPdf.c_str());
  ASSERT_TRUE(SaveReportsPng(sPng.c_str()));
  ASSERT_TRUE(SaveReportsPdf(sPdf.c_str()));
  std::ifstream png(sPng, std::ios::binary);
  char aPng[8] = {};
  png.read(aPng, 8);
  // A PNG file starts with one non-text byte, so its letters are at offsets 1 to 3.
  EXPECT_EQ(std::string(aPng + 1, 3), "PNG");
  std::ifstream pdf(sPdf, std::ios::binary);
  // The fifth byte stays zero and ends the string after the four that are read.
  char aPdf[5] = {};
  pdf.read(aPdf, 4);
  EXPECT_EQ(std::string(aPdf), "%PDF");
  CloseReportsWindow();
  EXPECT_FALSE(SaveReportsPng(sPng.c_str())) << "no window, no picture";
}

}  // namespace
