// Texts kept in fixed zero-filled buffers: a cell's text and the fields of a
// Transaction.
#pragma once

#include <cstddef>
#include <cstring>

// Copies a text into a fixed field, cut to leave room for the terminator,
// and zero-fills the rest so that no earlier text lingers (in the file or
// behind the cell's text).
template <std::size_t N>
void StoreField(char (&field)[N], const char* szText) {
  std::size_t n = std::strlen(szText);
  if (n > N - 1) n = N - 1;
  std::memcpy(field, szText, n);
  std::memset(field + n, 0, N - n);
}
