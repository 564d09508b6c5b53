// Find's matching and its walk round the list: words without case or
// accents, amounts to the cent among charges and credits, date ranges, and
// where the next and the previous match lie.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "register/model/TransactionSearch.h"

namespace {

// One row of the table: the text stored in the transaction, the text typed into Find, and whether
// they should match.
struct MatchCase {
  const char* szDescription;
  const char* szTyped;
  bool bMatches;
};

TEST(TransactionSearch, DescriptionIgnoresCaseAndAccentsOfTheCodePage) {
  // Letters are single bytes of the code page, and an accented one equals its plain letter
  // whichever side has the accent. Spaces still count, a match may start inside the text, and an
  // empty query matches. The sharp s isn't widened to two letters. Its literal is split because
  // the e after it would be read as one more hex digit.
  const MatchCase aCases[] = {
      {"Groceries at MARKET", "market", true},
      {"Groceries at MARKET", "MARKET", true},
      {"Caf\xE9 de la Gare", "CAFE", true},              // é
      {"CAFE DE LA GARE", "caf\xE9", true},              // typed with the accent
      {"\xC9picerie \xD6stlich", "epicerie ost", true},  // É, Ö
      {"\xC9picerie \xD6stlich", "epicerieost", false},
      {"Stra\xDF"
       "e",
       "strasse", false},  // ß stays itself
      {"\x8A"
       "koda service",
       "skoda", true},              // Š
      {"Na\xEFve", "NAIVE", true},  // ï
      {"Fuel", "fuels", false},
      {"Fuel", "", true},
      {"", "a", false},
  };
  for (const MatchCase& c : aCases) {
    Transaction t{};
    CopyText(t.szDescription, c.szDescription);
    EXPECT_EQ(MatchesQuery(t, MakeDescriptionQuery(c.szTyped)), c.bMatches)
        << c.szDescription << " / " << c.szTyped;
  }
  // A description that fills its field without a terminator is read to the
  // field's end and no further.
  Transaction full{};
  // Fills the whole field, so no zero byte marks the end of the text.
  std::memset(full.szDescription, 'x', DESCRIPTION_SIZE);
  full.dCredit = 0.0;
  EXPECT_TRUE(MatchesQuery(full, MakeDescriptionQuery(std::string(DESCRIPTION_SIZE, 'X').c_str())));
  // One character more than the field holds can't match; a search that ran past the field's end
  // might get this wrong.
  EXPECT_FALSE(MatchesQuery(full, MakeDescriptionQuery(std::string(DESCRIPTION_SIZE + 1, 'x').c_str())));
}

TEST(TransactionSearch, AmountsMatchChargesAndCreditsToTheCent) {
  struct AmountCase {
    double dCharge;
    double dCredit;
    double dTyped;
    bool bMatches;
  };
  // Either column may hold the amount, and a difference far below a cent is ignored, while 45.66
  // against 45.67 is not. The same digits at another scale (456.7) don't match, nor does a typed
  // zero match a line without amounts. 0.0 / 0.0 yields NaN, which matches nothing.
  const AmountCase aCases[] = {
      {45.67, 0.0, 45.67, true},    {0.0, 45.67, 45.67, true},      {45.6700001, 0.0, 45.67, true},
      {45.66, 0.0, 45.67, false},   {456.7, 0.0, 45.67, false},     {0.0, 0.0, 0.0, false},
      {1234.5, 0.0, 1234.50, true}, {0.0 / 0.0, 0.0, 45.67, false},
  };
  for (const AmountCase& c : aCases) {
    Transaction t{};
    t.dCharge = c.dCharge;
    t.dCredit = c.dCredit;
    EXPECT_EQ(MatchesQuery(t, MakeAmountQuery(c.dTyped)), c.bMatches) << c.dCharge << " " << c.dCredit;
  }
}

TEST(TransactionSearch, DateRangesIncludeBothEndsAndSkipBlankLines) {
  TransactionList list;
  FillList(list, {{"", "20261130", 1, 0, "a"},
                  {"", "20261201", 1, 0, "b"},
                  {"", "20261215", 1, 0, "c"},
                  {"", "20261216", 1, 0, "d"},
                  {"", "", 0, 0, ""}});
  // The ends are put in order, so this query covers 20261201 to 20261215.
  const SearchQuery query = MakeDateQuery("20261215", "20261201");  // the wrong way round
  std::string sFound;
  for (TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) {
    // Collecting the descriptions shows in one string which lines matched; the entries one day
    // outside either end, a and d, must be absent.
    if (MatchesQuery(*p->pTransaction, query)) sFound += p->pTransaction->szDescription;
  }
  EXPECT_EQ(sFound, "bc");
}

// The last argument picks the direction, true for towards the tail. The matches for fuel sit at 0,
// 2 and 4, so each step has one clear answer both ways.
TEST(TransactionSearch, NextAndPreviousGoRoundTheListAndEndAtTheStart) {
  TransactionList list;
  FillList(list, {{"R", "20260101", 1, 0, "fuel 1"},
                  {"", "20260102", 1, 0, "rent"},
                  {"", "20260103", 1, 0, "FUEL 2"},
                  {"", "20260104", 1, 0, "food"},
                  {"", "20260105", 1, 0, "fuel 3"}});
  const SearchQuery fuel = MakeDescriptionQuery("Fuel");
  EXPECT_EQ(FindTransaction(list, NodeAt(list, 1), fuel, true), NodeAt(list, 2));
  // The start itself matches but is passed over, or repeating the search would never leave it.
  EXPECT_EQ(FindTransaction(list, NodeAt(list, 2), fuel, true), NodeAt(list, 4));
  EXPECT_EQ(FindTransaction(list, NodeAt(list, 4), fuel, true), NodeAt(list, 0)) << "round past the end";
  EXPECT_EQ(FindTransaction(list, NodeAt(list, 2), fuel, false), NodeAt(list, 0));
  EXPECT_EQ(FindTransaction(list, NodeAt(list, 0), fuel, false), NodeAt(list, 4)) << "round past the head";
  // Without a start the search begins at the head going forward and at the tail going back, and
  // that end node is itself a candidate.
  EXPECT_EQ(FindTransaction(list, nullptr, fuel, true), NodeAt(list, 0));
  EXPECT_EQ(FindTransaction(list, nullptr, fuel, false), NodeAt(list, 4));

  // The only match is where the search starts: found last, after a full round.
  const SearchQuery rent = MakeDescriptionQuery("rent");
  EXPECT_EQ(FindTransaction(list, NodeAt(list, 1), rent, true), NodeAt(list, 1));
  EXPECT_EQ(FindTransaction(list, NodeAt(list, 1), rent, false), NodeAt(list, 1));
  // With no match the walk must stop after one round and answer null instead of circling on.
  EXPECT_EQ(FindTransaction(list, NodeAt(list, 3), MakeDescriptionQuery("nothing"), true), nullptr);
  EXPECT_EQ(FindTransaction(list, nullptr, MakeDescriptionQuery("nothing"), false), nullptr);

  TransactionList empty;
  // An empty list has no head to begin from, so the answer is null here too.
  EXPECT_EQ(FindTransaction(empty, nullptr, fuel, true), nullptr);
}

}  // namespace
