// Which sign a statement file gives a charge. Banks write their files from
// the account holder's side (a purchase is negative), but some card issuers
// write a purchase as a positive amount; the register must not import such
// a file upside down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SignEvidence {
  std::int64_t iRawCents = 0;  // as the file writes it
  int iDebit = 0;              // +1 the file calls it a debit, -1 a credit, 0 it says nothing
  std::string sDescription;    // Windows-1252
};

enum class SignDecision {
  NegativeIsCharge,  // the usual convention
  PositiveIsCharge,  // the reverse
};

struct SignVerdict {
  SignDecision decision = SignDecision::NegativeIsCharge;
  // False when nothing in the file tells the two apart clearly (no
  // debit/credit types, no payment line, no clear majority of one sign).
  bool bClear = false;
};

// Weighs, in this order, what the file says about each line's side (its
// debit and credit types), where its payments stand (a line that reads like
// a payment is a credit), and which sign most lines carry (a card statement
// holds more purchases than payments).
SignVerdict DecideSignConvention(const std::vector<SignEvidence>& aLines);

// True when the description reads like a payment to the card.
bool LooksLikePayment(const std::string& sDescription);
