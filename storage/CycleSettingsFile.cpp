// The "cycle" companion file: closing day, due rule and minimum payment rule.
#include "storage/CycleSettingsFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Platform.h"
#include "storage/CompanionFile.h"

namespace {

// Stores an account's statement cycle as text entries in a companion file, and reads it back under
// strict checks. Reading loads the entries and has the helpers here parse and range-check the
// values it needs; one bad value rejects the whole cycle. Writing turns the same fields into
// entries, or deletes the file when the cycle is not set. Both directions must agree on the key
// names and on the choice between the two due rules.
bool ReadInt(const CompanionEntries& entries, const char* szKey, int iLow, int iHigh, int& iValue) {
  const std::string s = CompanionValue(entries, szKey);
  // At most three digits reach atoi, so a sign, a space or an overflowing number is refused first;
  // "031" passes and gives 31.
  if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  iValue = std::atoi(s.c_str());
  return iValue >= iLow && iValue <= iHigh;
}

bool ReadAmountValue(const CompanionEntries& entries, const char* szKey, double dHigh, double& dValue) {
  const std::string s = CompanionValue(entries, szKey);
  if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* pEnd = nullptr;
  dValue = std::strtod(s.c_str(), &pEnd);
  // "1.2.3" passes the character check, but strtod stops at the second point and the terminator
  // test rejects it.
  return pEnd != nullptr && *pEnd == '\0' && std::isfinite(dValue) && dValue >= 0.0 && dValue <= dHigh;
}

std::string Cents(double dValue) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%.2f", dValue);
  return sz;
}

}  // namespace

bool ReadCycleSettings(const char* szAccountPath, CycleSettings& cycle) {
  cycle = CycleSettings{};
  CompanionEntries entries;
  if (ReadCompanion(CompanionPath(szAccountPath, CYCLE_COMPANION_KIND), entries) != CompanionRead::Read) {
    return false;
  }
  // Values gather in a local copy, so a failure halfway leaves the caller's cycle at its defaults.
  CycleSettings read;
  if (!ReadInt(entries, "closing.day", 1, 31, read.iClosingDay)) return false;
  // A due.day that is present but bad fails the read; it does not fall back to due.days.after.
  if (!CompanionValue(entries, "due.day").empty()) {
    if (!ReadInt(entries, "due.day", 1, 31, read.iDueDay)) return false;
  } else if (!ReadInt(entries, "due.days.after", 1, CYCLE_MAX_DAYS_AFTER, read.iDueDaysAfter)) {
    return false;
  }
  if (!ReadAmountValue(entries, "minimum.percent", 100.0, read.dMinimumPercent)) return false;
  if (!ReadAmountValue(entries, "minimum.floor", 999999.99, read.dMinimumFloor)) return false;
  cycle = read;
  return true;
}

bool WriteCycleSettings(const char* szAccountPath, const CycleSettings& cycle) {
  const std::string sPath = CompanionPath(szAccountPath, CYCLE_COMPANION_KIND);
  if (!cycle.IsSet()) {
    // Nothing to remember: no file, rather than a file that says "none".
    if (DeleteFileA(sPath.c_str()) != 0) return true;
    // The deletion also fails when there was no file, and that counts as success.
    CompanionEntries entries;
    return ReadCompanion(sPath, entries) == CompanionRead::Missing;
  }
  CompanionEntries entries = {{"closing.day", std::to_string(cycle.iClosingDay)}};
  if (cycle.iDueDay != 0) {
    entries.emplace_back("due.day", std::to_string(cycle.iDueDay));
  } else {
    entries.emplace_back("due.days.after", std::to_string(cycle.iDueDaysAfter));
  }
  entries.emplace_back("minimum.percent", Cents(cycle.dMinimumPercent));
  entries.emplace_back("minimum.floor", Cents(cycle.dMinimumFloor));
  return WriteCompanion(sPath, entries);
}
