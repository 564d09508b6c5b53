// Importing a statement of 10,000 lines into an account of 100,000
// transactions: the account read as Tavrenn opens it, the statement read and
// turned into the card's terms, every line matched and the new ones put in
// date order; beside a plain read of the same two files in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "import/StatementApply.h"
#include "import/StatementFile.h"
#include "import/StatementMatch.h"
#include "register/model/RegisterState.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountRecords.h"
#include "storage/DataFile.h"

namespace {

constexpr int ACCOUNT_SIZE = 100000;
constexpr int STATEMENT_SIZE = 10000;
constexpr int PER_DAY = 10;  // 100,000 transactions from 2000 reach into 2027

const char* const NAMES[] = {"GROCER",   "FUEL STATION", "BOOKSHOP", "CAFE LUNA", "PHARMACY",
                             "HARDWARE", "TRAIN TICKET", "CINEMA",   "BAKERY",    "RESTAURANT"};

std::string Key(int iDay, int* piYear, int* piDayOfYear) {
  int iYear = 2000;
  int iLeft = iDay;
  while (true) {
    const int iDays = (iYear % 4 == 0 && (iYear % 100 != 0 || iYear % 400 == 0)) ? 366 : 365;
    if (iLeft < iDays) break;
    iLeft -= iDays;
    ++iYear;
  }
  *piYear = iYear;
  *piDayOfYear = iLeft + 1;
  static const int aDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int iMonth = 0;
  int iDayOfMonth = iLeft;
  while (true) {
    int iLength =
        aDays[iMonth] + (iMonth == 1 && iYear % 4 == 0 && (iYear % 100 != 0 || iYear % 400 == 0) ? 1 : 0);
    if (iDayOfMonth < iLength) break;
    iDayOfMonth -= iLength;
    ++iMonth;
  }
  char szKey[16];
  std::snprintf(szKey, sizeof szKey, "%04d%02d%02d", iYear, iMonth + 1, iDayOfMonth + 1);
  return szKey;
}

// Cents that repeat seldom, so that matching has a few candidates per amount
// as a real account has.
int CentsOf(int i) { return 100 + (i * 7919) % 250000; }

struct Files {
  BenchFolder folder;
  std::string sAccount = folder.File("CARD1.TVN");
  std::string sStatement = folder.File("statement.csv");
  Files() {
    std::vector<unsigned char> aBytes(128 * (ACCOUNT_SIZE + 1), 0);
    AccountHeader header{};
    header.bFileType = ACCOUNT_FILE_TYPE;
    std::strcpy(header.szAccountName, "Benchmark");
    header.dCreditLimit = 999999.99;
    std::memcpy(aBytes.data(), &header, 128);
    for (int i = 0; i < ACCOUNT_SIZE; ++i) {
      Transaction t{};
      int iYear = 0;
      int iDayOfYear = 0;
      const std::string sKey = Key(i / PER_DAY, &iYear, &iDayOfYear);
      std::memcpy(t.szDateKey, sKey.c_str(), 9);
      t.iYear = static_cast<std::uint16_t>(iYear);
      t.iDayOfYear = static_cast<std::uint16_t>(iDayOfYear);
      if (i < ACCOUNT_SIZE - 20000) t.szMark[0] = 'R';
      std::snprintf(t.szDescription, sizeof t.szDescription, "%s %d", NAMES[i % 10], i % 97);
      if (i % 13 == 0)
        t.dCredit = CentsOf(i) / 100.0;
      else
        t.dCharge = CentsOf(i) / 100.0;
      std::memcpy(aBytes.data() + 128 * (i + 1), &t, 128);
    }
    WriteWholeFile(sAccount, aBytes);
    // Half the statement's lines are the account's last open transactions,
    // posted a day later under the bank's longer name; half are new.
    std::string sText = "Date,Description,Amount\n";
    for (int j = 0; j < STATEMENT_SIZE; ++j) {
      const int i = ACCOUNT_SIZE - STATEMENT_SIZE + j;
      const bool bKnown = j % 2 == 0;
      int iYear = 0;
      int iDayOfYear = 0;
      const std::string sKey = Key(i / PER_DAY + (bKnown ? 1 : 0), &iYear, &iDayOfYear);
      const int iCents = bKnown ? CentsOf(i) : 333 + j;
      const bool bCredit = bKnown && i % 13 == 0;
      char szLine[160];
      std::snprintf(szLine, sizeof szLine, "%s-%s-%s,%s %s %d,%s%d.%02d\n", sKey.substr(0, 4).c_str(),
                    sKey.substr(4, 2).c_str(), sKey.substr(6, 2).c_str(), bKnown ? "POS" : "NEW SHOP",
                    NAMES[i % 10], i % 97, bCredit ? "" : "-", iCents / 100, iCents % 100);
      sText += szLine;
    }
    std::FILE* f = std::fopen(sStatement.c_str(), "wb");
    std::fwrite(sText.data(), 1, sText.size(), f);
    std::fclose(f);
  }
};

Files& TheFiles() {
  static Files files;
  return files;
}

// The plain read of both files: open, read, close, twice.
void BM_RawReadBoth(benchmark::State& state) {
  Files& files = TheFiles();
  std::vector<unsigned char> aBuffer;
  for (auto _ : state) {
    long n = RawRead(files.sAccount, aBuffer);
    n += RawRead(files.sStatement, aBuffer);
    benchmark::DoNotOptimize(n);
  }
}

// The import without the save: the account read into the list as opening
// reads it, the statement read and matched, the new lines added.
void BM_ImportAndMatch(benchmark::State& state) {
  Files& files = TheFiles();
  int iAdded = 0;
  int iMatched = 0;
  for (auto _ : state) {
    DataFile file;
    const int iCount = file.FileCountAcctRecords(files.sAccount.c_str());
    TransactionList& list = TheTransactionList;
    ReadAccountRecords(file, files.sAccount.c_str(), iCount, list);
    Statement statement;
    std::string sError;
    if (ReadStatementFile(files.sStatement, nullptr, statement, sError) != StatementReadResult::Read) {
      state.SkipWithError(sError.c_str());
      break;
    }
    StatementMatch match = MatchStatement(statement, list, {});
    iMatched = 0;
    for (const LineMatch& m : match.aLines) iMatched += m.state == LineState::Matched;
    ApplySummary summary;
    ApplyMatch(statement, match, list, true, summary);
    iAdded = summary.iAdded;
    benchmark::DoNotOptimize(list.pTail);
    state.PauseTiming();
    list.FreeAll();
    state.ResumeTiming();
  }
  state.counters["added"] = iAdded;
  state.counters["matched"] = iMatched;
}

// The two alternately in one benchmark, so that their ratio does not follow
// the machine's load between two runs.
void BM_ImportPairedWithRawRead(benchmark::State& state) {
  Files& files = TheFiles();
  std::vector<unsigned char> aBuffer;
  double dRaw = 0;
  double dImport = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    long n = RawRead(files.sAccount, aBuffer) + RawRead(files.sStatement, aBuffer);
    benchmark::DoNotOptimize(n);
    auto t1 = std::chrono::steady_clock::now();
    DataFile file;
    TransactionList& list = TheTransactionList;
    ReadAccountRecords(file, files.sAccount.c_str(), file.FileCountAcctRecords(files.sAccount.c_str()), list);
    Statement statement;
    std::string sError;
    ReadStatementFile(files.sStatement, nullptr, statement, sError);
    StatementMatch match = MatchStatement(statement, list, {});
    ApplySummary summary;
    ApplyMatch(statement, match, list, true, summary);
    auto t2 = std::chrono::steady_clock::now();
    dRaw += std::chrono::duration<double>(t1 - t0).count();
    dImport += std::chrono::duration<double>(t2 - t1).count();
    state.PauseTiming();
    list.FreeAll();
    state.ResumeTiming();
  }
  state.counters["raw_ms"] = 1000.0 * dRaw / static_cast<double>(state.iterations());
  state.counters["import_ms"] = 1000.0 * dImport / static_cast<double>(state.iterations());
  state.counters["ratio"] = dImport / dRaw;
}

}  // namespace

BENCHMARK(BM_RawReadBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportAndMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPairedWithRawRead)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
