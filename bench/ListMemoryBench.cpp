// Memory the list takes per transaction. Every allocation of this program
// goes through the counting operator new below, so the figure is what the
// list itself asks for; mallinfo2 adds what the allocator spends on top.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "register/model/TransactionList.h"

namespace {
std::size_t iAllocatedBytes = 0;
std::size_t iFreedBytes = 0;

__attribute__((noinline)) void* CountedAllocate(std::size_t iSize) {
  // The size is kept in front of the block so that delete can count it too.
  void* pBlock = std::malloc(iSize + 16);
  if (pBlock == nullptr) return nullptr;
  *static_cast<std::size_t*>(pBlock) = iSize;
  iAllocatedBytes += iSize;
  return static_cast<char*>(pBlock) + 16;
}

__attribute__((noinline)) void CountedRelease(void* pMemory) {
  if (pMemory == nullptr) return;
  void* pBlock = static_cast<char*>(pMemory) - 16;
  iFreedBytes += *static_cast<std::size_t*>(pBlock);
  std::free(pBlock);
}
}  // namespace

void* operator new(std::size_t iSize) {
  void* pMemory = CountedAllocate(iSize);
  if (pMemory == nullptr) throw std::bad_alloc();
  return pMemory;
}
void* operator new[](std::size_t iSize) { return operator new(iSize); }
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept { return CountedAllocate(iSize); }
void* operator new[](std::size_t iSize, const std::nothrow_t&) noexcept { return CountedAllocate(iSize); }
void operator delete(void* pMemory) noexcept { CountedRelease(pMemory); }
void operator delete[](void* pMemory) noexcept { CountedRelease(pMemory); }
void operator delete(void* pMemory, std::size_t) noexcept { CountedRelease(pMemory); }
void operator delete[](void* pMemory, std::size_t) noexcept { CountedRelease(pMemory); }
void operator delete(void* pMemory, const std::nothrow_t&) noexcept { CountedRelease(pMemory); }
void operator delete[](void* pMemory, const std::nothrow_t&) noexcept { CountedRelease(pMemory); }

// Over-aligned blocks (the list's slabs) are counted too: the size sits in
// the alignment's worth of bytes in front of the block.
namespace {
__attribute__((noinline)) void* CountedAllocateAligned(std::size_t iSize, std::align_val_t alignment) {
  const std::size_t iAlign =
      static_cast<std::size_t>(alignment) < 16 ? 16 : static_cast<std::size_t>(alignment);
  const std::size_t iTotal = (iSize + iAlign + iAlign - 1) / iAlign * iAlign;
  auto* pBlock = static_cast<char*>(std::aligned_alloc(iAlign, iTotal));
  if (pBlock == nullptr) return nullptr;
  *reinterpret_cast<std::size_t*>(pBlock + iAlign - 16) = iSize;
  iAllocatedBytes += iSize;
  return pBlock + iAlign;
}

__attribute__((noinline)) void CountedReleaseAligned(void* pMemory, std::align_val_t alignment) {
  if (pMemory == nullptr) return;
  const std::size_t iAlign =
      static_cast<std::size_t>(alignment) < 16 ? 16 : static_cast<std::size_t>(alignment);
  char* pBlock = static_cast<char*>(pMemory) - iAlign;
  iFreedBytes += *reinterpret_cast<std::size_t*>(pBlock + iAlign - 16);
  std::free(pBlock);
}
}  // namespace

void* operator new(std::size_t iSize, std::align_val_t alignment) {
  void* pMemory = CountedAllocateAligned(iSize, alignment);
  if (pMemory == nullptr) throw std::bad_alloc();
  return pMemory;
}
void* operator new[](std::size_t iSize, std::align_val_t alignment) { return operator new(iSize, alignment); }
void* operator new(std::size_t iSize, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return CountedAllocateAligned(iSize, alignment);
}
void* operator new[](std::size_t iSize, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return CountedAllocateAligned(iSize, alignment);
}
void operator delete(void* pMemory, std::align_val_t alignment) noexcept {
  CountedReleaseAligned(pMemory, alignment);
}
void operator delete[](void* pMemory, std::align_val_t alignment) noexcept {
  CountedReleaseAligned(pMemory, alignment);
}
void operator delete(void* pMemory, std::size_t, std::align_val_t alignment) noexcept {
  CountedReleaseAligned(pMemory, alignment);
}
void operator delete[](void* pMemory, std::size_t, std::align_val_t alignment) noexcept {
  CountedReleaseAligned(pMemory, alignment);
}
void operator delete(void* pMemory, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  CountedReleaseAligned(pMemory, alignment);
}
void operator delete[](void* pMemory, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  CountedReleaseAligned(pMemory, alignment);
}

namespace {

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// runs:0 builds the list one transaction at a time, as typing does; runs:1
// as opening reads an account, in runs that the records are read into.
void BM_ListMemory(benchmark::State& state) {
  const int iCount = static_cast<int>(state.range(0));
  const bool bRuns = state.range(1) != 0;
  double dRequested = 0;
  double dHeap = 0;
  for (auto _ : state) {
    const std::size_t iBefore = iAllocatedBytes - iFreedBytes;
    const std::size_t iHeapBefore = HeapInUse();
    {
      TransactionList list;
      if (bRuns) {
        for (int iDone = 0, iGot = 0; iDone < iCount; iDone += iGot) {
          Transaction* pRun = list.AppendTransactions(iCount - iDone, &iGot);
          if (pRun == nullptr) {
            state.SkipWithError("out of memory");
            return;
          }
          std::memset(static_cast<void*>(pRun), 0, sizeof(Transaction) * static_cast<std::size_t>(iGot));
        }
      } else {
        for (int i = 0; i < iCount; ++i) list.AppendTransaction()->pTransaction->dCharge = i;
      }
      dRequested = static_cast<double>(iAllocatedBytes - iFreedBytes - iBefore) / iCount;
      // The counting wrapper's own 16 bytes per block are not the list's.
      dHeap = static_cast<double>(HeapInUse() - iHeapBefore) / iCount;
      benchmark::DoNotOptimize(list.pTail);
    }
  }
  state.counters["bytes_per_txn"] = dRequested;
  state.counters["heap_per_txn"] = dHeap;
  state.SetComplexityN(iCount);
}

// 1,025: one transaction past a whole slab of the runs (1,024) and past four
// of the single transactions' slabs (256): the most a last slab's unused
// room weighs per transaction at these sizes.
BENCHMARK(BM_ListMemory)
    ->ArgsProduct({{1000, 1025, 10000, 100000}, {0, 1}})
    ->ArgNames({"n", "runs"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
