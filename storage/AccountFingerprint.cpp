#include "storage/AccountFingerprint.h"

#include <string>

#include "platform/Platform.h"

namespace {

struct Fingerprint {
  std::string sPath;
  FILE_IDENTITY identity{};
  std::uint64_t uChecksum = 0;
};

Fingerprint remembered;

// The checksum of the file's bytes; false when it cannot be read whole.
bool ChecksumOf(const char* szPath, std::uint64_t& uChecksum) {
  HANDLE h = CreateFileA(szPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  FileChecksum checksum;
  static char aBuffer[1 << 16];
  bool bOk = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(h, aBuffer, sizeof aBuffer, &got, nullptr)) {
      bOk = false;
      break;
    }
    if (got == 0) break;
    checksum.Add(aBuffer, got);
  }
  CloseHandle(h);
  uChecksum = checksum.Value();
  return bOk;
}

bool SameIdentity(const FILE_IDENTITY& a, const FILE_IDENTITY& b) {
  return a.qwSize == b.qwSize && a.qwModified == b.qwModified && a.qwDevice == b.qwDevice &&
         a.qwFileNumber == b.qwFileNumber;
}

}  // namespace

void FileChecksum::Add(const void* pBytes, std::size_t iCount) {
  const auto* p = static_cast<const unsigned char*>(pBytes);
  for (std::size_t i = 0; i < iCount; ++i) {
    uValue ^= p[i];
    uValue *= 1099511628211ull;
  }
}

void RememberAccountFile(const char* szPath) {
  remembered = Fingerprint{};
  FILE_IDENTITY identity{};
  std::uint64_t uChecksum = 0;
  if (szPath == nullptr || !GetFileIdentityA(szPath, &identity) || !ChecksumOf(szPath, uChecksum)) return;
  remembered.sPath = szPath;
  remembered.identity = identity;
  remembered.uChecksum = uChecksum;
}

void RememberSavedAccountFile(const char* szPath, std::uint64_t uChecksum) {
  remembered = Fingerprint{};
  FILE_IDENTITY identity{};
  if (szPath == nullptr || !GetFileIdentityA(szPath, &identity)) return;
  remembered.sPath = szPath;
  remembered.identity = identity;
  remembered.uChecksum = uChecksum;
}

void ForgetAccountFile() { remembered = Fingerprint{}; }

int CheckAccountFile(const char* szPath) {
  // Nothing known of this file (a new account, or one that could not be
  // looked at when it was read): there is nothing to compare with.
  if (szPath == nullptr || remembered.sPath != szPath) return ACCOUNT_FILE_AS_LEFT;
  FILE_IDENTITY identity{};
  if (!GetFileIdentityA(szPath, &identity)) return ACCOUNT_FILE_DELETED;
  if (SameIdentity(identity, remembered.identity)) return ACCOUNT_FILE_AS_LEFT;
  std::uint64_t uChecksum = 0;
  if (ChecksumOf(szPath, uChecksum) && uChecksum == remembered.uChecksum) {
    remembered.identity = identity;
    return ACCOUNT_FILE_AS_LEFT;
  }
  return ACCOUNT_FILE_CHANGED;
}
