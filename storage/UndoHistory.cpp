// Steps of the open account's history: found by comparing each saved state
// with the last, and walked back and forth by Undo and Redo.
#include "storage/UndoHistory.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "storage/AccountFileImage.h"

UndoHistory TheUndoHistory;

namespace {

const std::string NO_LABEL;
const char* const TYPING_LABEL = "Typing";
const char* const MARK_LABEL = "Reconcile Mark";

// Byte for byte, as the file holds them: an amount's bits (-0, a damaged
// value) and the bytes the program never reads count as a change too.
bool SameRecord(const Transaction& a, const Transaction& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

bool IsBlank(const Transaction& t) {
  static const Transaction blank{};
  return SameRecord(t, blank);
}

// The two stretches differ only in their marks, record for record.
bool OnlyMarksDiffer(const std::vector<Transaction>& aBefore, const std::vector<Transaction>& aAfter) {
  if (aBefore.size() != aAfter.size() || aBefore.empty()) return false;
  for (std::size_t i = 0; i < aBefore.size(); ++i) {
    Transaction a = aBefore[i];
    Transaction b = aAfter[i];
    std::memset(a.szMark, 0, sizeof a.szMark);
    std::memset(b.szMark, 0, sizeof b.szMark);
    if (!SameRecord(a, b)) return false;
  }
  return true;
}

// The first record of aIn that aOut does not hold as it is: the line that
// changed, when a line moved to its date's place; 0 when there is none.
std::size_t FirstNotAmong(const std::vector<Transaction>& aIn, const std::vector<Transaction>& aOut) {
  std::unordered_set<std::string_view> out;
  out.reserve(aOut.size());
  for (const Transaction& t : aOut) out.emplace(reinterpret_cast<const char*>(&t), sizeof t);
  for (std::size_t i = 0; i < aIn.size(); ++i) {
    if (out.count(std::string_view(reinterpret_cast<const char*>(&aIn[i]), sizeof aIn[i])) == 0) return i;
  }
  return 0;
}

void Collect(const TransactionList& list, std::vector<const Transaction*>& aOut) {
  aOut.clear();
  for (const TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) aOut.push_back(p->pTransaction);
}

}  // namespace

void UndoHistory::Start(const char* szPath, const TransactionList& list, const AccountHeader& header) {
  Clear();
  bStarted = true;
  sPath = szPath;
  Collect(list, aScratch);
  aState.reserve(aScratch.size());
  for (const Transaction* p : aScratch) aState.push_back(*p);
  stateHeader = header;
  if (pfnListener != nullptr) pfnListener();
}

void UndoHistory::Start(const char* szPath, std::shared_ptr<const AccountFileImage> pImage,
                        const AccountHeader& header) {
  Clear();
  bStarted = true;
  sPath = szPath;
  pLoaded = std::move(pImage);
  stateHeader = header;
  if (pfnListener != nullptr) pfnListener();
}

void UndoHistory::TakeLoadedRecords() {
  if (!pLoaded) return;
  pLoaded->Records(aState);
  pLoaded.reset();
}

void UndoHistory::Clear() {
  bStarted = false;
  iMoved = 0;
  sPath.clear();
  pLoaded.reset();
  aState.clear();
  aState.shrink_to_fit();
  aUndo.clear();
  aRedo.clear();
  sNextLabel.clear();
  stateHeader = AccountHeader{};
  if (pfnListener != nullptr) pfnListener();
}

void UndoHistory::Observe(const char* szPath, const TransactionList& list, const AccountHeader& header) {
  // A save of an account the history did not see opening starts a history
  // of its own rather than mixing two accounts' steps.
  if (!bStarted || sPath != szPath) {
    Start(szPath, list, header);
    return;
  }
  TakeLoadedRecords();
  std::string sLabel;
  sLabel.swap(sNextLabel);
  Collect(list, aScratch);
  const std::size_t iNew = aScratch.size();
  const std::size_t iOld = aState.size();
  std::size_t iPrefix = 0;
  while (iPrefix < iNew && iPrefix < iOld && SameRecord(*aScratch[iPrefix], aState[iPrefix])) ++iPrefix;
  std::size_t iSuffix = 0;
  while (iSuffix < iNew - iPrefix && iSuffix < iOld - iPrefix &&
         SameRecord(*aScratch[iNew - 1 - iSuffix], aState[iOld - 1 - iSuffix])) {
    ++iSuffix;
  }
  // Byte for byte, as SameRecord compares the records.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  const bool bHeaderChanged = std::memcmp(&header, &stateHeader, sizeof header) != 0;
  if (iPrefix + iSuffix == iNew && iPrefix + iSuffix == iOld && !bHeaderChanged) return;

  UndoStep step;
  step.iAt = iPrefix;
  step.aBefore.assign(aState.begin() + static_cast<std::ptrdiff_t>(iPrefix),
                      aState.begin() + static_cast<std::ptrdiff_t>(iOld - iSuffix));
  step.aAfter.reserve(iNew - iSuffix - iPrefix);
  for (std::size_t i = iPrefix; i < iNew - iSuffix; ++i) step.aAfter.push_back(*aScratch[i]);
  const auto blank = [](const Transaction& t) { return IsBlank(t); };
  if (!bHeaderChanged && std::all_of(step.aBefore.begin(), step.aBefore.end(), blank) &&
      std::all_of(step.aAfter.begin(), step.aAfter.end(), blank)) {
    // Left for the next step to carry, so that Undo never brings back a
    // blank line on its own.
    return;
  }
  step.headerBefore = stateHeader;
  step.headerAfter = header;
  if (!sLabel.empty()) {
    step.sLabel = sLabel;
  } else {
    step.sLabel = OnlyMarksDiffer(step.aBefore, step.aAfter) ? MARK_LABEL : TYPING_LABEL;
  }

  aState.erase(aState.begin() + static_cast<std::ptrdiff_t>(iPrefix),
               aState.begin() + static_cast<std::ptrdiff_t>(iOld - iSuffix));
  aState.insert(aState.begin() + static_cast<std::ptrdiff_t>(iPrefix), step.aAfter.begin(),
                step.aAfter.end());
  stateHeader = header;
  aRedo.clear();
  iMoved = 0;
  if (aUndo.size() == MAX_STEPS) aUndo.erase(aUndo.begin());
  step.iSerial = ++iLastSerial;
  aUndo.push_back(std::move(step));
  if (pfnListener != nullptr) pfnListener();
}

const std::string& UndoHistory::UndoLabel() const { return aUndo.empty() ? NO_LABEL : aUndo.back().sLabel; }
const std::string& UndoHistory::RedoLabel() const { return aRedo.empty() ? NO_LABEL : aRedo.back().sLabel; }

bool UndoHistory::Undo(std::size_t* piChanged) { return Apply(aUndo, aRedo, true, piChanged); }
bool UndoHistory::Redo(std::size_t* piChanged) { return Apply(aRedo, aUndo, false, piChanged); }

bool UndoHistory::Apply(std::vector<UndoStep>& from, std::vector<UndoStep>& to, bool bBackward,
                        std::size_t* piChanged) {
  if (from.empty()) return false;
  UndoStep step = std::move(from.back());
  from.pop_back();
  const std::vector<Transaction>& aOut = bBackward ? step.aAfter : step.aBefore;
  const std::vector<Transaction>& aIn = bBackward ? step.aBefore : step.aAfter;
  const auto at = aState.begin() + static_cast<std::ptrdiff_t>(step.iAt);
  aState.erase(at, at + static_cast<std::ptrdiff_t>(aOut.size()));
  aState.insert(aState.begin() + static_cast<std::ptrdiff_t>(step.iAt), aIn.begin(), aIn.end());
  stateHeader = bBackward ? step.headerBefore : step.headerAfter;
  if (piChanged != nullptr) *piChanged = step.iAt + FirstNotAmong(aIn, aOut);
  to.push_back(std::move(step));
  iMoved = to.back().iSerial;
  bMovedBack = bBackward;
  if (pfnListener != nullptr) pfnListener();
  return true;
}

bool UndoHistory::AttachToNewest(std::uint64_t iSince, std::shared_ptr<CompanionChange> pChange) {
  if (pChange == nullptr || aUndo.empty() || aUndo.back().iSerial <= iSince) return false;
  aUndo.back().aCompanions.push_back(std::move(pChange));
  return true;
}

std::vector<std::string> UndoHistory::CarryCompanions() {
  std::vector<std::string> aFailed;
  std::vector<UndoStep>& moved = bMovedBack ? aRedo : aUndo;
  if (iMoved == 0 || moved.empty() || moved.back().iSerial != iMoved) return aFailed;
  iMoved = 0;
  UndoStep* pStep = &moved.back();
  const auto carry = [&](CompanionChange& change) {
    if (!(bMovedBack ? change.TakeBack(sPath) : change.MakeAgain(sPath)))
      aFailed.push_back(change.FilePath(sPath));
  };
  // Taken back newest first, made again in the order first made.
  if (bMovedBack) {
    for (auto it = pStep->aCompanions.rbegin(); it != pStep->aCompanions.rend(); ++it) carry(**it);
  } else {
    for (const auto& pChange : pStep->aCompanions) carry(*pChange);
  }
  return aFailed;
}

std::size_t UndoHistory::BytesHeld() const {
  std::size_t iBytes = aState.capacity() * sizeof(Transaction);
  if (pLoaded) iBytes += pLoaded->aBytes.capacity();
  for (const auto* pSteps : {&aUndo, &aRedo}) {
    iBytes += pSteps->capacity() * sizeof(UndoStep);
    for (const UndoStep& step : *pSteps) {
      iBytes +=
          (step.aBefore.capacity() + step.aAfter.capacity()) * sizeof(Transaction) + step.sLabel.capacity();
    }
  }
  return iBytes;
}
