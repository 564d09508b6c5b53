// Every fuzz target installs this driver first: nothing the code under test
// shows may wait for a person. Message boxes are answered the way that
// changes nothing (No to questions, otherwise OK); beeps are ignored.
#pragma once

#include "platform/ModalDriver.h"

class FuzzDriver final : public ModalDriver {
 public:
  int OnMessageBox(HWND, LPCSTR, LPCSTR, UINT uType) override {
    ++iBoxes;
    return (uType & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
  }
  int iBoxes = 0;
};

// Installed once, for the whole run.
inline FuzzDriver& InstallFuzzDriver() {
  static FuzzDriver driver;
  SetModalDriver(&driver);
  return driver;
}

// Stops the run with a crash that libFuzzer records, when a property that
// must hold for every input does not.
#define FUZZ_REQUIRE(condition) \
  do {                          \
    if (!(condition)) {         \
      __builtin_trap();         \
    }                           \
  } while (0)
