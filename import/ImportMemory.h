// What Tavrenn remembers of the statements it imported into an account, in
// the account's "<account file>.import" companion file: the ids of the
// lines imported, the CSV mapping, and each reconciled statement's date,
// closing balance and lines. A missing file is an account that never
// imported; a damaged one is read as far as it goes and rewritten whole at
// the next import, and never stops the account from opening.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "import/CsvMapping.h"
#include "import/Statement.h"
#include "import/StatementMatch.h"
#include "storage/CompanionChange.h"

constexpr const char* IMPORT_COMPANION_KIND = "import";

// Records a statement that balanced in the account's statement history
// (its closing date and balance), as Balance Account does for one typed in.
// False when the history could not be written.
// With pChange, what was recorded is handed back as a change Undo can take back.
bool RecordBalancedImport(const std::string& sAccountPath, const Statement& statement,
                          std::int64_t iClosingCents, std::shared_ptr<CompanionChange>* pChange = nullptr);

class ImportMemory {
 public:
  // Reads the companion of the account at sAccountPath. False when the file
  // was damaged (what could be read is kept; sProblem says so).
  bool Load(const std::string& sAccountPath, std::string& sProblem);
  // Writes it back, atomically.
  bool Save() const;

  const std::set<std::string>& ImportedIds() const { return imported; }
  void RememberImported(const std::string& sId) { imported.insert(sId); }

  bool HasCsvMapping() const { return !sCsvMapping.empty(); }
  // False when the remembered mapping does not read (then it is ignored).
  bool CsvMappingInto(CsvMapping& mapping) const;
  void RememberCsvMapping(const CsvMapping& mapping);

  // Remembers a reconciled statement: its closing date and balance and its
  // lines (date, amount, description).
  void RememberReconciled(const Statement& statement, std::int64_t iClosingCents);
  int ReconciledCount() const { return iReconciled; }

  // After a match was carried out: the lines added or found remembered, so
  // that a second import of the same statement adds nothing.
  void RememberMatch(const Statement& statement, const StatementMatch& match);

  const std::string& Path() const { return sPath; }
  // The file was there when it was loaded (damaged or not).
  bool Existed() const { return bExisted; }

 private:
  friend class ImportMemoryChange;

  std::string sPath;
  std::set<std::string> imported;
  std::string sCsvMapping;
  // The other entries (the reconciled statements), kept in order.
  std::vector<std::pair<std::string, std::string>> aOther;
  int iReconciled = 0;
  bool bExisted = false;
};
