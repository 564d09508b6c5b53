// Small account files for tests, written and read back byte for byte.
#include "support/AccountFixture.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "values/DateValue.h"

namespace {

// Clears the whole field first and copies at most N - 1 characters, so the text is terminated and
// no old bytes remain after it. Longer text is cut.
template <std::size_t N>
void CopyText(char (&field)[N], const char* szText) {
  std::memset(field, 0, N);
  std::strncpy(field, szText, N - 1);
}

// The caller must pass at least n decimal digits; nothing is checked here.
int Digits(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
  return v;
}

}  // namespace

Transaction MakeTransaction(const char* szMark, const char* szDateKey, const char* szDescription,
                            double dCharge, double dCredit) {
  Transaction t{};
  CopyText(t.szMark, szMark);
  CopyText(t.szDateKey, szDateKey);
  // Only a key of eight characters sets the year and day of year. An empty or odd key is stored as
  // given with both left at zero, which lets tests build undated or damaged records.
  if (std::strlen(szDateKey) == 8) {
    const int iYear = Digits(szDateKey, 4);
    const int iMonth = Digits(szDateKey + 4, 2);
    int iDay = Digits(szDateKey + 6, 2);
    // Adds the full months before the key's month: 20070301 gives 1 + 31 + 28 = 60.
    for (int m = 1; m < iMonth; ++m) iDay += DaysInMonth(m, iYear);
    t.iYear = static_cast<std::uint16_t>(iYear);
    t.iDayOfYear = static_cast<std::uint16_t>(iDay);
  }
  CopyText(t.szDescription, szDescription);
  t.dCharge = dCharge;
  t.dCredit = dCredit;
  return t;
}

std::vector<Transaction> NumberedTransactions(int n, int iFirstNumber) {
  std::vector<Transaction> a;
  for (int i = iFirstNumber; i < iFirstNumber + n; ++i) {
    // One a day from 2007-01-01; 2007 has 365 days, and long lists run on
    // into the following years.
    int iYear = 2007;
    // Number 365 starts as day 366, more than 2007 holds, so it becomes day 1 of 2008 and the key
    // 20080101. The plain every-fourth-year rule holds for dates before 2100. iFirstNumber must
    // not be negative.
    int iDay = i + 1;
    while (iDay > (iYear % 4 == 0 ? 366 : 365)) iDay -= iYear++ % 4 == 0 ? 366 : 365;
    int iMonth = 1;
    while (iDay > DaysInMonth(iMonth, iYear)) iDay -= DaysInMonth(iMonth++, iYear);
    char szKey[32];
    std::snprintf(szKey, sizeof szKey, "%04d%02d%02d", iYear, iMonth, iDay);
    char szDescription[32];
    std::snprintf(szDescription, sizeof szDescription, "Item %d", i);
    // The charge is one more than the number, so that item 0 has a nonzero amount too.
    a.push_back(MakeTransaction("", szKey, szDescription, i + 1.0, 0.0));
  }
  return a;
}

AccountHeader MakeHeader(const char* szName, double dCreditLimit) {
  AccountHeader header{};
  header.bFileType = ACCOUNT_FILE_TYPE;
  CopyText(header.szAccountName, szName);
  header.dCreditLimit = dCreditLimit;
  return header;
}

// The structs' own bytes, header first and then the records back to back, with no count or
// separator. ReadAccountRecords relies on this layout.
std::string AccountFileBytes(const AccountHeader& header, const std::vector<Transaction>& aRecords) {
  std::string s(reinterpret_cast<const char*>(&header), sizeof header);
  for (const Transaction& t : aRecords) s.append(reinterpret_cast<const char*>(&t), sizeof t);
  return s;
}

bool WriteAccountFile(const std::string& sPath, const AccountHeader& header,
                      const std::vector<Transaction>& aRecords) {
  return WriteFileBytes(sPath, AccountFileBytes(header, aRecords));
}

std::vector<Transaction> ReadAccountRecords(const std::string& sPath) {
  const std::string s = ReadFileBytes(sPath);
  std::vector<Transaction> a;
  // The number of records follows from the file's length alone. An incomplete record at the end is
  // ignored, and a file no longer than the header gives none. The header itself is not checked.
  for (std::size_t i = sizeof(AccountHeader); i + sizeof(Transaction) <= s.size(); i += sizeof(Transaction)) {
    Transaction t;
    std::memcpy(&t, s.data() + i, sizeof t);
    a.push_back(t);
  }
  return a;
}

bool SameRecord(const Transaction& a, const Transaction& b) {
  // The blocks' bytes, not their values: the amounts compare as the file
  // stores them (a negative zero, a damaged NaN), as the reserved bytes do.
  using Block = std::array<unsigned char, sizeof(Transaction)>;
  return std::bit_cast<Block>(a) == std::bit_cast<Block>(b);
}
