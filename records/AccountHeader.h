// Block 0 of an account file: the account's name, the statement it was set
// up from and its credit limit. The layout is the one written by every
// earlier version of the program, so the struct is packed and every offset
// is pinned below; a single moved byte would make old files open with a
// wrong credit limit.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "values/DateValue.h"  // DATE_KEY_SIZE: YYYYMMDD and the terminator

static_assert(std::endian::native == std::endian::little,
              "account files are little-endian and are copied block for block");
static_assert(sizeof(double) == 8, "amounts are stored as IEEE 754 doubles");

// The one byte that tells an account file from anything else.
constexpr std::uint8_t ACCOUNT_FILE_TYPE = 253;
constexpr std::size_t ACCOUNT_BLOCK_SIZE = 128;
constexpr std::size_t ACCOUNT_NAME_SIZE = 89;  // 88 characters and the terminator
static_assert(DATE_KEY_SIZE == 9, "a DateKey is eight digits and the terminator");

#pragma pack(push, 1)
struct AccountHeader {
  std::uint8_t bFileType;
  std::uint8_t bReserved1;
  char szAccountName[ACCOUNT_NAME_SIZE];
  double dStatementBalance;  // starts at the odd offset 91: no padding
  char szStatementDate[DATE_KEY_SIZE];
  std::uint16_t iStatementYear;
  std::uint16_t iStatementDayOfYear;
  double dCreditLimit;
  std::uint8_t aReserved2[8];
};
#pragma pack(pop)

static_assert(sizeof(AccountHeader) == ACCOUNT_BLOCK_SIZE, "the header is one 128-byte block");
static_assert(offsetof(AccountHeader, bFileType) == 0);
static_assert(offsetof(AccountHeader, bReserved1) == 1);
static_assert(offsetof(AccountHeader, szAccountName) == 2);
static_assert(offsetof(AccountHeader, dStatementBalance) == 91);
static_assert(offsetof(AccountHeader, szStatementDate) == 99);
static_assert(offsetof(AccountHeader, iStatementYear) == 108);
static_assert(offsetof(AccountHeader, iStatementDayOfYear) == 110);
static_assert(offsetof(AccountHeader, dCreditLimit) == 112);
static_assert(offsetof(AccountHeader, aReserved2) == 120);
