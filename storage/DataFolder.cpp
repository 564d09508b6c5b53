// The program's folders and the paths built from them.
#include "storage/DataFolder.h"

#include <cstring>

#include "common/ProgramGlobals.h"
#include "storage/AtomicReplacement.h"
#include "storage/StorageMessages.h"

const char* const MAKER_FOLDER = "/Quendale";
const char* const PROGRAM_FOLDER = "/Tavrenn";
const char* const PATH_SEPARATOR = "/";

char szDocumentsFolder[PATH_BUFFER_SIZE];
char szAppDataFolder[PATH_BUFFER_SIZE];

const char* const SlotFileNames[ACCOUNT_SLOT_COUNT] = {"", "CARD1.TVN", "SAMPLE.TVN"};
AccountSlot aAccountSlots[ACCOUNT_SLOT_COUNT];
char szOptionsFilePath[PATH_BUFFER_SIZE];

namespace {

// szOut := the parts one after the other; false (and szOut empty) when they
// do not fit in PATH_BUFFER_SIZE bytes.
bool JoinPath(char* szOut, const char* const* parts, int count) {
  std::memset(szOut, 0, PATH_BUFFER_SIZE);
  std::size_t used = 0;
  for (int i = 0; i < count; ++i) {
    std::size_t length = std::strlen(parts[i]);
    if (used + length >= PATH_BUFFER_SIZE) {
      std::memset(szOut, 0, PATH_BUFFER_SIZE);
      return false;
    }
    std::memcpy(szOut + used, parts[i], length);
    used += length;
  }
  return true;
}

int IsFolderUnder(const char* szShellFolder, const char* szSubPath) {
  if (szShellFolder[0] == '\0') return 0;
  char szPath[PATH_BUFFER_SIZE];
  const char* parts[] = {szShellFolder, szSubPath};
  if (!JoinPath(szPath, parts, 2)) return 0;
  DWORD attributes = GetFileAttributesA(szPath);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 1 : 0;
}

// A desktop may name a documents or configuration folder that does not
// exist yet (a fresh account, a folder set in user-dirs.dirs but never
// made); it is created, with any missing folder above it, so that the
// program's folders can go in.
void CreateShellFolder(const char* szShellFolder) {
  DWORD attributes = GetFileAttributesA(szShellFolder);
  if (attributes != INVALID_FILE_ATTRIBUTES) return;
  char szPath[PATH_BUFFER_SIZE] = {};
  std::size_t length = std::strlen(szShellFolder);
  if (length >= PATH_BUFFER_SIZE) return;
  for (std::size_t i = 1; i <= length; ++i) {
    if (i < length && szShellFolder[i] != '/') continue;
    std::memcpy(szPath, szShellFolder, i);
    szPath[i] = '\0';
    if (GetFileAttributesA(szPath) == INVALID_FILE_ATTRIBUTES) CreateDirectoryA(szPath, nullptr);
  }
}

// Without a shell folder the path would start at the root of the file
// system; nothing is created there.
void CreateFolderUnder(const char* szShellFolder, const char* szSubPath) {
  if (szShellFolder[0] == '\0') return;
  CreateShellFolder(szShellFolder);
  char szPath[PATH_BUFFER_SIZE];
  const char* parts[] = {szShellFolder, szSubPath};
  if (!JoinPath(szPath, parts, 2)) return;
  CreateDirectoryA(szPath, nullptr);
}

void BuildPathUnder(char* szBuffer, const char* szShellFolder, const char* szFileName) {
  std::memset(szBuffer, 0, PATH_BUFFER_SIZE);
  if (szShellFolder[0] == '\0' || szFileName == nullptr) return;
  const char* parts[] = {szShellFolder, MAKER_FOLDER, PROGRAM_FOLDER, PATH_SEPARATOR, szFileName};
  JoinPath(szBuffer, parts, 5);
}

}  // namespace

void DataFolder::GetSpecialFolderPath(int iFolder, char* szPath) {
  std::memset(szPath, 0, PATH_BUFFER_SIZE);
  LPITEMIDLIST pidl = nullptr;
  if (SHGetSpecialFolderLocation(nullptr, iFolder, &pidl) != 0) return;
  char szFound[PATH_BUFFER_SIZE] = {};
  if (SHGetPathFromIDListA(pidl, szFound)) std::memcpy(szPath, szFound, PATH_BUFFER_SIZE - 1);
  CoTaskMemFree(pidl);
}

void DataFolder::PrepareDataFolders() {
  GetSpecialFolderPath(CSIDL_PERSONAL, szDocumentsFolder);
  GetSpecialFolderPath(CSIDL_APPDATA, szAppDataFolder);

  int bMakerInAppData = IsAppDataFolder(MAKER_FOLDER);
  int bMakerInDocuments = IsDocumentsFolder(MAKER_FOLDER);
  if (!bMakerInAppData) CreateAppDataFolder(MAKER_FOLDER);
  if (!bMakerInDocuments) CreateDocumentsFolder(MAKER_FOLDER);

  char szProgramPath[PATH_BUFFER_SIZE];
  const char* parts[] = {MAKER_FOLDER, PROGRAM_FOLDER};
  JoinPath(szProgramPath, parts, 2);
  int bProgramInAppData = IsAppDataFolder(szProgramPath);
  int bProgramInDocuments = IsDocumentsFolder(szProgramPath);
  if (!bProgramInAppData) CreateAppDataFolder(szProgramPath);
  if (!bProgramInDocuments) CreateDocumentsFolder(szProgramPath);

  // Saves cut short by a crash leave hidden temporary files behind. A save
  // under way elsewhere holds its file locked and is left alone.
  char szFolder[PATH_BUFFER_SIZE];
  BuildAccountPath(szFolder, "");
  AtomicReplacement::RemoveAbandoned(szFolder);
  BuildOptionsPath(szFolder, "");
  AtomicReplacement::RemoveAbandoned(szFolder);
}

int DataFolder::IsAppDataFolder(const char* szSubPath) { return IsFolderUnder(szAppDataFolder, szSubPath); }

int DataFolder::IsDocumentsFolder(const char* szSubPath) {
  return IsFolderUnder(szDocumentsFolder, szSubPath);
}

void DataFolder::CreateAppDataFolder(const char* szSubPath) { CreateFolderUnder(szAppDataFolder, szSubPath); }

void DataFolder::CreateDocumentsFolder(const char* szSubPath) {
  CreateFolderUnder(szDocumentsFolder, szSubPath);
}

void BuildAccountPath(char* szBuffer, const char* szFileName) {
  BuildPathUnder(szBuffer, szDocumentsFolder, szFileName);
}

void BuildOptionsPath(char* szBuffer, const char* szFileName) {
  BuildPathUnder(szBuffer, szAppDataFolder, szFileName);
}

void BuildAllPaths() {
  for (int i = 0; i < ACCOUNT_SLOT_COUNT; ++i)
    BuildAccountPath(aAccountSlots[i].szSlotPath, SlotFileNames[i]);
  BuildOptionsPath(szOptionsFilePath, OPTIONS_FILE_NAME);
}

int CheckDiskReady() {
  WIN32_FIND_DATAA found;
  HANDLE hSearch = FindFirstFileA("*.*", &found);
  if (hSearch == INVALID_HANDLE_VALUE) {
    MessageBoxA(hMainWnd, DISK_NOT_READY_MESSAGE, DISK_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  FindClose(hSearch);
  return 0;
}
