// A text put into a test's fixed character buffer, as the program's own
// buffers hold them: the characters and their terminator.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string_view>

// Writes the text and its terminator and leaves every byte after them as it
// was, as strcpy does, so that a test can see what a call wrote past the
// text. A text too long for the buffer fails the test rather than writing
// past its end; what fits of it is copied.
template <std::size_t N>
void CopyInto(char (&szBuffer)[N], std::string_view sText) {
  static_assert(N > 0);
  if (sText.size() >= N) {
    ADD_FAILURE() << "\"" << sText << "\" does not fit a buffer of " << N << " bytes";
    sText = sText.substr(0, N - 1);
  }
  std::memcpy(szBuffer, sText.data(), sText.size());
  szBuffer[sText.size()] = '\0';
}
