// The fingerprint's checksum: four multiply-rotate lanes and a final mix.
#include "storage/FileChecksum.h"

#include <cstring>

namespace {

// Computes a 64-bit checksum over bytes that may arrive in pieces of any size. Add feeds whole
// stripes into four lanes and holds the leftover in aTail; Value combines the lanes, the total
// length and that leftover, then mixes the result. Value changes no state, so it can be asked for
// between calls to Add. The constants, rotation counts and byte order define the result: changing
// one makes earlier checksums incomparable.
constexpr std::uint64_t PRIME_1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t PRIME_2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t PRIME_3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t PRIME_4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t PRIME_5 = 0x27D4EB2F165667C5ull;

// iBits must stay within 1 to 63, because a shift by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t v, int iBits) { return (v << iBits) | (v >> (64 - iBits)); }

// Words are taken little-endian whatever the machine, so that a value means
// the same bytes everywhere.
std::uint64_t Word64(const unsigned char* p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  v = __builtin_bswap64(v);
#endif
  return v;
}

std::uint32_t Word32(const unsigned char* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, sizeof v);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  v = __builtin_bswap32(v);
#endif
  return v;
}

std::uint64_t Round(std::uint64_t uLane, std::uint64_t uWord) {
  uLane += uWord * PRIME_2;
  return RotateLeft(uLane, 31) * PRIME_1;
}

std::uint64_t MergeLane(std::uint64_t uHash, std::uint64_t uLane) {
  uHash ^= Round(0, uLane);
  return uHash * PRIME_1 + PRIME_4;
}

// Whole stripes from p on (iCount a multiple of 32) into the lanes.
void Stripes(std::uint64_t (&aLane)[4], const unsigned char* p, std::size_t iCount) {
  std::uint64_t a = aLane[0], b = aLane[1], c = aLane[2], d = aLane[3];
  // The loop ends only when p equals pEnd, so a count that is not a multiple of 32 would run past
  // the data; zero does nothing.
  for (const unsigned char* pEnd = p + iCount; p != pEnd; p += 32) {
    a = Round(a, Word64(p));
    b = Round(b, Word64(p + 8));
    c = Round(c, Word64(p + 16));
    d = Round(d, Word64(p + 24));
  }
  aLane[0] = a;
  aLane[1] = b;
  aLane[2] = c;
  aLane[3] = d;
}

}  // namespace

void FileChecksum::Add(const void* pBytes, std::size_t iCount) {
  const auto* p = static_cast<const unsigned char*>(pBytes);
  iTotal += iCount;
  if (iTail > 0) {
    // With a 32-byte stripe, 20 bytes waiting and 50 arriving: 12 complete the stripe, 32 go
    // straight to the lanes and 6 become the new tail.
    const std::size_t iTake = iCount < STRIPE - iTail ? iCount : STRIPE - iTail;
    std::memcpy(aTail + iTail, p, iTake);
    iTail += iTake;
    p += iTake;
    iCount -= iTake;
    if (iTail < STRIPE) return;
    Stripes(aLane, aTail, STRIPE);
    iTail = 0;
  }
  const std::size_t iWhole = iCount / STRIPE * STRIPE;
  Stripes(aLane, p, iWhole);
  std::memcpy(aTail, p + iWhole, iCount - iWhole);
  iTail = iCount - iWhole;
}

std::uint64_t FileChecksum::Value() const {
  std::uint64_t h = 0;
  // Below one stripe the lanes have not been fed, so the hash starts from a constant instead.
  if (iTotal >= STRIPE) {
    h = RotateLeft(aLane[0], 1) + RotateLeft(aLane[1], 7) + RotateLeft(aLane[2], 12) +
        RotateLeft(aLane[3], 18);
    for (std::uint64_t uLane : aLane) h = MergeLane(h, uLane);
  } else {
    h = PRIME_5;
  }
  h += iTotal;
  const unsigned char* p = aTail;
  const unsigned char* pEnd = aTail + iTail;
  // The tail goes in as 8-byte words, then at most one 4-byte word, then single bytes: 15 bytes
  // are taken as 8 + 4 + 1 + 1 + 1.
  for (; pEnd - p >= 8; p += 8) h = RotateLeft(h ^ Round(0, Word64(p)), 27) * PRIME_1 + PRIME_4;
  if (pEnd - p >= 4) {
    h = RotateLeft(h ^ (Word32(p) * PRIME_1), 23) * PRIME_2 + PRIME_3;
    p += 4;
  }
  for (; p != pEnd; ++p) h = RotateLeft(h ^ (*p * PRIME_5), 11) * PRIME_1;
  h ^= h >> 33;
  h *= PRIME_2;
  h ^= h >> 29;
  h *= PRIME_3;
  h ^= h >> 32;
  return h;
}
