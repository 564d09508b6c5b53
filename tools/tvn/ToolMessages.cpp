// The storage code's messages collected while one tvn command runs.
#include "tools/tvn/ToolMessages.h"

#include <ostream>

#include "platform/CodePage1252.h"
#include "platform/Platform.h"

namespace {

std::vector<std::string> aCollected;
// A command's collector may hold those of the steps it calls: the
// outermost one installs and removes the presenter.
int iDepth = 0;
std::ostream* pUncollected = nullptr;

std::string OneLine(LPCSTR lpText) {
  std::string sLine;
  for (char c : Cp1252ToUtf8(lpText != nullptr ? lpText : "")) {
    sLine += (c == '\n' || c == '\r') ? ' ' : c;
  }
  return sLine;
}

// No one can answer a box in a command-line run: questions get the answer
// that changes nothing.
int CollectBox(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  if (iDepth > 0) {
    aCollected.push_back(OneLine(lpCaption) + ": " + OneLine(lpText));
  } else if (pUncollected != nullptr) {
    *pUncollected << "tvn: " << OneLine(lpCaption) << ": " << OneLine(lpText) << "\n";
  }
  switch (uType & MB_TYPEMASK) {
    case MB_YESNO:
      return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

void SilentBeep(UINT) {}

}  // namespace

ToolMessages::ToolMessages() {
  aCollected.clear();
  if (iDepth++ > 0) return;
  SetMessageBoxPresenter(CollectBox);
  SetBeepPresenter(SilentBeep);
}

ToolMessages::~ToolMessages() {
  aCollected.clear();
  if (--iDepth > 0 || pUncollected != nullptr) return;
  SetMessageBoxPresenter(nullptr);
  SetBeepPresenter(nullptr);
}

void ToolMessages::WriteUncollectedTo(std::ostream* pErr) {
  pUncollected = pErr;
  if (iDepth > 0) return;
  SetMessageBoxPresenter(pErr != nullptr ? CollectBox : nullptr);
  SetBeepPresenter(pErr != nullptr ? SilentBeep : nullptr);
}

const std::vector<std::string>& ToolMessages::Collected() const { return aCollected; }

std::string ToolMessages::Joined() const {
  std::string sAll;
  for (const std::string& s : aCollected) {
    if (!sAll.empty()) sAll += "; ";
    sAll += s;
  }
  return sAll;
}

void ToolMessages::Clear() { aCollected.clear(); }
