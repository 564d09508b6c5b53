// The account "Household" open in the main window, and rows typed into it:
// the start of the tests of what a save does (backups, failed saves,
// changes made elsewhere).
#pragma once

#include <string>
#include <vector>

#include "AccountUiFixture.h"

class HouseholdFixture : public AccountUiFixture {
 protected:
  // CARD1.TVN, "Household", limit 5000.00, with n numbered transactions, in
  // the account folder; sets aRecords and sPath.
  void PlaceHousehold(int n);
  // PlaceHousehold, opened. With bDown the cursor goes on to the blank line
  // under the transactions, for typing; without, no save happens until a
  // command.
  void OpenHousehold(int n = 3, bool bDown = true);
  // A row typed and left with Down, which commits and saves it.
  void TypeRow(const std::string& sDate, const std::string& sText, const std::string& sCharge);

  std::vector<Transaction> aRecords;
  std::string sPath;
};
