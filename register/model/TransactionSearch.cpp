// Matching transactions against a Find query, and the walk round the list.
#include "register/model/TransactionSearch.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

// Windows-1252 byte to its lower-case, unaccented letter; every other byte
// maps to itself.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> a{};
  for (int i = 0; i < 256; ++i) a[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) a[c] = static_cast<unsigned char>(c - 'A' + 'a');
  struct Span {
    int iFirst;
    int iLast;
    char cBase;
  };
  constexpr Span aSpans[] = {
      {0xC0, 0xC5, 'a'}, {0xC7, 0xC7, 'c'}, {0xC8, 0xCB, 'e'}, {0xCC, 0xCF, 'i'}, {0xD0, 0xD0, 'd'},
      {0xD1, 0xD1, 'n'}, {0xD2, 0xD6, 'o'}, {0xD8, 0xD8, 'o'}, {0xD9, 0xDC, 'u'}, {0xDD, 0xDD, 'y'},
      {0xE0, 0xE5, 'a'}, {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'}, {0xF0, 0xF0, 'd'},
      {0xF1, 0xF1, 'n'}, {0xF2, 0xF6, 'o'}, {0xF8, 0xF8, 'o'}, {0xF9, 0xFC, 'u'}, {0xFD, 0xFD, 'y'},
      {0xFF, 0xFF, 'y'}, {0x8A, 0x8A, 's'}, {0x9A, 0x9A, 's'}, {0x8E, 0x8E, 'z'}, {0x9E, 0x9E, 'z'},
      {0x9F, 0x9F, 'y'},
  };
  for (const Span& span : aSpans) {
    for (int i = span.iFirst; i <= span.iLast; ++i) a[i] = static_cast<unsigned char>(span.cBase);
  }
  // Letters without a plain base keep only their case apart.
  a[0xC6] = 0xE6;  // Æ æ
  a[0xDE] = 0xFE;  // Þ þ
  a[0x8C] = 0x9C;  // Œ œ
  return a;
}

constexpr std::array<unsigned char, 256> FOLD = MakeFoldTable();

// Whether the folded needle occurs in the description, folded as it is read.
// The description is a fixed field: read to its terminator or its end.
bool DescriptionContains(const char* pField, const std::string& sNeedle) {
  const std::size_t nNeedle = sNeedle.size();
  if (nNeedle == 0) return true;
  const auto* pText = reinterpret_cast<const unsigned char*>(pField);
  const auto* pNeedle = reinterpret_cast<const unsigned char*>(sNeedle.data());
  const std::size_t nText = strnlen(pField, DESCRIPTION_SIZE);
  if (nText < nNeedle) return false;
  const unsigned char cFirst = pNeedle[0];
  for (std::size_t i = 0; i + nNeedle <= nText; ++i) {
    if (FOLD[pText[i]] != cFirst) continue;
    std::size_t j = 1;
    while (j < nNeedle && FOLD[pText[i + j]] == pNeedle[j]) ++j;
    if (j == nNeedle) return true;
  }
  return false;
}

// Amounts as the cells show them: rounded to the cent.
bool IsCents(double dAmount, std::int64_t iCents) {
  if (!std::isfinite(dAmount) || std::fabs(dAmount) > 1e15) return false;
  return static_cast<std::int64_t>(std::llround(dAmount * 100.0)) == iCents;
}

}  // namespace

std::string FoldSearchText(const char* szText) {
  std::string s;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(szText); *p != 0; ++p) {
    s += static_cast<char>(FOLD[*p]);
  }
  return s;
}

SearchQuery MakeDescriptionQuery(const char* szText) {
  SearchQuery query;
  query.kind = SearchKind::Description;
  query.sFolded = FoldSearchText(szText);
  return query;
}

SearchQuery MakeAmountQuery(double dAmount) {
  SearchQuery query;
  query.kind = SearchKind::Amount;
  query.iCents = std::llround(dAmount * 100.0);
  return query;
}

SearchQuery MakeDateQuery(const char* szFromKey, const char* szToKey) {
  SearchQuery query;
  query.kind = SearchKind::Dates;
  const bool bSwap = std::strncmp(szFromKey, szToKey, 8) > 0;
  std::strncpy(query.szFromKey, bSwap ? szToKey : szFromKey, 8);
  std::strncpy(query.szToKey, bSwap ? szFromKey : szToKey, 8);
  return query;
}

bool MatchesQuery(const Transaction& transaction, const SearchQuery& query) {
  switch (query.kind) {
    case SearchKind::Description:
      return DescriptionContains(transaction.szDescription, query.sFolded);
    case SearchKind::Amount:
      // An empty amount cell is no amount: 0 finds nothing.
      return query.iCents != 0 &&
             (IsCents(transaction.dCharge, query.iCents) || IsCents(transaction.dCredit, query.iCents));
    case SearchKind::Dates:
      return transaction.szDateKey[0] != '\0' &&
             std::strncmp(transaction.szDateKey, query.szFromKey, 8) >= 0 &&
             std::strncmp(transaction.szDateKey, query.szToKey, 8) <= 0;
  }
  return false;
}

TransactionNode* FindTransaction(const TransactionList& list, TransactionNode* pFrom,
                                 const SearchQuery& query, bool bForward) {
  // A list has both ends or neither.
  if (list.pHead == nullptr || list.pTail == nullptr) return nullptr;
  TransactionNode* const pEnd = bForward ? list.pHead : list.pTail;
  TransactionNode* pNode = pFrom == nullptr ? pEnd : (bForward ? pFrom->pNext : pFrom->pPrev);
  if (pNode == nullptr) pNode = pEnd;
  // Every node once, pFrom last.
  for (;;) {
    if (pNode->pTransaction != nullptr && MatchesQuery(*pNode->pTransaction, query)) return pNode;
    if (pNode == pFrom || (pFrom == nullptr && (bForward ? pNode->pNext : pNode->pPrev) == nullptr)) break;
    pNode = bForward ? pNode->pNext : pNode->pPrev;
    if (pNode == nullptr) pNode = pEnd;
  }
  return nullptr;
}
