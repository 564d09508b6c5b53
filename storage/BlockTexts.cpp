#include "storage/BlockTexts.h"

#include <cstring>

namespace {

template <std::size_t N>
void TerminateField(char (&field)[N]) {
  if (std::memchr(field, '\0', N) == nullptr) field[N - 1] = '\0';
}

}  // namespace

void TerminateHeaderTexts(AccountHeader& header) {
  TerminateField(header.szAccountName);
  TerminateField(header.szStatementDate);
}

void TerminateRecordTexts(TransactionRecord& record) {
  TerminateField(record.szMark);
  TerminateField(record.szDateKey);
  TerminateField(record.szDescription);
}
