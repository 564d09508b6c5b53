// The balance pass as the register runs it. One keystroke can ask for the
// pass several times (storing the row, checking before a move, refilling the
// balance cells, refreshing the grid), and on a long account each pass walks
// every transaction. During the register's own actions the pass is run
// again only when something it reads may have changed since the last one:
// a mark or an amount the register wrote, the list's members or their order,
// the view or the credit limit, or any pass run by other code in between
// (other code that changes the account runs one before the totals are shown
// again). Called from outside an action, every call runs the pass.
#pragma once

#include "register/model/TransactionNode.h"

class BalancePass {
 public:
  // Marks one action of the register (a key, a click, a command); nested
  // scopes belong to the outermost one.
  class Scope {
   public:
    Scope() { ++iDepth; }
    ~Scope() { --iDepth; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Watches what a store or an amount cell writes into a Transaction and
  // tells the pass when the mark or an amount has changed: at Check() and
  // when it goes out of scope.
  class Watch {
   public:
    explicit Watch(const Transaction& transaction);
    ~Watch() { Check(); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    void Check();

   private:
    const Transaction& watched;
    char cMark;
    double dCharge;
    double dCredit;
  };

  // RecomputeBalances(), or the answer of the last pass when nothing it
  // reads can have changed since.
  static int Run();
  // Something the pass reads has changed.
  static void Changed();

 private:
  // What the last pass run here saw, beside the balances it left.
  struct Seen {
    unsigned long iPass;  // iBalancePassCount right after it
    const TransactionNode* pHead;
    const TransactionNode* pTail;
    int bViewCurrent;
    double dLimit;
    int iResult;
  };
  static bool StillCurrent();

  static int iDepth;
  static bool bKnown;
  static Seen seen;
};
