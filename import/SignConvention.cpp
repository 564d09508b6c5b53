// Which sign a statement file gives a charge, from what its lines show.
#include "import/SignConvention.h"

#include <cctype>

bool LooksLikePayment(const std::string& sDescription) {
  std::string sUpper;
  for (char c : sDescription) sUpper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return sUpper.find("PAYMENT") != std::string::npos || sUpper.find("THANK YOU") != std::string::npos ||
         sUpper.find("AUTOPAY") != std::string::npos;
}

SignVerdict DecideSignConvention(const std::vector<SignEvidence>& aLines) {
  int iUsualByType = 0;
  int iReverseByType = 0;
  int iUsualByPayment = 0;
  int iReverseByPayment = 0;
  int iNegative = 0;
  int iPositive = 0;
  for (const SignEvidence& line : aLines) {
    if (line.iRawCents == 0) continue;
    const bool bNegative = line.iRawCents < 0;
    if (line.iDebit != 0) {
      if (bNegative == (line.iDebit > 0))
        ++iUsualByType;
      else
        ++iReverseByType;
    }
    if (LooksLikePayment(line.sDescription)) {
      if (bNegative)
        ++iReverseByPayment;
      else
        ++iUsualByPayment;
    }
    if (bNegative)
      ++iNegative;
    else
      ++iPositive;
  }
  SignVerdict verdict;
  if (iUsualByType != iReverseByType) {
    verdict.decision =
        iUsualByType > iReverseByType ? SignDecision::NegativeIsCharge : SignDecision::PositiveIsCharge;
    verdict.bClear = true;
    return verdict;
  }
  if (iUsualByPayment != iReverseByPayment) {
    verdict.decision =
        iUsualByPayment > iReverseByPayment ? SignDecision::NegativeIsCharge : SignDecision::PositiveIsCharge;
    verdict.bClear = true;
    return verdict;
  }
  // A clear majority is two thirds of the lines or more.
  const int iAll = iNegative + iPositive;
  if (iAll > 0 && 3 * iPositive >= 2 * iAll && iPositive > iNegative) {
    verdict.decision = SignDecision::PositiveIsCharge;
    verdict.bClear = true;
  } else if (iAll > 0 && 3 * iNegative >= 2 * iAll && iNegative > iPositive) {
    verdict.bClear = true;
  }
  return verdict;
}
