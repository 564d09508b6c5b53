// Edit > Undo and Edit > Redo: a step of the open account's history taken
// back or done again, saved at once like any change, with the cursor on the
// line that changed; and the two menu entries, which say what they would do.
#include <string>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "platform/Platform.h"
#include "register/AccountContent.h"
#include "register/model/RegisterState.h"
#include "shell/CommandActions.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "storage/UndoHistory.h"

namespace {

// View All with its mark in the menu, as the View command would set it.
void ShowAllForUndo() {
  hMainMenu = GetMenu(hMainWnd);
  CheckMenuItem(hMainMenu, iViewMenuId, MF_BYCOMMAND | MF_UNCHECKED);
  iViewMenuId = CMD_VIEW_ALL;
  CheckMenuItem(hMainMenu, iViewMenuId, MF_BYCOMMAND | MF_CHECKED);
  bViewCurrent = 0;
}

void ShowEntry(HMENU hMenu, UINT uId, const char* szVerb, const std::string& sLabel, bool bCan,
               const char* szKey) {
  std::string sText = szVerb;
  if (bCan && !sLabel.empty()) sText += " " + sLabel;
  sText += "\t";
  sText += szKey;
  ModifyMenuA(hMenu, uId, MF_BYCOMMAND | MF_STRING, uId, sText.c_str());
  EnableMenuItem(hMenu, uId, MF_BYCOMMAND | (bCan ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void ShowUndoInMenu() {
  if (hMainWnd == nullptr) return;
  HMENU hMenu = GetMenu(hMainWnd);
  if (hMenu == nullptr) return;
  ShowEntry(hMenu, CMD_UNDO, "&Undo", TheUndoHistory.UndoLabel(), TheUndoHistory.CanUndo(), "Ctrl+Z");
  ShowEntry(hMenu, CMD_REDO, "&Redo", TheUndoHistory.RedoLabel(), TheUndoHistory.CanRedo(), "Ctrl+Y");
}

void UndoCommand(HWND hWnd, WORD iId) {
  if (!bAccountOpen) return;
  std::size_t iChanged = 0;
  const bool bDone = iId == CMD_UNDO ? TheUndoHistory.Undo(&iChanged) : TheUndoHistory.Redo(&iChanged);
  if (!bDone) {
    MessageBeep(MB_OK);
    return;
  }
  ReplaceAccountContent(TheUndoHistory.Records(), TheUndoHistory.Header());
  // What the step changed beside the account (an import's remembered lines)
  // follows the account.
  for (const std::string& sFile : TheUndoHistory.CarryCompanions()) {
    const std::string sText =
        "What Tavrenn remembers of this account's statements could not be saved (" + sFile + ").";
    MessageBoxA(hWnd, sText.c_str(), iId == CMD_UNDO ? "Undo" : "Redo", MB_OK | MB_ICONINFORMATION);
  }
  ShowTransactionAt(iChanged, ShowAllForUndo);
  ShowUndoInMenu();
}
