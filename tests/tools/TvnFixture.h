// tvn's tests: small account files written as the program writes them (the
// shared account fixture), a way to damage their bytes afterwards, and tvn
// run in-process with its output caught.
#pragma once

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/AccountFixture.h"
#include "support/TempFolder.h"
#include "tools/tvn/Tvn.h"

// One transaction of a table of them.
struct FixtureRecord {
  const char* szMark;
  const char* szDateKey;  // "" for no date
  const char* szDescription;
  double dCharge;
  double dCredit;
};

inline Transaction MakeTransaction(const FixtureRecord& r) {
  return MakeTransaction(r.szMark, r.szDateKey, r.szDescription, r.dCharge, r.dCredit);
}

// A header with a statement of 500.00 on 2004-01-01 besides the limit.
inline AccountHeader MakeStatementHeader(const char* szName, double dLimit) {
  AccountHeader h = MakeHeader(szName, dLimit);
  h.dStatementBalance = 500.0;
  std::memcpy(h.szStatementDate, "20040101", DATE_KEY_SIZE);
  h.iStatementYear = 2004;
  h.iStatementDayOfYear = 1;
  return h;
}

// Writes the account into the folder; answers its path.
inline std::string WriteAccount(const TempFolder& folder, const char* szFileName, const AccountHeader& header,
                                const std::vector<FixtureRecord>& aRecords) {
  std::string sPath = folder.File(szFileName);
  std::vector<Transaction> aTransactions;
  aTransactions.reserve(aRecords.size());
  for (const FixtureRecord& r : aRecords) aTransactions.push_back(MakeTransaction(r));
  WriteAccountFile(sPath, header, aTransactions);
  return sPath;
}

// Overwrites bytes of a file in place, at an offset.
inline void Patch(const std::string& sPath, std::size_t nOffset, const void* pBytes, std::size_t nCount) {
  std::string sBytes = ReadFileBytes(sPath);
  if (sBytes.size() < nOffset + nCount) sBytes.resize(nOffset + nCount, '\0');
  std::memcpy(sBytes.data() + nOffset, pBytes, nCount);
  WriteFileBytes(sPath, sBytes);
}

struct TvnRun {
  int iExit;
  std::string sOut;
  std::string sErr;
};

inline TvnRun RunTvn(std::vector<std::string> aArgs) {
  aArgs.insert(aArgs.begin(), "tvn");
  std::vector<const char*> aArgv;
  aArgv.reserve(aArgs.size());
  for (const std::string& s : aArgs) aArgv.push_back(s.c_str());
  std::ostringstream out;
  std::ostringstream err;
  int iExit = TvnMain(static_cast<int>(aArgv.size()), aArgv.data(), out, err);
  return {iExit, out.str(), err.str()};
}
