// The reconciliation report as its window shows it, and the fixes it
// offers: a missing line goes into the register (reconciled) and the
// report is made again; a named register line can be gone to.
#pragma once

#include "import/Reconciliation.h"
#include "platform/StatementDialogs.h"

class ReconcileReportView final : public ReconcileReportModel {
 public:
  ReconcileReportView(const Statement& statement, StatementMatch& match, std::int64_t iClosingCents,
                      bool bSignUncertain)
      : statement(statement), match(match), iClosingCents(iClosingCents), bSignUncertain(bSignUncertain) {
    Recompute();
  }

  std::string Summary() override;
  std::vector<std::string> Differences() override;
  bool CanAdd(int iDifference) override;
  void Add(int iDifference) override;
  bool CanGoTo(int iDifference) override;

  const ReconciliationReport& Report() const { return report; }
  TransactionNode* RegisterLineOf(int iDifference) const;

 private:
  void Recompute();

  const Statement& statement;
  StatementMatch& match;
  std::int64_t iClosingCents;
  bool bSignUncertain;
  ReconciliationReport report;
};

// Puts the grid on the transaction (switching to View All when View
// Current hides it) with the cursor in its date cell.
void ShowRegisterLine(HWND hWnd, TransactionNode* pNode);
