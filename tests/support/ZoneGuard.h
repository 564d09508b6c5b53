// Time-zone tests set TZ to POSIX zone texts ("EAST-14"), which need no zone
// database. ZoneGuard puts the TZ it found back at the end of the test, so
// that the other tests keep the fixed zone CTest gives them.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class ZoneGuard {
 public:
  ZoneGuard() {
    const char* szZone = std::getenv("TZ");
    bHad = szZone != nullptr;
    if (bHad) sZone = szZone;
  }
  ~ZoneGuard() {
    if (bHad) {
      setenv("TZ", sZone.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

 private:
  bool bHad = false;
  std::string sZone;
};

// The wall clock at `now` in a zone that is a fixed distance east of UTC,
// worked out without the zone code under test.
inline std::tm WallClockEastOfUtc(std::time_t now, int iSecondsEast) {
  std::time_t shifted = now + iSecondsEast;
  std::tm wallClock{};
  gmtime_r(&shifted, &wallClock);
  return wallClock;
}
