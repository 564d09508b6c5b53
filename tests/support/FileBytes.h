// A whole file as bytes, read or written in one go, for tests that prepare
// or inspect files byte for byte.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

// The whole file, or an empty string when it cannot be read.
inline std::string ReadFileBytes(const std::string& sPath) {
  std::ifstream file(sPath, std::ios::binary);
  if (!file) return {};
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the file's content with these bytes; false when it cannot.
inline bool WriteFileBytes(const std::string& sPath, const std::string& sBytes) {
  std::ofstream file(sPath, std::ios::binary | std::ios::trunc);
  file.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
  return static_cast<bool>(file);
}
