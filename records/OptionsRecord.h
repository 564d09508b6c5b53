// The whole content of the options file "Options.dta": seven signed 32-bit
// little-endian integers, with no marker, version or padding.
#pragma once

#include <cstddef>
#include <cstdint>

struct OptionsRecord {
  std::int32_t iDateFormat;
  std::int32_t iShowState;
  std::int32_t iStartShowState;
  std::int32_t iLeft;
  std::int32_t iTop;
  std::int32_t iWidth;
  std::int32_t iHeight;
};

constexpr std::size_t OPTIONS_FILE_SIZE = 28;
static_assert(sizeof(OptionsRecord) == OPTIONS_FILE_SIZE, "the options file is 28 bytes");
static_assert(offsetof(OptionsRecord, iDateFormat) == 0);
static_assert(offsetof(OptionsRecord, iShowState) == 4);
static_assert(offsetof(OptionsRecord, iStartShowState) == 8);
static_assert(offsetof(OptionsRecord, iLeft) == 12);
static_assert(offsetof(OptionsRecord, iTop) == 16);
static_assert(offsetof(OptionsRecord, iWidth) == 20);
static_assert(offsetof(OptionsRecord, iHeight) == 24);

// What a first run, or a run whose options cannot be read, starts with. The
// size is the one the main window's layout is drawn for.
constexpr OptionsRecord DEFAULT_OPTIONS = {0, 1, 1, 0, 0, 800, 600};
