// The open account's transactions in the order in which they are shown and
// saved. The list owns its nodes and each node its Transaction; removing a
// node releases both.
#pragma once

#include "register/model/BlockPool.h"
#include "register/model/TransactionNode.h"
#include "register/model/ViewMode.h"

class TransactionList {
 public:
  TransactionNode* pHead = nullptr;
  TransactionNode* pTail = nullptr;
  TransactionNode* pFirstShown = nullptr;  // the node in row 0 of the grid
  TransactionNode* pSaveCursor = nullptr;  // the saving walk; null before it starts

  TransactionList() = default;
  ~TransactionList();
  TransactionList(const TransactionList&) = delete;
  TransactionList& operator=(const TransactionList&) = delete;

  // Links a zero-filled Transaction after the tail and answers its node.
  // The first node of an empty list is also head and first shown, and the
  // saving walk starts over. Answers nullptr only when memory has run out.
  TransactionNode* AppendTransaction();

  // Links up to iWanted nodes after the tail whose Transactions lie side by
  // side, and answers the first of those Transactions (*piGot: how many),
  // for a reader that fills them all in one go. Their bytes are NOT set:
  // the caller must write every byte of all *piGot of them before anything
  // else reads the list. Fewer than iWanted come back at the end of a slab;
  // nullptr (and 0) only when memory has run out.
  Transaction* AppendTransactions(int iWanted, int* piGot);

  // A zero-filled Transaction in a node of its own, linked nowhere yet, for
  // InsertBefore. Answers nullptr only when memory has run out.
  TransactionNode* CreateNode();

  // Links pNewNode directly in front of pNode; in front of the head it
  // becomes the head. With no pNode (an empty list) it is appended.
  void InsertBefore(TransactionNode* pNode, TransactionNode* pNewNode);

  // Joins the node's neighbours, moves the head or tail when the node was at
  // an end, and releases the node with its Transaction. A first-shown node
  // or save cursor that pointed at it is moved to a neighbour rather than
  // left dangling.
  void Unlink(TransactionNode* pNode);

  // Releases every node with its Transaction; all four pointers become
  // null. The memory is kept for the next account's transactions.
  void FreeAll();
  // FreeAll, and the memory goes back as well.
  void ReleaseMemory();

  // pFirstShown := the k-th (from 0) transaction the view shows. View
  // Current skips reconciled transactions, but with nothing else left it
  // settles on the tail. A k beyond the shown transactions stops at the
  // last one rather than running off the list.
  void PositionFirstShown(int k, ViewMode mode);

  // PositionFirstShown that walks from whichever is nearest to the k-th
  // shown transaction: the head, the node the last call of this one found
  // (when the list has not changed shape since), or the tail (when the
  // number of shown transactions is known). The answer is the same.
  void PositionFirstShownNear(int k, ViewMode mode);
  // Anything that can change which transactions a view shows, or how many:
  // a node linked or removed, Transactions exchanged, a mark written. The
  // list's own operations call it; so must whoever writes a mark.
  void ShapeChanged() {
    ++iShape;
    bCountKnown = false;
  }
  // Counts every node linked or removed, so that whoever remembers what the
  // list held can tell that it has changed.
  unsigned long Membership() const { return iMembership; }

  // The balance pass has counted iCount shown transactions in mode.
  void NoteShownCount(int iCount, ViewMode mode) {
    iKnownCount = iCount;
    knownCountMode = mode;
    bCountKnown = true;
  }

  // Starts the saving walk at the head when the cursor is null, otherwise
  // moves it on; answers the new cursor.
  TransactionNode* NextForSave();

  // Number of nodes, walking the list.
  int Count() const;

  // Bytes reserved for nodes and Transactions, for measuring.
  std::size_t BytesReserved() const { return nodePool.BytesReserved() + transactionPool.BytesReserved(); }

 private:
  // The k-th shown transaction found last, for the shape it was found in.
  TransactionNode* pAnchor = nullptr;
  int iAnchorIndex = 0;
  ViewMode anchorMode = VIEW_ALL;
  unsigned long iAnchorShape = 0;
  // The first transaction the view shows (null: none), for the shape and
  // view it was found in.
  TransactionNode* FirstShownNode(ViewMode mode);
  TransactionNode* pFirstShownNode = nullptr;
  unsigned long iFirstShape = 0;
  ViewMode firstMode = VIEW_ALL;
  unsigned long iShape = 1;
  unsigned long iMembership = 0;
  int iKnownCount = 0;
  ViewMode knownCountMode = VIEW_ALL;
  bool bCountKnown = false;

  // An account's records are read from its file straight into runs of
  // these, one run per system read: runs of up to 1,024 (128 KiB) keep the
  // reads few.
  BlockPool<TransactionNode, 256, 1024> nodePool;
  BlockPool<Transaction, 256, 1024> transactionPool;
};
