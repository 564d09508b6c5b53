// The program around the dialogs that the dialog tests need: the window and its globals.
#include "tests/dialogs/DialogGui.h"

#include "common/ProgramGlobals.h"
#include "dialogs/DialogSpec.h"
#include "resources/Resources.h"
#include "shell/PanelLayout.h"

namespace {

// Starts the window system and fills the program globals once for the whole test process, then
// lends every dialog test the same main window. bGuiReady is set only at the very end, so each
// test's SetUp fails if any earlier step stopped.
HWND hOwner = nullptr;
bool bGuiReady = false;

LRESULT OwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

void DialogGuiTest::SetUpTestSuite() {
  // GoogleTest calls this once per derived suite. The flag is set before the attempt, so a failed
  // start is not tried again.
  static bool bTried = false;
  if (bTried) return;
  bTried = true;
  // Static, so that pointers kept by the window system outlive this call.
  static int argc = 1;
  static char szName[] = "test_dialogs";
  static char* argv[] = {szName, nullptr};
  if (!InitPlatformGui(argc, argv)) return;
  hInst = GetModuleInstance();
  RegisterProgramResources();
  RegisterDialogSpecs();
  hWhiteBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  hIntroBitmap = LoadBitmapA(hInst, "IntroScr");

  WNDCLASSA wc = {};
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = hInst;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "DialogTestOwner";
  RegisterClassA(&wc);
  hOwner = CreateWindowExA(0, "DialogTestOwner", "Tavrenn", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                           nullptr, hInst, nullptr);
  ASSERT_NE(hOwner, nullptr);
  ShowWindow(hOwner, SW_SHOW);
  hMainWnd = hOwner;
  GetWindowRect(hOwner, &rcMainWnd);
  bGuiReady = true;
}

void DialogGuiTest::SetUp() { ASSERT_TRUE(bGuiReady) << "the window system could not be started"; }

HWND DialogGuiTest::Owner() { return hOwner; }
