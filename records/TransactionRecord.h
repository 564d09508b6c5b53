// Blocks 1 to n of an account file, one per transaction. In memory a
// Transaction is this very block, so loading and saving copy 128 bytes
// without conversion and the bytes the program never interprets (the
// reserved ones, iOrderN, whatever follows a terminator) survive a save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "records/AccountHeader.h"

constexpr std::size_t MARK_SIZE = 2;          // "R" and the terminator
constexpr std::size_t DESCRIPTION_SIZE = 90;  // 89 characters and the terminator

#pragma pack(push, 1)
struct TransactionRecord {
  char szMark[MARK_SIZE];
  char szDateKey[DATE_KEY_SIZE];
  std::uint16_t iYear;
  std::uint16_t iDayOfYear;
  std::uint8_t aReserved[5];
  std::uint16_t iOrderN;
  char szDescription[DESCRIPTION_SIZE];
  double dCredit;
  double dCharge;
};
#pragma pack(pop)

static_assert(sizeof(TransactionRecord) == ACCOUNT_BLOCK_SIZE, "a record is one 128-byte block");
static_assert(offsetof(TransactionRecord, szMark) == 0);
static_assert(offsetof(TransactionRecord, szDateKey) == 2);
static_assert(offsetof(TransactionRecord, iYear) == 11);
static_assert(offsetof(TransactionRecord, iDayOfYear) == 13);
static_assert(offsetof(TransactionRecord, aReserved) == 15);
static_assert(offsetof(TransactionRecord, iOrderN) == 20);
static_assert(offsetof(TransactionRecord, szDescription) == 22);
static_assert(offsetof(TransactionRecord, dCredit) == 112);
static_assert(offsetof(TransactionRecord, dCharge) == 120);
static_assert(std::is_trivially_copyable_v<TransactionRecord>, "records are copied as raw blocks");

// The register's entry is the file's block, byte for byte. A new Transaction
// is value-initialised (Transaction{}), which fills it with zero bytes.
using Transaction = TransactionRecord;
