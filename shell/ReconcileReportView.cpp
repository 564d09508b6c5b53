/*
 * Puts a reconciliation report into words and carries out the fixes chosen from it. Callers name a
 * difference by its position in the report, and that position is checked before it is used. Adding
 * a line changes the register and the shared match, saves the account and then makes the whole
 * report again, so positions obtained earlier no longer hold.
 */
#include "shell/ReconcileReportView.h"

#include "common/ResourceIds.h"
#include "import/StatementAmounts.h"
#include "import/StatementApply.h"
#include "register/RegisterGrid.h"
#include "register/model/RegisterState.h"
#include "shell/CommandActions.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "storage/UndoHistory.h"

void ReconcileReportView::Recompute() {
  report = Reconcile(statement, match, TheTransactionList, iClosingCents, bSignUncertain);
}

std::string ReconcileReportView::Summary() {
  std::string sText = "Statement balance " + CentsText(report.iClosingCents) + "; reconciled balance " +
                      CentsText(report.iOpeningCents) + ".\n";
  if (report.bClosingSignFlipped)
    sText += "The statement gives its balance with the opposite sign to its lines; it is read as " +
             CentsText(report.iClosingCents) + " owed.\n";
  if (report.bBalanced) return sText + "Your account balanced.";
  return sText + "Your account did not balance.\nThe difference is $  " + CentsText(report.iDifferenceCents) +
         ".";
}

std::vector<std::string> ReconcileReportView::Differences() {
  std::vector<std::string> aTexts;
  for (const NamedDifference& difference : report.aDifferences) aTexts.push_back(difference.sText);
  return aTexts;
}

bool ReconcileReportView::CanAdd(int iDifference) {
  // The range test comes first because the later terms index the report; a negative iLine gives no
  // statement line to insert.
  return iDifference >= 0 && iDifference < static_cast<int>(report.aDifferences.size()) &&
         report.aDifferences[iDifference].kind == NamedDifferenceKind::MissingFromRegister &&
         report.aDifferences[iDifference].iLine >= 0;
}

void ReconcileReportView::Add(int iDifference) {
  if (!CanAdd(iDifference)) return;
  const int iLine = report.aDifferences[iDifference].iLine;
  TransactionNode* pNode = InsertLine(statement.aLines[iLine], true, TheTransactionList);
  if (pNode == nullptr) return;
  // Recompute hands this match to Reconcile, so the line is recorded as matched before the report
  // is made again.
  LineMatch& lineMatch = match.aLines[iLine];
  lineMatch.state = LineState::Matched;
  lineMatch.pRegister = pNode;
  lineMatch.kind = DifferenceKind::None;
  TheUndoHistory.SetNextLabel("Add Statement Line");
  SaveAccount();
  RedisplayRegister();
  Recompute();
}

bool ReconcileReportView::CanGoTo(int iDifference) { return RegisterLineOf(iDifference) != nullptr; }

TransactionNode* ReconcileReportView::RegisterLineOf(int iDifference) const {
  if (iDifference < 0 || iDifference >= static_cast<int>(report.aDifferences.size())) return nullptr;
  return report.aDifferences[iDifference].pRegister;
}

void ShowRegisterLine(HWND hWnd, TransactionNode* pNode) {
  if (pNode == nullptr) return;
  // The view is switched before the count below, which depends on bViewCurrent.
  if (bViewCurrent && IsReconciled(*pNode->pTransaction)) ViewCommand(hWnd, CMD_VIEW_ALL);
  // Counts the shown transactions ahead of the node. With two reconciled and three others before
  // it, k is 3 in View Current and 5 in View All.
  int k = 0;
  for (TransactionNode* p = TheTransactionList.pHead; p != nullptr && p != pNode; p = p->pNext)
    if (!bViewCurrent || !IsReconciled(*p->pTransaction)) ++k;
  iFirstShown = k;
  PositionFirstShown(iFirstShown);
  TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
  TheRegisterGrid.SetFocusCell(0, 1);
  TheRegisterGrid.UpdateScrollRange();
  TheRegisterGrid.UpdateScrollPos();
}
