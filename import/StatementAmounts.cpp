// Money amounts as banks write them in text files, read exactly into cents.
#include "import/StatementAmounts.h"

#include <cmath>

namespace {

constexpr std::int64_t LIMIT_CENTS = 9999999999999;  // 99,999,999,999.99

}  // namespace

bool ParseStatementAmount(const std::string& sText, bool bDecimalComma, std::int64_t& iCents) {
  const char cDecimal = bDecimalComma ? ',' : '.';
  const char cGroup = bDecimalComma ? '.' : ',';
  bool bNegative = false;
  bool bSign = false;
  bool bOpenParen = false;
  bool bCloseParen = false;
  bool bDecimalSeen = false;
  bool bAnyDigit = false;
  bool bDigitsEnded = false;
  int iDecimals = 0;
  std::int64_t iWhole = 0;
  std::int64_t iFraction = 0;
  for (std::size_t i = 0; i < sText.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(sText[i]);
    if (c >= '0' && c <= '9') {
      if (bDigitsEnded || bCloseParen) return false;
      bAnyDigit = true;
      if (bDecimalSeen) {
        ++iDecimals;
        if (iDecimals > 2) {
          if (c != '0') return false;  // a fraction of a cent would be lost
          continue;
        }
        iFraction = iFraction * 10 + (c - '0');
      } else {
        iWhole = iWhole * 10 + (c - '0');
        if (iWhole > LIMIT_CENTS / 100) return false;
      }
    } else if (c == static_cast<unsigned char>(cDecimal)) {
      if (bDecimalSeen || bDigitsEnded) return false;
      bDecimalSeen = true;
    } else if (c == static_cast<unsigned char>(cGroup)) {
      if (!bAnyDigit || bDecimalSeen || bDigitsEnded) return false;
    } else if (c == ' ' || c == '\t' || c == '$' || c == 0xA0) {
      // Blanks and the dollar sign around or inside the number carry nothing;
      // the no-break space groups thousands in many banks' files.
      if (bAnyDigit && c != ' ' && c != 0xA0) bDigitsEnded = true;
    } else if (c == 0xE2 && i + 2 < sText.size() && static_cast<unsigned char>(sText[i + 1]) == 0x82 &&
               static_cast<unsigned char>(sText[i + 2]) == 0xAC) {
      i += 2;  // the euro sign in UTF-8
      if (bAnyDigit) bDigitsEnded = true;
    } else if (c == '-' || c == '+') {
      if (bSign) return false;
      bSign = true;
      bNegative = c == '-';
      if (bAnyDigit) bDigitsEnded = true;  // "12.00-"
    } else if (c == '(') {
      if (bOpenParen || bAnyDigit || bSign) return false;
      bOpenParen = true;
    } else if (c == ')') {
      if (!bOpenParen || bCloseParen || !bAnyDigit) return false;
      bCloseParen = true;
    } else {
      return false;
    }
  }
  if (!bAnyDigit || bOpenParen != bCloseParen) return false;
  if (bOpenParen && bSign) return false;
  if (iDecimals == 1) iFraction *= 10;
  std::int64_t iValue = iWhole * 100 + iFraction;
  if (iValue > LIMIT_CENTS) return false;
  iCents = bNegative || bOpenParen ? -iValue : iValue;
  return true;
}

bool CentsFromDouble(double dValue, std::int64_t& iCents) {
  if (!std::isfinite(dValue) || std::fabs(dValue) > static_cast<double>(LIMIT_CENTS) / 100.0) return false;
  iCents = static_cast<std::int64_t>(std::llround(dValue * 100.0));
  return true;
}

std::string CentsText(std::int64_t iCents) {
  const bool bNegative = iCents < 0;
  std::uint64_t iValue =
      bNegative ? static_cast<std::uint64_t>(-(iCents + 1)) + 1 : static_cast<std::uint64_t>(iCents);
  std::string sFraction = std::to_string(iValue % 100);
  if (sFraction.size() < 2) sFraction = "0" + sFraction;
  std::string sWhole = std::to_string(iValue / 100);
  std::string sGrouped;
  for (std::size_t i = 0; i < sWhole.size(); ++i) {
    if (i > 0 && (sWhole.size() - i) % 3 == 0) sGrouped += ',';
    sGrouped += sWhole[i];
  }
  return (bNegative ? "-" : "") + sGrouped + "." + sFraction;
}
