// A statement recorded in the account's statement history, as a step of the
// account's history carries it: Undo takes the record back, Redo records it
// again.
#pragma once

#include <string>

#include "storage/CompanionChange.h"
#include "storage/StatementHistory.h"

class StatementRecordChange final : public CompanionChange {
 public:
  StatementRecordChange(StatementRecord record, StatementAppended appended)
      : record(std::move(record)), appended(std::move(appended)) {}

  bool TakeBack(const std::string& sAccountPath) override;
  bool MakeAgain(const std::string& sAccountPath) override;
  std::string FilePath(const std::string& sAccountPath) const override;

 private:
  StatementRecord record;
  StatementAppended appended;
};
