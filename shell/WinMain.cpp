// The entry point: one copy per desktop, folders and options, the main window and the loop.
#include <cstring>

#include "common/DiagnosticLog.h"
#include "common/MessageReporter.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "resources/FontSet.h"
#include "resources/Resources.h"
#include "shell/MainWindow.h"
#include "shell/PanelLayout.h"
#include "shell/WindowPlacement.h"
#include "storage/AccountState.h"
#include "storage/DataFolder.h"
#include "storage/Options.h"

namespace {

// Another copy's window comes forward (and out of the task bar) and is
// handed the account file this copy was started with, if any; this copy
// leaves without touching any folder or file.
bool BringOtherCopyForward(const char* szFile) {
  HWND hOther = FindWindowA(MAIN_CLASS_NAME, nullptr);
  if (hOther == nullptr) return false;
  if (IsWindow(hOther)) {
    SetForegroundWindow(hOther);
    if (IsIconic(hOther)) ShowWindow(hOther, SW_RESTORE);
    if (szFile != nullptr && szFile[0] != '\0') {
      COPYDATASTRUCT cds{OPEN_FILE_COPYDATA, static_cast<DWORD>(std::strlen(szFile) + 1),
                         const_cast<char*>(szFile)};
      SendMessageA(hOther, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    }
  }
  return true;
}

// Only normal and maximized are ever written; anything else in the file
// (hidden, minimized, nonsense) would leave the user without a window.
int StartShowCommand(int iRemembered) {
  return iRemembered == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

}  // namespace

void RegisterMainClass(HINSTANCE hInstance) {
  RegisterProgramResources();
  WNDCLASSA wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIconA(hInstance, ICON_MAIN);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszMenuName = MENU_MAIN;
  wc.lpszClassName = MAIN_CLASS_NAME;
  RegisterClassA(&wc);
}

int CreateMainWindow(HINSTANCE hInstance, int nCmdShow) {
  (void)nCmdShow;  // the remembered show state decides, not the caller's
  hInst = hInstance;
  ComputePanelGeometry();

  OptionsRecord& record = TheOptions.record;
  BringRectOnScreen(record.iLeft, record.iTop, record.iWidth, record.iHeight);
  HWND hWnd =
      CreateWindowExA(0, MAIN_CLASS_NAME, MAIN_TITLE, WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, record.iLeft,
                      record.iTop, record.iWidth, record.iHeight, nullptr, nullptr, hInstance, nullptr);
  if (hWnd == nullptr) return 0;
  hMainWnd = hWnd;
  TheMessageReporter.SetOwner(hWnd);

  CreatePanelControls(hWnd);
  ShowWindow(hWnd, StartShowCommand(record.iStartShowState));
  hIntroBitmap = LoadBitmapA(hInstance, BITMAP_INTRO);
  return 1;
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  (void)hPrevInstance;
  // The command line is the full path of an account file to open, or empty.
  if (BringOtherCopyForward(lpCmdLine)) return -1;
  std::memset(szStartupFile, 0, sizeof szStartupFile);
  if (lpCmdLine != nullptr) std::memcpy(szStartupFile, lpCmdLine, strnlen(lpCmdLine, PATH_BUFFER_SIZE - 1));

  {
    DataFolder folders;
    folders.PrepareDataFolders();
  }
  WriteLog("%s", szDocumentsFolder);
  WriteLog("%s", szAppDataFolder);

  for (int iSlot = 0; iSlot < ACCOUNT_SLOT_COUNT; ++iSlot) {
    BuildAccountPath(aAccountSlots[iSlot].szSlotPath, SlotFileNames[iSlot]);
  }
  BuildOptionsPath(szOptionsFilePath, OPTIONS_FILE_NAME);
  TheOptions.LoadOptions(szOptionsFilePath);

  RegisterMainClass(hInstance);
  if (!CreateMainWindow(hInstance, nCmdShow)) return 0;
  hAccel = LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(ACCEL_TABLE_MAIN));
  // A logout or a closed terminal ends the program as the close box would,
  // with the row being typed kept.
  PostMessageOnStopSignals(hMainWnd);

  // Every dialog is modal and runs its own loop, so only accelerators need
  // catching here.
  MSG msg = {};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorA(hMainWnd, hAccel, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
