// Translation of the system's errno values into the error numbers that
// GetLastError answers.
#pragma once

#include "platform/PlatformTypes.h"

DWORD ErrorFromErrno(int error);
// Sets the last error from errno and answers it.
DWORD SetLastErrorFromErrno();
