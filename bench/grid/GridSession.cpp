#include "GridSession.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "common/ProgramGlobals.h"
#include "platform/Platform.h"
#include "records/TransactionRecord.h"
#include "register/ControlTable.h"
#include "register/RegisterGrid.h"
#include "register/model/Balances.h"
#include "register/model/CreditLimit.h"
#include "shell/MainWindow.h"
#include "shell/PanelLayout.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountState.h"
#include "storage/DataFile.h"
#include "storage/DataFolder.h"
#include "storage/Options.h"

namespace {

void EnsureMainWindow(const std::string& sHome) {
  static bool bMade = false;
  if (bMade) return;
  bMade = true;
  static char szName[] = "bench_grid";
  static char* argv[] = {szName, nullptr};
  static int argc = 1;
  setenv("HOME", sHome.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (sHome + "/.config").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (sHome + "/Documents").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", sHome.c_str(), 1);
  chmod(sHome.c_str(), 0700);
  if (!InitPlatformGui(argc, argv)) {
    std::fprintf(stderr, "no window system\n");
    std::exit(1);
  }
  {
    DataFolder folders;
    folders.PrepareDataFolders();
  }
  BuildOptionsPath(szOptionsFilePath, OPTIONS_FILE_NAME);
  TheOptions.LoadOptions(szOptionsFilePath);
  RegisterMainClass(GetModuleInstance());
  // The first paint would start the account choice; the register is filled
  // here instead.
  bFirstPaint = false;
  if (CreateMainWindow(GetModuleInstance(), SW_SHOWNORMAL) == 0) {
    std::fprintf(stderr, "no main window\n");
    std::exit(1);
  }
  bFirstPaint = false;
  GridSession::Pump();
}

// The benchmark accounts, moved 20 years earlier: three transactions a day
// from 2000 run past 2079 at 100,000, and such a date does not come back
// from its two-digit display, so storing its row would move it to 1980-odd
// and every commit would carry it across the whole list. Twenty years keep
// every leap day in place.
std::vector<unsigned char> AccountBytesInDisplayRange(int iTransactions) {
  // Beyond 100,000 three a day would not fit the window at all: a long
  // account is spread over the whole of it instead, 1980 to 2079.
  if (iTransactions > 100000) return MakeAccountBytesOver(iTransactions, 1980, 36500);
  std::vector<unsigned char> aBytes = MakeAccountBytes(iTransactions);
  for (std::size_t i = ACCOUNT_BLOCK_SIZE; i + ACCOUNT_BLOCK_SIZE <= aBytes.size(); i += ACCOUNT_BLOCK_SIZE) {
    Transaction record;
    std::memcpy(&record, aBytes.data() + i, sizeof record);
    const unsigned iYear = record.iYear - 20u;
    record.iYear = static_cast<std::uint16_t>(iYear);
    for (int iDigit = 3, v = static_cast<int>(iYear); iDigit >= 0; --iDigit, v /= 10) {
      record.szDateKey[iDigit] = static_cast<char>('0' + v % 10);
    }
    std::memcpy(aBytes.data() + i, &record, sizeof record);
  }
  return aBytes;
}

}  // namespace

GridSession::GridSession(int iTransactions) {
  static BenchFolder home;
  EnsureMainWindow(home.Path());
  sAccountPath = folder.File("BENCH.TVN");
  WriteWholeFile(sAccountPath, AccountBytesInDisplayRange(iTransactions));

  TheRegisterGrid.ClearGrid();
  ReadAccountFile(sAccountPath.c_str());
  std::strncpy(szAccountPath, sAccountPath.c_str(), PATH_BUFFER_SIZE - 1);
  bAccountOpen = 1;
  bModified = 0;
  bViewCurrent = 1;
  iCurRow = 0;
  // As opening shows an account: its last 18 shown transactions.
  RecomputeBalances();
  iFirstShown = iShownCount >= 18 ? iShownCount - 18 : 0;
  PositionFirstShown(iFirstShown);
  TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
  TheRegisterGrid.SetFocusCell(iLastFilledRow, -1);
  TheRegisterGrid.UpdateScrollRange();
  Pump();
}

GridSession::~GridSession() {
  TheRegisterGrid.ClearGrid();
  TheTransactionList.FreeAll();
  bAccountOpen = 0;
  bModified = 0;
  szAccountPath[0] = '\0';
}

std::vector<unsigned char> GridSession::FileBytes() const {
  std::ifstream file(sAccountPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void GridSession::Pump() {
  for (int iRound = 0; iRound < 100; ++iRound) {
    ProcessPendingEvents();
    MSG msg;
    bool bAny = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      bAny = true;
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (!bAny) break;
  }
}
