// The settings the program keeps between runs: the date format and the main
// window's show state and rectangle. Read once at start-up, written once
// when the main window is destroyed.
#pragma once

#include "platform/Platform.h"
#include "records/OptionsRecord.h"

class Options {
 public:
  Options();
  ~Options();
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;

  // Reads the options file at szFile and sets the date reader's format from
  // it. A file that cannot be read gives the defaults, which are written to
  // it at once.
  void LoadOptions(const char* szFile);
  // Takes the date reader's current format and writes the record.
  void SaveOptions();
  // Records the show state from a size-change code: maximized or restored;
  // any other code (minimized) leaves it as it was.
  void SetShowState(WPARAM iSizeCode);

  char* szOptionsPath;  // 772 bytes once LoadOptions has run, else null
  OptionsRecord record;
};

// The program's one Options object.
extern Options TheOptions;
