// tvn show's output, byte for byte, against what it wrote before its rows
// were formed in large blocks: a readable account in full, and a long one of
// every kind of field (marks, dates inside and outside the two-digit window
// and damaged ones, texts with Windows-1252 and control bytes, amounts of
// every size and none) by its length and a hash of its bytes, in both views
// and every date format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TvnFixture.h"

namespace {

// Each byte is mixed in by an exclusive or and then a multiplication that wraps at 64 bits, so the
// result depends on the order of the bytes as well as their values. Reading them as unsigned char
// keeps bytes from 0x80 up from being sign-extended. The hashes recorded in the last test hold
// only for these two constants.
std::uint64_t Fnv1a(const std::string& s) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// Builds the same iCount rows on every run and every platform with 64-bit wrapping arithmetic, as
// the recorded lengths and hashes require. A change to a table, a modulus or the order of the
// steps gives other rows, and those figures then no longer match.
std::vector<Transaction> EveryKindOfRow(int iCount) {
  static const char* const MARKS[] = {"", "R", "", "X", "\x1B", "\xE9", "", "R"};
  static const char* const KEYS[] = {"20040115", "19750301", "20800229", "22560520", "",
                                     "ABCD0101", "20070230", "20041231", "20050607"};
  static const double AMOUNTS[] = {0.0,   25.5,   0.125, 999.995, 1234567.891, 9999999.99, 12345678.9, -0.0,
                                   0.005, -42.42, 1e300, 5e-324,  100.0,       2.675,      0.1,        7.0};
  const double dNan = std::numeric_limits<double>::quiet_NaN();
  const double dInf = std::numeric_limits<double>::infinity();
  std::vector<Transaction> a;
  // A fixed seed instead of a random one. Each row takes one step of the generator and uses its
  // upper 31 bits as r, from which all of the row's fields are derived.
  std::uint64_t x = 2024;
  for (int i = 0; i < iCount; ++i) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    const unsigned r = static_cast<unsigned>(x >> 33);
    std::string sDescription;
    const int iLength = static_cast<int>(r % 97);  // now and then longer than the field
    for (int k = 0; k < iLength; ++k) {
      // None of the three branches yields a zero byte, so c_str() below passes the whole text on.
      // The first gives 0x80 to 0xFF, the second 2 to 31 (a c divisible by 31 has already gone to
      // the first), and the last 'A' to 'z'.
      const unsigned c = (r >> (k % 23)) + static_cast<unsigned>(k) * 7U;
      if (c % 31 == 0) {
        sDescription += static_cast<char>(0x80 + c % 128);  // Windows-1252, some unassigned
      } else if (c % 53 == 0) {
        sDescription += static_cast<char>(1 + c % 31);  // a control byte
      } else {
        sDescription += static_cast<char>('A' + c % 58);
      }
    }
    double dCharge = AMOUNTS[r % 16];
    double dCredit = AMOUNTS[(r >> 4) % 16];
    // These two come before the step for ordinary rows, which overwrites both amounts unless r is
    // a multiple of 3. With r = 2991 = 3 * 997 the NaN stays; with r = 997 the charge becomes
    // 9.97.
    if (r % 997 == 0) dCharge = dNan;
    if (r % 991 == 0) dCredit = dInf;
    // Most rows are ordinary ones, as in a real account.
    if (r % 3 != 0) {
      dCharge = static_cast<double>(r % 100000) / 100.0;
      dCredit = 0.0;
    }
    // The moduli 8 and 9 are the sizes of MARKS and KEYS, as 16 is that of AMOUNTS above; they
    // have to change together with the tables.
    a.push_back(
        MakeTransaction(MARKS[(r >> 8) % 8], KEYS[(r >> 12) % 9], sDescription.c_str(), dCharge, dCredit));
  }
  return a;
}

TEST(TvnShowBytes, AReadableAccountInFull) {
  TempFolder folder;
  const std::string sPath = folder.File("GOLD.TVN");
  WriteAccountFile(
      sPath, MakeStatementHeader("Gold", 2500.0),
      {MakeTransaction("R", "20040101", "OPENING BALANCE", 500.0, 0.0),
       MakeTransaction("", "20040115", "Caf\xE9 au lait", 4.25, 0.0),
       MakeTransaction("X", "19750301", "A mark the register does not count", 10.0, 0.0),
       MakeTransaction("", "", "No date", 0.0, 0.0),
       MakeTransaction("", "20800229", "Bell\x07 and escape\x1B[2J", 0.0, 12.5),
       MakeTransaction("", "22560520", "A description of exactly forty characters", 1234567.89, 0.0),
       MakeTransaction("", "20041231", "Payment, thank you", 0.0, 1234067.64)});
  // The default view leaves out the reconciled row and starts from its 500.00 as the Opening
  // Balance. The row marked "X" is listed, but its 10.00 does not move the balance, which stays at
  // 504.25.
  const TvnRun current = RunTvn({"show", sPath});
  ASSERT_EQ(current.iExit, TVN_EXIT_OK) << current.sErr;
  EXPECT_EQ(
      current.sOut,
      " R  Date      Transaction Description                           Charge         Credit        Balance\n"
      "    01/15/04  Caf\xC3\xA9 au lait                                        4.25                        "
      "504.25\n"
      "X   03/01/75  A mark the register does not count                 10.00                        504.25\n"
      "              No date                                                                         504.25\n"
      "    02/29/80  Bell? and escape?[2J                                              12.50         491.75\n"
      "    05/20/56  A description of exactly forty characters   1,234,567.89                  1,235,059.64\n"
      "    12/31/04  Payment, thank you                                         1,234,067.64         992.00\n"
      "Opening Balance: 500.00\n"
      "New Balance: 992.00\n"
      "Limit: 2,500.00\n"
      "Available: 1,508.00\n");
  // With --all the reconciled row is listed and the row marked "X" counts too: 504.25 becomes
  // 514.25, and the New Balance ends 10.00 higher, at 1,002.00. Format 2 puts the year first.
  const TvnRun all = RunTvn({"show", "--all", "--date-format", "2", sPath});
  ASSERT_EQ(all.iExit, TVN_EXIT_OK) << all.sErr;
  EXPECT_EQ(
      all.sOut,
      " R  Date      Transaction Description                           Charge         Credit        Balance\n"
      "R   04/01/01  OPENING BALANCE                                   500.00                        500.00\n"
      "    04/01/15  Caf\xC3\xA9 au lait                                        4.25                        "
      "504.25\n"
      "X   75/03/01  A mark the register does not count                 10.00                        514.25\n"
      "              No date                                                                         514.25\n"
      "    80/02/29  Bell? and escape?[2J                                              12.50         501.75\n"
      "    56/05/20  A description of exactly forty characters   1,234,567.89                  1,235,069.64\n"
      "    04/12/31  Payment, thank you                                         1,234,067.64       1,002.00\n"
      "Opening Balance: 500.00\n"
      "New Balance: 1,002.00\n"
      "Limit: 2,500.00\n"
      "Available: 1,498.00\n");
}

TEST(TvnShowBytes, ALongAccountOfEveryKindOfField) {
  TempFolder folder;
  const std::string sPath = folder.File("KINDS.TVN");
  WriteAccountFile(sPath, MakeStatementHeader("Kinds", 5000.0), EveryKindOfRow(6000));
  struct Expected {
    bool bAll;
    int iFormat;
    std::size_t nBytes;
    std::uint64_t iHash;
  };
  // The length is the same in all four date formats of a view, so only the hash tells them apart.
  // The --all view is longer because it also lists the reconciled rows.
  const Expected aExpected[] = {
      {false, 0, 727231, 0x1d6cfcd89763ad42ULL}, {true, 0, 977740, 0xdf6947b35f3c29bfULL},
      {false, 1, 727231, 0x19b058dec12a710cULL}, {true, 1, 977740, 0xe3c75019d04e1b15ULL},
      {false, 2, 727231, 0x9ec0d35e159b9aacULL}, {true, 2, 977740, 0x6137aee9fc96e971ULL},
      {false, 3, 727231, 0x9d2a3c1d6e376692ULL}, {true, 3, 977740, 0x0c8e2acbfa723ef7ULL},
  };
  for (const Expected& e : aExpected) {
    std::vector<std::string> aArgs = {"show", "--date-format", std::to_string(e.iFormat), sPath};
    // Inserted right after the command word, so that "show" stays the first argument and the path
    // the last.
    if (e.bAll) aArgs.insert(aArgs.begin() + 1, "--all");
    const TvnRun run = RunTvn(aArgs);
    ASSERT_EQ(run.iExit, TVN_EXIT_OK) << run.sErr;
    // Length and hash are both checked even if one fails: a wrong hash with the right length means
    // that bytes changed in place, while a wrong length means that text was added or lost.
    EXPECT_EQ(run.sOut.size(), e.nBytes) << e.bAll << " " << e.iFormat;
    EXPECT_EQ(Fnv1a(run.sOut), e.iHash) << e.bAll << " " << e.iFormat;
  }
}

}  // namespace
