/*
 * Words a statement's lines for review and lets the user change how they are paired with the
 * register. The choices are kept in the match: leaving out changes a line's state, while pairing
 * and unpairing go through MatchByHand, followed by RecountUnmatched so that the list of unpaired
 * transactions keeps up. A line number indexes the statement and the match alike and is not
 * checked here, so callers must pass an existing line.
 */
#include "shell/StatementReview.h"

#include <cstdlib>

#include "import/Reconciliation.h"
#include "import/StatementAmounts.h"
#include "import/StatementDates.h"
#include "values/DateValue.h"

namespace {

// Register lines this many days either side of a line are offered for a
// match by hand: a bank may post a purchase a week or two late.
constexpr long HAND_MATCH_DAYS = 31;

std::string DateShown(const StatementDate& date) {
  const std::string sKey = DateKeyOf(date);
  return DateReader.DateKeyToText(sKey.c_str());
}

const char* StateText(const LineMatch& lineMatch) {
  switch (lineMatch.state) {
    case LineState::Matched:
      return "Matched";
    case LineState::Differs:
      return "Differs";
    case LineState::New:
      return "New";
    case LineState::AlreadyImported:
      return "Imported before";
    case LineState::LeftOut:
      return "Left out";
  }
  return "";
}

}  // namespace

std::string StatementReview::Heading() {
  int aCounts[5] = {0, 0, 0, 0, 0};
  // The state's number is the index: 0 matched, 1 differing, 2 new, 3 imported before, 4 left out.
  // Reordering LineState would swap the counts in the text, and a further state needs a larger
  // array.
  for (const LineMatch& lineMatch : match.aLines) ++aCounts[static_cast<int>(lineMatch.state)];
  std::string sText = "Statement of " + DateShown(statement.start) + " to " + DateShown(statement.end) +
                      ": " + std::to_string(statement.aLines.size()) + " lines; " +
                      std::to_string(aCounts[2]) + " new, " + std::to_string(aCounts[0]) + " matched, " +
                      std::to_string(aCounts[1]) + " differing, " + std::to_string(aCounts[3]) +
                      " imported before, " + std::to_string(aCounts[4]) + " left out.";
  if (statement.iReplacedCharacters > 0)
    sText += " " + std::to_string(statement.iReplacedCharacters) +
             " characters of the descriptions cannot be kept and are shown as \"?\".";
  if (statement.bSignsReversed) sText += " The file writes charges as positive amounts.";
  return sText;
}

ReviewLineText StatementReview::Line(int iLine) {
  const StatementLine& line = statement.aLines[iLine];
  const LineMatch& lineMatch = match.aLines[iLine];
  ReviewLineText text;
  text.sState = StateText(lineMatch);
  // Without a register line this state can be toggled to New, so its text tells it from the one
  // that stays fixed.
  if (lineMatch.state == LineState::AlreadyImported && lineMatch.pRegister == nullptr)
    text.sState = "Imported before, not in the register";
  text.sDate = DateShown(line.date);
  text.sDescription = line.sDescription;
  // The sign becomes a word: -1250 cents is shown as the amount of 1250 with " credit", and zero
  // counts as a charge.
  text.sAmount = CentsText(std::llabs(line.iCents)) + (line.iCents >= 0 ? " charge" : " credit");
  if (lineMatch.pRegister != nullptr) {
    text.sRegister = RegisterLineText(*lineMatch.pRegister->pTransaction);
    if (lineMatch.kind == DifferenceKind::WrongSide) text.sRegister += " (the other side)";
    if (lineMatch.kind == DifferenceKind::Transposed) text.sRegister += " (two digits exchanged?)";
    if (lineMatch.kind == DifferenceKind::AmountDiffers) text.sRegister += " (another amount)";
  }
  return text;
}

std::vector<std::string> StatementReview::Unmatched() {
  std::vector<std::string> aTexts;
  for (const TransactionNode* pNode : match.aUnmatched)
    aTexts.push_back(RegisterLineText(*pNode->pTransaction));
  return aTexts;
}

// A line imported before whose transaction the register no longer holds
// (deleted since, or an import taken back with Undo) may be added again.
bool StatementReview::CanLeaveOut(int iLine) {
  const LineMatch& lineMatch = match.aLines[iLine];
  return lineMatch.state == LineState::New || lineMatch.state == LineState::LeftOut ||
         (lineMatch.state == LineState::AlreadyImported && lineMatch.pRegister == nullptr);
}

void StatementReview::ToggleLeaveOut(int iLine) {
  LineMatch& lineMatch = match.aLines[iLine];
  // A line imported before goes to New and from then on switches between New and LeftOut; it does
  // not return to AlreadyImported here.
  if (lineMatch.state == LineState::New)
    lineMatch.state = LineState::LeftOut;
  else if (lineMatch.state == LineState::LeftOut ||
           (lineMatch.state == LineState::AlreadyImported && lineMatch.pRegister == nullptr))
    lineMatch.state = LineState::New;
}

bool StatementReview::CanUnmatch(int iLine) {
  const LineState state = match.aLines[iLine].state;
  return state == LineState::Matched || state == LineState::Differs;
}

void StatementReview::Unmatch(int iLine) {
  if (!CanUnmatch(iLine)) return;
  // A null node stands for no partner, which takes the pairing away.
  MatchByHand(statement, static_cast<std::size_t>(iLine), nullptr, match);
  RecountUnmatched(statement, list, match);
}

std::vector<TransactionNode*> StatementReview::CandidateNodes(int iLine) {
  std::vector<TransactionNode*> aNodes;
  const LineState state = match.aLines[iLine].state;
  // These states offer no candidates, so MatchWith finds an empty list and leaves such a line as
  // it is.
  if (state == LineState::AlreadyImported || state == LineState::LeftOut) return aNodes;
  const long iDay = DayNumber(statement.aLines[iLine].date);
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    // The line's present partner is no alternative to itself.
    if (pNode == match.aLines[iLine].pRegister || !IsOpenTransaction(*pNode->pTransaction)) continue;
    StatementDate date;
    // A transaction whose key gives no date cannot be measured against the line's day.
    if (!DateFromKey(pNode->pTransaction->szDateKey, date)) continue;
    // Both ends count: a line of 10 March 2007 is offered transactions from 7 February to 10
    // April.
    if (std::labs(DayNumber(date) - iDay) <= HAND_MATCH_DAYS) aNodes.push_back(pNode);
  }
  return aNodes;
}

std::vector<std::string> StatementReview::Candidates(int iLine) {
  std::vector<std::string> aTexts;
  for (TransactionNode* pNode : CandidateNodes(iLine))
    aTexts.push_back(RegisterLineText(*pNode->pTransaction));
  return aTexts;
}

void StatementReview::MatchWith(int iLine, int iCandidate) {
  // Built anew with the same filter and order as for Candidates, so iCandidate means the text that
  // was chosen as long as the register and the match have not changed in between.
  const std::vector<TransactionNode*> aNodes = CandidateNodes(iLine);
  if (iCandidate < 0 || iCandidate >= static_cast<int>(aNodes.size())) return;
  MatchByHand(statement, static_cast<std::size_t>(iLine), aNodes[iCandidate], match);
  RecountUnmatched(statement, list, match);
}

std::string StatementReview::ClosingText() {
  // A closing balance of zero is still shown; an empty text means that the statement gives none.
  return statement.bHasClosing ? CentsText(statement.iClosingCents) : std::string();
}
