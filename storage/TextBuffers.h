// Small helpers for the zero-terminated texts in fixed buffers.
#pragma once

#include <cstddef>

// The length of szText, but at most nMax: never reads beyond nMax bytes.
inline std::size_t BoundedLength(const char* szText, std::size_t nMax) {
  std::size_t n = 0;
  while (n < nMax && szText[n] != '\0') ++n;
  return n;
}

inline char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when the texts are equal, letter case aside (ASCII letters only, as
// in the program's file names).
inline bool EqualsIgnoringCase(const char* a, const char* b) {
  while (*a != '\0' && FoldCase(*a) == FoldCase(*b)) {
    ++a;
    ++b;
  }
  return FoldCase(*a) == FoldCase(*b);
}
