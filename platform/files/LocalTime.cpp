// The clock: the local date and time for today's date, and a millisecond
// counter that only ever goes forward.
#include <ctime>

#include "platform/PlatformFiles.h"

namespace {

bool bFixedTime = false;
SYSTEMTIME FixedTime{};

}  // namespace

void SetLocalTimeForTesting(const SYSTEMTIME* pTime) {
  bFixedTime = pTime != nullptr;
  if (pTime != nullptr) FixedTime = *pTime;
}

void GetLocalTime(SYSTEMTIME* lpSystemTime) {
  if (lpSystemTime == nullptr) {
    return;
  }
  if (bFixedTime) {
    *lpSystemTime = FixedTime;
    return;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // localtime_r need not look at TZ again; tzset makes a changed TZ count.
  tzset();
  std::tm local{};
  time_t seconds = now.tv_sec;
  if (localtime_r(&seconds, &local) == nullptr) {
    *lpSystemTime = SYSTEMTIME{};
    return;
  }
  lpSystemTime->wYear = static_cast<WORD>(local.tm_year + 1900);
  lpSystemTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
  lpSystemTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  lpSystemTime->wDay = static_cast<WORD>(local.tm_mday);
  lpSystemTime->wHour = static_cast<WORD>(local.tm_hour);
  lpSystemTime->wMinute = static_cast<WORD>(local.tm_min);
  // A leap second shows as the last ordinary second.
  lpSystemTime->wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
  lpSystemTime->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

// Milliseconds since the system started, wrapping after about 49.7 days as
// the 32-bit counter always has. The boot-time clock keeps counting while
// the machine sleeps.
DWORD timeGetTime() {
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
    clock_gettime(CLOCK_MONOTONIC, &now);
  }
  unsigned long long ms = static_cast<unsigned long long>(now.tv_sec) * 1000ULL +
                          static_cast<unsigned long long>(now.tv_nsec) / 1000000ULL;
  return static_cast<DWORD>(ms);
}
