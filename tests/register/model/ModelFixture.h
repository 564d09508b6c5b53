// Small lists for the register model's tests: a row of entries becomes a
// list in that order, and the list reads back as descriptions, so that
// expected orders can be written as plain strings.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ErrorReporter.h"
#include "register/model/TransactionList.h"

struct Entry {
  const char* szMark;  // "R", "" or anything a file might hold
  const char* szDate;  // "YYYYMMDD" or "" for a blank line
  double dCharge;
  double dCredit;
  const char* szDescription;
  int iOrderN = 0;
};

inline int DayOfYear(int iYear, int iMonth, int iDay) {
  static const int aBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool bLeap = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
  return aBefore[iMonth - 1] + iDay + (bLeap && iMonth > 2 ? 1 : 0);
}

// Copies at most size - 1 bytes and leaves the rest of the zero-filled field as it is.
template <std::size_t N>
inline void CopyText(char (&szField)[N], const char* szText) {
  std::memcpy(szField, szText, strnlen(szText, N - 1));
}

inline void FillTransaction(Transaction& transaction, const Entry& entry) {
  transaction = Transaction{};
  CopyText(transaction.szMark, entry.szMark);
  CopyText(transaction.szDescription, entry.szDescription);
  transaction.dCharge = entry.dCharge;
  transaction.dCredit = entry.dCredit;
  transaction.iOrderN = static_cast<std::uint16_t>(entry.iOrderN);
  if (entry.szDate[0] != '\0') {
    CopyText(transaction.szDateKey, entry.szDate);
    int iYear = 0, iMonth = 0, iDay = 0;
    std::sscanf(entry.szDate, "%4d%2d%2d", &iYear, &iMonth, &iDay);
    transaction.iYear = static_cast<std::uint16_t>(iYear);
    transaction.iDayOfYear = static_cast<std::uint16_t>(DayOfYear(iYear, iMonth, iDay));
  }
}

inline void FillList(TransactionList& list, const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) FillTransaction(*list.AppendTransaction()->pTransaction, entry);
}

inline TransactionNode* NodeAt(const TransactionList& list, int iIndex) {
  TransactionNode* pNode = list.pHead;
  for (int i = 0; i < iIndex && pNode != nullptr; ++i) pNode = pNode->pNext;
  return pNode;
}

// "a b c" for the descriptions from head to tail.
inline std::string Descriptions(const TransactionList& list) {
  std::string sAll;
  for (const TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    if (!sAll.empty()) sAll += ' ';
    sAll += pNode->pTransaction->szDescription;
  }
  return sAll;
}

// Walks the list both ways and answers whether the links mirror each other
// and end at the head and tail.
inline bool LinksAreSound(const TransactionList& list) {
  if (list.pHead == nullptr || list.pTail == nullptr) return list.pHead == list.pTail;
  if (list.pHead->pPrev != nullptr || list.pTail->pNext != nullptr) return false;
  const TransactionNode* pLast = nullptr;
  for (const TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    if (pNode->pPrev != pLast || pNode->pTransaction == nullptr) return false;
    pLast = pNode;
  }
  return pLast == list.pTail;
}

class RecordingReporter final : public ErrorReporter {
 public:
  void Report(const char* szText) override { asTexts.emplace_back(szText); }
  std::vector<std::string> asTexts;
};
