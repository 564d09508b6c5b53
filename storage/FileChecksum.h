// A 64-bit checksum of a stream of bytes, fed in pieces of any size.
#pragma once

#include <cstddef>
#include <cstdint>

// Four lanes take a 32-byte stripe a word each, so that a long file costs a
// few multiplications per 32 bytes and the lanes' work overlaps; the bytes
// short of a stripe wait in the tail until the next piece or the end. The
// value depends only on the bytes and their order, never on how they were
// cut into pieces.
class FileChecksum {
 public:
  void Add(const void* pBytes, std::size_t iCount);
  // The checksum of every byte added so far (more may be added after).
  std::uint64_t Value() const;

 private:
  static constexpr std::size_t STRIPE = 32;
  std::uint64_t aLane[4] = {0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0, 0x61C8864E7A143579ull};
  unsigned char aTail[STRIPE] = {};
  std::size_t iTail = 0;
  std::uint64_t iTotal = 0;
};
