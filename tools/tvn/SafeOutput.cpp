// Everything tvn writes, with control characters and broken UTF-8 made harmless.
#include "tools/tvn/SafeOutput.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t DELIVER_AT = std::size_t{64} * 1024;

// The bytes that pass as they are when no character is pending: printable
// ASCII and the line feed.
struct PlainBytes {
  bool a[256]{};
  constexpr PlainBytes() {
    for (int c = 0x20; c < 0x7F; ++c) a[c] = true;
    a[static_cast<unsigned char>('\n')] = true;
  }
};
constexpr PlainBytes PLAIN{};

// Where the first byte at or after i that is not plain stands (n when none
// is), eight bytes at a time while they are all plain. The tests are exact
// for bytes below 0x80 (no borrow runs from one byte into the next), so a
// line feed passes and no other control can hide beside it.
std::size_t PlainRunEnd(const char* s, std::size_t i, std::size_t n) {
  // Thirty-two bytes a step first, as the processor's vector registers take
  // them.
  using Bytes = unsigned char __attribute__((vector_size(16)));
  while (i + 32 <= n) {
    Bytes a;
    Bytes b;
    std::memcpy(&a, s + i, 16);
    std::memcpy(&b, s + i + 16, 16);
    const auto stop = ((a < 0x20) & (a != '\n')) | (a >= 0x7F) | ((b < 0x20) & (b != '\n')) | (b >= 0x7F);
    std::uint64_t aHalves[2];
    std::memcpy(aHalves, &stop, sizeof aHalves);
    if ((aHalves[0] | aHalves[1]) != 0) break;
    i += 32;
  }
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
  constexpr std::uint64_t LOWS = 0x7F7F7F7F7F7F7F7FULL;
  for (;;) {
    while (i + 8 <= n) {
      std::uint64_t w = 0;
      std::memcpy(&w, s + i, 8);
      const std::uint64_t w7 = w & LOWS;
      // High bit set in a byte: at least 0x20; not 0x7F; not the line feed.
      const std::uint64_t iPrintable = (w7 + 0x60 * ONES) & HIGHS;
      const std::uint64_t iNotDelete = ((w7 ^ LOWS) + LOWS) & HIGHS;
      const std::uint64_t iNotLineFeed = ((w7 ^ (0x0A * ONES)) + LOWS) & HIGHS;
      // A byte of 0x80 or more, a control other than the line feed, or 0x7F
      // stops the quick steps.
      const std::uint64_t iStop = (w & HIGHS) | (~iPrintable & iNotLineFeed & HIGHS) | (~iNotDelete & HIGHS);
      if (iStop != 0) break;
      i += 8;
    }
    const std::size_t nWord = i + 8 < n ? i + 8 : n;
    while (i < nWord && PLAIN.a[static_cast<unsigned char>(s[i])]) ++i;
    if (i < nWord || i == n) return i;
  }
}

// The bytes a character takes, from its first byte; 0 for a byte that
// cannot start one.
int SequenceLength(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// Whether c can be the second byte after first: the ranges that keep out
// overlong forms, surrogates and code points beyond U+10FFFF.
bool SecondByteFits(unsigned char first, unsigned char c) {
  switch (first) {
    case 0xE0:
      return c >= 0xA0 && c <= 0xBF;
    case 0xED:
      return c >= 0x80 && c <= 0x9F;
    case 0xF0:
      return c >= 0x90 && c <= 0xBF;
    case 0xF4:
      return c >= 0x80 && c <= 0x8F;
    default:
      return c >= 0x80 && c <= 0xBF;
  }
}

}  // namespace

SafeOutput::SafeOutput(std::streambuf* pTarget, bool bEachWrite, SafeOutput* pBefore)
    : pTarget(pTarget), bEachWrite(bEachWrite), pBefore(pBefore) {
  sReady.reserve(DELIVER_AT + 8);
}

SafeOutput::~SafeOutput() { Finish(); }

void SafeOutput::DropPending() {
  if (iPending > 0) sReady += '?';
  iPending = 0;
  iExpected = 0;
}

void SafeOutput::Take(unsigned char c) {
  if (bCarriageReturn) {
    bCarriageReturn = false;
    if (c == '\n') {
      sReady += "\r\n";
      return;
    }
    sReady += '?';
  }
  if (iPending > 0) {
    bool bFits = iPending == 1 ? SecondByteFits(aPending[0], c) : (c >= 0x80 && c <= 0xBF);
    if (bFits) {
      aPending[iPending++] = c;
      if (iPending == iExpected) {
        // U+0080 to U+009F are the C1 controls: one character, one "?".
        if (aPending[0] == 0xC2 && aPending[1] < 0xA0) {
          sReady += '?';
        } else {
          sReady.append(reinterpret_cast<const char*>(aPending), static_cast<std::size_t>(iPending));
        }
        iPending = 0;
        iExpected = 0;
      }
      return;
    }
    // The character broke off: what came of it is shown as one "?", and
    // this byte starts afresh.
    DropPending();
  }
  if ((c >= 0x20 && c < 0x7F) || c == '\n' || c == '\t') {
    sReady += static_cast<char>(c);
  } else if (c == '\r') {
    bCarriageReturn = true;
  } else if (c < 0x80) {
    sReady += '?';  // the other C0 controls and DEL
  } else {
    iExpected = SequenceLength(c);
    if (iExpected == 0) {
      sReady += '?';
    } else {
      aPending[0] = c;
      iPending = 1;
    }
  }
}

void SafeOutput::Deliver() {
  if (sReady.empty()) return;
  if (pBefore != nullptr) pBefore->pubsync();
  pTarget->sputn(sReady.data(), static_cast<std::streamsize>(sReady.size()));
  sReady.clear();
  if (bEachWrite) pTarget->pubsync();
}

std::streamsize SafeOutput::xsputn(const char* s, std::streamsize n) {
  const std::size_t nCount = static_cast<std::size_t>(n);
  std::size_t i = 0;
  while (i < nCount) {
    // Plain printable text and line ends, the bulk of every output, go
    // straight on a run at a time; a long run without a copy.
    std::size_t j = i;
    if (iPending == 0 && !bCarriageReturn) {
      j = PlainRunEnd(s, i, nCount);
      if (j - i >= DELIVER_AT / 4) {
        Deliver();
        if (pBefore != nullptr) pBefore->pubsync();
        pTarget->sputn(s + i, static_cast<std::streamsize>(j - i));
      } else {
        sReady.append(s + i, j - i);
      }
    }
    if (j < nCount) Take(static_cast<unsigned char>(s[j++]));
    i = j;
  }
  if (bEachWrite || sReady.size() >= DELIVER_AT) Deliver();
  return n;
}

SafeOutput::int_type SafeOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  char ch = traits_type::to_char_type(c);
  xsputn(&ch, 1);
  return c;
}

int SafeOutput::sync() {
  Deliver();
  return pTarget->pubsync() == -1 ? -1 : 0;
}

void SafeOutput::Finish() {
  DropPending();
  if (bCarriageReturn) sReady += '?';
  bCarriageReturn = false;
  Deliver();
  pTarget->pubsync();
}
