// Global memory blocks. The program asks only for fixed blocks (the dialog
// templates), so a handle is the block's own address; a table of live blocks
// keeps a stale or foreign handle from being locked or freed.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/PlatformFiles.h"

namespace {

struct Block {
  std::size_t size;
  int iLocks;
};

std::mutex& BlockLock() {
  static std::mutex m;
  return m;
}

std::unordered_map<void*, Block>& Blocks() {
  static std::unordered_map<void*, Block> blocks;
  return blocks;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, std::size_t dwBytes) {
  (void)uFlags;  // every block is zero-filled, which is all GMEM_ZEROINIT adds
  std::size_t size = dwBytes == 0 ? 1 : dwBytes;
  void* memory = std::calloc(1, size);
  if (memory == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(BlockLock());
  Blocks()[memory] = Block{dwBytes, 0};
  SetLastError(ERROR_SUCCESS);
  return memory;
}

void* GlobalLock(HGLOBAL hMem) {
  std::lock_guard<std::mutex> guard(BlockLock());
  auto it = Blocks().find(hMem);
  if (it == Blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++it->second.iLocks;
  return hMem;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  std::lock_guard<std::mutex> guard(BlockLock());
  auto it = Blocks().find(hMem);
  if (it == Blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Answers whether the block is still locked; the last unlock answers
  // FALSE with no error, as the system does.
  if (it->second.iLocks > 0) --it->second.iLocks;
  SetLastError(ERROR_SUCCESS);
  return it->second.iLocks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (hMem == nullptr) return nullptr;
  {
    std::lock_guard<std::mutex> guard(BlockLock());
    auto it = Blocks().find(hMem);
    if (it == Blocks().end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return hMem;  // the handle back means failure
    }
    Blocks().erase(it);
  }
  std::free(hMem);
  SetLastError(ERROR_SUCCESS);
  return nullptr;
}
