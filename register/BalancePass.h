// The balance pass as the register runs it. One keystroke can ask for the
// pass several times (storing the row, checking before a move, refilling the
// balance cells, refreshing the grid), and on a long account each pass walks
// every transaction. Within one action of the register the pass is run
// again only when something it reads has changed since: a mark, an amount,
// the list's members or their order. Outside an action every call runs it.
#pragma once

#include "storage/TransactionRecord.h"

class BalancePass {
 public:
  // Marks one action of the register (a key, a click, a command); nested
  // scopes belong to the outermost one.
  class Scope {
   public:
    Scope();
    ~Scope();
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

  // RecomputeBalances(), or the answer of the last pass of this action when
  // nothing it reads has changed since.
  static int Run();
  // Something the pass reads has changed.
  static void Changed();

 private:
  static int iDepth;
  static bool bFresh;
  static int iLastResult;
};
