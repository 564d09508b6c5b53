// The open account's path, flags and header, and its saving.
#include "storage/AccountState.h"

#include <cstring>

#include "common/ProgramGlobals.h"
#include "register/model/DateOrdering.h"
#include "register/model/RegisterState.h"
#include "storage/AccountBackups.h"
#include "storage/AccountCatalogue.h"
#include "storage/AccountFingerprint.h"
#include "storage/AtomicReplacement.h"
#include "storage/DataFile.h"
#include "storage/FileChecksum.h"
#include "storage/StorageMessages.h"
#include "storage/UndoHistory.h"

char szAccountPath[PATH_BUFFER_SIZE];
char szPendingPath[PATH_BUFFER_SIZE];
char szStartupFile[PATH_BUFFER_SIZE];
int bAccountOpen = 0;
int bModified = 0;
int bUnsaved = 0;
AccountHeader TheAccountHeader;

char szChosenName[CATALOGUE_NAME_WIDTH];
char szChosenFileName[CATALOGUE_FILE_NAME_WIDTH];

namespace {

SaveStateListener pfnSaveStateListener = nullptr;
CopyElsewhereHandler pfnCopyElsewhere = nullptr;
ForeignChangeHandler pfnForeignChange = nullptr;
unsigned long ulSaveAttempts = 0;
// The offer of a copy elsewhere comes with the first refusal of the folder
// only; every later refusal is told in one plain message.
bool bCopyOffered = false;
// A save that fails again within the same action of the user (a command's
// checks and the command itself each saving) says so only once.
bool bFailureShown = false;
DWORD dwFailureAction = 0;

void SetUnsaved(int bNow) {
  if (bUnsaved == bNow) return;
  bUnsaved = bNow;
  if (pfnSaveStateListener != nullptr) pfnSaveStateListener();
}

// The header and every transaction, head first, into the file at szPath.
// True when the new file has taken the old one's place.
bool WriteAccountFile(const char* szPath, FileChecksum* pChecksum = nullptr) {
  TheDataFile.OpenForWrite(szPath);
  if (TheDataFile.IsOpen() == 0) return false;
  TheDataFile.WriteHeader(&TheAccountHeader);
  if (pChecksum != nullptr) pChecksum->Add(&TheAccountHeader, sizeof TheAccountHeader);
  TheDataFile.SeekFirstRecord();
  TransactionList& list = TheTransactionList;
  list.pSaveCursor = nullptr;
  TransactionNode* pNode = nullptr;
  do {
    pNode = list.NextForSave();
    if (pNode == nullptr) break;  // an empty list writes the header alone
    TheDataFile.WriteRecord(pNode->pTransaction);
    if (pChecksum != nullptr) pChecksum->Add(pNode->pTransaction, sizeof(Transaction));
  } while (pNode->pNext != nullptr);
  return TheDataFile.Close() != FALSE;
}

void ShowFolderRefusal() {
  char szMessage[MESSAGE_BUFFER_SIZE];
  const std::string sFolder = AtomicReplacement::FolderOfPath(szAccountPath);
  wsprintfA(szMessage, FOLDER_READ_ONLY_FORMAT, sFolder.c_str());
  if (bCopyOffered || pfnCopyElsewhere == nullptr) {
    MessageBoxA(hMainWnd, szMessage, FILE_WRITE_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
    return;
  }
  bCopyOffered = true;
  std::strncat(szMessage, "\n", sizeof szMessage - std::strlen(szMessage) - 1);
  std::strncat(szMessage, OFFER_COPY_QUESTION, sizeof szMessage - std::strlen(szMessage) - 1);
  if (MessageBoxA(hMainWnd, szMessage, FILE_WRITE_ERROR_CAPTION, MB_YESNO | MB_ICONQUESTION) == IDYES)
    pfnCopyElsewhere();
}

enum class Telling { Nothing, Once, Always };

// One try at saving the open account. Once tells a failure unless one was
// told already in the same action of the user.
int TrySave(Telling telling) {
  bool bQuiet = telling == Telling::Nothing;
  SortList();
  bModified = 0;
  if (bAccountOpen != 1) {
    if (!bQuiet)
      MessageBoxA(hMainWnd, NO_OPEN_ACCOUNT_MESSAGE, FILE_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  // Every committed change ends here, so this is where the history sees it.
  TheUndoHistory.Observe(szAccountPath, TheTransactionList, TheAccountHeader);
  ++ulSaveAttempts;
  if (telling == Telling::Once && bFailureShown && bUnsaved != 0 && GetInputMessageCount() == dwFailureAction)
    bQuiet = true;
  bool bSaved = false;
  if (AtomicReplacement::FolderRefuses(szAccountPath)) {
    // Rewriting the file in place would be possible here, but a save cut
    // short would then leave it damaged; the account stays unsaved instead.
    if (!bQuiet) ShowFolderRefusal();
  } else {
    // A file another program changed is never overwritten unasked.
    const int iFileState = CheckAccountFile(szAccountPath);
    int iChoice = FOREIGN_REPLACE;
    if (iFileState != ACCOUNT_FILE_AS_LEFT && pfnForeignChange != nullptr)
      iChoice = pfnForeignChange(iFileState);
    if (iChoice == FOREIGN_KEEP_OTHER) {
      // The changes are in their copy and the other version is about to be
      // loaded; until then nothing is to be asked or written again.
      RememberAccountFile(szAccountPath);
      bCopyOffered = false;
      bFailureShown = false;
      SetUnsaved(0);
      return 1;
    }
    if (iChoice == FOREIGN_REPLACE) {
      // The first save of a day keeps the file as it was; a backup that
      // cannot be made has said so and the save goes on.
      BackUpBeforeSave(szAccountPath);
      TheDataFile.SetQuiet(bQuiet);
      FileChecksum checksum;
      bSaved = WriteAccountFile(szAccountPath, &checksum);
      TheDataFile.SetQuiet(false);
      if (bSaved) RememberSavedAccountFile(szAccountPath, checksum.Value());
    }
  }
  if (bSaved) {
    bCopyOffered = false;
    bFailureShown = false;
    SetUnsaved(0);
    return 1;
  }
  // The changes are still only in the register: the next committed change
  // tries again, and closing will not let them go unasked.
  if (!bQuiet) {
    bFailureShown = true;
    dwFailureAction = GetInputMessageCount();
  }
  bModified = 1;
  SetUnsaved(1);
  return 0;
}

}  // namespace

void SaveAccount() { TrySave(Telling::Once); }

int SaveAccountQuietly() { return TrySave(Telling::Nothing); }

int SaveAccountAgain() { return TrySave(Telling::Always); }

unsigned long SaveAttempts() { return ulSaveAttempts; }

void ForgetUnsavedChanges() {
  bCopyOffered = false;
  bFailureShown = false;
  SetUnsaved(0);
}

void SetSaveStateListener(SaveStateListener pfnListener) { pfnSaveStateListener = pfnListener; }

void SetCopyElsewhereHandler(CopyElsewhereHandler pfnHandler) { pfnCopyElsewhere = pfnHandler; }

void SetForeignChangeHandler(ForeignChangeHandler pfnHandler) { pfnForeignChange = pfnHandler; }

int SaveAccountCopy(const char* szPath, bool bQuiet) {
  if (bAccountOpen != 1 || szPath == nullptr || szPath[0] == '\0') return 0;
  SortList();
  TheDataFile.SetQuiet(bQuiet);
  const bool bWritten = WriteAccountFile(szPath);
  TheDataFile.SetQuiet(false);
  return bWritten ? 1 : 0;
}
