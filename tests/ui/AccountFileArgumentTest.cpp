// An account file named on the command line or handed over by a second
// copy: opened as Open Existing Account opens one, wherever it lies, and
// saved where it is.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AccountUiFixture.h"
#include "ChildProgram.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "register/GridLayout.h"
#include "register/model/RegisterState.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"

namespace {

// The caption by which the script recognises the list that follows a file that could not be
// opened.
const char* const OPEN_LIST = "Open Existing Account";
const char* const NOT_ACCOUNT = "This is not a Tavrenn file or the file has been damaged!";

// Run only as the child of the hand-over test: a second copy started with
// the file, as `tavrenn FILE` starts one.
TEST(AccountFileArgumentChild, DISABLED_SecondCopyWithAFile) {
  // The parent test passes the path in the environment. Started without it, the test fails here
  // before any window is made.
  const char* szFile = std::getenv("TAVRENN_HANDED_FILE");
  ASSERT_NE(szFile, nullptr);
  static char szName[] = "second-copy";
  static char* argv[] = {szName, nullptr};
  int argc = 1;
  // Code 100 sets a GUI that could not start apart from the 255 the parent waits for.
  if (!InitPlatformGui(argc, argv)) std::_Exit(100);
  char szCommandLine[PATH_BUFFER_SIZE] = {};
  // The buffer starts zeroed and the copy stops one byte short, so the command line is terminated
  // even when the path is too long.
  std::strncpy(szCommandLine, szFile, sizeof szCommandLine - 1);
  const int iResult = WinMain(GetModuleInstance(), nullptr, szCommandLine, SW_SHOWNORMAL);
  // Ends the process at once, so the exit code is WinMain's own and not the test runner's. The
  // mask keeps the low eight bits: a result of -1 becomes 255.
  std::_Exit(iResult & 0xFF);
}

// Opens files by the routes outside the menus: szStartupFile, read at the first paint, and
// WM_COPYDATA sent to the running window.
class AccountFileArgumentTest : public AccountUiFixture {
 protected:
  void TearDown() override {
    // szStartupFile is a global. A test that stopped before the file was opened would otherwise
    // leave its name to the next test's start.
    std::memset(szStartupFile, 0, sizeof szStartupFile);
    AccountUiFixture::TearDown();
  }
  // A folder of the user's that is not the account folder.
  std::string Elsewhere(const std::string& sName) {
    // Makes the folder but not the file, so a caller can also ask for the path of a file that does
    // not exist.
    const std::string sFolder = home.Path() + "/Downloads/statements";
    std::filesystem::create_directories(sFolder);
    return sFolder + "/" + sName;
  }
  void NameOnCommandLine(const std::string& sPath) {
    // strncpy writes no closing zero when the source fills its limit. Clearing the whole buffer
    // first keeps the last byte zero.
    std::memset(szStartupFile, 0, sizeof szStartupFile);
    std::strncpy(szStartupFile, sPath.c_str(), PATH_BUFFER_SIZE - 1);
  }
  // A charge typed into the blank row below the last transaction and
  // committed with Enter.
  void CommitCharge(const char* szDate, const char* szDescription, const char* szAmount) {
    // The keys depend on where the cursor stands: Down must reach the blank row, and each Return
    // ends a field and moves on. The Return after the amount completes the row and has it saved.
    ActivateMain();
    Key(Qt::Key_Down);
    Type(szDate);
    Key(Qt::Key_Return);
    Type(szDescription);
    Key(Qt::Key_Return);
    Type(szAmount);
    Key(Qt::Key_Return);
  }
};

TEST_F(AccountFileArgumentTest, AFileOutsideTheAccountFolderOpensAtStartAndIsSavedWhereItIs) {
  // Also an account in the folder: the start-up choice must not come up.
  PlaceAccount("CARD1.TVN", "Household", NumberedTransactions(2));
  // The space and the lower-case ending are part of the case: the name must be taken as one whole
  // path.
  const std::string sFile = Elsewhere("Holiday card.tvn");
  const AccountHeader holiday = MakeHeader("Holiday", 2000.0);
  ASSERT_TRUE(WriteAccountFile(sFile, holiday, NumberedTransactions(3)));
  // Taken after CARD1.TVN is placed and before the program starts, so any difference later was
  // made by opening or saving the outside file.
  const std::vector<std::string> aFolderBefore = FolderNames();

  // Must come before FirstPaint(), which is where the name is used and the start-up choice would
  // otherwise appear.
  NameOnCommandLine(sFile);
  FirstPaint();
  EXPECT_EQ(bAccountOpen, 1);
  EXPECT_EQ(std::string(szAccountPath), sFile);
  EXPECT_EQ(Caption(), TitleWith("Holiday"));
  EXPECT_EQ(szStartupFile[0], '\0') << "the file is opened once, not again at a later start-up choice";

  CommitCharge("01/10/07", "Gas", "40");
  std::vector<Transaction> expected = NumberedTransactions(3);
  // The date typed as 01/10/07 is month first and is stored as 20070110. The amount 40 is a
  // charge, so the credit stays 0.
  expected.push_back(MakeTransaction("", "20070110", "Gas", 40.0, 0.0));
  EXPECT_EQ(ReadFileBytes(sFile), AccountFileBytes(holiday, expected)) << "saved where it is";
  EXPECT_EQ(FolderNames(), aFolderBefore) << "nothing was written into the account folder";
}

TEST_F(AccountFileArgumentTest, AFileThatCannotBeOpenedIsReportedAndTheStartUpChoiceFollows) {
  struct Case {
    const char* szWhat;
    bool bExists;
    std::string sBytes;
  };
  const Case cases[] = {
      {"not an account file", true, std::string(300, 'x')},
      {"an empty file", true, ""},
      {"a file that is not there", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Restart();
    PlaceAccount("CARD1.TVN", "Household", NumberedTransactions(2));
    PlaceAccount("CARD2.TVN", "Travel", NumberedTransactions(1));
    const std::string sFile = Elsewhere("odd.tvn");
    // Clears away what an earlier case may have written, so that the last case really names a
    // missing file.
    std::filesystem::remove(sFile);
    if (c.bExists) {
      std::ofstream(sFile, std::ios::binary) << c.sBytes;
    }
    NameOnCommandLine(sFile);
    // A file that is there but holds no account and a file that is not there give different
    // messages, and the second one names the path.
    if (c.bExists) {
      ExpectMessage("File Type Error", NOT_ACCOUNT);
    } else {
      ExpectMessage("File Read Error", "Unable to open account " + sFile + ".");
    }
    // Two accounts are in the folder, so the start-up choice is the Open list itself. Entry 0 is
    // CARD1.TVN.
    pDriver->NextDialog(OPEN_LIST).Select(2110, 0).Press(IDOK);
    FirstPaint();
    EXPECT_EQ(bAccountOpen, 1) << "the choice opened the first account";
    EXPECT_EQ(std::string(szAccountPath), AccountFile("CARD1.TVN"));
    EXPECT_EQ(Caption(), TitleWith("Household"));
    if (c.bExists) {
      EXPECT_EQ(ReadFileBytes(sFile), c.sBytes) << "a refused file is left as it was";
    } else {
      EXPECT_FALSE(std::filesystem::exists(sFile)) << "no file was made for a name that was not there";
    }
  }
}

TEST_F(AccountFileArgumentTest, ASecondCopyHandsItsFileToTheRunningWindowWhichSavesFirst) {
  const std::string sFirst = PlaceAccount("CARD1.TVN", "Household", NumberedTransactions(2));
  OpenPath(sFirst);
  ASSERT_EQ(bAccountOpen, 1);
  // A row typed and not yet left: the hand-over must not lose it.
  ActivateMain();
  // The row is filled with Tab and the amount gets no closing key, so it is still being edited
  // when the second copy arrives.
  Key(Qt::Key_Down);
  Type("01/10/07");
  Key(Qt::Key_Tab);
  Type("Books");
  Key(Qt::Key_Tab);
  Type("12.50");

  const std::string sHanded = Elsewhere("TRAVEL.TVN");
  ASSERT_TRUE(WriteAccountFile(sHanded, MakeHeader("Travel", 3000.0), NumberedTransactions(4)));
  const ChildOutcome child = RunTestInChild("AccountFileArgumentChild.DISABLED_SecondCopyWithAFile",
                                            {{"TAVRENN_HANDED_FILE", sHanded}}, 30);
  ASSERT_TRUE(child.bStarted);
  ASSERT_FALSE(child.bTimedOut) << child.sOutput;
  // 255 is WinMain's result after the child's mask. The child's output is added because its own
  // failures do not show in this process.
  EXPECT_EQ(child.iExitCode, 255) << "the second copy did not hand over: " << child.sOutput;

  // The child has ended, but the window may still have the request waiting among its messages. The
  // loop pumps up to 100 times with 20 ms between, about two seconds, and stops once the path has
  // changed.
  for (int i = 0; i < 100 && std::string(szAccountPath) != sHanded; ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(std::string(szAccountPath), sHanded);
  EXPECT_EQ(bAccountOpen, 1);
  EXPECT_EQ(Caption(), TitleWith("Travel"));
  // Read from the first account's file, not the register, which shows the other account by now.
  // Two records were placed, so the typed row is the third.
  const std::vector<Transaction> aSaved = ReadAccountRecords(sFirst);
  ASSERT_EQ(aSaved.size(), 3u) << "the open account was not saved before the other was opened";
  EXPECT_TRUE(SameRecord(aSaved[2], MakeTransaction("", "20070110", "Books", 12.5, 0.0)));
}

TEST_F(AccountFileArgumentTest, DataFromAnotherProcessThatIsNoFileToOpenIsIgnored) {
  const std::string sFirst = PlaceAccount("CARD1.TVN", "Household", NumberedTransactions(2));
  OpenPath(sFirst);
  const std::string sOther = PlaceAccount("CARD2.TVN", "Travel", NumberedTransactions(1));
  char szPath[PATH_BUFFER_SIZE] = {};
  std::strncpy(szPath, sOther.c_str(), sizeof szPath - 1);
  // The length counts the closing zero, which the receiver requires as the last byte of the data.
  const DWORD cbPath = static_cast<DWORD>(sOther.size() + 1);
  // data() does have a zero after the text, but the length sent leaves it out. The receiver has to
  // judge by cbData and not by reading on.
  std::string sNoZero = sOther;
  // Ends in a zero as it should, yet has another one after a valid path. Stopping at the first
  // zero would open CARD2.TVN, which the path check would notice.
  std::string sInnerZero = sOther + std::string(1, '\0') + "x";
  sInnerZero.push_back('\0');
  // Properly terminated and ten bytes longer than a path buffer, so its length is the one thing
  // wrong with it.
  std::string sTooLong(PATH_BUFFER_SIZE + 10, 'a');
  sTooLong.back() = '\0';
  const struct {
    const char* szWhat;
    std::uintptr_t dwData;
    const char* pData;
    DWORD cbData;
  } cases[] = {
      {"another tag", OPEN_FILE_COPYDATA + 1, szPath, cbPath},
      {"no zero at the end", OPEN_FILE_COPYDATA, sNoZero.data(), static_cast<DWORD>(sNoZero.size())},
      {"a zero inside", OPEN_FILE_COPYDATA, sInnerZero.data(), static_cast<DWORD>(sInnerZero.size())},
      {"longer than a path", OPEN_FILE_COPYDATA, sTooLong.data(), static_cast<DWORD>(sTooLong.size())},
      {"nothing", OPEN_FILE_COPYDATA, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szWhat);
    COPYDATASTRUCT cds{c.dwData, c.cbData, const_cast<char*>(c.pData)};
    EXPECT_EQ(SendMessageA(hMainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), FALSE);
    // Lets anything posted by the handler run before the path is checked, so a late opening is
    // noticed too.
    Pump();
    EXPECT_EQ(std::string(szAccountPath), sFirst);
  }
  // The same path with the right tag and length is accepted. This shows that the refusals above
  // came from the data and not from a window that turns down every message.
  COPYDATASTRUCT cds{OPEN_FILE_COPYDATA, cbPath, szPath};
  EXPECT_EQ(SendMessageA(hMainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), TRUE);
  Pump();
  EXPECT_EQ(std::string(szAccountPath), sOther);
}

}  // namespace
