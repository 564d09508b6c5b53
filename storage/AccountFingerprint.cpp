// The open account's file as Tavrenn last left it, and the look at it again
// before a save.
#include "storage/AccountFingerprint.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "storage/AccountFileImage.h"
#include "storage/FileChecksum.h"

namespace {

struct Fingerprint {
  std::string sPath;
  FILE_IDENTITY identity{};
  // The bytes as opening read them, until the first save; the checksum of
  // the bytes written from then on.
  std::shared_ptr<const AccountFileImage> pImage;
  std::uint64_t uChecksum = 0;
};

Fingerprint remembered;

constexpr DWORD PART_SIZE = 1 << 16;

// Reads the open file from its start to its end, a part at a time, handing
// each part to take; false when a read fails (or take says stop).
template <typename Take>
bool ReadParts(HANDLE h, Take take) {
  static char aBuffer[PART_SIZE];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(h, aBuffer, PART_SIZE, &got, nullptr)) return false;
    if (got == 0) return true;
    if (!take(aBuffer, got)) return false;
  }
}

// The file's identity and the checksum of its bytes, both of the one
// version opened; false when it cannot be read whole.
bool ChecksumOf(const char* szPath, FILE_IDENTITY* pIdentity, std::uint64_t& uChecksum) {
  HANDLE h = CreateFileA(szPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool bOk = GetFileIdentityByHandle(h, pIdentity) != FALSE;
  FileChecksum checksum;
  bOk = bOk && ReadParts(h, [&](const char* p, DWORD got) {
          checksum.Add(p, got);
          return true;
        });
  CloseHandle(h);
  uChecksum = checksum.Value();
  return bOk;
}

// True when the file at szPath holds exactly the bytes; *pIdentity is that
// of the version compared.
bool HoldsBytes(const char* szPath, const std::vector<unsigned char>& aBytes, FILE_IDENTITY* pIdentity) {
  HANDLE h = CreateFileA(szPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::size_t iAt = 0;
  const bool bOk =
      GetFileIdentityByHandle(h, pIdentity) != FALSE && ReadParts(h, [&](const char* p, DWORD got) {
        if (got > aBytes.size() - iAt || std::memcmp(p, aBytes.data() + iAt, got) != 0) return false;
        iAt += got;
        return true;
      });
  CloseHandle(h);
  return bOk && iAt == aBytes.size();
}

bool SameIdentity(const FILE_IDENTITY& a, const FILE_IDENTITY& b) {
  return a.qwSize == b.qwSize && a.qwModified == b.qwModified && a.qwDevice == b.qwDevice &&
         a.qwFileNumber == b.qwFileNumber;
}

}  // namespace

void RememberAccountFile(const char* szPath) {
  remembered = Fingerprint{};
  FILE_IDENTITY identity{};
  std::uint64_t uChecksum = 0;
  if (szPath == nullptr || !ChecksumOf(szPath, &identity, uChecksum)) return;
  remembered.sPath = szPath;
  remembered.identity = identity;
  remembered.uChecksum = uChecksum;
}

void RememberAccountFile(const char* szPath, std::shared_ptr<const AccountFileImage> pImage) {
  remembered = Fingerprint{};
  if (szPath == nullptr || !pImage || !pImage->bWhole) return;
  remembered.sPath = szPath;
  remembered.identity = pImage->identity;
  remembered.pImage = std::move(pImage);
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
  // What is remembered from here is the identity of the version whose
  // bytes were compared, should another one take its place meanwhile.
  bool bSame = false;
  if (remembered.pImage) {
    bSame = HoldsBytes(szPath, remembered.pImage->aBytes, &identity);
  } else {
    std::uint64_t uChecksum = 0;
    bSame = ChecksumOf(szPath, &identity, uChecksum) && uChecksum == remembered.uChecksum;
  }
  if (bSame) {
    remembered.identity = identity;
    return ACCOUNT_FILE_AS_LEFT;
  }
  return ACCOUNT_FILE_CHANGED;
}
