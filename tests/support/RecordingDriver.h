// A modal driver that answers every message box without a person and keeps
// what was shown, so a test can check captions, texts, icons and beeps.
// Installed for its lifetime; answers come from a queue, IDOK when it is empty.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ModalDriver.h"

class RecordingDriver : public ModalDriver {
 public:
  struct Box {
    HWND hOwner;
    std::string sText;
    std::string sCaption;
    UINT uType;
  };

  RecordingDriver() : pPrevious(GetModalDriver()) { SetModalDriver(this); }
  ~RecordingDriver() override { SetModalDriver(pPrevious); }
  RecordingDriver(const RecordingDriver&) = delete;
  RecordingDriver& operator=(const RecordingDriver&) = delete;

  // The next message box answers with this (IDYES, IDNO, ...).
  void QueueAnswer(int iAnswer) { aAnswers.push_back(iAnswer); }

  int OnMessageBox(HWND hOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) override {
    aBoxes.push_back({hOwner, lpText != nullptr ? lpText : "", lpCaption != nullptr ? lpCaption : "", uType});
    aEvents.push_back("box");
    if (aAnswers.empty()) {
      return IDOK;
    }
    int iAnswer = aAnswers.front();
    aAnswers.pop_front();
    return iAnswer;
  }
  void OnBeep(UINT uType) override {
    aBeeps.push_back(uType);
    aEvents.push_back("beep");
  }

  std::vector<Box> aBoxes;
  std::vector<UINT> aBeeps;
  // "box" and "beep" in the order they happened.
  std::vector<std::string> aEvents;

 private:
  ModalDriver* pPrevious;
  std::deque<int> aAnswers;
};
