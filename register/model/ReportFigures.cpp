// One pass over the list for the report's sums, then the grouping.
#include "register/model/ReportFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "register/model/TransactionSearch.h"

namespace {

double Finite(double d) { return std::isfinite(d) ? d : 0.0; }

// Sums of cents kept in cents, so that a month of many small amounts adds
// up to what a calculator would say.
double Cents(double d) { return std::round(d * 100.0) / 100.0; }

}  // namespace

// The list must be in date order, since balance points are merged only with the last one, and
// sFirstKey and sLastKey are taken from the first and last dated transactions met in the period.
ReportFigures ComputeReportFigures(const TransactionList& list, const ReportPeriod& period, int iTopCount) {
  ReportFigures figures;
  std::map<int, MonthTotals> months;
  struct Group {
    DescriptionTotal total;
    std::size_t iFirstSeen;
  };
  std::map<std::string, Group> groups;
  // Kept unrounded for the whole pass; only the copies put into aBalance are rounded to cents.
  double dRunning = 0.0;
  bool bBroughtIn = false;
  bool bOnlyBroughtIn = false;
  for (const TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) {
    const Transaction& t = *p->pTransaction;
    const double dCharge = Finite(t.dCharge);
    const double dCredit = Finite(t.dCredit);
    // An undated transaction still moves the balance from where it stands in the list, but enters
    // no month, total or group.
    if (t.szDateKey[0] == '\0') {
      dRunning += dCharge - dCredit;
      continue;
    }
    const std::string sKey(t.szDateKey, strnlen(t.szDateKey, 8));
    if (!period.sFromKey.empty() && sKey < period.sFromKey) {
      dRunning += dCharge - dCredit;
      continue;
    }
    if (!period.sToKey.empty() && sKey > period.sToKey) continue;
    // The opening point waits for the first transaction inside the period, so a period without one
    // has an empty aBalance.
    if (!bBroughtIn) {
      figures.aBalance.push_back({period.sFromKey.empty() ? sKey : period.sFromKey, Cents(dRunning)});
      bBroughtIn = true;
      bOnlyBroughtIn = true;
    }
    dRunning += dCharge - dCredit;
    // The flag keeps a first transaction dated on the opening point's day from overwriting it.
    // With 100 brought in and charges of 20 and 5 on that day, the points are 100 and then 120,
    // which becomes 125.
    if (!bOnlyBroughtIn && figures.aBalance.back().sDateKey == sKey) {
      figures.aBalance.back().dBalance = Cents(dRunning);
    } else {
      figures.aBalance.push_back({sKey, Cents(dRunning)});
    }
    bOnlyBroughtIn = false;
    const int iYear = std::atoi(sKey.substr(0, 4).c_str());
    const int iMonth = std::atoi(sKey.substr(4, 2).c_str());
    // Months are numbered consecutively across years: March 2024 is 2024 * 12 + 3 - 1 = 24290, and
    // dividing by 12 gives back 2024 with remainder 2, month 3.
    MonthTotals& month = months[iYear * 12 + iMonth - 1];
    month.iYear = iYear;
    month.iMonth = iMonth;
    month.dCharges += dCharge;
    month.dCredits += dCredit;
    figures.dCharges += dCharge;
    figures.dCredits += dCredit;
    ++figures.iTransactions;
    if (figures.sFirstKey.empty()) figures.sFirstKey = sKey;
    figures.sLastKey = sKey;
    if (dCharge != 0.0) {
      const std::string sDescription(t.szDescription, strnlen(t.szDescription, DESCRIPTION_SIZE));
      std::string sGroup = FoldSearchText(sDescription.c_str());
      // Blanks at the ends and doubled inside are how the same shop is typed twice.
      std::string sSquashed;
      // Drops a blank that starts the text or follows another, which leaves at most one at the end
      // for the next loop.
      for (char c : sGroup) {
        if (c == ' ' && (sSquashed.empty() || sSquashed.back() == ' ')) continue;
        sSquashed += c;
      }
      while (!sSquashed.empty() && sSquashed.back() == ' ') sSquashed.pop_back();
      // A known key keeps its first description and number. For a new one, groups.size() is read
      // before the insertion, so iFirstSeen counts the groups that came earlier.
      auto [it, bNew] = groups.try_emplace(sSquashed, Group{{sDescription, 0.0, 0}, groups.size()});
      it->second.total.dCharges += dCharge;
      it->second.total.iCount += 1;
    }
  }
  // Every month from the first to the last, a month without transactions
  // standing as zeros so that the bars keep their places in time.
  if (!months.empty()) {
    const int iFirst = months.begin()->first;
    const int iLast = months.rbegin()->first;
    for (int i = iFirst; i <= iLast; ++i) {
      // Asks count first, as months[i] alone would insert an entry whose year and month are 0.
      MonthTotals month = months.count(i) != 0 ? months[i] : MonthTotals{i / 12, i % 12 + 1, 0.0, 0.0};
      month.dCharges = Cents(month.dCharges);
      month.dCredits = Cents(month.dCredits);
      figures.aMonths.push_back(month);
    }
  }
  figures.dCharges = Cents(figures.dCharges);
  figures.dCredits = Cents(figures.dCredits);
  std::vector<Group> aGroups;
  for (auto& [sKey, group] : groups) {
    group.total.dCharges = Cents(group.total.dCharges);
    aGroups.push_back(group);
  }
  // The sums are already rounded to cents, so equal ones compare equal. The tie then goes to the
  // group seen first, because the map yields groups in key order and std::sort does not keep the
  // order of equals.
  std::sort(aGroups.begin(), aGroups.end(), [](const Group& a, const Group& b) {
    if (a.total.dCharges != b.total.dCharges) return a.total.dCharges > b.total.dCharges;
    return a.iFirstSeen < b.iFirstSeen;
  });
  for (std::size_t i = 0; i < aGroups.size() && static_cast<int>(i) < iTopCount; ++i) {
    figures.aTop.push_back(aGroups[i].total);
  }
  return figures;
}

ReportPeriod LastTwelveMonths(const std::string& sTodayKey) {
  ReportPeriod period;
  // A key that is too short gives a period open at both ends, which takes in every dated
  // transaction.
  if (sTodayKey.size() < 8) return period;
  int iYear = std::atoi(sTodayKey.substr(0, 4).c_str());
  int iMonth = std::atoi(sTodayKey.substr(4, 2).c_str());
  // For 20240315 this is 24290 - 11 = 24279, that is 2023 with remainder 3, so the period starts
  // on 20230401.
  const int iIndex = iYear * 12 + iMonth - 1 - 11;
  char sz[40];
  std::snprintf(sz, sizeof sz, "%04d%02d01", iIndex / 12, iIndex % 12 + 1);
  period.sFromKey = sz;
  period.sToKey = sTodayKey.substr(0, 8);
  return period;
}
