// The open account's history of committed changes, for Undo and Redo. Every
// committed change ends in a save, so the history watches the saves: each
// save whose account differs from the last one seen becomes one step, kept
// as the stretch of records that changed (before and after) and the header
// on both sides. A step is small whatever the account's size, so thousands
// of them fit in little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/AccountHeader.h"
#include "register/model/TransactionList.h"
#include "storage/CompanionChange.h"

class AccountFileImage;

struct UndoStep {
  std::string sLabel;                // "Delete Transaction": what the menu names
  std::size_t iAt = 0;               // the first record that differs
  std::vector<Transaction> aBefore;  // the records from iAt before the change
  std::vector<Transaction> aAfter;   // and after it
  AccountHeader headerBefore{};
  AccountHeader headerAfter{};
  std::uint64_t iSerial = 0;  // which step it is, unique within the run
  // What the command changed beside the account, in the order it did.
  std::vector<std::shared_ptr<CompanionChange>> aCompanions;
};

class UndoHistory {
 public:
  // The most steps kept; the oldest go first.
  static constexpr std::size_t MAX_STEPS = 10000;

  // A new history for the account just opened or created at szPath, whose
  // content is what Undo can at most go back to.
  void Start(const char* szPath, const TransactionList& list, const AccountHeader& header);
  // The same for an account just read into the list from pImage, whose
  // header the read left as header: the records are taken from the image
  // when the first save comes (most accounts are opened to be looked at),
  // not copied from the list now.
  void Start(const char* szPath, std::shared_ptr<const AccountFileImage> pImage, const AccountHeader& header);
  // No account open: nothing to undo.
  void Clear();

  // Names the next step after the command about to change the account
  // ("New Transaction"); without a name a step is "Typing", or "Reconcile
  // Mark" when only marks changed. A name is used by one step at most.
  void SetNextLabel(const char* szLabel) { sNextLabel = szLabel; }
  void ClearNextLabel() { sNextLabel.clear(); }

  // Sees the account as a save is about to write it. A difference from the
  // last state seen becomes a step (and Redo is forgotten). Lines with
  // nothing in them coming and going alone make no step: the register adds
  // and drops such a blank line by itself.
  void Observe(const char* szPath, const TransactionList& list, const AccountHeader& header);

  // The newest step that Undo would take back (0 with none): a command
  // compares it before and after its save to tell whether it made a step.
  std::uint64_t NewestStep() const { return aUndo.empty() ? 0 : aUndo.back().iSerial; }
  // Adds what a command changed beside the account to the newest step, so
  // that the step's Undo takes that back too; only when that step is newer
  // than iSince (the command made it). False when it was not added.
  bool AttachToNewest(std::uint64_t iSince, std::shared_ptr<CompanionChange> pChange);

  bool CanUndo() const { return !aUndo.empty(); }
  bool CanRedo() const { return !aRedo.empty(); }
  const std::string& UndoLabel() const;
  const std::string& RedoLabel() const;

  // Goes one step back (or forward again): the account as it then stands is
  // in Records() and Header(), for the caller to put into the register and
  // save; *piChanged is the first record that changed. False when there is
  // no step to take.
  bool Undo(std::size_t* piChanged);
  bool Redo(std::size_t* piChanged);
  // After an Undo or Redo: takes back (or makes again) what the step changed
  // beside the account, once the caller has the account itself in hand.
  // Answers the companion files that could not be written.
  std::vector<std::string> CarryCompanions();
  const std::vector<Transaction>& Records() const { return aState; }
  const AccountHeader& Header() const { return stateHeader; }

  // Called whenever what Undo and Redo would do has changed (the menu shows it).
  void SetListener(void (*pfn)()) { pfnListener = pfn; }

  std::size_t StepCount() const { return aUndo.size() + aRedo.size(); }
  // Memory the steps hold, for measuring.
  std::size_t BytesHeld() const;

 private:
  bool Apply(std::vector<UndoStep>& from, std::vector<UndoStep>& to, bool bBackward, std::size_t* piChanged);
  // The first state's records from the image, when they are still there.
  void TakeLoadedRecords();

  bool bStarted = false;
  std::string sPath;
  std::vector<Transaction> aState;                  // the account as the last step left it
  std::shared_ptr<const AccountFileImage> pLoaded;  // aState's records until they are taken
  AccountHeader stateHeader{};
  std::vector<UndoStep> aUndo;
  std::vector<UndoStep> aRedo;
  std::string sNextLabel;
  void (*pfnListener)() = nullptr;
  std::uint64_t iLastSerial = 0;
  // The step the last Undo or Redo took, whose companions are still to follow.
  std::uint64_t iMoved = 0;
  bool bMovedBack = false;
  std::vector<const Transaction*> aScratch;  // the list's records, reused by each look
};

// The open account's history.
extern UndoHistory TheUndoHistory;
