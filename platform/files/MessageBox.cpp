// Message boxes and the beep. The modal driver of a test comes first, then
// the presenter the GUI half installs; without either (the command-line
// tool) the box becomes one line on standard error and is answered the way
// that changes nothing.
#include <cstdio>
#include <string>

#include "platform/CodePage1252.h"
#include "platform/ModalDriver.h"
#include "platform/PlatformFiles.h"

namespace {

MessageBoxPresenter pfnMessageBoxPresenter = nullptr;
BeepPresenter pfnBeepPresenter = nullptr;
unsigned long ulBoxesAnswered = 0;
bool bNobodyThere = false;
DWORD dwInputMessages = 0;

// A Yes/No question is answered No and anything with Cancel is cancelled, so
// that a box nobody can see never confirms a change.
int UnattendedAnswer(UINT uType) {
  switch (uType & MB_TYPEMASK) {
    case MB_YESNO:
      return IDNO;
    case MB_YESNOCANCEL:
    case MB_OKCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

// "Caption: text" on one line, in the terminal's UTF-8.
void WriteToStandardError(LPCSTR lpText, LPCSTR lpCaption) {
  std::string sLine;
  if (lpCaption != nullptr && *lpCaption != '\0') {
    sLine = Cp1252ToUtf8(lpCaption);
    sLine += ": ";
  }
  if (lpText != nullptr) {
    for (char c : Cp1252ToUtf8(lpText)) {
      sLine += (c == '\n' || c == '\r') ? ' ' : c;
    }
  }
  sLine += '\n';
  std::fputs(sLine.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter presenter) { pfnMessageBoxPresenter = presenter; }

void SetBeepPresenter(BeepPresenter presenter) { pfnBeepPresenter = presenter; }

unsigned long MessageBoxCount() { return ulBoxesAnswered; }

void SetUnattended(BOOL bUnattended) { bNobodyThere = bUnattended != FALSE; }

BOOL IsUnattended() { return bNobodyThere ? TRUE : FALSE; }

DWORD GetInputMessageCount() { return dwInputMessages; }

void CountInputMessage() { ++dwInputMessages; }

namespace {

int AskSomeone(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  if (bNobodyThere) {
    WriteToStandardError(lpText, lpCaption);
    return UnattendedAnswer(uType);
  }
  if (ModalDriver* pDriver = GetModalDriver()) {
    return pDriver->OnMessageBox(hWnd, lpText != nullptr ? lpText : "", lpCaption != nullptr ? lpCaption : "",
                                 uType);
  }
  if (pfnMessageBoxPresenter != nullptr) {
    return pfnMessageBoxPresenter(hWnd, lpText, lpCaption, uType);
  }
  WriteToStandardError(lpText, lpCaption);
  return UnattendedAnswer(uType);
}

}  // namespace

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  int iAnswer = AskSomeone(hWnd, lpText, lpCaption, uType);
  // Counted once answered, so a count that has moved means the box is gone.
  ++ulBoxesAnswered;
  return iAnswer;
}

BOOL MessageBeep(UINT uType) {
  if (ModalDriver* pDriver = GetModalDriver()) {
    pDriver->OnBeep(uType);
    return TRUE;
  }
  if (pfnBeepPresenter != nullptr) {
    pfnBeepPresenter(uType);
  }
  return TRUE;
}
