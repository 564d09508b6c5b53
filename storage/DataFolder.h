// The program's folders and the paths built from them. Account files live in
// the program folder under the user's documents folder, the options file in
// the one under the application-data folder; both are Quendale/Tavrenn. The
// texts are set once at start-up and never change afterwards.
#pragma once

#include <cstddef>

#include "platform/Platform.h"

// Every full path the program builds: at most 771 characters and the
// terminator, in a zero-filled buffer.
constexpr std::size_t PATH_BUFFER_SIZE = 772;

extern const char* const MAKER_FOLDER;    // "/Quendale"
extern const char* const PROGRAM_FOLDER;  // "/Tavrenn"
extern const char* const PATH_SEPARATOR;  // "/"
inline constexpr const char* OPTIONS_FILE_NAME = "Options.dta";

// The shell folders, without a trailing separator; empty until
// PrepareDataFolders has run, and empty when the desktop does not name one.
extern char szDocumentsFolder[PATH_BUFFER_SIZE];
extern char szAppDataFolder[PATH_BUFFER_SIZE];

struct AccountSlot {
  char szSlotPath[PATH_BUFFER_SIZE];
};

// Slot 0 is the account folder itself (with a trailing separator), slot 1
// the first account the user creates, slot 2 the sample account.
constexpr int ACCOUNT_SLOT_COUNT = 3;
constexpr int SLOT_FOLDER = 0;
constexpr int SLOT_FIRST_ACCOUNT = 1;
constexpr int SLOT_SAMPLE = 2;
extern const char* const SlotFileNames[ACCOUNT_SLOT_COUNT];  // "", "CARD1.TVN", "SAMPLE.TVN"
extern AccountSlot aAccountSlots[ACCOUNT_SLOT_COUNT];

// The options file's path, built at start-up and handed to LoadOptions.
extern char szOptionsFilePath[PATH_BUFFER_SIZE];

// Finds the shell folders and creates the program's folders under them.
// Made on WinMain's stack for this one step.
class DataFolder {
 public:
  DataFolder() = default;
  virtual ~DataFolder() = default;

  // Fills szPath (PATH_BUFFER_SIZE bytes) with the shell folder's path, or
  // leaves it empty when the desktop does not give it.
  void GetSpecialFolderPath(int iFolder, char* szPath);
  // Fills both folder texts and creates the maker and the program folder
  // under each shell folder where they are missing; removes what saves cut
  // short by a crash left in the two program folders.
  void PrepareDataFolders();

  // 1 when the shell folder followed by szSubPath is an existing folder.
  int IsAppDataFolder(const char* szSubPath);
  int IsDocumentsFolder(const char* szSubPath);
  void CreateAppDataFolder(const char* szSubPath);
  void CreateDocumentsFolder(const char* szSubPath);
};

// szBuffer (PATH_BUFFER_SIZE bytes) := the account folder, the separator and
// szFileName. Left empty when the documents folder is unknown or the path
// would not fit: an empty path names no file, so every operation on it fails
// with its message instead of working on a file elsewhere.
void BuildAccountPath(char* szBuffer, const char* szFileName);
// The same in the application-data program folder.
void BuildOptionsPath(char* szBuffer, const char* szFileName);
// Builds the three slot paths and the options path, as start-up does.
void BuildAllPaths();

// 0 when the working directory can be searched, else -1 after "The disk is
// not ready." has been shown.
int CheckDiskReady();
