// Start-up of the program to the end of the main window's first paint, in a
// fresh home folder with no account: the time from WinMain's first step to
// the moment the window has drawn its panel (and, once there is one, the
// start-up choice has put its first dialog in front of the user).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/DiagnosticLog.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "platform/Platform.h"
#include "register/ControlTable.h"
#include "shell/MainWindow.h"
#include "shell/PanelLayout.h"
#include "storage/DataFolder.h"
#include "storage/Options.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers whatever the start-up choice asks so that it ends, and notes when
// its first dialog appeared.
class QuitDriver : public ModalDriver {
 public:
  int OnMessageBox(HWND, LPCSTR, LPCSTR, UINT uType) override {
    return (uType & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  }
  void OnDialog(HWND hDlg) override {
    if (!bSeenDialog) tFirstDialog = Clock::now();
    bSeenDialog = true;
    EndDialog(hDlg, IDCANCEL);
  }
  bool bSeenDialog = false;
  Clock::time_point tFirstDialog;
};

std::string sHome;

void UseFreshHome() {
  std::filesystem::remove_all(sHome);
  std::filesystem::create_directories(sHome);
  chmod(sHome.c_str(), 0700);
}

bool PumpOnce() {
  ProcessPendingEvents();
  bool bAny = false;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    bAny = true;
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return bAny;
}

// WinMain up to its message loop, then the loop until the first paint is
// over. Answers the time it took.
// With bSteps, the time of each step is printed too.
double StartToFirstPaint(QuitDriver& driver, bool bSteps = false) {
  bFirstPaint = true;
  hMainWnd = nullptr;
  const Clock::time_point tStart = Clock::now();
  Clock::time_point tLast = tStart;
  auto step = [&](const char* szWhat, Clock::time_point tNow) {
    if (!bSteps) return;
    std::printf("  %-34s %6.1f ms\n", szWhat, std::chrono::duration<double>(tNow - tLast).count() * 1000);
    tLast = tNow;
  };

  if (FindWindowA(MAIN_CLASS_NAME, nullptr) != nullptr) return -1;
  {
    DataFolder folders;
    folders.PrepareDataFolders();
  }
  WriteLog("%s", szDocumentsFolder);
  WriteLog("%s", szAppDataFolder);
  BuildAllPaths();
  TheOptions.LoadOptions(szOptionsFilePath);
  step("folders, paths and options", Clock::now());
  RegisterMainClass(GetModuleInstance());
  step("resources and window class", Clock::now());
  if (!CreateMainWindow(GetModuleInstance(), SW_SHOWDEFAULT)) return -1;
  hAccel = LoadAcceleratorsA(GetModuleInstance(), MAKEINTRESOURCEA(ACCEL_TABLE_MAIN));
  step("main window and its 119 controls", Clock::now());
  while (bFirstPaint && !driver.bSeenDialog) {
    if (!PumpOnce()) usleep(50);
  }
  // The first paint returns only when the start-up choice is over; the user
  // sees the window as soon as its first dialog stands over it.
  Clock::time_point tEnd = Clock::now();
  if (driver.bSeenDialog) tEnd = driver.tFirstDialog;
  step(driver.bSeenDialog ? "first paint to the first dialog" : "to the end of the first paint", tEnd);
  return std::chrono::duration<double>(tEnd - tStart).count();
}

void CloseDown() {
  if (hMainWnd != nullptr && IsWindow(hMainWnd)) DestroyWindow(hMainWnd);
  for (int i = 0; i < 20; ++i) PumpOnce();
}

void BM_StartupToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    UseFreshHome();
    QuitDriver driver;
    SetModalDriver(&driver);
    state.ResumeTiming();
    const double dSeconds = StartToFirstPaint(driver);
    state.PauseTiming();
    if (dSeconds < 0) state.SkipWithError("the main window could not be created");
    state.SetIterationTime(dSeconds);
    CloseDown();
    SetModalDriver(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  char szHome[] = "/tmp/tavrenn-bench-startup-XXXXXX";
  if (mkdtemp(szHome) == nullptr) return 1;
  sHome = std::string(szHome) + "/home";
  setenv("HOME", sHome.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (sHome + "/.config").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (sHome + "/Documents").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", szHome, 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);

  // The very first start of a process also brings the window system up;
  // measured once, as a user's start would be.
  const Clock::time_point tStart = Clock::now();
  if (!InitPlatformGui(argc, argv)) return 1;
  UseFreshHome();
  QuitDriver driver;
  SetModalDriver(&driver);
  const double dFirst = StartToFirstPaint(driver, true);
  const double dCold = std::chrono::duration<double>(Clock::now() - tStart).count();
  CloseDown();
  SetModalDriver(nullptr);
  std::printf(
      "cold start (window system, folders, options, window, first paint): %.1f ms; of it the program: %.1f "
      "ms\n",
      dCold * 1000, dFirst * 1000);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(szHome);
  return 0;
}
