// The register's own messages and their captions.
#include "register/RegisterMessages.h"

#include "common/ProgramGlobals.h"
#include "platform/Platform.h"

// Shows modal boxes owned by hMainWnd: MessageBoxA returns, and so the caller goes on, only once
// the user has dismissed the box.
void ShowRegisterMessage(const char* szText, const char* szCaption) {
  MessageBoxA(hMainWnd, szText, szCaption, MB_OK | MB_ICONINFORMATION);
}

void ShowBalanceOverflow(int iResult) {
  if (iResult == 1) ShowRegisterMessage(OPENING_OVERFLOW_MESSAGE, DATA_ENTRY_ERROR_CAPTION);
  if (iResult == 2) ShowRegisterMessage(ENDING_OVERFLOW_MESSAGE, DATA_ENTRY_ERROR_CAPTION);
}
