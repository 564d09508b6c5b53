// A main window started the way the program starts it, for the shell's tests.
#include "ShellFixture.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/DialogSpec.h"
#include "platform/gui/windows/WindowObject.h"
#include "register/ControlTable.h"
#include "register/model/RegisterState.h"
#include "resources/FontSet.h"
#include "shell/MainWindow.h"
#include "shell/PanelLayout.h"
#include "storage/AccountState.h"
#include "storage/DataFolder.h"
#include "storage/Options.h"
#include "support/AccountFixture.h"

// Runs the real main window inside a test process. SetUp gives a test its own home, runtime folder
// and message-box driver. StartProgram then resets the program's globals, prepares files and
// options and creates the window, and Pump moves its messages along. TearDown destroys the window
// before the driver goes. The state that matters lies in the program's globals, not in the
// fixture, so only one window can be alive at a time.
void EnsurePlatformGui() {
  static bool bStarted = false;
  if (bStarted) return;
  static char szName[] = "test_shell";
  // Qt goes on referring to argc and argv for the life of the application object, so none of the
  // three may be a local.
  static char* argv[] = {szName, nullptr};
  static int argc = 1;
  ASSERT_TRUE(InitPlatformGui(argc, argv));
  bStarted = true;
}

ClientRect ChildRect(HWND hChild) {
  WindowObject* pWindow = WindowFromHandle(hChild);
  // No control has a negative width, so a handle without a window or widget compares unequal to a
  // real rectangle.
  if (pWindow == nullptr || pWindow->pWidget == nullptr) return {-1, -1, -1, -1};
  const QRect rc = pWindow->pWidget->geometry();
  return {rc.x(), rc.y(), rc.width(), rc.height()};
}

void ShellFixture::SetUp() {
  EnsurePlatformGui();
  home.UseAsHome();
  // A window of this test's program must not be found by another test
  // program running beside it, nor theirs by this one.
  setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
  chmod(home.Path().c_str(), 0700);
  pDriver = std::make_unique<ScriptedDriver>();
  pDriver->SetStrict(false);
}

namespace {

// The program starts each run with these; a test's earlier window has left
// them behind.
void ResetProgramState() {
  bFirstPaint = true;
  hMainWnd = nullptr;
  hIntroBitmap = nullptr;
  for (HWND& h : ahControlWnd) h = nullptr;
  hScrollBar = nullptr;
  rcMainWnd = {0, 0, 0, 0};
  // The row table points at nodes, so it is cleared along with the list that is freed here.
  TheTransactionList.FreeAll();
  for (TransactionNode*& p : apRowNode) p = nullptr;
  iCurRow = 0;
  iFirstShown = 0;
  bViewCurrent = 1;
  iViewMenuId = CMD_VIEW_CURRENT;
  bAccountOpen = 0;
  bModified = 0;
  std::memset(szAccountPath, 0, sizeof szAccountPath);
  std::memset(szPendingPath, 0, sizeof szPendingPath);
}

}  // namespace

void ShellFixture::TearDown() {
  // A test may already have closed the window itself, so the handle alone is no proof that a
  // window is left to destroy.
  if (hMainWnd != nullptr && IsWindow(hMainWnd)) {
    DestroyWindow(hMainWnd);
    // Take the quit message the destruction posted, so the next test starts
    // with an empty queue.
    for (int i = 0; i < 20 && Pump(); ++i) {
    }
  }
  hMainWnd = nullptr;
  // Released only now, so that a box raised during the destruction still finds its driver.
  pDriver.reset();
}

int ShellFixture::StartProgram() {
  ResetProgramState();
  {
    DataFolder folders;
    folders.PrepareDataFolders();
  }
  if (bWithAccounts) {
    const std::string sFolder = home.Path() + "/Documents/Quendale/Tavrenn/";
    // EXPECT and not ASSERT: a fatal assertion returns without a value and cannot stand in a
    // function that answers an int.
    EXPECT_TRUE(
        WriteAccountFile(sFolder + "CARD1.TVN", MakeHeader("Household", 5000.0), NumberedTransactions(3)));
    EXPECT_TRUE(
        WriteAccountFile(sFolder + "SAMPLE.TVN", MakeHeader("Sample", 1000.0), NumberedTransactions(2)));
    // Queued before the window exists, because the dialog comes up during the first paint, inside
    // the caller's Pump.
    pDriver->NextDialog("Open Existing Account").Select(IDC_ACCOUNT_LIST, 0).Press(IDOK);
  }
  for (int iSlot = 0; iSlot < ACCOUNT_SLOT_COUNT; ++iSlot) {
    BuildAccountPath(aAccountSlots[iSlot].szSlotPath, SlotFileNames[iSlot]);
  }
  BuildOptionsPath(szOptionsFilePath, OPTIONS_FILE_NAME);
  // Loaded before the window is created, since the window takes its place from the remembered
  // rectangle.
  TheOptions.LoadOptions(szOptionsFilePath);
  RegisterMainClass(GetModuleInstance());
  return CreateMainWindow(GetModuleInstance(), SW_SHOWDEFAULT);
}

bool ShellFixture::Pump() {
  bool bGoOn = true;
  // Handling events can post messages and the other way round, so rounds repeat until one finds no
  // message. The limit of 100 ends a pump whose messages keep producing new ones.
  for (int iRound = 0; iRound < 100; ++iRound) {
    ProcessPendingEvents();
    MSG msg;
    bool bAny = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      bAny = true;
      if (msg.message == WM_QUIT) {
        bGoOn = false;
        // The messages queued behind the quit are still dispatched; only the answer changes.
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (!bAny) break;
  }
  return bGoOn;
}

void ShellFixture::PumpFor(int iMilliseconds) {
  const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
  while (std::chrono::steady_clock::now() < tEnd) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void ShellFixture::CloseProgram() {
  // SendMessageA returns after the window has handled the close, so Pump only has to deal with
  // what that left in the queue.
  SendMessageA(hMainWnd, WM_CLOSE, 0, 0);
  Pump();
}

std::string ShellFixture::OptionsFile() const {
  return home.Path() + "/.config/Quendale/Tavrenn/Options.dta";
}

void ShellFixture::WriteOptionsFile(const OptionsRecord& record) const {
  std::string sFolder = home.Path() + "/.config";
  // One level at a time, as mkdir makes no parents. The results are ignored because the folders
  // may exist already.
  mkdir(sFolder.c_str(), 0700);
  mkdir((sFolder + "/Quendale").c_str(), 0700);
  mkdir((sFolder + "/Quendale/Tavrenn").c_str(), 0700);
  std::ofstream file(OptionsFile(), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(&record), sizeof record);
}

std::optional<OptionsRecord> ShellFixture::ReadOptionsFile() const {
  std::ifstream file(OptionsFile(), std::ios::binary);
  if (!file) return std::nullopt;
  OptionsRecord record;
  std::memset(&record, 0, sizeof record);
  file.read(reinterpret_cast<char*>(&record), sizeof record);
  // A file shorter than one record counts as none; bytes after the first record are not looked at.
  if (file.gcount() != static_cast<std::streamsize>(sizeof record)) return std::nullopt;
  return record;
}
