// A recorded statement taken back and recorded again with the step that recorded it.
#include "storage/StatementRecordChange.h"

bool StatementRecordChange::TakeBack(const std::string& sAccountPath) {
  return StatementHistory(sAccountPath.c_str()).TakeBack(appended);
}

bool StatementRecordChange::MakeAgain(const std::string& sAccountPath) {
  // Recorded again the way it was first: a statement of the same date
  // recorded meanwhile gives way to it, as it did then, and comes back
  // with the next Undo.
  return StatementHistory(sAccountPath.c_str()).Append(record, &appended);
}

std::string StatementRecordChange::FilePath(const std::string& sAccountPath) const {
  return StatementHistory(sAccountPath.c_str()).Path();
}
