// Storage for the register's nodes and Transactions. An account is read by
// appending one node per record, tens of thousands at a time, and released
// as a whole when another account is opened: carving fixed slabs keeps
// that to one allocation per few hundred records and costs nothing per item
// beyond the item itself.
#pragma once

#include <cstddef>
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
      if (pSlabs == nullptr || iUsedInSlab == N) {
        Slab* pSlab = new (std::nothrow) Slab;
        if (pSlab == nullptr) return nullptr;
        pSlab->pNext = pSlabs;
        pSlabs = pSlab;
        iUsedInSlab = 0;
        ++iSlabCount;
      }
      pSlot = &pSlabs->aSlots[iUsedInSlab++];
    }
    T* pItem = &pSlot->item;
    *pItem = T{};
    return pItem;
  }

  // Gives one item back for reuse. The item must have come from this pool.
  void Give(T* pItem) {
    if (pItem == nullptr) return;
    Slot* pSlot = reinterpret_cast<Slot*>(pItem);
    pSlot->pNextFree = pFree;
    pFree = pSlot;
  }

  // Every item taken so far becomes invalid.
  void ReleaseAll() {
    while (pSlabs != nullptr) {
      Slab* pNext = pSlabs->pNext;
      delete pSlabs;
      pSlabs = pNext;
    }
    pFree = nullptr;
    iUsedInSlab = N;
    iSlabCount = 0;
  }

  std::size_t BytesReserved() const { return iSlabCount * sizeof(Slab); }

 private:
  union Slot {
    T item;
    Slot* pNextFree;
  };
  struct Slab {
    Slab* pNext;
    Slot aSlots[N];
  };

  Slab* pSlabs = nullptr;
  Slot* pFree = nullptr;
  std::size_t iUsedInSlab = N;
  std::size_t iSlabCount = 0;
};
