// The review of a statement's lines as the review window shows it: the
// match in words, and the user's changes to it (leave out, unmatch, match
// by hand) made on the match itself.
#pragma once

#include "import/Statement.h"
#include "import/StatementMatch.h"
#include "platform/StatementDialogs.h"

class StatementReview final : public StatementReviewModel {
 public:
  StatementReview(const Statement& statement, StatementMatch& match, TransactionList& list)
      : statement(statement), match(match), list(list) {}

  std::string Heading() override;
  int LineCount() override { return static_cast<int>(statement.aLines.size()); }
  ReviewLineText Line(int iLine) override;
  std::vector<std::string> Unmatched() override;
  bool CanLeaveOut(int iLine) override;
  void ToggleLeaveOut(int iLine) override;
  bool CanUnmatch(int iLine) override;
  void Unmatch(int iLine) override;
  std::vector<std::string> Candidates(int iLine) override;
  void MatchWith(int iLine, int iCandidate) override;
  std::string ClosingText() override;

 private:
  std::vector<TransactionNode*> CandidateNodes(int iLine);

  const Statement& statement;
  StatementMatch& match;
  TransactionList& list;
};
