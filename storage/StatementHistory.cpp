// The statement lines of the "statements" companion file: read, appended, the latest found.
#include "storage/StatementHistory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Platform.h"

namespace {

constexpr const char* STATEMENT_KEY = "statement";

bool IsDateKey(const std::string& sKey) {
  if (sKey.size() != 8) return false;
  for (const char c : sKey) {
    if (c < '0' || c > '9') return false;
  }
  const int iMonth = std::atoi(sKey.substr(4, 2).c_str());
  const int iDay = std::atoi(sKey.substr(6, 2).c_str());
  return iMonth >= 1 && iMonth <= 12 && iDay >= 1 && iDay <= 31;
}

bool ParseStatement(const std::string& sValue, StatementRecord& statement) {
  const std::size_t iFirst = sValue.find(';');
  if (iFirst == std::string::npos) return false;
  const std::size_t iSecond = sValue.find(';', iFirst + 1);
  if (iSecond == std::string::npos) return false;
  statement.sClosingKey = sValue.substr(0, iFirst);
  const std::string sAmount = sValue.substr(iFirst + 1, iSecond - iFirst - 1);
  statement.sSource = sValue.substr(iSecond + 1);
  if (!IsDateKey(statement.sClosingKey) || sAmount.empty()) return false;
  // Written by us with "%.2f" in the C locale; read back without the locale
  // (a desktop with a decimal comma must read the same number).
  char* pEnd = nullptr;
  const double dValue = std::strtod(sAmount.c_str(), &pEnd);
  if (pEnd == nullptr || *pEnd != '\0' || !std::isfinite(dValue)) return false;
  statement.dBalance = dValue;
  return true;
}

std::string FormatStatement(const StatementRecord& statement) {
  char szAmount[64];
  // Cents are what a statement shows; more would be noise from summing.
  std::snprintf(szAmount, sizeof szAmount, "%.2f", statement.dBalance);
  // A balance of -0.00 reads the same and looks wrong in the file.
  if (std::strcmp(szAmount, "-0.00") == 0) std::strcpy(szAmount, "0.00");
  for (char* p = szAmount; *p != '\0'; ++p) {
    if (*p == ',') *p = '.';
  }
  return statement.sClosingKey + ";" + szAmount + ";" + statement.sSource;
}

}  // namespace

StatementHistory::StatementHistory(const char* szAccountPath)
    : sPath(CompanionPath(szAccountPath, STATEMENTS_COMPANION_KIND)) {}

std::vector<StatementRecord> StatementHistory::All() const {
  CompanionEntries entries;
  ReadCompanion(sPath, entries);
  std::vector<StatementRecord> aStatements;
  for (const auto& [sKey, sValue] : entries) {
    StatementRecord statement;
    if (sKey == STATEMENT_KEY && ParseStatement(sValue, statement)) aStatements.push_back(statement);
  }
  return aStatements;
}

bool StatementHistory::Append(const StatementRecord& statement, StatementAppended* pAppended) {
  if (!IsDateKey(statement.sClosingKey) || !std::isfinite(statement.dBalance)) return false;
  if (statement.sSource.find_first_of(";\r\n") != std::string::npos) return false;
  CompanionEntries entries;
  // A damaged file keeps what could be read of it; lines of other keys that
  // a later version may add are carried over untouched.
  StatementAppended appended;
  appended.bFileExisted = ReadCompanion(sPath, entries) != CompanionRead::Missing;
  CompanionEntries kept;
  for (auto& entry : entries) {
    StatementRecord old;
    if (entry.first == STATEMENT_KEY && ParseStatement(entry.second, old) &&
        old.sClosingKey == statement.sClosingKey) {
      appended.sReplaced = entry.second;
      appended.iReplacedAt = kept.size();
      continue;
    }
    kept.push_back(std::move(entry));
  }
  appended.sWritten = FormatStatement(statement);
  kept.emplace_back(STATEMENT_KEY, appended.sWritten);
  if (!WriteCompanion(sPath, kept)) return false;
  if (pAppended != nullptr) *pAppended = std::move(appended);
  return true;
}

bool StatementHistory::TakeBack(const StatementAppended& appended) {
  CompanionEntries entries;
  const CompanionRead read = ReadCompanion(sPath, entries);
  if (read == CompanionRead::Missing) return true;  // nothing left to take back
  std::size_t iFound = entries.size();
  for (std::size_t i = entries.size(); i-- > 0;) {
    if (entries[i].first == STATEMENT_KEY && entries[i].second == appended.sWritten) {
      iFound = i;
      break;
    }
  }
  // Replaced since by a statement of the same date: that one stays.
  if (iFound == entries.size()) return true;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(iFound));
  StatementRecord replaced;
  if (!appended.sReplaced.empty() && ParseStatement(appended.sReplaced, replaced)) {
    const std::size_t iAt = std::min(appended.iReplacedAt, entries.size());
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(iAt),
                   CompanionEntries::value_type(STATEMENT_KEY, appended.sReplaced));
  }
  if (entries.empty() && !appended.bFileExisted && read == CompanionRead::Read)
    return DeleteFileA(sPath.c_str()) != FALSE;
  return WriteCompanion(sPath, entries);
}

bool StatementHistory::Latest(StatementRecord& statement) const {
  return LatestOnOrBefore("99999999", statement);
}

bool StatementHistory::LatestOnOrBefore(const char* szKey, StatementRecord& statement) const {
  bool bFound = false;
  for (const StatementRecord& candidate : All()) {
    if (candidate.sClosingKey > szKey) continue;
    if (!bFound || candidate.sClosingKey >= statement.sClosingKey) {
      statement = candidate;
      bFound = true;
    }
  }
  return bFound;
}
