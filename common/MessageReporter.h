// The program's ErrorReporter: each report is a modal message box with the
// caption "Data Entry Error", the information icon and an OK button, owned by
// the main window once it exists.
#pragma once

#include "common/ErrorReporter.h"
#include "platform/PlatformTypes.h"

class MessageReporter final : public ErrorReporter {
 public:
  // No owner window yet; caption "Data Entry Error".
  MessageReporter();

  void SetOwner(HWND hOwner) { hOwnerWnd = hOwner; }
  HWND GetOwner() const { return hOwnerWnd; }
  const char* GetCaption() const { return szCaption; }

  // Returns when the user has closed the message box.
  void Report(const char* szText) override;

 private:
  HWND hOwnerWnd;
  char szCaption[32];
};

// The one reporter of the whole run; the main window makes itself its owner.
extern MessageReporter TheMessageReporter;
