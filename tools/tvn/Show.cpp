// tvn show: the register as the main window's grid shows it, all of it
// rather than 19 lines at a time, then the four totals.
//
// The rows are written as they are formed, straight from the file, in
// blocks of a buffer they are formed in, so that an account of any length
// costs the same memory: one pass over the
// records finds the opening balance (which View Current counts from) and
// the width of the description column, a second pass writes the rows.
// Their balances follow the register's own rules (Balances.h) step for step.
#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "common/ErrorReporter.h"
#include "register/model/Balances.h"
#include "register/model/CreditLimit.h"
#include "storage/DataFile.h"
#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ToolMessages.h"
#include "tools/tvn/ToolText.h"
#include "tools/tvn/Tvn.h"
#include "values/DateValue.h"

namespace {

// The balance pass may report an available credit too large to show;
// tvn passes such notes on as warnings.
class NoteReporter final : public ErrorReporter {
 public:
  void Report(const char* szText) override { aNotes.emplace_back(szText); }
  std::vector<std::string> aNotes;
};

// Records are read this many at a time: 128 KiB, whatever the account's size.
constexpr int CHUNK_RECORDS = 1024;

constexpr std::size_t AMOUNT_WIDTH = 13;  // "-9,999,999.99"

// The register's step: charge minus credit first, then the previous
// balance, snapped to zero when it comes that close.
double NextBalance(const Transaction& t, double dPrevious) {
  const double dCharge = t.dCharge;
  const double dCredit = t.dCredit;
  return SnapBalance((dCharge - dCredit) + dPrevious);
}

// Characters a text field shows: one per byte up to its terminator (every
// Windows-1252 byte, a replaced control included, is one character).
std::size_t FieldWidth(const char* pField, std::size_t nSize) {
  const void* pEnd = std::memchr(pField, '\0', nSize);
  return pEnd != nullptr ? static_cast<std::size_t>(static_cast<const char*>(pEnd) - pField) : nSize;
}

std::size_t CharacterCount(const std::string& sUtf8) {
  return static_cast<std::size_t>(std::count_if(
      sUtf8.begin(), sUtf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void AppendPadRight(std::string& sLine, const std::string& s, std::size_t nWidth, std::size_t nHas) {
  sLine += s;
  if (nHas < nWidth) sLine.append(nWidth - nHas, ' ');
}

void AppendPadLeft(std::string& sLine, const std::string& s, std::size_t nWidth) {
  if (s.size() < nWidth) sLine.append(nWidth - s.size(), ' ');
  sLine += s;
}

void AppendRow(std::string& sLine, const std::string& sMark, const std::string& sDate,
               const std::string& sDescription, std::size_t nDescriptionWidth, const std::string& sCharge,
               const std::string& sCredit, const std::string& sBalance) {
  AppendPadRight(sLine, sMark, 2, CharacterCount(sMark));
  sLine += "  ";
  AppendPadRight(sLine, sDate, 8, sDate.size());
  sLine += "  ";
  AppendPadRight(sLine, sDescription, nDescriptionWidth, CharacterCount(sDescription));
  sLine += "  ";
  AppendPadLeft(sLine, sCharge, AMOUNT_WIDTH);
  sLine += "  ";
  AppendPadLeft(sLine, sCredit, AMOUNT_WIDTH);
  sLine += "  ";
  AppendPadLeft(sLine, sBalance, AMOUNT_WIDTH);
  sLine += "\n";
}

// The date text of the last key shown: transactions of one day follow each
// other, and the text of a key does not change while the rows are written.
struct DateCache {
  char szKey[DATE_KEY_SIZE]{};
  std::string sText;
  const std::string& TextOf(const char* pKey) {
    if (std::memcmp(szKey, pKey, DATE_KEY_SIZE) != 0 || sText.empty()) {
      std::memcpy(szKey, pKey, DATE_KEY_SIZE);
      // The grid shows an empty date cell for an empty key.
      sText = pKey[0] != '\0' ? DateReader.DateKeyToText(pKey) : "";
    }
    return sText;
  }
};

char* Spaces(char* p, std::size_t nCount) {
  std::memset(p, ' ', nCount);
  return p + nCount;
}

// The most a row can take beyond its date: the mark and the description
// three bytes a character and padded, three amounts of the widest form, the
// gaps and the line end.
constexpr std::size_t ROW_ROOM =
    3 * MARK_SIZE + 2 + 2 + 3 * DESCRIPTION_SIZE + DESCRIPTION_SIZE + 3 * (2 + AMOUNT_ROOM) + 1;

// One row written at p; answers its end. This runs once per row of the
// account: the row is formed in place, its fields copied or written
// backwards into their widths, without a conversion in between.
char* WriteTransaction(char* p, const Transaction& t, double dBalance, std::size_t nDescriptionWidth,
                       const std::string& sDate) {
  std::size_t nMark = 0;
  p = WriteDisplayText(p, t.szMark, MARK_SIZE, &nMark);
  if (nMark < 2) p = Spaces(p, 2 - nMark);
  p = Spaces(p, 2);
  p += sDate.copy(p, sDate.size());
  if (sDate.size() < 8) p = Spaces(p, 8 - sDate.size());
  p = Spaces(p, 2);
  std::size_t nDescription = 0;
  p = WriteDisplayText(p, t.szDescription, DESCRIPTION_SIZE, &nDescription);
  if (nDescription < nDescriptionWidth) p = Spaces(p, nDescriptionWidth - nDescription);
  p = Spaces(p, 2);
  p = WriteAmount(p, t.dCharge, true, AMOUNT_WIDTH);
  p = Spaces(p, 2);
  p = WriteAmount(p, t.dCredit, true, AMOUNT_WIDTH);
  p = Spaces(p, 2);
  p = WriteAmount(p, dBalance, false, AMOUNT_WIDTH);
  *p++ = '\n';
  return p;
}

// The rows are formed in one buffer and written out in blocks of it.
class RowBlock {
 public:
  explicit RowBlock(std::ostream& out) : out(out), aBuffer(BLOCK_BYTES) {}
  void Write(const std::string& s) {
    if (nUsed + s.size() > aBuffer.size()) Flush();
    if (s.size() > aBuffer.size()) {
      out << s;
      return;
    }
    std::memcpy(aBuffer.data() + nUsed, s.data(), s.size());
    nUsed += s.size();
  }
  void Write(const Transaction& t, double dBalance, std::size_t nDescriptionWidth, DateCache& dates) {
    const std::string& sDate = dates.TextOf(t.szDateKey);
    if (nUsed + ROW_ROOM + sDate.size() > aBuffer.size()) Flush();
    char* pStart = aBuffer.data();
    nUsed = static_cast<std::size_t>(WriteTransaction(pStart + nUsed, t, dBalance, nDescriptionWidth, sDate) -
                                     pStart);
  }
  void Flush() {
    out.write(aBuffer.data(), static_cast<std::streamsize>(nUsed));
    nUsed = 0;
  }

 private:
  static constexpr std::size_t BLOCK_BYTES = std::size_t{256} * 1024;
  std::ostream& out;
  std::vector<char> aBuffer;
  std::size_t nUsed = 0;
};

// The records of an open account file, a chunk at a time, from the first.
class RecordStream {
 public:
  RecordStream(DataFile& file, int iRecords) : file(file), iRecords(iRecords), aChunk(CHUNK_RECORDS) {}
  void Restart() {
    file.SeekFirstRecord();
    iRead = 0;
  }
  // The next chunk (nullptr at the end); *piCount says how many it holds.
  const Transaction* Next(int* piCount) {
    int iCount = std::min(CHUNK_RECORDS, iRecords - iRead);
    *piCount = iCount;
    if (iCount <= 0) return nullptr;
    file.ReadRecords(aChunk.data(), iCount);
    iRead += iCount;
    return aChunk.data();
  }

 private:
  DataFile& file;
  int iRecords;
  int iRead = 0;
  std::vector<Transaction> aChunk;
};

}  // namespace

int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err) {
  ToolMessages messages;
  AccountHeader header{};
  int iRecords = 0;
  int iOpened = OpenAccountFile(request.sFile, header, iRecords, err);
  if (iOpened != TVN_EXIT_OK) return iOpened;

  const bool bAll = request.bAll;
  DataFile file;
  if (iRecords > 0 && file.OpenForRead(request.sFile.c_str()) != 1) {
    err << "tvn: " << request.sFile << ": cannot be opened\n";
    return TVN_EXIT_ERROR;
  }
  RecordStream records(file, iRecords);

  // First pass: the opening balance, what the view shows and how wide.
  const std::size_t nHeaderWidth = 23;  // "Transaction Description"
  std::size_t nDescriptionWidth = nHeaderWidth;
  double dOpening = 0.0;
  int iShown = 0;
  records.Restart();
  int iCount = 0;
  for (const Transaction* pChunk = records.Next(&iCount); pChunk != nullptr; pChunk = records.Next(&iCount)) {
    for (int i = 0; i < iCount; ++i) {
      const Transaction& t = pChunk[i];
      if (IsReconciled(t)) dOpening = NextBalance(t, dOpening);
      if (!bAll && IsReconciled(t)) continue;
      ++iShown;
      nDescriptionWidth = std::max(nDescriptionWidth, FieldWidth(t.szDescription, DESCRIPTION_SIZE));
    }
  }

  DateReader.SetDateFormat(request.iDateFormat);
  std::string sLine;
  AppendRow(sLine, " R", "Date", "Transaction Description", nDescriptionWidth, "Charge", "Credit", "Balance");
  RowBlock rows(out);
  rows.Write(sLine);

  // Second pass: the rows, each written as soon as it is formed. View All
  // counts from zero; View Current from the opening balance, and a line
  // whose mark is neither "R" nor empty adds nothing but is shown.
  double dRunning = bAll ? 0.0 : dOpening;
  DateCache dates;
  records.Restart();
  for (const Transaction* pChunk = records.Next(&iCount); pChunk != nullptr; pChunk = records.Next(&iCount)) {
    for (int i = 0; i < iCount; ++i) {
      const Transaction& t = pChunk[i];
      if (!bAll && IsReconciled(t)) continue;
      if (bAll || IsOpenTransaction(t)) dRunning = NextBalance(t, dRunning);
      rows.Write(t, dRunning, nDescriptionWidth, dates);
    }
  }
  if (file.IsOpen()) file.Close();
  // With nothing to show, the grid appends a blank line for the next entry.
  if (iShown == 0) {
    Transaction blank{};
    dRunning = NextBalance(blank, dRunning);
    rows.Write(blank, dRunning, nDescriptionWidth, dates);
  }
  rows.Flush();

  CreditLimit limit;
  limit.SetLimit(header.dCreditLimit);
  NoteReporter notes;
  limit.ComputeAvailable(dRunning, notes);
  // The available box cannot show a value beyond its range; the register
  // then keeps the previous one, which tvn has not got. The star form says
  // what is true instead.
  double dAvailable = notes.aNotes.empty() ? limit.GetAvailable() : limit.GetLimit() - dRunning;
  out << "Opening Balance: " << BoxAmount(dOpening) << "\n";
  out << "New Balance: " << BoxAmount(dRunning) << "\n";
  out << "Limit: " << BoxAmount(limit.GetLimit()) << "\n";
  out << "Available: " << BoxAmount(dAvailable) << "\n";
  for (const std::string& sNote : notes.aNotes) err << "tvn: warning: " << sNote << "\n";
  return TVN_EXIT_OK;
}
