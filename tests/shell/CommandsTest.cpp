// The main window's commands in the program as it starts: closing with a row
// that cannot be stored, Exit, F1, the calculator, and the commands while no
// account is open.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ShellFixture.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "dialogs/DialogSpec.h"
#include "register/ControlTable.h"
#include "register/model/RegisterState.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "support/AccountFixture.h"
#include "values/DateValue.h"

namespace {

// The cases run in the format YY/MM/DD.
const char* const DATE_MESSAGE =
    "Enter a valid date in the following format YY/MM/DD (i.e. 04/12/31) or delete this transaction.";
const char* const AMOUNT_MESSAGE =
    "Enter an amount from 0 to 999,999.99\nin the following format 000,000.00.";

// PATH as a case wants it; the old value comes back at the end.
class PathSetting {
 public:
  explicit PathSetting(const std::string& sPath) {
    const char* szOld = std::getenv("PATH");
    sSaved = szOld != nullptr ? szOld : "";
    setenv("PATH", sPath.c_str(), 1);
  }
  ~PathSetting() { setenv("PATH", sSaved.c_str(), 1); }

 private:
  std::string sSaved;
};

class CommandsTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ASSERT_EQ(StartProgram(), 1);
    Pump();
    ASSERT_TRUE(bAccountOpen);
    ASSERT_EQ(iCurRow, 2) << "the account opens on its last transaction";
    // From here on every box must be one the test expects, and nothing of
    // the start is in the records.
    pDriver.reset();
    pDriver = std::make_unique<ScriptedDriver>();
    sAccount = home.Path() + "/Documents/Quendale/Tavrenn/CARD1.TVN";
  }
  void TearDown() override {
    EXPECT_TRUE(pDriver->AllBoxesShown()) << "a message the test expected was not shown";
    ShellFixture::TearDown();
    DateReader.SetDateFormat(0);
  }

 public:
  // Types over a cell of the current row as a person does.
  void Edit(int iColumn, const char* szText) {
    HWND hCell = ahControlWnd[6 * iCurRow + iColumn];
    SendMessageA(hCell, EM_SETSEL, 0, -1);
    SendMessageA(hCell, WM_CHAR, VK_BACK, 1);
    for (const char* p = szText; *p != '\0'; ++p)
      SendMessageA(hCell, WM_CHAR, static_cast<unsigned char>(*p), 1);
    Pump();
  }
  // A key pressed in the focused cell, through the cell's procedure.
  void PressKey(WPARAM vk) {
    SendMessageA(GetFocus(), WM_KEYDOWN, vk, 1);
    Pump();
  }

 protected:
  LRESULT Command(int iId) {
    const LRESULT result = SendMessageA(hMainWnd, WM_COMMAND, static_cast<WPARAM>(iId), 0);
    Pump();
    return result;
  }
  bool Checked(int iId) const {
    return (GetMenuState(GetMenu(hMainWnd), static_cast<UINT>(iId), MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  std::string BoxList() const {
    std::string s;
    for (const auto& box : pDriver->Boxes()) s += "[" + box.sCaption + ": " + box.sText + "] ";
    return s;
  }

  std::string sAccount;
};

// The close box runs the same checks as the commands: a row that cannot be
// stored keeps the window open, and the options (written only when the
// window goes) keep what they held; once the row is right it closes and the
// options are written.
TEST_F(CommandsTest, TheCloseBoxIsRefusedOnARowThatCannotBeStored) {
  struct Case {
    const char* szName;
    void (*pfnSpoil)(CommandsTest&);
    const char* szCaption;
    const char* szText;
  };
  const Case cases[] = {
      {"a date that does not exist", [](CommandsTest& t) { t.Edit(1, "13/45/07"); }, "Incorrect Date Format",
       DATE_MESSAGE},
      {"a charge above the largest", [](CommandsTest& t) { t.Edit(3, "1000000"); }, "Amount Error",
       AMOUNT_MESSAGE},
      {"a last line with text but no date",
       [](CommandsTest& t) {
         t.PressKey(VK_DOWN);
         t.Edit(2, "Lunch");
       },
       "Incorrect Date Format", DATE_MESSAGE},
  };
  const std::string sOptionsBefore = ReadFileBytes(OptionsFile());
  const std::string sAccountBefore = ReadFileBytes(sAccount);
  // A change the options would keep: the date format.
  Command(CMD_DATE_FORMAT_FIRST + 2);
  ASSERT_EQ(DateReader.iDateFormat, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    c.pfnSpoil(*this);
    ASSERT_TRUE(pDriver->Boxes().empty()) << BoxList();
    pDriver->ExpectBox(IDOK, c.szCaption, c.szText);

    PostMessageA(hMainWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Pump()) << "no quit message";

    EXPECT_TRUE(pDriver->AllBoxesShown());
    EXPECT_EQ(pDriver->Boxes().size(), 1u) << BoxList();
    EXPECT_TRUE(IsWindow(hMainWnd));
    EXPECT_EQ(ReadFileBytes(OptionsFile()), sOptionsBefore) << "the options were written";
    EXPECT_EQ(ReadFileBytes(sAccount), sAccountBefore);

    // The account shown again as it is saved, for the next case.
    pDriver.reset();
    pDriver = std::make_unique<ScriptedDriver>();
    RedisplayRegister();
    Pump();
  }

  PostMessageA(hMainWnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(Pump()) << "the quit message came";
  EXPECT_FALSE(IsWindow(hMainWnd));
  const std::optional<OptionsRecord> options = ReadOptionsFile();
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->iDateFormat, 2);
  EXPECT_EQ(ReadFileBytes(sAccount), sAccountBefore);
}

TEST_F(CommandsTest, ExitAnsweredYesEndsTheProgram) {
  pDriver->ExpectBox(IDYES, "Quit", "Are you sure?");
  SendMessageA(hMainWnd, WM_COMMAND, CMD_EXIT, 0);
  EXPECT_FALSE(Pump()) << "the quit message came";
  EXPECT_FALSE(IsWindow(hMainWnd));
  EXPECT_TRUE(ReadOptionsFile().has_value());
}

// F1 has no help to show: the command goes to the default procedure, which
// does nothing with it; the key reaches it through the accelerator table.
TEST_F(CommandsTest, HelpDoesNothing) {
  const std::string sAccountBefore = ReadFileBytes(sAccount);
  std::vector<std::string> aRows;
  for (int i = 0; i < 19 * 6; ++i) {
    char sz[128] = {};
    GetWindowTextA(ahControlWnd[i], sz, sizeof sz);
    aRows.push_back(sz);
  }
  EXPECT_EQ(Command(CMD_HELP), 0);
  MSG msg = {};
  msg.hwnd = GetFocus();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_F1;
  HACCEL hTable = LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(ACCEL_TABLE_MAIN));
  EXPECT_NE(TranslateAcceleratorA(hMainWnd, hTable, &msg), 0) << "F1 is an accelerator";
  Pump();

  EXPECT_TRUE(pDriver->Events().empty());
  EXPECT_TRUE(IsWindow(hMainWnd));
  EXPECT_EQ(ReadFileBytes(sAccount), sAccountBefore);
  for (int i = 0; i < 19 * 6; ++i) {
    char sz[128] = {};
    GetWindowTextA(ahControlWnd[i], sz, sizeof sz);
    EXPECT_EQ(sz, aRows[static_cast<size_t>(i)]) << "cell " << i;
  }
  EXPECT_EQ(iCurRow, 2);
}

// The calculator is the first one found on PATH, run directly; without one
// the user is told.
TEST_F(CommandsTest, TheCalculatorStartsOrTheUserIsTold) {
  const std::string sBin = home.Path() + "/bin";
  const std::string sMarker = home.Path() + "/calculator-ran";
  mkdir(sBin.c_str(), 0700);
  {
    std::ofstream script(sBin + "/xcalc");
    script << "#!/bin/sh\necho started > '" << sMarker << "'\n";
  }
  chmod((sBin + "/xcalc").c_str(), 0700);
  const std::string sPlain = home.Path() + "/plain";
  mkdir(sPlain.c_str(), 0700);
  std::ofstream(sPlain + "/xcalc") << "not a program\n";

  struct Case {
    const char* szName;
    std::string sPath;
    bool bStarts;
  };
  const Case cases[] = {
      {"an empty PATH", "", false},
      {"a PATH without a calculator", "/nonexistent", false},
      {"a calculator that cannot be run", sPlain, false},
      {"a calculator on PATH", "/nonexistent:" + sBin, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    unlink(sMarker.c_str());
    pDriver.reset();
    pDriver = std::make_unique<ScriptedDriver>();
    if (!c.bStarts) pDriver->ExpectBox(IDOK, "Error", "Unable to load calc.exe.");
    {
      PathSetting path(c.sPath);
      Command(CMD_CALCULATOR);
    }
    EXPECT_TRUE(pDriver->AllBoxesShown());
    if (c.bStarts) {
      EXPECT_TRUE(pDriver->Boxes().empty()) << BoxList();
      bool bRan = false;
      for (int i = 0; i < 400 && !bRan; ++i) {
        bRan = access(sMarker.c_str(), F_OK) == 0;
        if (!bRan) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      EXPECT_TRUE(bRan) << "the calculator was not started";
    } else {
      ASSERT_EQ(pDriver->Boxes().size(), 1u) << BoxList();
      EXPECT_EQ(pDriver->Boxes()[0].uType, MB_OK | MB_ICONINFORMATION);
      EXPECT_EQ(pDriver->Boxes()[0].hOwner, hMainWnd);
      EXPECT_NE(access(sMarker.c_str(), F_OK), 0);
    }
    EXPECT_TRUE(bAccountOpen);
  }
}

// With no account open the commands that work on the register as it stands
// do nothing at all; the others run, without showing a register.
TEST_F(CommandsTest, WithoutAnAccountTheRegisterCommandsDoNothing) {
  CloseRegister();
  szAccountPath[0] = '\0';
  Pump();
  ASSERT_FALSE(bAccountOpen);
  PathSetting noCalculator("");
  for (int iId :
       {CMD_ABOUT, CMD_DELETE_ACCOUNT, CMD_NEW_TRANSACTION, CMD_BALANCE_ACCOUNT, CMD_CALCULATOR, CMD_EXIT}) {
    SCOPED_TRACE(iId);
    Command(iId);
    EXPECT_TRUE(pDriver->Events().empty()) << BoxList();
    EXPECT_TRUE(IsWindow(hMainWnd));
  }
  EXPECT_EQ(TheTransactionList.Count(), 0);

  pDriver->NextDialog("Edit Credit Limit").ExpectText(IDC_ENTRY_FIELD, "5,000.00").Press(IDCANCEL);
  Command(CMD_CREDIT_LIMIT);
  pDriver->ExpectBox(IDNO, "Delete Transaction", "Are you sure?");
  Command(CMD_DELETE_TRANSACTION);
  Command(CMD_VIEW_ALL);
  EXPECT_TRUE(pDriver->AllScriptsUsed());
  EXPECT_TRUE(pDriver->AllBoxesShown());
  EXPECT_TRUE(Checked(CMD_VIEW_ALL));
  EXPECT_FALSE(Checked(CMD_VIEW_CURRENT));
  EXPECT_EQ(bViewCurrent, 0);
  EXPECT_FALSE(bAccountOpen);
  EXPECT_EQ(TheTransactionList.Count(), 0);
}

}  // namespace
