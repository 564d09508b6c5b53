// tvn report: the monthly totals and the top descriptions of an account
// file, as text and as CSV, for a range of dates or all of them.
#include <gtest/gtest.h>

#include "TvnFixture.h"

namespace {

// No record falls in February, which shows that an empty month inside the range is still listed,
// with zeros. The two spellings of "Caf\xE9 Noir" differ in case and accent but count as one
// description: 1,234.50 + 10.25 = 1,244.75 over two records.
const std::vector<FixtureRecord> RECORDS = {
    {"R", "20260105", "OPENING BALANCE", 500.0, 0.0}, {"R", "20260110", "Caf\xE9 Noir", 1234.5, 0.0},
    {"", "20260112", "Payment", 0.0, 300.0},          {"", "20260303", "CAFE NOIR", 10.25, 0.0},
    {"", "20260304", "Fuel, Diesel", 40.0, 0.0},
};

TEST(TvnReport, MonthsAndTopDescriptionsAsText) {
  TempFolder folder;
  const std::string sFile =
      WriteAccount(folder, "CARD1.TVN", MakeStatementHeader("Household", 5000.0), RECORDS);
  // Starting on the 6th leaves out the opening balance of the 5th, so January's charges are
  // 1,234.50 and not 1,734.50. Without --to, the period ends at the date of the last record. The
  // payment counts among the credits but gets no line among the descriptions.
  const TvnRun run = RunTvn({"report", "--from", "2026-01-06", sFile});
  ASSERT_EQ(run.iExit, 0) << run.sErr;
  EXPECT_EQ(run.sOut,
            "Account: Household\n"
            "Period:  2026-01-06 to 2026-03-04\n"
            "\n"
            "Month          Charges        Credits\n"
            "2026-01       1,234.50         300.00\n"
            "2026-02           0.00           0.00\n"
            "2026-03          50.25           0.00\n"
            "Total         1,284.75         300.00\n"
            "\n"
            "Description                                  Charges  Count\n"
            "Caf\xC3\xA9 Noir                                   1,244.75      2\n"
            "Fuel, Diesel                                   40.00      1\n");
}

TEST(TvnReport, CsvAndRangesAndRefusedDates) {
  TempFolder folder;
  const std::string sFile =
      WriteAccount(folder, "CARD1.TVN", MakeStatementHeader("Household", 5000.0), RECORDS);
  // The end date belongs to the range: the 10.25 of 3 March counts, the 40.00 of 4 March does not.
  TvnRun run = RunTvn({"report", "--csv", "--to=2026-03-03", sFile});
  ASSERT_EQ(run.iExit, 0) << run.sErr;
  EXPECT_EQ(run.sOut,
            "Kind,Period,Charges,Credits,Count\r\n"
            "month,2026-01,1734.50,300.00,\r\n"
            "month,2026-02,0.00,0.00,\r\n"
            "month,2026-03,10.25,0.00,\r\n"
            "description,Caf\xC3\xA9 Noir,1244.75,,2\r\n"
            "description,OPENING BALANCE,500.00,,1\r\n");
  // A date is also accepted without hyphens. The months listed begin with the range, so January
  // and February get no rows here.
  run = RunTvn({"report", "--csv", "--from", "20260304", sFile});
  EXPECT_EQ(run.sOut,
            "Kind,Period,Charges,Credits,Count\r\n"
            "month,2026-03,40.00,0.00,\r\n"
            "description,\"Fuel, Diesel\",40.00,,1\r\n");

  // In turn: a day that does not exist, a word, a range that ends before it starts, and --from
  // with the file's path where its date belongs. Each list has at least three entries, which
  // aBad[2] below relies on.
  for (const std::vector<std::string>& aBad :
       {std::vector<std::string>{"report", "--from", "2026-02-30", sFile},
        std::vector<std::string>{"report", "--to", "yesterday", sFile},
        std::vector<std::string>{"report", "--from", "2026-03-01", "--to", "2026-01-01", sFile},
        std::vector<std::string>{"report", "--from", sFile}}) {
    run = RunTvn(aBad);
    EXPECT_EQ(run.iExit, TVN_EXIT_ERROR) << aBad[2];
    EXPECT_TRUE(run.sOut.empty());
    EXPECT_FALSE(run.sErr.empty());
  }
  run = RunTvn({"report", folder.File("NONE.TVN")});
  EXPECT_EQ(run.iExit, TVN_EXIT_ERROR);
  EXPECT_NE(RunTvn({"--help"}).sOut.find("report [--from DATE] [--to DATE] [--csv] FILE"), std::string::npos);
}

}  // namespace
