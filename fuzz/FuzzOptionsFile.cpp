// An options file of any content, loaded as at start-up and saved as at the
// end of a run. Only the record's 28 bytes may be filled; a file that is not
// 1 to 28 bytes long gives the defaults and is rewritten with them at once;
// the date format taken is always 0 to 3; the saved file is the record with
// that format.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "storage/Options.h"
#include "support/FuzzDriver.h"
#include "values/DateValue.h"

namespace {

std::string gPath;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The private folder goes when the run ends.
void RemoveFolder() {
  unlink(gPath.c_str());
  rmdir(gPath.substr(0, gPath.rfind('/')).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallFuzzDriver();
  std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  pattern += "/tavrenn-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) abort();
  gPath = pattern + "/Options.dta";
  atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(gPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  DateReader.SetDateFormat(3);

  // The record lies between guard bytes that no read may touch.
  struct Guarded {
    unsigned char before[16];
    Options options;
    unsigned char after[16];
  };
  auto* g = new Guarded;
  std::memset(g->before, 0xA5, sizeof g->before);
  std::memset(g->after, 0x5A, sizeof g->after);
  g->options.LoadOptions(gPath.c_str());
  for (unsigned char c : g->before) FUZZ_REQUIRE(c == 0xA5);
  for (unsigned char c : g->after) FUZZ_REQUIRE(c == 0x5A);

  const OptionsRecord& r = g->options.record;
  FUZZ_REQUIRE(DateReader.iDateFormat >= 0 && DateReader.iDateFormat <= 3);
  if (size >= 1 && size <= OPTIONS_FILE_SIZE) {
    unsigned char expected[OPTIONS_FILE_SIZE] = {};
    std::memcpy(expected, data, size);
    FUZZ_REQUIRE(std::memcmp(&r, expected, OPTIONS_FILE_SIZE) == 0);
    FUZZ_REQUIRE(ReadAll(gPath) == std::string(reinterpret_cast<const char*>(data), size));
    int taken = (r.iDateFormat >= 0 && r.iDateFormat <= 3) ? r.iDateFormat : 0;
    FUZZ_REQUIRE(DateReader.iDateFormat == taken);
  } else {
    FUZZ_REQUIRE(std::memcmp(&r, &DEFAULT_OPTIONS, OPTIONS_FILE_SIZE) == 0);
    FUZZ_REQUIRE(ReadAll(gPath) ==
                 std::string(reinterpret_cast<const char*>(&DEFAULT_OPTIONS), OPTIONS_FILE_SIZE));
    FUZZ_REQUIRE(DateReader.iDateFormat == 0);
  }

  g->options.SaveOptions();
  std::string saved = ReadAll(gPath);
  FUZZ_REQUIRE(saved.size() == OPTIONS_FILE_SIZE);
  FUZZ_REQUIRE(std::memcmp(saved.data(), &r, OPTIONS_FILE_SIZE) == 0);
  OptionsRecord back;
  std::memcpy(&back, saved.data(), OPTIONS_FILE_SIZE);
  FUZZ_REQUIRE(back.iDateFormat == DateReader.iDateFormat);
  delete g;
  return 0;
}
