// The main window offscreen with the account folder of a private home.
#include "AccountUiFixture.h"

#include <sys/stat.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "platform/gui/windows/WindowObject.h"
#include "shell/PanelLayout.h"
#include "storage/AccountState.h"
#include "storage/DataFolder.h"

// Boxes 1 to 50 reach onBox and then the script. From the 51st on, each one adds a failure and is
// answered here with Yes or OK, so neither sees it.
int WatchingDriver::OnMessageBox(HWND hOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  // A regression that keeps the start-up choice going round (every
  // unexpected "Are you sure?" is answered No) must fail the test, not hang it.
  constexpr int kMostBoxes = 50;
  if (++iBoxCount > kMostBoxes) {
    ADD_FAILURE() << "more than " << kMostBoxes
                  << " message boxes; the last: " << (lpText != nullptr ? lpText : "");
    return (uType & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  }
  // The hook runs before the base class picks the answer, so it sees the state the box came up in.
  // A null caption is passed as empty text because a std::string cannot be built from null.
  if (onBox) onBox(lpCaption != nullptr ? lpCaption : "");
  return ScriptedDriver::OnMessageBox(hOwner, lpText, lpCaption, uType);
}

DialogScript& PressEscape(DialogScript& script) {
  return script.Call([](HWND hDlg) { SetFocus(hDlg); }).Key(VK_ESCAPE);
}

std::string TitleWith(const std::string& sName) { return "Tavrenn - [" + sName + "]"; }

void AccountUiFixture::SetUp() {
  RegisterFixture::SetUp();
  // A fatal failure in the base SetUp returns only from that function, so it has to be checked
  // here before the driver is replaced.
  if (HasFatalFailure()) return;
  // The fixture's own driver goes first: each driver puts back, when it
  // goes, the one it found.
  pDriver.reset();
  auto pDriverWithWatch = std::make_unique<WatchingDriver>();
  // A non-owning pointer, taken before the move leaves the local one empty. It is good only while
  // pDriver holds this driver.
  pWatch = pDriverWithWatch.get();
  pDriver = std::move(pDriverWithWatch);

  for (int iSlot = 0; iSlot < ACCOUNT_SLOT_COUNT; ++iSlot)
    BuildAccountPath(aAccountSlots[iSlot].szSlotPath, SlotFileNames[iSlot]);
  // These globals outlive a test, so whatever the previous one left in them is cleared.
  std::memset(szPendingPath, 0, sizeof szPendingPath);
  std::memset(szAccountPath, 0, sizeof szAccountPath);
  std::memset(&TheAccountHeader, 0, sizeof TheAccountHeader);
  iViewMenuId = CMD_VIEW_CURRENT;
}

void AccountUiFixture::TearDown() {
  EXPECT_TRUE(pDriver->AllScriptsUsed()) << "a dialog the test scripted did not open";
  // The next test starts with no account, as the program does.
  CloseRegister();
  RegisterFixture::TearDown();
}

// Scripts left unused by the case before are reported here, by TearDown. SetUp then makes a new
// driver, so onBox must be set again and the box count starts at zero.
void AccountUiFixture::Restart() {
  TearDown();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(AccountFile(""), ec))
    std::filesystem::remove_all(entry.path(), ec);
  SetUp();
}

void AccountUiFixture::ActivateMain() {
  if (WindowObject* pWindow = WindowFromHandle(hMainWnd)) {
    QWidget* pMain = pWindow->pWidget.data();
    pMain->activateWindow();
    QApplication::setActiveWindow(pMain);
  }
  Pump();
}

std::string AccountUiFixture::AccountFile(const std::string& sName) const {
  char szPath[PATH_BUFFER_SIZE];
  BuildAccountPath(szPath, sName.c_str());
  return szPath;
}

std::string AccountUiFixture::PlaceAccount(const std::string& sName, const char* szAccountName,
                                           const std::vector<Transaction>& aRecords, double dCreditLimit) {
  const std::string sPath = AccountFile(sName);
  // A failed write is recorded but does not end the test, and the path is returned either way.
  EXPECT_TRUE(WriteAccountFile(sPath, MakeHeader(szAccountName, dCreditLimit), aRecords)) << sPath;
  return sPath;
}

std::string AccountUiFixture::PlaceBytes(const std::string& sName, const std::string& sBytes) {
  const std::string sPath = AccountFile(sName);
  // Binary mode keeps the bytes unchanged, and truncation replaces a longer earlier file
  // completely.
  std::ofstream file(sPath, std::ios::binary | std::ios::trunc);
  file.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
  EXPECT_TRUE(file.good()) << sPath;
  return sPath;
}

std::vector<std::string> AccountUiFixture::FolderNames() const {
  std::vector<std::string> a;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(AccountFile(""), ec))
    a.push_back(entry.path().filename().string());
  // Directory order is unspecified, so sorting is what lets tests compare against a fixed list.
  std::sort(a.begin(), a.end());
  return a;
}

// Raises the flag itself and expects the painting done inside Pump to clear it, which proves that
// the paint ran.
void AccountUiFixture::FirstPaint() {
  bFirstPaint = true;
  InvalidateRect(hMainWnd, nullptr, TRUE);
  Pump();
  EXPECT_FALSE(bFirstPaint) << "the main window was not painted";
}

void AccountUiFixture::OpenPath(const std::string& sPath) {
  std::memset(szPendingPath, 0, sizeof szPendingPath);
  // Copies at most one byte less than the buffer, so the zeroed last byte ends the text; a longer
  // path is cut.
  std::strncpy(szPendingPath, sPath.c_str(), PATH_BUFFER_SIZE - 1);
  ::OpenAccount();
  Pump();
}

void AccountUiFixture::OpenFromList() {
  std::memset(szPendingPath, 0, sizeof szPendingPath);
  ::OpenAccount();
  Pump();
}

std::string AccountUiFixture::Caption() const {
  // A longer caption is cut to 255 characters, and the zeroed buffer reads as empty if no text
  // arrives.
  char szText[256] = {};
  GetWindowTextA(hMainWnd, szText, sizeof szText);
  return szText;
}

bool AccountUiFixture::Checked(int iCommand) const {
  return (GetMenuState(GetMenu(hMainWnd), static_cast<UINT>(iCommand), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void AccountUiFixture::SavePicture(const std::string& sName) const {
  const char* szFolder = std::getenv("TAVRENN_TEST_PICTURES");
  const std::string sFolder = szFolder != nullptr ? szFolder : "/tmp/tavrenn-ui-images";
  // The result is ignored because the folder may already exist. Only the last level is created, so
  // its parent must be there.
  mkdir(sFolder.c_str(), 0700);
  EXPECT_TRUE(SaveWindowImage(hMainWnd, (sFolder + "/" + sName + ".png").c_str()));
}
