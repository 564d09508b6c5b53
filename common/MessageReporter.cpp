// The program's one reporter: a "Data Entry Error" message box owned by the main window.
#include "common/MessageReporter.h"

#include <cstring>

#include "platform/Platform.h"

MessageReporter TheMessageReporter;

MessageReporter::MessageReporter() : hOwnerWnd(nullptr), szCaption{} {
  std::strncpy(szCaption, "Data Entry Error", sizeof szCaption - 1);
}

void MessageReporter::Report(const char* szText) {
  MessageBoxA(hOwnerWnd, szText, szCaption, MB_OK | MB_ICONINFORMATION);
}
