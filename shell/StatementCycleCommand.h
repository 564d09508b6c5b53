// Options > Statement Cycle...
#pragma once

#include "platform/Platform.h"

void StatementCycleCommand(HWND hWnd, WORD iId);
