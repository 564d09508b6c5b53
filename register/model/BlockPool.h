// Storage for the register's nodes and Transactions. An account is read by
// appending one node per record, tens of thousands at a time, and let go as
// a whole when another account is opened: carving fixed slabs keeps that to
// one allocation per few hundred records, costs nothing per item beyond the
// item itself, and lets the next account reuse the slabs of the last one
// instead of asking the system for fresh pages again. The items of a slab
// lie side by side from a 64-byte boundary, so that a run of them can be
// filled by one read and no 128-byte item straddles three cache lines.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T, std::size_t N = 256>
class BlockPool {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "pooled items are plain blocks that are never destroyed one by one");

 public:
  BlockPool() = default;
  ~BlockPool() { ReleaseAll(); }
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // A zero-filled item, or nullptr when no memory is left.
  T* Take() {
    Slot* pSlot = pFree;
    if (pSlot != nullptr) {
      pFree = pSlot->pNextFree;
    } else {
      if (pCurrent == nullptr || iUsedInSlab == N) {
        if (!MoveToNextSlab()) return nullptr;
      }
      pSlot = &pCurrent->aSlots[iUsedInSlab++];
    }
    T* pItem = &pSlot->item;
    // Copied from a zero item rather than filled: for an item this size the
    // compiler's block-fill instruction costs several times the few plain
    // vector writes a copy becomes, and lists are built one item at a time.
    static constexpr T kZero{};
    std::memcpy(static_cast<void*>(pItem), &kZero, sizeof(T));
    return pItem;
  }

  // Up to iWanted items side by side, the rest of the current slab or the
  // start of the next; *piGot says how many. Items given back are left for
  // Take. The items' bytes are NOT set: the caller writes every one of them.
  // Answers nullptr (and 0) only when memory has run out.
  T* TakeRun(std::size_t iWanted, std::size_t* piGot) {
    static_assert(sizeof(Slot) == sizeof(T), "items of a run lie side by side");
    *piGot = 0;
    if (iWanted == 0) return nullptr;
    if (pCurrent == nullptr || iUsedInSlab == N) {
      if (!MoveToNextSlab()) return nullptr;
    }
    const std::size_t iRun = iWanted < N - iUsedInSlab ? iWanted : N - iUsedInSlab;
    T* pItems = &pCurrent->aSlots[iUsedInSlab].item;
    iUsedInSlab += iRun;
    *piGot = iRun;
    return pItems;
  }

  // Gives one item back for reuse. The item must have come from this pool.
  void Give(T* pItem) {
    if (pItem == nullptr) return;
    Slot* pSlot = reinterpret_cast<Slot*>(pItem);
    pSlot->pNextFree = pFree;
    pFree = pSlot;
  }

  // Every item taken so far becomes invalid; the slabs stay for the items
  // taken next.
  void Recycle() {
    pFree = nullptr;
    pCurrent = nullptr;
    iUsedInSlab = N;
  }

  // Every item taken so far becomes invalid and the memory goes back.
  void ReleaseAll() {
    while (pFirst != nullptr) {
      Slab* pNext = pFirst->pNext;
      delete pFirst;
      pFirst = pNext;
    }
    pLast = nullptr;
    iSlabCount = 0;
    Recycle();
  }

  std::size_t BytesReserved() const { return iSlabCount * sizeof(Slab); }

 private:
  union Slot {
    T item;
    Slot* pNextFree;
  };
  // The items first: the allocation's alignment is theirs.
  struct alignas(64) Slab {
    Slot aSlots[N];
    Slab* pNext;
  };

  // The next slab already held, or a new one at the end of the chain.
  bool MoveToNextSlab() {
    Slab* pNext = pCurrent == nullptr ? pFirst : pCurrent->pNext;
    if (pNext == nullptr) {
      pNext = new (std::nothrow) Slab;
      if (pNext == nullptr) return false;
      pNext->pNext = nullptr;
      if (pLast != nullptr) {
        pLast->pNext = pNext;
      } else {
        pFirst = pNext;
      }
      pLast = pNext;
      ++iSlabCount;
    }
    pCurrent = pNext;
    iUsedInSlab = 0;
    return true;
  }

  Slab* pFirst = nullptr;
  Slab* pLast = nullptr;
  Slab* pCurrent = nullptr;  // the slab items are carved from; null before the first
  Slot* pFree = nullptr;
  std::size_t iUsedInSlab = N;
  std::size_t iSlabCount = 0;
};
