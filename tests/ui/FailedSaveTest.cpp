// A save that fails is never forgotten: the account is known to be unsaved,
// the caption says so, the next committed change tries again, and closing
// the window, Exit, or opening or creating another account asks before the
// changes can be lost. Faults are injected at each step of a save; a real
// full file system is used where the test may mount one.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HouseholdFixture.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "platform/files/FaultInjection.h"
#include "storage/AccountBackups.h"
#include "storage/AccountState.h"

namespace {

const char* const WRITE_ERROR = "File Write Error";
const char* const NOT_SAVED = "Account Not Saved";

// What an account file holds, in a line: its size and its descriptions.
std::string Describe(const std::string& sPath) {
  std::string s = std::to_string(ReadFileBytes(sPath).size()) + " bytes:";
  for (const Transaction& t : ReadAccountRecords(sPath)) s += std::string(" ") + t.szDescription;
  return s;
}

class FailedSaveTest : public HouseholdFixture {
 protected:
  void TearDown() override {
    ResetFaults();
    if (!sMadeReadOnly.empty()) chmod(sMadeReadOnly.c_str(), 0755);
    HouseholdFixture::TearDown();
  }

  // The account "Household" with three transactions, open with the day's
  // backup made, the cursor on the blank line under them.
  void OpenHouseholdBackedUp() {
    PlaceHousehold(3);
    OpenAccountAt(sPath);
  }
  void OpenAccountAt(const std::string& sAt) {
    OpenPath(sAt);
    ASSERT_EQ(bAccountOpen, 1);
    // The day's backup is made now, so that the faults armed later hit
    // the save itself.
    BackUpBeforeSave(sAt.c_str());
    ActivateMain();
    Key(Qt::Key_Down);
    sOpened = ReadFileBytes(sAt);
  }
  std::string SaveFailed() const { return "Unable to save account " + sPath + "."; }
  std::vector<Transaction> WithLunch() const {
    std::vector<Transaction> a = aRecords;
    a.push_back(MakeTransaction("", "20070120", "Lunch", 9.5, 0.0));
    return a;
  }
  std::string Expected(const std::vector<Transaction>& a) const {
    return AccountFileBytes(MakeHeader("Household", 5000.0), a);
  }
  void MakeReadOnly(const std::string& sWhat) {
    sMadeReadOnly = sWhat;
    ASSERT_EQ(chmod(sWhat.c_str(), 0555), 0);
  }
  void CloseBox() {
    SendMessageA(hMainWnd, WM_CLOSE, 0, 0);
    Pump();
  }
  std::string TemporaryLeft() const {
    for (const std::string& s : FolderNames())
      if (s != "CARD1.TVN" && s.find(".TVN.") == std::string::npos) return s;
    return "";
  }

  std::string sOpened;
  std::string sMadeReadOnly;
};

// A write, an fsync or a rename that fails once: one message, the old file
// whole, the caption marked; moving to another line is a committed change
// and tries again, which now succeeds.
TEST_F(FailedSaveTest, TheNextCommittedMoveTriesTheFailedSaveAgain) {
  for (FaultPoint point : {FaultPoint::Write, FaultPoint::Fsync, FaultPoint::Rename}) {
    SCOPED_TRACE(static_cast<int>(point));
    Restart();
    OpenHouseholdBackedUp();
    ArmFault(point, 1);
    pDriver->ExpectBox(IDOK, WRITE_ERROR, SaveFailed());
    TypeRow("01/20/07", "Lunch", "9.50");
    EXPECT_EQ(pDriver->Boxes().size(), 1u) << "one message per failure";
    EXPECT_TRUE(ReadFileBytes(sPath) == sOpened) << Describe(sPath);
    EXPECT_EQ(bUnsaved, 1);
    EXPECT_EQ(Caption(), TitleWith("Household") + " - Not Saved");
    EXPECT_EQ(TemporaryLeft(), "");

    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(pDriver->Boxes().size(), 1u);
    EXPECT_TRUE(ReadFileBytes(sPath) == Expected(WithLunch())) << Describe(sPath);
    EXPECT_EQ(bUnsaved, 0);
    EXPECT_EQ(Caption(), TitleWith("Household"));
  }
}

// With a file that stays unwritable the close box asks; each answer keeps
// the typed row or lets it go only after a second confirmation.
TEST_F(FailedSaveTest, TheCloseBoxAsksWhileTheAccountIsUnsaved) {
  struct Case {
    const char* szWhat;
    std::function<void()> script;
    bool bClosed;
    bool bFileHasRow;
  };
  const std::string sCopy = home.File("Household copy.TVN");
  const std::vector<Case> aCases = {
      {"Cancel keeps the window and the register", [this] { pDriver->NextDialog(NOT_SAVED).Press(IDCANCEL); },
       false, false},
      {"Escape is Cancel", [this] { PressEscape(pDriver->NextDialog(NOT_SAVED)); }, false, false},
      {"Try Again fails, then succeeds once the file may be written",
       [this] {
         pDriver->NextDialog(NOT_SAVED).Press(UNSAVED_TRY_AGAIN);
         pDriver->ExpectBox(IDOK, WRITE_ERROR, SaveFailed());
         pDriver->NextDialog(NOT_SAVED)
             .Call([this](HWND) { chmod(sPath.c_str(), 0644); })
             .Press(UNSAVED_TRY_AGAIN);
       },
       true, true},
      {"Save a Copy writes the account elsewhere",
       [this, sCopy] {
         pDriver->NextDialog(NOT_SAVED).Press(UNSAVED_SAVE_COPY);
         pDriver->NextSaveFile(sCopy);
         pDriver->ExpectBox(IDOK, "Save a Copy", "A copy of the account was saved as " + sCopy + ".");
       },
       true, false},
      {"Save a Copy cancelled asks again",
       [this] {
         pDriver->NextDialog(NOT_SAVED).Press(UNSAVED_SAVE_COPY);
         pDriver->NextSaveFile("");
         pDriver->NextDialog(NOT_SAVED).Press(IDCANCEL);
       },
       false, false},
      {"Close Without Saving needs a second Yes",
       [this] {
         pDriver->NextDialog(NOT_SAVED).Press(UNSAVED_CLOSE);
         pDriver->ExpectBox(IDNO, "Close Without Saving");
         pDriver->NextDialog(NOT_SAVED).Press(UNSAVED_CLOSE);
         pDriver->ExpectBox(IDYES, "Close Without Saving");
       },
       true, false},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    Restart();
    std::filesystem::remove(sCopy);
    OpenHouseholdBackedUp();
    MakeReadOnly(sPath);
    pDriver->ExpectBox(IDOK, WRITE_ERROR, SaveFailed());
    TypeRow("01/20/07", "Lunch", "9.50");
    ASSERT_EQ(bUnsaved, 1);

    // The close box tries the save once more, quietly: the failure has
    // been told, and the question follows.
    c.script();
    CloseBox();
    EXPECT_TRUE(pDriver->AllScriptsUsed());
    EXPECT_EQ(IsWindow(hMainWnd) == FALSE, c.bClosed);
    chmod(sPath.c_str(), 0644);
    EXPECT_TRUE(ReadFileBytes(sPath) == (c.bFileHasRow ? Expected(WithLunch()) : sOpened)) << Describe(sPath);
    if (std::string(c.szWhat).find("Save a Copy writes") == 0) {
      EXPECT_TRUE(ReadFileBytes(sCopy) == Expected(WithLunch())) << Describe(sCopy);
    }
    if (!c.bClosed) {
      EXPECT_EQ(Caption(), TitleWith("Household") + " - Not Saved");
      EXPECT_EQ(ListRecords().size(), 4u) << "the typed row kept, the blank line under it dropped";
    }
    sMadeReadOnly.clear();
  }
}

// Exit, Open Existing Account and Create New Account ask the same question
// before the unsaved account goes; Cancel keeps it open with its changes.
TEST_F(FailedSaveTest, ExitOpenAndCreateAskBeforeTheUnsavedAccountGoes) {
  struct Case {
    const char* szWhat;
    int iCommand;
    bool bQuitQuestion;
  };
  for (const Case& c : {Case{"Exit", CMD_EXIT, true}, Case{"Open", CMD_OPEN_ACCOUNT, false},
                        Case{"Create", CMD_NEW_ACCOUNT, false}}) {
    SCOPED_TRACE(c.szWhat);
    Restart();
    OpenHouseholdBackedUp();
    MakeReadOnly(sPath);
    pDriver->ExpectBox(IDOK, WRITE_ERROR, SaveFailed());
    TypeRow("01/20/07", "Lunch", "9.50");
    // The command's own check tries the save once more and says so.
    pDriver->ExpectBox(IDOK, WRITE_ERROR, SaveFailed());
    if (c.bQuitQuestion) pDriver->ExpectBox(IDYES, "Quit");
    pDriver->NextDialog(NOT_SAVED).Press(IDCANCEL);
    Command(c.iCommand);
    Pump();
    EXPECT_TRUE(pDriver->AllScriptsUsed());
    EXPECT_TRUE(IsWindow(hMainWnd));
    EXPECT_EQ(bAccountOpen, 1);
    EXPECT_EQ(Caption(), TitleWith("Household") + " - Not Saved");
    EXPECT_EQ(std::string(szAccountPath), sPath);
    std::vector<Transaction> aNow = ListRecords();
    ASSERT_GE(aNow.size(), 4u);
    EXPECT_STREQ(aNow[3].szDescription, "Lunch");

    // Closing without saving lets the Open list come; its Cancel loads the
    // account again from its file, which never had the row.
    if (c.iCommand == CMD_OPEN_ACCOUNT) {
      pDriver->ExpectBox(IDOK, WRITE_ERROR, SaveFailed());
      pDriver->NextDialog(NOT_SAVED).Press(UNSAVED_CLOSE);
      pDriver->ExpectBox(IDYES, "Close Without Saving");
      pDriver->NextDialog("Open Existing Account").Press(IDCANCEL);
      Command(c.iCommand);
      Pump();
      EXPECT_EQ(bAccountOpen, 1);
      EXPECT_EQ(bUnsaved, 0);
      EXPECT_EQ(Caption(), TitleWith("Household"));
      EXPECT_EQ(ListRecords().size(), 3u);
    }
    chmod(sPath.c_str(), 0644);
    sMadeReadOnly.clear();
    EXPECT_TRUE(ReadFileBytes(sPath) == sOpened) << Describe(sPath);
  }
}

// A folder that cannot be written: the message says why and offers a copy
// elsewhere, once; the file is never rewritten in place, and nothing is
// left in the folder.
TEST_F(FailedSaveTest, AReadOnlyFolderSaysWhyAndOffersACopyElsewhere) {
  OpenHouseholdBackedUp();
  const std::string sFolder = AccountFile("");
  const std::string sFolderName = sFolder.substr(0, sFolder.size() - 1);
  MakeReadOnly(sFolderName);
  const std::string sWhy =
      "The folder " + sFolderName + " cannot be written, so the account cannot be saved safely.";
  const std::string sCopy = home.File("Household.TVN");
  pDriver->ExpectBox(IDYES, WRITE_ERROR, sWhy + "\nDo you want to save a copy of the account elsewhere?");
  pDriver->NextSaveFile(sCopy);
  pDriver->ExpectBox(IDOK, "Save a Copy", "A copy of the account was saved as " + sCopy + ".");
  TypeRow("01/20/07", "Lunch", "9.50");
  EXPECT_EQ(pDriver->SaveFileSuggestions(), std::vector<std::string>{home.Path() + "/CARD1.TVN"});
  EXPECT_TRUE(ReadFileBytes(sCopy) == Expected(WithLunch())) << Describe(sCopy);
  EXPECT_TRUE(ReadFileBytes(sPath) == sOpened) << Describe(sPath);
  EXPECT_EQ(Caption(), TitleWith("Household") + " - Not Saved");

  // The next change is told in one plain message.
  pDriver->ExpectBox(IDOK, WRITE_ERROR, sWhy);
  TypeRow("01/21/07", "Tea", "2.00");
  EXPECT_EQ(pDriver->Boxes().size(), 3u);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"CARD1.TVN"});
  EXPECT_TRUE(ReadFileBytes(sPath) == sOpened) << Describe(sPath);

  // Once the folder may be written again, the next move that leaves a row
  // saves everything (leaving the blank line upward only drops it).
  chmod(sFolderName.c_str(), 0755);
  sMadeReadOnly.clear();
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(pDriver->Boxes().size(), 3u);
  EXPECT_EQ(bUnsaved, 0);
  std::vector<Transaction> a = WithLunch();
  a.push_back(MakeTransaction("", "20070121", "Tea", 2.0, 0.0));
  EXPECT_TRUE(ReadFileBytes(sPath) == Expected(a)) << Describe(sPath);
}

// A real file system that is full: the row typed while it is full is kept
// in the register, and saved when the close box tries again after space
// was freed.
TEST_F(FailedSaveTest, ARealFullFileSystemLosesNoRowAtClose) {
  const std::string sMount = home.File("small-disk");
  std::filesystem::create_directories(sMount);
  if (geteuid() != 0 || mount("tavrenn-test", sMount.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
    GTEST_SKIP() << "a small file system cannot be mounted here (needs root and tmpfs): "
                 << std::strerror(errno);
  struct Unmount {
    std::string s;
    ~Unmount() { umount2(s.c_str(), MNT_DETACH); }
  } unmount{sMount};

  aRecords = NumberedTransactions(150);
  sPath = sMount + "/CARD1.TVN";
  ASSERT_TRUE(WriteAccountFile(sPath, MakeHeader("Household", 5000.0), aRecords));
  OpenAccountAt(sPath);
  // Fill what is left of the disk.
  const std::string sFiller = sMount + "/filler";
  {
    std::ofstream filler(sFiller, std::ios::binary);
    const std::string sBlock(4096, 'x');
    for (int i = 0; i < 64 && filler.good(); ++i) filler.write(sBlock.data(), sBlock.size());
  }
  pDriver->ExpectBox(IDOK, WRITE_ERROR, SaveFailed());
  TypeRow("01/20/07", "Lunch", "9.50");
  EXPECT_EQ(bUnsaved, 1);
  EXPECT_EQ(ReadAccountRecords(sPath).size(), 150u);

  // A move with the disk still full: tried again, one message.
  pDriver->ExpectBox(IDOK, WRITE_ERROR, SaveFailed());
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(pDriver->Boxes().size(), 2u);

  std::filesystem::remove(sFiller);
  CloseBox();
  EXPECT_FALSE(IsWindow(hMainWnd));
  // The row stands at its date, after the nineteenth day's transaction.
  std::vector<Transaction> a = aRecords;
  a.insert(a.begin() + 20, MakeTransaction("", "20070120", "Lunch", 9.5, 0.0));
  EXPECT_TRUE(ReadFileBytes(sPath) == Expected(a)) << Describe(sPath);
}

}  // namespace
