// The history behind Undo and Redo: one step per changed save, the stretch
// that changed and nothing more, labels, blank lines, and many steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "storage/UndoHistory.h"

namespace {

// Copies at most N - 1 characters and writes no terminator, so the field must be zeroed
// beforehand, as it is in Line. Used over a longer text, it would leave the tail of the old one.
template <std::size_t N>
void Put(char (&szField)[N], const char* szText) {
  std::memcpy(szField, szText, std::min(std::strlen(szText), N - 1));
}

// Fields not named here, the year and day of year among them, stay zero. The tests compare whole
// records with memcmp, so nothing may be left uninitialized.
Transaction Line(const char* szDate, const char* szText, double dCharge, const char* szMark = "") {
  Transaction t{};
  Put(t.szDateKey, szDate);
  Put(t.szDescription, szText);
  Put(t.szMark, szMark);
  t.dCharge = dCharge;
  return t;
}

void Fill(TransactionList& list, const std::vector<Transaction>& lines) {
  list.FreeAll();
  for (const Transaction& t : lines) *list.AppendTransaction()->pTransaction = t;
}

std::vector<std::string> Texts(const std::vector<Transaction>& lines) {
  std::vector<std::string> a;
  a.reserve(lines.size());
  for (const Transaction& t : lines) a.emplace_back(t.szDescription);
  return a;
}

class UndoHistoryTest : public ::testing::Test {
 protected:
  // Start gives the history its baseline of three lines and a limit of 1000. It is not a step
  // itself, so the first changed Save makes step one.
  void SetUp() override {
    lines = {Line("20240101", "OPENING BALANCE", 100, "R"), Line("20240105", "Books", 20),
             Line("20240107", "Fuel", 30)};
    Fill(list, lines);
    header.dCreditLimit = 1000;
    history.Start("/a/CARD1.TVN", list, header);
  }
  // Plays one save of the register: the list is rebuilt from lines, and Observe compares it with
  // what the history holds. A label has to be set before Observe. Without one, the history names
  // the step from the change, such as "Typing" or "Reconcile Mark".
  void Save(const char* szLabel = nullptr) {
    if (szLabel != nullptr) history.SetNextLabel(szLabel);
    Fill(list, lines);
    history.Observe("/a/CARD1.TVN", list, header);
  }

  TransactionList list;
  std::vector<Transaction> lines;
  AccountHeader header{};
  UndoHistory history;
};

TEST_F(UndoHistoryTest, EachKindOfChangeIsOneStepThatGoesBackAndForth) {
  const std::vector<Transaction> original = lines;
  lines[1].dCharge = 25;  // an amount typed over
  Save();
  lines.insert(lines.begin() + 2, Line("20240106", "Late receipt", 5));
  Save("New Transaction");
  // Removes "Books", so "Late receipt" moves from index 2 to 1 and is the line that gets the mark
  // next.
  lines.erase(lines.begin() + 1);
  Save("Delete Transaction");
  std::strcpy(lines[1].szMark, "R");
  Save();
  header.dCreditLimit = 2500;
  Save("Credit Limit");
  ASSERT_EQ(history.StepCount(), 5u);

  // Newest first, the order in which Undo meets the steps. The indexes below follow it: undoing
  // the deletion brings "Books" back at 1, and undoing the insertion takes "Late receipt" away
  // from 2.
  const char* const labels[] = {"Credit Limit", "Reconcile Mark", "Delete Transaction", "New Transaction",
                                "Typing"};
  // The limit changed no line: it stands after the last.
  const std::size_t changed[] = {3, 1, 1, 2, 1};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(labels[i]);
    EXPECT_EQ(history.UndoLabel(), labels[i]);
    // No expected index is 99, so an Undo that failed to set the value would show.
    std::size_t iChanged = 99;
    ASSERT_TRUE(history.Undo(&iChanged));
    EXPECT_EQ(iChanged, changed[i]);
    EXPECT_EQ(history.RedoLabel(), labels[i]);
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo(nullptr));
  ASSERT_EQ(history.Records().size(), original.size());
  // Compares whole records byte by byte, so a change in a field that Texts does not look at is
  // caught too.
  EXPECT_EQ(std::memcmp(history.Records().data(), original.data(), original.size() * sizeof(Transaction)), 0);
  EXPECT_EQ(history.Header().dCreditLimit, 1000);

  for (int i = 4; i >= 0; --i) ASSERT_TRUE(history.Redo(nullptr));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(Texts(history.Records()), Texts(lines));
  EXPECT_EQ(std::memcmp(history.Records().data(), lines.data(), lines.size() * sizeof(Transaction)), 0);
  EXPECT_EQ(history.Header().dCreditLimit, 2500);
}

TEST_F(UndoHistoryTest, ASaveOfWhatTheHistoryHoldsMakesNoStepAndANewChangeForgetsRedo) {
  Save();  // nothing changed
  EXPECT_FALSE(history.CanUndo());
  lines[2].dCharge = 31;
  Save();
  ASSERT_TRUE(history.Undo(nullptr));
  // The register is refilled from the history and saved: no step of its own.
  lines = history.Records();
  Save();
  EXPECT_TRUE(history.CanRedo());
  EXPECT_FALSE(history.CanUndo());
  // A real change, 20 to 21, made while the undone step still waits for Redo: it becomes a new
  // step and the waiting one is dropped.
  lines[1].dCharge = 21;
  Save();
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoLabel(), "Typing");
}

TEST_F(UndoHistoryTest, ALabelNamesOneStepAndBlankLinesAloneMakeNone) {
  history.SetNextLabel("Credit Limit");
  Save();  // the command changed nothing: its name is not kept for later
  lines[1].dCharge = 26;
  Save();
  EXPECT_EQ(history.UndoLabel(), "Typing");

  lines.push_back(Transaction{});  // the blank line the register appends
  Save();
  EXPECT_EQ(history.StepCount(), 1u);
  // Filling the ignored blank line counts as inserting a record at index 3, so undoing it leaves
  // three records rather than four.
  lines.back() = Line("20240110", "Typed into the blank line", 7);
  Save();
  ASSERT_EQ(history.StepCount(), 2u);
  std::size_t iChanged = 0;
  ASSERT_TRUE(history.Undo(&iChanged));
  EXPECT_EQ(iChanged, 3u);
  EXPECT_EQ(history.Records().size(), 3u) << "the blank line does not come back by itself";
}

TEST_F(UndoHistoryTest, AnotherAccountStartsAHistoryOfItsOwn) {
  lines[1].dCharge = 1;
  Save();
  ASSERT_TRUE(history.CanUndo());
  // The lines are the same as before; the different path alone is enough to drop the steps of the
  // first account.
  history.Observe("/a/CARD2.TVN", list, header);
  EXPECT_FALSE(history.CanUndo());
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.Records().empty());
}

// The charge goes from 30 to 100, 101 and so on up to 2099, so each save differs from the one
// before and makes a step. The memory limit comes to 2,465,536 bytes, about 1,232 for each step.
TEST_F(UndoHistoryTest, ThousandsOfStepsStaySmallAndAllGoBack) {
  for (int i = 0; i < 2000; ++i) {
    lines[2].dCharge = 100 + i;
    Save();
  }
  EXPECT_EQ(history.StepCount(), 2000u);
  // Each step holds the one record that changed, not the account.
  EXPECT_LT(history.BytesHeld(), 2000u * 2 * 600 + 64 * 1024);
  for (int i = 0; i < 2000; ++i) ASSERT_TRUE(history.Undo(nullptr)) << i;
  EXPECT_EQ(history.Records()[2].dCharge, 30);
}

// A change beside the account, counting what Undo and Redo did to it.
class CountedChange final : public CompanionChange {
 public:
  // The log is held by reference and must still exist whenever TakeBack or MakeAgain runs.
  explicit CountedChange(std::vector<std::string>& aLog, const char* szName) : aLog(aLog), sName(szName) {}
  // The call is logged before the result is decided, so a change named "refused" shows both that
  // it was asked and that it failed.
  bool TakeBack(const std::string& sAccount) override {
    aLog.push_back("back " + sName + " " + sAccount);
    return sName != "refused";
  }
  bool MakeAgain(const std::string&) override {
    aLog.push_back("again " + sName);
    return true;
  }
  std::string FilePath(const std::string& sAccount) const override { return sAccount + "." + sName; }

 private:
  std::vector<std::string>& aLog;
  std::string sName;
};

TEST_F(UndoHistoryTest, ChangesBesideTheAccountGoWithTheStepThatMadeThem) {
  std::vector<std::string> aLog;
  // Taken before the save as a marker: AttachToNewest accepts a change only if a step newer than
  // the marker exists.
  const std::uint64_t iBefore = history.NewestStep();
  // No step made since: nothing to carry them.
  EXPECT_FALSE(history.AttachToNewest(iBefore, std::make_shared<CountedChange>(aLog, "lost")));
  lines[1].dCharge = 21;
  Save("Import Statement");
  ASSERT_TRUE(history.AttachToNewest(iBefore, std::make_shared<CountedChange>(aLog, "import")));
  ASSERT_TRUE(history.AttachToNewest(iBefore, std::make_shared<CountedChange>(aLog, "refused")));
  const std::uint64_t iImport = history.NewestStep();
  lines[2].dCharge = 31;
  Save();
  // The marker is now the newest step itself, so no later step exists to carry the change.
  EXPECT_FALSE(history.AttachToNewest(history.NewestStep(), std::make_shared<CountedChange>(aLog, "late")));

  ASSERT_TRUE(history.Undo(nullptr));
  EXPECT_TRUE(history.CarryCompanions().empty());  // the typing carries nothing
  // Undo alone does not touch the companions. They are carried out by the CarryCompanions call
  // that follows it.
  ASSERT_TRUE(history.Undo(nullptr));
  EXPECT_EQ(history.NewestStep(), 0u);
  // The changes are taken back in reverse order of attachment, "refused" before "import". The
  // failure is reported by its file path and does not keep the other from being taken back.
  EXPECT_EQ(history.CarryCompanions(), std::vector<std::string>{"/a/CARD1.TVN.refused"});
  EXPECT_TRUE(history.CarryCompanions().empty());  // once per Undo
  ASSERT_TRUE(history.Redo(nullptr));
  EXPECT_TRUE(history.CarryCompanions().empty());
  // Redo brings the step back under its former number, and its changes are made again in the order
  // they were attached.
  EXPECT_EQ(history.NewestStep(), iImport);
  EXPECT_EQ(aLog, (std::vector<std::string>{"back refused /a/CARD1.TVN", "back import /a/CARD1.TVN",
                                            "again import", "again refused"}));
}

}  // namespace
