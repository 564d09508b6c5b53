// Small account files for tvn's tests, written with the program's own
// storage code, and a way to damage their bytes afterwards.
#pragma once

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "storage/DataFile.h"
#include "support/TempFolder.h"
#include "tools/tvn/Tvn.h"
#include "values/DateValue.h"

// A namespace of their own: the shared test support has fixtures of the same
// names for the other test programs.
namespace tvn_fixture {

struct FixtureRecord {
  const char* szMark;
  const char* szDateKey;  // "" for no date
  const char* szDescription;
  double dCharge;
  double dCredit;
};

inline Transaction MakeTransaction(const FixtureRecord& r) {
  Transaction t{};
  std::strncpy(t.szMark, r.szMark, MARK_SIZE - 1);
  std::strncpy(t.szDateKey, r.szDateKey, DATE_KEY_SIZE - 1);
  std::strncpy(t.szDescription, r.szDescription, DESCRIPTION_SIZE - 1);
  if (r.szDateKey[0] != '\0') {
    // The year and day beside the key, as the program derives them.
    auto Digits = [&r](int iFrom, int iCount) {
      int iValue = 0;
      for (int i = iFrom; i < iFrom + iCount; ++i) iValue = iValue * 10 + (r.szDateKey[i] - '0');
      return static_cast<std::int16_t>(iValue);
    };
    DateValue date;
    date.iYear = Digits(0, 4);
    date.iMonth = Digits(4, 2);
    date.iDay = Digits(6, 2);
    date.ComputeDayOfYear();
    t.iYear = static_cast<std::uint16_t>(date.iYear);
    t.iDayOfYear = static_cast<std::uint16_t>(date.iDayOfYear);
  }
  t.dCharge = r.dCharge;
  t.dCredit = r.dCredit;
  return t;
}

inline AccountHeader MakeHeader(const char* szName, double dLimit) {
  AccountHeader h{};
  h.bFileType = ACCOUNT_FILE_TYPE;
  std::strncpy(h.szAccountName, szName, ACCOUNT_NAME_SIZE - 1);
  h.dStatementBalance = 500.0;
  std::memcpy(h.szStatementDate, "20040101", DATE_KEY_SIZE);
  h.iStatementYear = 2004;
  h.iStatementDayOfYear = 1;
  h.dCreditLimit = dLimit;
  return h;
}

// Writes the account through DataFile, as a save does; answers its path.
inline std::string WriteAccount(const TempFolder& folder, const char* szFileName, const AccountHeader& header,
                                const std::vector<FixtureRecord>& aRecords) {
  std::string sPath = folder.File(szFileName);
  DataFile file;
  file.OpenForWrite(sPath.c_str());
  file.WriteHeader(&header);
  for (const FixtureRecord& r : aRecords) {
    Transaction t = MakeTransaction(r);
    file.WriteRecord(&t);
  }
  file.Close();
  return sPath;
}

inline std::string ReadBytes(const std::string& sPath) {
  std::ifstream in(sPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& sPath, const std::string& sBytes) {
  std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
  out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
}

// Overwrites bytes of a file in place, at an offset.
inline void Patch(const std::string& sPath, std::size_t nOffset, const void* pBytes, std::size_t nCount) {
  std::string sBytes = ReadBytes(sPath);
  if (sBytes.size() < nOffset + nCount) sBytes.resize(nOffset + nCount, '\0');
  std::memcpy(sBytes.data() + nOffset, pBytes, nCount);
  WriteBytes(sPath, sBytes);
}

struct TvnRun {
  int iExit;
  std::string sOut;
  std::string sErr;
};

inline TvnRun RunTvn(std::vector<std::string> aArgs) {
  aArgs.insert(aArgs.begin(), "tvn");
  std::vector<const char*> aArgv;
  for (const std::string& s : aArgs) aArgv.push_back(s.c_str());
  std::ostringstream out;
  std::ostringstream err;
  int iExit = TvnMain(static_cast<int>(aArgv.size()), aArgv.data(), out, err);
  return {iExit, out.str(), err.str()};
}

}  // namespace tvn_fixture

using namespace tvn_fixture;
