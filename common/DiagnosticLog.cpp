// The developers' trace: time-stamped lines appended to "log.txt" when switched on.
#include "common/DiagnosticLog.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Platform.h"

int bLogEnabled = 0;

std::int32_t LogStampFromTicks(std::uint32_t iTicks) {
  // The tick count is read as signed on purpose: past half its range the
  // stamps turn negative, as they always have. Division truncates toward
  // zero in C++, which is what the stamps have always shown.
  const std::int32_t iSigned = static_cast<std::int32_t>(iTicks);
  return iSigned / 100;
}

int FormatLogStamp(std::int32_t iStamp, char (&szStamp)[LOG_STAMP_SIZE]) {
  // A precision of four gives at least four digits, zero-padded, with the
  // sign in front of them for negative stamps.
  const int iLength = std::snprintf(szStamp, sizeof szStamp, "%.4i:\t", static_cast<int>(iStamp));
  return iLength < 0 ? 0 : iLength;
}

int WriteLog(const char* szFormat, ...) {
  // The ordering passes call this for every comparison within a year; with
  // the log off the call must cost next to nothing, so the switch is looked
  // at before the clock is read.
  if (bLogEnabled == 0) return 1;
  char szStamp[LOG_STAMP_SIZE];
  FormatLogStamp(LogStampFromTicks(timeGetTime()), szStamp);

  std::FILE* pFile = std::fopen("log.txt", "a+");
  if (pFile == nullptr) return 0;
  std::fputs(szStamp, pFile);
  va_list args;
  va_start(args, szFormat);
  std::vfprintf(pFile, szFormat, args);
  va_end(args);
  // The log has always ended its lines the way its developers' editors
  // expect them, with a carriage return and a line feed.
  std::fputs("\r\n", pFile);
  std::fclose(pFile);
  return 1;
}
