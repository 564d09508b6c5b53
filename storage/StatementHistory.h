// The statements an account was reconciled against, kept beside its file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "storage/CompanionFile.h"

// The companion kind that holds them: "<account file>.statements".
inline constexpr const char* STATEMENTS_COMPANION_KIND = "statements";
// Where a statement came from.
inline constexpr const char* STATEMENT_FROM_IMPORT = "import";
inline constexpr const char* STATEMENT_FROM_BALANCE = "balance";

// One statement: its closing date as a DateKey (YYYYMMDD), its closing
// balance in dollars (what the card holder owed, a credit balance below 0)
// and where it came from (STATEMENT_FROM_IMPORT or STATEMENT_FROM_BALANCE).
struct StatementRecord {
  std::string sClosingKey;
  double dBalance = 0.0;
  std::string sSource;
};

// What one Append did to the file, so that it can be taken back: the line
// it wrote, and the line of the same closing date it replaced (and where
// that stood), if any.
struct StatementAppended {
  bool bFileExisted = false;
  std::string sWritten;
  std::string sReplaced;  // empty when none was replaced
  std::size_t iReplacedAt = 0;
};

// The statements of one account, read from and appended to the companion
// file beside it. Each statement is one line "statement=YYYYMMDD;balance;source"
// in the order they were recorded.
class StatementHistory {
 public:
  // szAccountPath: the account file the statements belong to.
  explicit StatementHistory(const char* szAccountPath);

  // All statements in the order recorded. Lines that do not read as a
  // statement are left out; a damaged or missing file gives what could be read.
  std::vector<StatementRecord> All() const;

  // Records a statement. A statement with the same closing date replaces the
  // one recorded before (a statement balanced twice is one statement).
  // Refuses (false, nothing written) a closing key that is no date or a
  // source with ";" or a line break, and answers false when the file could
  // not be written; the file is then as it was.
  bool Append(const StatementRecord& statement, StatementAppended* pAppended = nullptr);

  // Takes back what an Append did: its line goes and the line it replaced
  // comes back where it stood, unless a statement of that date has been
  // recorded since (which is then kept). A file Append created and that
  // would be left empty is removed. False when the file could not be written.
  bool TakeBack(const StatementAppended& appended);

  // The statement with the latest closing date (of two with one date, the
  // one recorded last); false when none is recorded.
  bool Latest(StatementRecord& statement) const;

  // The latest statement whose closing date is on or before szKey.
  bool LatestOnOrBefore(const char* szKey, StatementRecord& statement) const;

  const std::string& Path() const { return sPath; }

 private:
  std::string sPath;
};
