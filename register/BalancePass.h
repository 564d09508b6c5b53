// The balance pass as the register runs it: once per user action. The
// register's own writes (a mark or an amount stored, a transaction appended,
// removed or moved by the ordering) say so through Changed or AmountChanged;
// during an action (a Scope) the pass runs again only after such a change,
// or when code outside the register may have changed what it reads (another
// pass run in between, the list's ends, the view or the credit limit).
// Called from outside an action, every call runs the pass.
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

  // RecomputeBalances(), or the answer of the last pass when nothing it
  // reads can have changed since.
  static int Run();
  // Something the pass reads has changed.
  static void Changed();
  // Only the amounts of pNode's transaction have changed (null: of a
  // transaction not named).
  static void AmountChanged(const TransactionNode* pNode);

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
