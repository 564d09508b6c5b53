// Finding a transaction: by words of its description, by an amount, or by a
// range of dates, searched from a place in the list toward either end.
#pragma once

#include <cstdint>
#include <string>

#include "register/model/TransactionList.h"

enum class SearchKind : int { Description = 0, Amount = 1, Dates = 2 };

// What Find looks for. Build it with one of the Make functions.
struct SearchQuery {
  SearchKind kind = SearchKind::Description;
  // Description: the text folded with FoldSearchText.
  std::string sFolded;
  // Amount: in cents; a charge or a credit of this amount matches.
  std::int64_t iCents = 0;
  // Dates: both DateKeys included, From never after To.
  char szFromKey[9] = {};
  char szToKey[9] = {};
};

// The Windows-1252 text with every letter in lower case and without its
// accent, so that "CAFÉ" and "cafe" are the same words.
std::string FoldSearchText(const char* szText);

SearchQuery MakeDescriptionQuery(const char* szText);
SearchQuery MakeAmountQuery(double dAmount);
// Keys the wrong way round are put in order.
SearchQuery MakeDateQuery(const char* szFromKey, const char* szToKey);

bool MatchesQuery(const Transaction& transaction, const SearchQuery& query);

// The first transaction after pFrom (before it, with bForward false) that
// matches, going round past the end of the list and ending with pFrom itself;
// with no pFrom the search starts at the head (the tail, going back).
// nullptr when nothing matches.
TransactionNode* FindTransaction(const TransactionList& list, TransactionNode* pFrom,
                                 const SearchQuery& query, bool bForward);
