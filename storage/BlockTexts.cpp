// The texts of a block read from a file, ended inside their fields.
#include "storage/BlockTexts.h"

#include <cstring>

namespace {

template <std::size_t N>
void TerminateField(char (&field)[N]) {
  // Nearly every field of a sound file ends in zero padding, so the last byte
  // answers at once; only a full-width field needs the search.
  if (field[N - 1] != '\0' && std::memchr(field, '\0', N - 1) == nullptr) field[N - 1] = '\0';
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

void TerminateRecordTexts(TransactionRecord* pFirst, int iCount) {
  for (int i = 0; i < iCount; ++i) TerminateRecordTexts(pFirst[i]);
}
