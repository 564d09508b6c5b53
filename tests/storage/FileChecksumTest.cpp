// The fingerprint's checksum: the same value however the bytes are cut into
// pieces, and a different one for the changes a file commonly goes through.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "storage/FileChecksum.h"

namespace {

std::string Pattern(std::size_t iCount) {
  std::string s(iCount, '\0');
  std::uint32_t x = 12345;
  for (char& c : s) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

std::uint64_t OnePiece(const std::string& s) {
  FileChecksum checksum;
  checksum.Add(s.data(), s.size());
  return checksum.Value();
}

// The bytes cut into pieces of the given sizes, in turn, until they run out.
std::uint64_t InPieces(const std::string& s, const std::vector<std::size_t>& aSizes) {
  FileChecksum checksum;
  std::size_t iAt = 0;
  for (std::size_t i = 0; iAt < s.size(); ++i) {
    const std::size_t iSize = std::min(aSizes[i % aSizes.size()], s.size() - iAt);
    checksum.Add(s.data() + iAt, iSize);
    iAt += iSize;
  }
  return checksum.Value();
}

TEST(FileChecksum, HowTheBytesAreCutDoesNotChangeTheValue) {
  const std::vector<std::vector<std::size_t>> aCuts = {
      {1}, {3}, {7}, {8}, {31}, {32}, {33}, {64}, {128}, {4096}, {0, 5, 0, 27}, {31, 1, 1, 40, 128, 3},
  };
  // Lengths on both sides of a stripe, of a word and of a record.
  for (std::size_t iLength : {0, 1, 3, 4, 7, 8, 9, 31, 32, 33, 63, 64, 65, 127, 128, 129, 300, 5000}) {
    const std::string s = Pattern(iLength);
    const std::uint64_t uWhole = OnePiece(s);
    for (const auto& aCut : aCuts) {
      SCOPED_TRACE("length " + std::to_string(iLength) + ", first piece " + std::to_string(aCut[0]));
      EXPECT_EQ(InPieces(s, aCut), uWhole);
    }
    // A value read between pieces leaves the rest alone.
    FileChecksum checksum;
    checksum.Add(s.data(), s.size() / 2);
    (void)checksum.Value();
    checksum.Add(s.data() + s.size() / 2, s.size() - s.size() / 2);
    EXPECT_EQ(checksum.Value(), uWhole);
  }
}

TEST(FileChecksum, ValuesAreThoseOfTheRoundsItUses) {
  // The published values of these rounds, with and without a whole stripe.
  EXPECT_EQ(OnePiece(""), 0xEF46DB3751D8E999ull);
  EXPECT_EQ(OnePiece("abc"), 0x44BC2CF5AD770999ull);
  EXPECT_EQ(OnePiece("Nobody inspects the spammish repetition"), 0xFBCEA83C8A378BF1ull);
}

TEST(FileChecksum, TheChangesAFileGoesThroughChangeTheValue) {
  // Two records and part of a third, as an account's end may look.
  const std::string original = Pattern(2 * 128 + 20);
  std::set<std::uint64_t> values = {OnePiece(original)};
  std::size_t iVariants = 1;
  auto Variant = [&](const std::string& s) {
    values.insert(OnePiece(s));
    ++iVariants;
  };
  for (std::size_t i = 0; i < original.size(); ++i) {
    for (int iBit : {0, 7}) {
      std::string s = original;
      s[i] = static_cast<char>(s[i] ^ (1 << iBit));
      Variant(s);
    }
  }
  Variant(original + std::string(1, '\0'));
  Variant(original.substr(0, original.size() - 1));
  Variant(original.substr(128, 128) + original.substr(0, 128) + original.substr(256));
  // Whole records moved round, with equal ones among them: a sum of words,
  // however weighted by place, would miss A B B A turned into B A A B.
  const std::string a = Pattern(128);
  const std::string b = Pattern(256).substr(128);
  Variant(a + b + b + a);
  Variant(b + a + a + b);
  Variant(a + a + b + b);
  EXPECT_EQ(values.size(), iVariants);
}

}  // namespace
