// Storage for the register's nodes and Transactions. An account is read by
// appending one node per record, tens of thousands at a time, and let go as
// a whole when another account is opened: carving slabs keeps that to one
// allocation per few hundred records, costs nothing per item beyond the
// item itself, and lets the next account reuse the slabs of the last one
// instead of asking the system for fresh pages again.
//
// Items taken one at a time come from slabs of N. A run of items taken at
// once (a reader filling many with one system read) gets a slab of up to
// RUN_MAX, sized to the run so that the last one of an account wastes
// little. The items of a slab lie side by side from a 64-byte boundary, so
// that no 128-byte item straddles three cache lines.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T, std::size_t N = 256, std::size_t RUN_MAX = N>
class BlockPool {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "pooled items are plain blocks that are never destroyed one by one");
  static_assert(N > 0 && RUN_MAX >= N);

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
      if (pCurrent == nullptr || iUsedInSlab == pCurrent->iCapacity) {
        if (!MoveToNextSlab(N)) return nullptr;
      }
      pSlot = &pCurrent->Slots()[iUsedInSlab++];
    }
    T* pItem = &pSlot->item;
    // Copied from a zero item rather than filled: for an item this size the
    // compiler's block-fill instruction costs several times the few plain
    // vector writes a copy becomes, and lists are built one item at a time.
    static constexpr T ZERO_ITEM{};
    std::memcpy(static_cast<void*>(pItem), &ZERO_ITEM, sizeof(T));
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
    if (pCurrent == nullptr || iUsedInSlab == pCurrent->iCapacity) {
      // A new slab holds the run, in steps of RUN_STEP items, up to RUN_MAX.
      std::size_t iCapacity = (iWanted + RUN_STEP - 1) / RUN_STEP * RUN_STEP;
      if (iCapacity > RUN_MAX || iCapacity < iWanted) iCapacity = RUN_MAX;
      if (!MoveToNextSlab(iCapacity)) return nullptr;
    }
    const std::size_t iLeft = pCurrent->iCapacity - iUsedInSlab;
    const std::size_t iRun = iWanted < iLeft ? iWanted : iLeft;
    T* pItems = &pCurrent->Slots()[iUsedInSlab].item;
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
    iUsedInSlab = 0;
  }

  // Every item taken so far becomes invalid and the memory goes back.
  void ReleaseAll() {
    while (pFirst != nullptr) {
      Slab* pNext = pFirst->pNext;
      ::operator delete (static_cast<void*>(pFirst->Slots()), std::align_val_t{SLAB_ALIGNMENT});
      pFirst = pNext;
    }
    pLast = nullptr;
    iBytesReserved = 0;
    Recycle();
  }

  std::size_t BytesReserved() const { return iBytesReserved; }

 private:
  union Slot {
    T item;
    Slot* pNextFree;
  };
  static constexpr std::size_t SLAB_ALIGNMENT = 64;
  // A run slab's size is a multiple of this many items.
  static constexpr std::size_t RUN_STEP = 64;
  // A slab's items from the allocation's 64-byte boundary, then this
  // header, so that the items' alignment costs no padding.
  struct Slab {
    Slab* pNext;
    std::size_t iCapacity;
    Slot* Slots() { return reinterpret_cast<Slot*>(this) - iCapacity; }
  };
  static_assert(sizeof(Slot) % alignof(Slab) == 0, "the header follows the items aligned");

  // The next slab already held, or a new one of iCapacity items at the end
  // of the chain. A slab held from an earlier account is taken whatever its
  // size.
  bool MoveToNextSlab(std::size_t iCapacity) {
    Slab* pNext = pCurrent == nullptr ? pFirst : pCurrent->pNext;
    if (pNext == nullptr) {
      const std::size_t iBytes = iCapacity * sizeof(Slot) + sizeof(Slab);
      void* pMemory = ::operator new (iBytes, std::align_val_t{SLAB_ALIGNMENT}, std::nothrow);
      if (pMemory == nullptr) return false;
      Slot* pSlots = static_cast<Slot*>(pMemory);
      // Not a leak: the header sits behind the items, and the chain frees
      // the allocation from it (Slots()).
      // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
      pNext = ::new (static_cast<void*>(pSlots + iCapacity)) Slab{nullptr, iCapacity};
      if (pLast != nullptr) {
        pLast->pNext = pNext;
      } else {
        pFirst = pNext;
      }
      pLast = pNext;
      iBytesReserved += iBytes;
    }
    pCurrent = pNext;
    iUsedInSlab = 0;
    return true;
  }

  Slab* pFirst = nullptr;
  Slab* pLast = nullptr;
  Slab* pCurrent = nullptr;  // the slab items are carved from; null before the first
  Slot* pFree = nullptr;
  std::size_t iUsedInSlab = 0;
  std::size_t iBytesReserved = 0;
};
