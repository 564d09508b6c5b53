// The balance pass as the register runs it: once per user action, and from
// the first transaction whose balance can have changed. The register's own
// writes say what they changed: Changed for a mark, a transaction removed or
// moved by the ordering; AmountChanged for the amounts of one transaction;
// Appended for a blank line at the end. During an action (a Scope) the pass
// runs again only after such a change, or when code outside the register
// may have changed what it reads without a pass (the list's ends, the view
// or the credit limit differ from what the last pass read). Called from
// outside an action, every call runs a whole pass.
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

  // Brings the balances up to date and answers the pass's result: nothing
  // to do when nothing they read has changed since its last pass, the transactions from the changed one on
  // when only amounts of one transaction have changed, otherwise a whole pass.
  static int Run();
  // A whole pass whatever is known, for a check that must also see what
  // code outside the register wrote; later calls build on it.
  static int RunWhole() { return Whole(); }
  // The program form's pass (RecomputeBalances) just made over the list as
  // it stands is the register's own, as if Run had made it; answers iResult.
  static int Adopt(int iResult) {
    Settled();
    return iResult;
  }
  // Something the pass reads has changed.
  static void Changed();
  // Only the amounts of pNode's transaction have changed (null: of a
  // transaction not named).
  static void AmountChanged(TransactionNode* pNode);
  // A zero-filled transaction was appended at the tail.
  static void Appended(TransactionNode* pNode);

 private:
  // A change since the last pass, or a pass run by other code since the
  // register's own.
  static bool OutOfDate();
  // A whole pass; after either kind, nothing is out of date.
  static int Whole();
  static void Settled();

  static int iDepth;
  // The register's changes since its own last pass, number iOwnPass; while
  // pFrom is set they are amounts of pFrom's transaction or iAdded blank
  // lines appended from pFrom on.
  static bool bChanged;
  static unsigned long iOwnPass;
  static TransactionNode* pFrom;
  static int iAdded;
};
