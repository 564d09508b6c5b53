// The register's state that the list, balances, grid and saving share.
#include "register/model/RegisterState.h"

TransactionList TheTransactionList;

int bViewCurrent = VIEW_CURRENT;
int iFirstShown = 0;
TransactionNode* apRowNode[GRID_ROW_COUNT] = {};
int iLastFilledRow = -1;
int iCurRow = 0;

double dOpeningBalance = 0.0;
double dNewBalance = 0.0;
int iShownCount = 0;

TransactionNode* CurrentRowNode() {
  if (iCurRow < 0 || iCurRow >= GRID_ROW_COUNT) return nullptr;
  return apRowNode[iCurRow];
}

void PositionFirstShown(int k) {
  TheTransactionList.PositionFirstShownNear(k, ViewModeFromFlag(bViewCurrent));
}
