// A tracing aid for developers: one time-stamped line per call, appended to
// "log.txt" in the current directory. Off unless a developer turns it on;
// nothing the user can do turns it on.
#pragma once

#include <cstdint>

// Nonzero: WriteLog writes. 0 at start.
extern int bLogEnabled;

constexpr int LOG_STAMP_SIZE = 16;  // any 32-bit stamp, the colon, the tab and the terminator

// Tenths of a second since the system started, from the millisecond tick
// read as a signed 32-bit count (negative after about 24.8 days of uptime).
std::int32_t LogStampFromTicks(std::uint32_t iTicks);
// The stamp as written at the head of a line: at least four digits, then a
// colon and a tab. Answers the length.
int FormatLogStamp(std::int32_t iStamp, char (&szStamp)[LOG_STAMP_SIZE]);

// Answers 1 when the line was written or the log is off, 0 when the file
// could not be opened.
int WriteLog(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
