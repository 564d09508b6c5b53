// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) end the
// program as the close box would: the row being typed is stored and saved
// when it passes its checks, and otherwise the file stays as it was. Changes
// that cannot be saved then are kept in a copy, and a dialog open at that
// moment is cancelled rather than left waiting for an answer.
#include <signal.h>
#include <sys/stat.h>

#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "AccountUiFixture.h"
#include "ChildProgram.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "platform/ModalDriver.h"
#include "storage/AccountState.h"
#include "storage/RescueCopy.h"

namespace {

class StopSignalTest : public AccountUiFixture {
 protected:
  void TearDown() override {
    PostMessageOnStopSignals(nullptr);
    SetUnattended(FALSE);
    SetLocalTimeForTesting(nullptr);
    for (const std::string& s : aMadeReadOnly) chmod(s.c_str(), 0755);
    AccountUiFixture::TearDown();
  }
  // The account "Household" with three transactions, open, the cursor on
  // the blank line under them, the stop signals turned into the message.
  void OpenHousehold() {
    aRecords = NumberedTransactions(3);
    sPath = PlaceAccount("CARD1.TVN", "Household", aRecords);
    OpenPath(sPath);
    ActivateMain();
    ASSERT_TRUE(PostMessageOnStopSignals(hMainWnd));
  }
  void TypeLunch(const char* szCharge = "9.50") {
    Key(Qt::Key_Down);
    Type("01/20/07");
    Key(Qt::Key_Tab);
    Type("Lunch");
    Key(Qt::Key_Tab);
    Type(szCharge);
  }
  std::vector<Transaction> WithLunch() const {
    std::vector<Transaction> a = aRecords;
    a.push_back(MakeTransaction("", "20070120", "Lunch", 9.5, 0.0));
    return a;
  }
  std::string Expected(const std::vector<Transaction>& a) const {
    return AccountFileBytes(MakeHeader("Household", 5000.0), a);
  }
  void Stop(int iSignal = SIGTERM) {
    raise(iSignal);
    for (int i = 0; i < 100 && IsWindow(hMainWnd); ++i) Pump();
  }

  std::vector<Transaction> aRecords;
  std::string sPath;
  std::vector<std::string> aMadeReadOnly;
};

TEST_F(StopSignalTest, TheRowBeingTypedIsSavedWhenItPassesItsChecks) {
  struct Case {
    int iSignal;
    const char* szCharge;
    bool bSaved;
  };
  // An amount above the largest fails the row's checks, which only run when
  // the row is stored.
  for (const Case& c : {Case{SIGTERM, "9.50", true}, Case{SIGHUP, "9.50", true}, Case{SIGINT, "9.50", true},
                        Case{SIGTERM, "1000000", false}}) {
    SCOPED_TRACE(std::to_string(c.iSignal) + " " + c.szCharge);
    Restart();
    SetUnattended(FALSE);
    OpenHousehold();
    TypeLunch(c.szCharge);  // the row is not left: nothing is saved yet
    ASSERT_EQ(ReadAccountRecords(sPath).size(), 3u);

    Stop(c.iSignal);
    EXPECT_FALSE(IsWindow(hMainWnd)) << "the window stayed after the signal";
    EXPECT_TRUE(pDriver->Boxes().empty()) << "nobody is asked anything: " << pDriver->Boxes()[0].sText;
    EXPECT_EQ(ReadFileBytes(sPath), Expected(c.bSaved ? WithLunch() : aRecords));
  }
}

// The account cannot be saved when the signal comes: its changes are kept
// beside it as "(changes <date> <time>)", or in the program's data folder
// when its own folder cannot take them, and standard error says where.
TEST_F(StopSignalTest, ChangesThatCannotBeSavedAreKeptInACopy) {
  const SYSTEMTIME at = {2026, 12, 1, 21, 9, 30, 0, 0};
  struct Case {
    const char* szWhat;
    bool bFolderReadOnly;
    bool bNoDataFolder;
  };
  for (const Case& c : {Case{"a read-only file", false, false}, Case{"a read-only folder", true, false},
                        Case{"nowhere to keep a copy", true, true}}) {
    SCOPED_TRACE(c.szWhat);
    Restart();
    SetUnattended(FALSE);
    SetLocalTimeForTesting(&at);
    OpenHousehold();
    const std::string sFolder = std::filesystem::path(sPath).parent_path().string();
    const std::string sBeside = sFolder + "/CARD1 (changes 2026-12-21 093000).TVN";
    const std::string sRescued = RescueFolder() + "/CARD1 (changes 2026-12-21 093000).TVN";
    std::filesystem::remove_all(RescueFolder());
    if (c.bNoDataFolder) {
      // The data folder's place is taken by a file: nothing can be made there.
      std::filesystem::remove_all(std::filesystem::path(RescueFolder()).parent_path());
      ASSERT_TRUE(WriteFileBytes(std::filesystem::path(RescueFolder()).parent_path().string(), "x"));
    }
    const std::string sReadOnly = c.bFolderReadOnly ? sFolder : sPath;
    aMadeReadOnly.push_back(sReadOnly);
    ASSERT_EQ(chmod(sReadOnly.c_str(), 0555), 0);
    pDriver->ExpectBox(IDOK);  // the failed save, told while someone is there
    TypeLunch();
    Key(Qt::Key_Down);
    ASSERT_EQ(bUnsaved, 1);

    testing::internal::CaptureStderr();
    Stop();
    const std::string sErrors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(IsWindow(hMainWnd));
    chmod(sReadOnly.c_str(), 0755);
    EXPECT_EQ(ReadFileBytes(sPath), Expected(aRecords)) << "the account's own file stays whole";
    if (c.bNoDataFolder) {
      EXPECT_FALSE(std::filesystem::exists(sBeside));
      EXPECT_NE(sErrors.find("Account Not Saved: The latest changes to this account could not be saved in " +
                             sPath + ", and no copy of them could be kept beside it or in " + RescueFolder() +
                             ": they are lost."),
                std::string::npos)
          << sErrors;
      std::filesystem::remove(std::filesystem::path(RescueFolder()).parent_path());
      continue;
    }
    const std::string sCopy = c.bFolderReadOnly ? sRescued : sBeside;
    EXPECT_EQ(ReadFileBytes(sCopy), Expected(WithLunch())) << sCopy;
    EXPECT_NE(sErrors.find("Account Not Saved: The latest changes to this account could not be saved in " +
                           sPath + ". They were kept as " + sCopy + "."),
              std::string::npos)
        << sErrors;
  }
}

// A signal while a dialog waits for an answer: the dialog is cancelled, what
// was committed before it is saved, and the program ends. Run in a process
// of its own, where a dialog that never goes is a timeout, not a hung run.
TEST_F(StopSignalTest, ADialogOpenWhenTheSignalComesIsCancelledAndTheProgramEnds) {
  const ChildOutcome child = RunTestInChild("StopSignalChild.DISABLED_SignalDuringDialogs", {}, 60);
  ASSERT_TRUE(child.bStarted);
  ASSERT_FALSE(child.bTimedOut) << "the program hung with the dialog open: " << child.sOutput;
  EXPECT_EQ(child.iSignal, 0) << child.sOutput;
  EXPECT_EQ(child.iExitCode, 0) << child.sOutput;
  EXPECT_NE(child.sOutput.find("[  PASSED  ] 1 test"), std::string::npos) << child.sOutput;
}

class StopSignalChild : public StopSignalTest {};

TEST_F(StopSignalChild, DISABLED_SignalDuringDialogs) {
  struct Case {
    const char* szWhat;
    int iCommand;
  };
  // Credit Limit is one of the program's own dialogs, whose command commits
  // the row being typed first; Delete Transaction asks about the committed
  // line under the cursor in a message box.
  for (const Case& c : {Case{"a dialog", CMD_CREDIT_LIMIT}, Case{"a message box", CMD_DELETE_TRANSACTION}}) {
    SCOPED_TRACE(c.szWhat);
    Restart();
    SetUnattended(FALSE);
    OpenHousehold();
    TypeLunch();
    if (c.iCommand == CMD_DELETE_TRANSACTION) {
      Key(Qt::Key_Down);
      Key(Qt::Key_Up);
      ASSERT_EQ(ReadFileBytes(sPath), Expected(WithLunch()));
    }
    // Nobody answers for the test: the dialog waits as it would for a
    // person, until the signal comes.
    ModalDriver* pTestDriver = GetModalDriver();
    SetModalDriver(nullptr);
    QTimer::singleShot(300, [] { raise(SIGTERM); });
    Command(c.iCommand);
    SetModalDriver(pTestDriver);
    for (int i = 0; i < 100 && IsWindow(hMainWnd); ++i) Pump();
    EXPECT_FALSE(IsWindow(hMainWnd)) << "the window stayed after the signal";
    // What was committed is saved, and the cancelled dialog changed nothing.
    EXPECT_EQ(ReadFileBytes(sPath), Expected(WithLunch()));
    PostMessageOnStopSignals(nullptr);
  }

  // The desktop's file dialog runs a loop of its own, which never sees the
  // program's messages: Save a Copy..., asked for when the account could not
  // be saved at the close box.
  SCOPED_TRACE("the file dialog of Save a Copy");
  const SYSTEMTIME at = {2026, 12, 1, 21, 9, 30, 0, 0};
  Restart();
  SetUnattended(FALSE);
  SetLocalTimeForTesting(&at);
  OpenHousehold();
  aMadeReadOnly.push_back(sPath);
  ASSERT_EQ(chmod(sPath.c_str(), 0555), 0);
  pDriver->ExpectBox(IDOK, "File Write Error");
  TypeLunch();
  Key(Qt::Key_Down);
  ASSERT_EQ(bUnsaved, 1);
  ModalDriver* pTestDriver = GetModalDriver();
  pDriver->NextDialog("Account Not Saved")
      .Call([](HWND) {
        SetModalDriver(nullptr);
        QTimer::singleShot(300, [] { raise(SIGTERM); });
      })
      .Press(UNSAVED_SAVE_COPY);
  SendMessageA(hMainWnd, WM_CLOSE, 0, 0);
  SetModalDriver(pTestDriver);
  for (int i = 0; i < 100 && IsWindow(hMainWnd); ++i) Pump();
  EXPECT_FALSE(IsWindow(hMainWnd)) << "the window stayed after the signal";
  chmod(sPath.c_str(), 0755);
  EXPECT_EQ(ReadFileBytes(sPath), Expected(aRecords));
  const std::string sBeside =
      std::filesystem::path(sPath).parent_path().string() + "/CARD1 (changes 2026-12-21 093000).TVN";
  EXPECT_EQ(ReadFileBytes(sBeside), Expected(WithLunch()));
}

}  // namespace
