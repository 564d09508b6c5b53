// The statement cycle of an account, remembered beside its file.
#pragma once

#include "register/model/StatementCycle.h"

// The companion kind: "<account file>.cycle".
inline constexpr const char* CYCLE_COMPANION_KIND = "cycle";

// Reads the cycle; false (and no cycle) when none is set or the file does
// not hold a sound one.
bool ReadCycleSettings(const char* szAccountPath, CycleSettings& cycle);
// Writes the cycle; a cycle that is not set removes what was remembered.
// False when the file could not be written.
bool WriteCycleSettings(const char* szAccountPath, const CycleSettings& cycle);
