// Tests of the account file's block layouts, field by field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "StorageFixtures.h"
#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"
#include "storage/BlockTexts.h"

namespace {

template <typename Block>
Block FromBytes(const Bytes& bytes) {
  Block block;
  static_assert(sizeof(Block) == 128);
  std::memcpy(&block, bytes.data(), sizeof block);
  return block;
}

template <typename Block>
Bytes ToBytes(const Block& block) {
  return Bytes(reinterpret_cast<const char*>(&block), sizeof block);
}

// A header as the Windows program wrote it, byte by byte: every field at its
// offset, with garbage behind the terminators and in the reserved bytes.
Bytes HandBuiltHeader() {
  return BlockBuilder()
      .Byte(0, 0xFD)
      .Byte(1, 0)
      .Text(2, std::string("Visa Gold\0old tail", 18))
      .F64(91, -123.25)
      .Text(99, std::string("20070315\0", 9))
      .U16(108, 2007)
      .U16(110, 74)
      .F64(112, 2500.75)
      .Byte(120, 0x11)
      .Byte(127, 0x22)
      .Get();
}

TEST(AccountHeaderLayout, ReadsEveryFieldAtItsOffset) {
  Bytes bytes = HandBuiltHeader();
  AccountHeader h = FromBytes<AccountHeader>(bytes);
  EXPECT_EQ(h.bFileType, 253);
  EXPECT_EQ(h.bReserved1, 0);
  EXPECT_STREQ(h.szAccountName, "Visa Gold");
  EXPECT_EQ(h.dStatementBalance, -123.25);
  EXPECT_STREQ(h.szStatementDate, "20070315");
  EXPECT_EQ(h.iStatementYear, 2007);
  EXPECT_EQ(h.iStatementDayOfYear, 74);
  EXPECT_EQ(h.dCreditLimit, 2500.75);
  EXPECT_EQ(h.aReserved2[0], 0x11);
  EXPECT_EQ(h.aReserved2[7], 0x22);
  // Written back, the block is the same bytes, tails and reserved bytes included.
  EXPECT_EQ(ToBytes(h), bytes);
}

TEST(AccountHeaderLayout, WritesEveryFieldAtItsOffset) {
  AccountHeader h{};
  h.bFileType = ACCOUNT_FILE_TYPE;
  std::strcpy(h.szAccountName, "Visa Gold");
  std::memcpy(h.szAccountName + 10, "old tail", 8);
  h.dStatementBalance = -123.25;
  std::strcpy(h.szStatementDate, "20070315");
  h.iStatementYear = 2007;
  h.iStatementDayOfYear = 74;
  h.dCreditLimit = 2500.75;
  h.aReserved2[0] = 0x11;
  h.aReserved2[7] = 0x22;
  EXPECT_EQ(ToBytes(h), HandBuiltHeader());
}

TEST(AccountHeaderLayout, LongestNamePutsItsTerminatorInByte90) {
  AccountHeader h{};
  std::string name(88, 'N');
  std::memcpy(h.szAccountName, name.c_str(), 89);
  h.dStatementBalance = 1.0;
  Bytes bytes = ToBytes(h);
  EXPECT_EQ(bytes.substr(2, 88), name);
  EXPECT_EQ(bytes[90], '\0');
  EXPECT_EQ(bytes.substr(91, 8), BlockBuilder().F64(0, 1.0).Get().substr(0, 8));
}

Bytes HandBuiltRecord() {
  return BlockBuilder()
      .Text(0, "R")
      .Text(2, "20070120")
      .U16(11, 2007)
      .U16(13, 20)
      .Byte(15, 0xAA)
      .Byte(19, 0xBB)
      .U16(20, 513)
      .Text(22, std::string("GROCERIES\0LD TEXT", 17))
      .F64(112, 0.5)
      .F64(120, 12.5)
      .Get();
}

TEST(TransactionRecordLayout, ReadsEveryFieldAtItsOffset) {
  Bytes bytes = HandBuiltRecord();
  Transaction t = FromBytes<Transaction>(bytes);
  EXPECT_STREQ(t.szMark, "R");
  EXPECT_STREQ(t.szDateKey, "20070120");
  EXPECT_EQ(t.iYear, 2007);
  EXPECT_EQ(t.iDayOfYear, 20);
  EXPECT_EQ(t.aReserved[0], 0xAA);
  EXPECT_EQ(t.aReserved[4], 0xBB);
  EXPECT_EQ(t.iOrderN, 513);
  EXPECT_STREQ(t.szDescription, "GROCERIES");
  EXPECT_EQ(t.dCredit, 0.5);
  EXPECT_EQ(t.dCharge, 12.5);
  EXPECT_EQ(ToBytes(t), bytes);
}

TEST(TransactionRecordLayout, LongestDescriptionPutsItsTerminatorInByte111) {
  Transaction t{};
  std::string description(89, 'D');
  std::memcpy(t.szDescription, description.c_str(), 90);
  t.dCredit = 3.0;
  Bytes bytes = ToBytes(t);
  EXPECT_EQ(bytes.substr(22, 89), description);
  EXPECT_EQ(bytes[111], '\0');
  EXPECT_EQ(bytes.substr(112, 8), BlockBuilder().F64(0, 3.0).Get().substr(0, 8));
  EXPECT_EQ(ToBytes(Transaction{}), Bytes(128, '\0'));
}

TEST(BlockTexts, UnterminatedFieldsAreCutAtTheirWidthAndNothingElseChanges) {
  Bytes filled(128, 'X');
  AccountHeader h = FromBytes<AccountHeader>(filled);
  TerminateHeaderTexts(h);
  EXPECT_EQ(std::strlen(h.szAccountName), 88u);
  EXPECT_EQ(std::strlen(h.szStatementDate), 8u);
  Bytes expected = filled;
  expected[90] = '\0';
  expected[107] = '\0';
  EXPECT_EQ(ToBytes(h), expected);

  Transaction t = FromBytes<Transaction>(filled);
  TerminateRecordTexts(t);
  EXPECT_EQ(std::strlen(t.szMark), 1u);
  EXPECT_EQ(std::strlen(t.szDateKey), 8u);
  EXPECT_EQ(std::strlen(t.szDescription), 89u);
  expected = filled;
  expected[1] = '\0';
  expected[10] = '\0';
  expected[111] = '\0';
  EXPECT_EQ(ToBytes(t), expected);

  // Terminated fields keep every byte, the ones after the terminator too.
  Bytes record = HandBuiltRecord();
  Transaction kept = FromBytes<Transaction>(record);
  TerminateRecordTexts(kept);
  EXPECT_EQ(ToBytes(kept), record);
}

}  // namespace
