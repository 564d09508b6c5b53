// The texts of a block read from a file end inside their fields. A damaged
// or foreign file may hold a field without a terminator; it is cut at the
// field's width (its last byte becomes the terminator), so no reader of the
// text ever runs into the next field or past the block.
#pragma once

#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"

void TerminateHeaderTexts(AccountHeader& header);
void TerminateRecordTexts(TransactionRecord& record);
// The same for each of iCount records side by side.
void TerminateRecordTexts(TransactionRecord* pFirst, int iCount);
