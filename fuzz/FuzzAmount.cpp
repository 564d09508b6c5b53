// Typed amounts through every check, and arbitrary doubles (as a damaged file
// would hold) through the display form. No check may read or write outside
// the text, the cleaned texts hold only what they may, and every display
// form fits its buffer with its commas.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "support/FuzzDriver.h"
#include "values/AmountText.h"

namespace {

bool OnlyOf(const char* szText, const char* szAllowed, bool bLeadingMinus) {
  for (const char* p = szText; *p != '\0'; ++p) {
    if (std::strchr(szAllowed, *p) == nullptr && !(bLeadingMinus && *p == '-' && p == szText)) return false;
  }
  return true;
}

// A copy in a buffer of exactly its size.
std::unique_ptr<char[]> Copy(const std::string& sText) {
  std::unique_ptr<char[]> p(new char[sText.size() + 1]);
  std::memcpy(p.get(), sText.c_str(), sText.size() + 1);
  return p;
}

void CheckDisplay(Amount dValue) {
  // Two more bytes than the display form needs, as the callers give.
  std::unique_ptr<char[]> pText(new char[AMOUNT_TEXT_SIZE]);
  FormatAmountText(dValue, pText.get());
  std::size_t nPlain = std::strlen(pText.get());
  FUZZ_REQUIRE(nPlain + 2 < AMOUNT_TEXT_SIZE);
  InsertThousandsCommas(pText.get());
  FUZZ_REQUIRE(std::strlen(pText.get()) <= nPlain + 2);
  if (std::fabs(dValue) <= MAX_DISPLAY_AMOUNT) {
    std::string sBare = pText.get();
    std::unique_ptr<char[]> pBack = Copy(sBare);
    FUZZ_REQUIRE(std::fabs(ReadAmount(StripAmountText(pBack.get())) - dValue) <= 0.005 + 1e-9);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallFuzzDriver();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string sText(reinterpret_cast<const char*>(data), size);
  sText = sText.c_str();  // a typed text ends at its first terminator

  int iCellBad = CellAmountHasBadChars(Copy(sText).get());
  int iDialogBad = AmountHasBadChars(Copy(sText).get());
  FUZZ_REQUIRE(iCellBad == 0 || iCellBad == 1);
  FUZZ_REQUIRE(iDialogBad == 0 || iDialogBad == 1);

  std::unique_ptr<char[]> pCell = Copy(sText);
  int iOutOfRange = CellAmountOutOfRange(pCell.get());
  FUZZ_REQUIRE(OnlyOf(pCell.get(), "0123456789.", false));
  FUZZ_REQUIRE((iOutOfRange == 1) == (ReadAmount(pCell.get()) > MAX_ENTRY_AMOUNT));
  if (iCellBad == 0 && iOutOfRange == 0) {
    Amount dValue = ReadAmount(pCell.get());
    FUZZ_REQUIRE(dValue >= 0.0 && dValue <= MAX_ENTRY_AMOUNT);
    CheckDisplay(dValue);
  }

  std::unique_ptr<char[]> pStatement = Copy(sText);
  int iStatement = CheckStatementAmount(pStatement.get());
  FUZZ_REQUIRE(OnlyOf(pStatement.get(), "0123456789.", true));
  std::unique_ptr<char[]> pBalance = Copy(sText);
  int iBalance = CheckBalanceAmount(pBalance.get());
  std::unique_ptr<char[]> pLimit = Copy(sText);
  AmountCheckResult eLimit = CheckCreditLimit(pLimit.get());
  FUZZ_REQUIRE(std::strcmp(pStatement.get(), pBalance.get()) == 0);
  FUZZ_REQUIRE(std::strcmp(pStatement.get(), pLimit.get()) == 0);
  Amount dValue = ReadAmount(pStatement.get());
  FUZZ_REQUIRE(!std::isnan(dValue));
  // The three ranges nest: what the statement check takes, the balance check
  // takes too; a limit in range is a statement amount in range.
  FUZZ_REQUIRE(iStatement == 1 || iBalance == 0);
  FUZZ_REQUIRE(eLimit != AMOUNT_IN_RANGE || iStatement == 0);
  FUZZ_REQUIRE((eLimit == AMOUNT_NEGATIVE) == (dValue < 0.0));
  if (iBalance == 0) CheckDisplay(dValue);

  // Any eight bytes as the double a damaged account file could hold.
  if (size >= sizeof(double)) {
    double dRaw;
    std::memcpy(&dRaw, data, sizeof dRaw);
    CheckDisplay(dRaw);
  }
  return 0;
}
