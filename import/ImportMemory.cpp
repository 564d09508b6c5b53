// What is remembered of an account's imported statements, in its ".import" companion file.
#include "import/ImportMemory.h"

#include "import/StatementAmounts.h"
#include "import/StatementDates.h"
#include "platform/CodePage1252.h"
#include "storage/CompanionFile.h"
#include "storage/StatementHistory.h"
#include "storage/StatementRecordChange.h"

// Keeps the entries of one account's companion file in memory and turns finished imports into
// further entries. Load sorts what it reads into ids, CSV mapping and the rest; the Remember
// methods change only those fields, and nothing reaches the file until Save writes them all. Load
// has to come first, because it sets the path Save writes to. RecordBalancedImport stands apart:
// it uses no ImportMemory and appends straight to the account's statement history.
bool ImportMemory::Load(const std::string& sAccountPath, std::string& sProblem) {
  sPath = CompanionPath(sAccountPath.c_str(), IMPORT_COMPANION_KIND);
  imported.clear();
  sCsvMapping.clear();
  aOther.clear();
  iReconciled = 0;
  CompanionEntries entries;
  const CompanionRead result = ReadCompanion(sPath, entries);
  bExisted = result != CompanionRead::Missing;
  for (auto& [sKey, sValue] : entries) {
    if (sKey == "imported") {
      imported.insert(sValue);
    } else if (sKey == "csv-mapping") {
      sCsvMapping = sValue;
    } else {
      // Only "statement" entries are counted, one for each reconciled statement. Their
      // "statement-line" entries and keys not known here go into the same list uncounted, so that
      // Save writes them back.
      if (sKey == "statement") ++iReconciled;
      aOther.emplace_back(sKey, sValue);
    }
  }
  // A missing file is not a problem and returns true with everything empty.
  if (result == CompanionRead::Damaged) {
    sProblem = "What Tavrenn remembers of this account's imported statements (" + sPath +
               ") is damaged; it is read as far as it goes and written anew at the next import.";
    return false;
  }
  return true;
}

bool ImportMemory::Save() const {
  CompanionEntries entries;
  if (!sCsvMapping.empty()) entries.emplace_back("csv-mapping", sCsvMapping);
  for (const std::string& sId : imported) entries.emplace_back("imported", sId);
  // The order must hold: ImportMemoryChange looks for an import's entries as one unbroken run in
  // this list.
  for (const auto& entry : aOther) entries.push_back(entry);
  return WriteCompanion(sPath, entries);
}

bool ImportMemory::CsvMappingInto(CsvMapping& mapping) const {
  if (sCsvMapping.empty()) return false;
  // Read into a copy, so a text that fails halfway leaves the caller's mapping untouched. The copy
  // starts from that mapping because keys the text does not name keep their value.
  CsvMapping read = mapping;
  std::string sError;
  if (!ReadCsvMappingText(sCsvMapping, read, sError)) return false;
  mapping = read;
  return true;
}

void ImportMemory::RememberCsvMapping(const CsvMapping& mapping) { sCsvMapping = CsvMappingText(mapping); }

void ImportMemory::RememberReconciled(const Statement& statement, std::int64_t iClosingCents) {
  ++iReconciled;
  // One heading entry, then one entry for each line, all starting with the closing date. The
  // "statement" key must go in together with the count above, as Load counts these keys again.
  aOther.emplace_back("statement", DateKeyOf(statement.closingDate) + " closing " + CentsText(iClosingCents) +
                                       " lines " + std::to_string(statement.aLines.size()));
  for (const StatementLine& line : statement.aLines) {
    // Ids and descriptions are kept in UTF-8, the companion files' encoding,
    // with line breaks out of the way.
    std::string sText = DateKeyOf(statement.closingDate) + " " + DateKeyOf(line.date) + " " +
                        std::to_string(line.iCents) + " " + Cp1252ToUtf8(line.sDescription.c_str());
    for (char& c : sText)
      if (c == '\n' || c == '\r') c = ' ';
    aOther.emplace_back("statement-line", sText);
  }
}

void ImportMemory::RememberMatch(const Statement& statement, const StatementMatch& match) {
  for (std::size_t i = 0; i < statement.aLines.size(); ++i) {
    // match.aLines is read by the statement's own index, so it must hold a state for each line, in
    // the same order.
    const LineState state = match.aLines[i].state;
    if (state == LineState::LeftOut) continue;
    // A FITID comes in UTF-8 from the OFX reader and a made-up id holds
    // letters and digits only, so the id is kept as it is.
    std::string sId = LineId(statement.aLines[i]);
    for (char& c : sId)
      if (c == '\n' || c == '\r') c = ' ';
    imported.insert(sId);
  }
}

bool RecordBalancedImport(const std::string& sAccountPath, const Statement& statement,
                          std::int64_t iClosingCents, std::shared_ptr<CompanionChange>* pChange) {
  StatementRecord record;
  record.sClosingKey = DateKeyOf(statement.closingDate);
  // The history takes the balance in whole units: 123456 cents become 1234.56.
  record.dBalance = static_cast<double>(iClosingCents) / 100.0;
  record.sSource = STATEMENT_FROM_IMPORT;
  StatementAppended appended;
  // On failure pChange is left as it was, so there is no change to undo.
  if (!StatementHistory(sAccountPath.c_str()).Append(record, &appended)) return false;
  if (pChange != nullptr) *pChange = std::make_shared<StatementRecordChange>(record, appended);
  return true;
}
