// The live set of open files and folder searches behind the file layer's handles.
#include "platform/files/KernelObject.h"

#include <mutex>
#include <unordered_set>

namespace {

std::mutex& LiveLock() {
  static std::mutex m;
  return m;
}

std::unordered_set<KernelObject*>& LiveObjects() {
  static std::unordered_set<KernelObject*> live;
  return live;
}

// The handle is first compared only as an address; its kind is read once it is found in the set,
// so a stale pointer is not followed.
KernelObject* LookUp(HANDLE handle, KernelObject::Kind kind) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(LiveLock());
  auto it = LiveObjects().find(handle);
  if (it == LiveObjects().end() || (*it)->kind != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return *it;
}

}  // namespace

HANDLE RegisterKernelObject(KernelObject* object) {
  std::lock_guard<std::mutex> guard(LiveLock());
  LiveObjects().insert(object);
  return object;
}

FileObject* LookUpFile(HANDLE handle) {
  // The cast holds because FileObject's constructor fixes the kind that LookUp has checked.
  return static_cast<FileObject*>(LookUp(handle, KernelObject::Kind::File));
}

SearchObject* LookUpSearch(HANDLE handle) {
  return static_cast<SearchObject*>(LookUp(handle, KernelObject::Kind::Search));
}

bool ReleaseKernelObject(HANDLE handle, KernelObject::Kind kind) {
  KernelObject* object = LookUp(handle, kind);
  if (object == nullptr) return false;
  {
    // LookUp has already let go of this mutex, which is not recursive; holding it around that call
    // would deadlock.
    std::lock_guard<std::mutex> guard(LiveLock());
    LiveObjects().erase(object);
  }
  // Deleting a FileObject does not close its descriptor, so CloseHandle copies it out beforehand.
  delete object;
  return true;
}
