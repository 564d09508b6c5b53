// The account "Household" opened for the save tests, and rows typed into it.
#include "HouseholdFixture.h"

#include "storage/AccountState.h"

// Writes the account file, opens it in the main window and types rows into it; aRecords and sPath
// keep what was written and where.
void HouseholdFixture::PlaceHousehold(int n) {
  aRecords = NumberedTransactions(n);
  sPath = PlaceAccount("CARD1.TVN", "Household", aRecords);
}

void HouseholdFixture::OpenHousehold(int n, bool bDown) {
  PlaceHousehold(n);
  OpenPath(sPath);
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_EQ(bAccountOpen, 1);
  ActivateMain();
  if (bDown) Key(Qt::Key_Down);
}

void HouseholdFixture::TypeRow(const std::string& sDate, const std::string& sText,
                               const std::string& sCharge) {
  Type(sDate);
  Key(Qt::Key_Tab);
  Type(sText);
  Key(Qt::Key_Tab);
  Type(sCharge);
  Key(Qt::Key_Down);
  ActivateMain();
}
