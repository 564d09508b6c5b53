// Every format reads into the same statement in the card's terms; damaged
// and hostile files are refused with one message.
#include <gtest/gtest.h>

#include "import/StatementDates.h"
#include "import/StatementFile.h"
#include "import/StatementText.h"
#include "tests/import/StatementFixtures.h"

namespace {

// Feeds statement texts in OFX, QIF and CSV to ReadStatementText and checks that they come out as
// one kind of Statement: signed cents with charges positive, dates, and descriptions in
// Windows-1252. The answer is Read, Refused with a one-line message, or NeedsCsvMapping, after
// which the caller completes the detected mapping and reads the text again. The size limit on
// files and the text conversion are tested apart from the readers.
struct FormatCase {
  const char* szName;
  std::string sText;
  StatementFormat format;
  bool bClosing;
};

// The last member tells whether the format gives a closing balance: the two OFX texts do, while
// the QIF and CSV ones do not.
std::vector<FormatCase> FormatCases() {
  return {{"ofx-sgml", OfxSgmlStatement(), StatementFormat::Ofx, true},
          {"ofx-xml", OfxXmlStatement(), StatementFormat::Ofx, true},
          {"qif", QifStatement(), StatementFormat::Qif, false},
          {"csv-signed", CsvSignedStatement(), StatementFormat::Csv, false},
          {"csv-split", CsvSplitStatement(), StatementFormat::Csv, false}};
}

TEST(StatementReaders, EveryFormatGivesTheSameLinesInTheCardsTerms) {
  for (const FormatCase& c : FormatCases()) {
    SCOPED_TRACE(c.szName);
    Statement statement;
    std::string sError;
    ASSERT_EQ(ReadStatementText(c.sText, nullptr, statement, sError), StatementReadResult::Read) << sError;
    EXPECT_EQ(statement.format, c.format);
    ASSERT_EQ(statement.aLines.size(), 4u);
    // Charges are positive and money coming in is negative, so the 200.00 payment is -20000 in
    // every format, whichever sign or column the file used.
    const std::int64_t aCents[] = {4510, -1200, -20000, 1100};
    const char* aKeys[] = {"20240403", "20240410", "20240415", "20240420"};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(statement.aLines[i].iCents, aCents[i]) << i;
      EXPECT_EQ(DateKeyOf(statement.aLines[i].date), aKeys[i]) << i;
    }
    EXPECT_EQ(statement.aLines[0].sDescription, "CAFE LUNA");
    // The accented letter arrives as Windows-1252's byte, whatever the file's
    // encoding was.
    EXPECT_EQ(statement.aLines[3].sDescription.substr(0, 8),
              "CR\xCA"
              "PERIE");
    EXPECT_EQ(statement.bHasClosing, c.bClosing);
    if (c.bClosing) EXPECT_EQ(statement.iClosingCents, 34410);
  }
}

TEST(StatementReaders, OfxCarriesItsIdsAndPeriod) {
  Statement statement;
  std::string sError;
  ASSERT_EQ(ReadStatementText(OfxXmlStatement(), nullptr, statement, sError), StatementReadResult::Read)
      << sError;
  EXPECT_EQ(statement.aLines[1].sFitId, "X2");
  EXPECT_EQ(DateKeyOf(statement.start), "20240401");
  EXPECT_EQ(DateKeyOf(statement.end), "20240430");
  // The memo's coffee cup has no place in Windows-1252.
  EXPECT_EQ(statement.aLines[3].sDescription,
            "CR\xCA"
            "PERIE - ? to go");
  EXPECT_EQ(statement.iReplacedCharacters, 1);
}

TEST(StatementReaders, IssuersThatWriteChargesPositiveAreNotImportedUpsideDown) {
  // The same statement with every sign reversed, the balance included.
  std::string sText = OfxSgmlStatement("344.10");
  // Pairs beginning with '>' are tied to the start of a tag's value, so the minus sign goes in
  // directly before the number.
  for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"-45.10", "45.10"}, {">12.00", ">-12.00"}, {">200.00", ">-200.00"}, {"-11.00", "11.00"}}) {
    // Changes the first occurrence only. Each searched amount must be in the fixture, since
    // replace throws when find returns npos.
    sText.replace(sText.find(from), from.size(), to);
  }
  Statement statement;
  std::string sError;
  ASSERT_EQ(ReadStatementText(sText, nullptr, statement, sError), StatementReadResult::Read) << sError;
  // The reader notes that it turned the signs, and the amounts and balance below equal those of
  // the usual file.
  EXPECT_TRUE(statement.bSignsReversed);
  EXPECT_EQ(statement.aLines[0].iCents, 4510);
  EXPECT_EQ(statement.aLines[2].iCents, -20000);
  EXPECT_EQ(statement.iClosingCents, 34410);
}

TEST(StatementReaders, LongDescriptionsAreCutToTheRegistersWidth) {
  const std::string sLong(120, 'A');
  Statement statement;
  std::string sError;
  ASSERT_EQ(
      ReadStatementText("!Type:Bank\nD04/03/2024\nT-1.00\nP" + sLong + "\n^\n", nullptr, statement, sError),
      StatementReadResult::Read);
  // 120 letters are cut to 89. The count goes up once for the description, not once for each lost
  // letter.
  EXPECT_EQ(statement.aLines[0].sDescription.size(), 89u);
  EXPECT_EQ(statement.iShortenedDescriptions, 1);
}

TEST(StatementReaders, ACsvWhoseHeaderLeavesTheSignOpenAsksForAMapping) {
  CsvDetection detection;
  Statement statement;
  std::string sError;
  // The 13th and 15th cannot be months, so the date order is clear. One amount is positive and one
  // negative, which leaves open which of them is the charge.
  const std::string sText = "Date,Description,Amount\n04/13/2024,CAFE,45.10\n04/15/2024,SHOP,-3.00\n";
  EXPECT_EQ(ReadStatementText(sText, nullptr, statement, sError, &detection),
            StatementReadResult::NeedsCsvMapping);
  ASSERT_EQ(detection.aMissing.size(), 1u);
  EXPECT_EQ(detection.aMissing[0], "charge=");
  // Starts from the detected mapping because the text below names only the charge's sign; the
  // columns come from the detection.
  CsvMapping mapping = detection.mapping;
  ASSERT_TRUE(ReadCsvMappingText("charge=positive", mapping, sError)) << sError;
  ASSERT_EQ(ReadStatementText(sText, &mapping, statement, sError), StatementReadResult::Read) << sError;
  EXPECT_EQ(statement.aLines[0].iCents, 4510);
  // The mapping's text form reads back to itself.
  CsvMapping again;
  ASSERT_TRUE(ReadCsvMappingText(CsvMappingText(mapping), again, sError));
  EXPECT_EQ(CsvMappingText(again), CsvMappingText(mapping));
}

TEST(StatementReaders, DamagedAndHostileFilesAreRefusedWithOneMessage) {
  // Builds 100,000 complete transactions, twice the 50,000 named in the message.
  std::string sMany = "!Type:CCard\n";
  for (int i = 0; i < 100000; ++i) sMany += "D04/03/2024\nT-1.00\nPX\n^\n";
  struct BadCase {
    const char* szName;
    std::string sText;
    const char* szMessagePart;
  };
  // The binary case gives its length of 10 because the zero bytes would otherwise end the string
  // early, and its literal is split so that the E is not read as part of the hex escape. The huge
  // amount, 1,000,000.00, is one cent above the limit.
  const std::vector<BadCase> aCases = {
      {"empty", "", "empty"},
      {"blank", "\n\n  \n", "empty"},
      {"byte-order mark alone", "\xEF\xBB\xBF\r\n", "empty"},
      {"binary",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0",
                   10) +
           std::string(200, '\0'),
       "neither OFX"},
      {"qif amount", "!Type:CCard\nD04/03/2024\nTabc\n^\n", "\"abc\", which is not a number"},
      {"qif date", "!Type:CCard\nD13/45/2024\nT1.00\n^\n", "not a date"},
      {"qif year", "!Type:CCard\nD04/03/2124\nT1.00\n^\n", "not a date"},
      {"qif no amount", "!Type:CCard\nD04/03/2024\nPX\n^\n", "no amount"},
      {"qif investment", "!Type:Invst\nD04/03/2024\nT1.00\n^\n", "not a bank or credit-card"},
      {"qif huge amount", "!Type:CCard\nD04/03/2024\nT-1000000.00\n^\n", "above 999,999.99"},
      {"qif truncated", "!Type:CCard\nD04/03/2024\nT-4", "ends in the middle"},
      {"qif 100,000 lines", sMany, "more than 50000"},
      {"csv amount", "Date,Description,Debit,Credit\n04/13/2024,X,abc,\n", "\"abc\", which is not a number"},
      {"csv short line", "Date,Description,Debit,Credit\n04/13/2024,X\n", "fewer than the mapping"},
      {"csv only header", "Date,Description,Debit,Credit\n", "no transactions"},
      {"ofx damaged", OfxSgmlStatement().substr(0, 300), "damaged"},
      {"ofx no statement", "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX></OFX>\n", "damaged"},
  };
  for (const BadCase& c : aCases) {
    SCOPED_TRACE(c.szName);
    Statement statement;
    std::string sError;
    CsvDetection detection;
    const StatementReadResult result = ReadStatementText(c.sText, nullptr, statement, sError, &detection);
    ASSERT_EQ(result, StatementReadResult::Refused);
    // Only a characteristic part is compared, so the rest of the wording may change without
    // breaking the case.
    EXPECT_NE(sError.find(c.szMessagePart), std::string::npos) << sError;
    EXPECT_EQ(sError.find('\n'), std::string::npos) << "one line: " << sError;
  }
}

TEST(StatementReaders, AFileTooLargeForAStatementIsRefusedBeforeItIsRead) {
  // The check stands on the size alone; the test makes a sparse file.
  const std::string sPath = testing::TempDir() + "/huge.ofx";
  FILE* f = std::fopen(sPath.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // Seeking alone does not lengthen a file; the byte written afterwards makes it 1 GiB and one
  // byte long. The offset still fits a 32-bit long.
  ASSERT_EQ(std::fseek(f, 1024L * 1024L * 1024L, SEEK_SET), 0);
  std::fputc('x', f);
  std::fclose(f);
  std::string sBytes;
  std::string sError;
  EXPECT_FALSE(ReadStatementBytes(sPath, sBytes, sError));
  EXPECT_NE(sError.find("larger than 32 MB"), std::string::npos) << sError;
  EXPECT_TRUE(sBytes.empty());
  std::remove(sPath.c_str());
}

TEST(StatementText, Windows1252ConversionCountsWhatItCannotHold) {
  int iReplaced = 0;
  // The euro sign has a place of its own, 0x80. The last character takes three bytes in UTF-8 but
  // becomes one question mark and counts once.
  EXPECT_EQ(ToWindows1252("Caf\xC3\xA9 \xE2\x82\xAC 5 \xE4\xB8\xAD", TextEncoding::Utf8, &iReplaced),
            "Caf\xE9 \x80 5 ?");
  EXPECT_EQ(iReplaced, 1);
  iReplaced = 0;
  // The tab becomes a space and is not counted; the control byte becomes a question mark and is.
  // The literal is split because C would otherwise belong to the hex escape.
  EXPECT_EQ(ToWindows1252("A\tB\x01"
                          "C",
                          TextEncoding::Windows1252, &iReplaced),
            "A B?C");
  EXPECT_EQ(iReplaced, 1);
  // In UTF-8, 0xE9 opens a sequence of three bytes, so it cannot be the last one.
  EXPECT_FALSE(IsUtf8("Caf\xE9"));
  EXPECT_TRUE(IsUtf8("Caf\xC3\xA9"));
}

}  // namespace

namespace {

// A bank statement (STMTRS) in OFX 1: the same reading as a card's.
TEST(StatementReaders, AnOfxBankStatementReadsLikeACardStatement) {
  // OFX 1 is SGML: simple elements such as CODE have no closing tag, and their value runs to the
  // next tag.
  const std::string sText =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
      "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
      "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20240430"
      "<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1"
      "<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD"
      "<BANKACCTFROM><BANKID>123456789<ACCTID>000111<ACCTTYPE>CHECKING</BANKACCTFROM>"
      "<BANKTRANLIST><DTSTART>20240401<DTEND>20240430"
      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240405<TRNAMT>-60.00<FITID>B1<NAME>GROCER</STMTTRN>"
      "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240410<TRNAMT>1500.00<FITID>B2<NAME>SALARY</STMTTRN>"
      "</BANKTRANLIST><LEDGERBAL><BALAMT>-1440.00<DTASOF>20240430</LEDGERBAL></STMTRS></STMTTRNRS>"
      "</BANKMSGSRSV1></OFX>\n";
  Statement statement;
  std::string sError;
  ASSERT_EQ(ReadStatementText(sText, nullptr, statement, sError), StatementReadResult::Read) << sError;
  ASSERT_EQ(statement.aLines.size(), 2u);
  // Every amount changes its sign on the way in: the debit of -60.00 becomes 6000, the salary of
  // 1500.00 becomes -150000, and the balance of -1440.00 becomes 144000.
  EXPECT_EQ(statement.aLines[0].iCents, 6000);
  EXPECT_EQ(statement.aLines[1].iCents, -150000);
  EXPECT_EQ(statement.aLines[1].sFitId, "B2");
  EXPECT_EQ(statement.iClosingCents, 144000);
}

}  // namespace
