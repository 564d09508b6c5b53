// Memory the list takes per transaction. Every allocation of this program
// goes through the counting operator new below, so the figure is what the
// list itself asks for; mallinfo2 adds what the allocator spends on top.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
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

namespace {

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void BM_ListMemory(benchmark::State& state) {
  const int iCount = static_cast<int>(state.range(0));
  double dRequested = 0;
  double dHeap = 0;
  for (auto _ : state) {
    const std::size_t iBefore = iAllocatedBytes - iFreedBytes;
    const std::size_t iHeapBefore = HeapInUse();
    {
      TransactionList list;
      for (int i = 0; i < iCount; ++i) list.AppendTransaction()->pTransaction->dCharge = i;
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

BENCHMARK(BM_ListMemory)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

}  // namespace
