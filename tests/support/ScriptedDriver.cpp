// The modal driver that answers message boxes and dialogs from a script.
#include "support/ScriptedDriver.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <cstring>

#include "platform/Platform.h"
#include "platform/gui/dialogs/DialogState.h"
#include "platform/gui/windows/WindowObject.h"

namespace {

// Text is cut at 1023 characters, which also bounds what ExpectText and the caption checks can
// compare.
std::string TextOf(HWND hWnd) {
  char sz[1024] = {};
  GetWindowTextA(hWnd, sz, static_cast<int>(sizeof sz));
  return sz;
}

// The answer that changes nothing, for a box nobody scripted.
int HarmlessAnswer(UINT uType) {
  // The mask drops the icon and default-button bits, so MB_YESNO | MB_ICONQUESTION (0x24) becomes
  // 0x4 and answers IDNO.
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

// ADD_FAILURE marks the test failed but does not stop it, so callers still have to check for null
// before using the item.
HWND ItemOrFail(HWND hDlg, int iId) {
  HWND hItem = GetDlgItem(hDlg, iId);
  if (hItem == nullptr) {
    ADD_FAILURE() << "the dialog \"" << TextOf(hDlg) << "\" has no item " << iId;
  }
  return hItem;
}

// Sends what a control sends its parent: the item's id in the low word, the notification code in
// the high word and the control's handle in lParam.
void NotifyDialog(HWND hDlg, int iId, UINT uCode, HWND hItem) {
  SendMessageA(hDlg, WM_COMMAND, MAKELONG(static_cast<WORD>(iId), static_cast<WORD>(uCode)),
               reinterpret_cast<LPARAM>(hItem));
}

}  // namespace

// ---- DialogScript --------------------------------------------------------------

DialogScript::DialogScript(std::string sExpectedCaption) : sCaption(std::move(sExpectedCaption)) {
  // Round 0 exists from the start, because Add appends to the last round and needs one to be
  // there.
  aRounds.emplace_back();
}

// Only stores the step; nothing touches a dialog until RunRound. Steps therefore capture their
// arguments by value, as the caller's strings may be gone by then.
DialogScript& DialogScript::Add(Step step) {
  aRounds.back().push_back(std::move(step));
  return *this;
}

DialogScript& DialogScript::AfterBox() {
  // For example, SetText, Press, AfterBox, Press leaves two steps in round 0 and one in round 1.
  aRounds.emplace_back();
  return *this;
}

DialogScript& DialogScript::SetText(int iId, const std::string& sText) {
  return Add([iId, sText](HWND hDlg) {
    if (ItemOrFail(hDlg, iId) != nullptr) {
      SetDlgItemTextA(hDlg, iId, sText.c_str());
    }
  });
}

DialogScript& DialogScript::Type(int iId, const std::string& sText) {
  return Add([iId, sText](HWND hDlg) {
    HWND hItem = ItemOrFail(hDlg, iId);
    if (hItem == nullptr) {
      return;
    }
    SetFocus(hItem);
    for (char c : sText) {
      // Going through unsigned char keeps bytes above 0x7F from being sign-extended: 0xE4 arrives
      // as 228, not as a huge WPARAM. The 1 is the repeat count.
      SendMessageA(hItem, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
  });
}

DialogScript& DialogScript::Select(int iId, int iIndex) {
  return Add([iId, iIndex](HWND hDlg) {
    HWND hList = ItemOrFail(hDlg, iId);
    if (hList == nullptr) {
      return;
    }
    if (SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(iIndex), 0) == LB_ERR) {
      ADD_FAILURE() << "list " << iId << " has no entry " << iIndex;
      return;
    }
    const WindowObject* pList = WindowFromHandle(hList);
    // LB_SETCURSEL does not notify the parent by itself, so the dialog would miss the change
    // without this message.
    if (pList != nullptr && (pList->dwStyle & LBS_NOTIFY) != 0) {
      NotifyDialog(hDlg, iId, LBN_SELCHANGE, hList);
    }
  });
}

DialogScript& DialogScript::DoubleClick(int iId, int iIndex) {
  // Adds a step of its own, so a double click is two steps. If the selection closes the dialog,
  // RunRound stops before the second one.
  Select(iId, iIndex);
  return Add([iId](HWND hDlg) {
    // Plain GetDlgItem, because the selecting step has already reported a missing list.
    HWND hList = GetDlgItem(hDlg, iId);
    const WindowObject* pList = WindowFromHandle(hList);
    if (pList != nullptr && (pList->dwStyle & LBS_NOTIFY) != 0) {
      NotifyDialog(hDlg, iId, LBN_DBLCLK, hList);
    }
  });
}

DialogScript& DialogScript::Press(int iId) {
  return Add([iId](HWND hDlg) {
    if (ItemOrFail(hDlg, iId) != nullptr) {
      PressDialogButton(hDlg, iId);
    }
  });
}

DialogScript& DialogScript::Key(WPARAM vk) {
  return Add([vk](HWND hDlg) {
    HWND hFocus = GetFocus();
    MSG msg{};
    msg.hwnd = hFocus != nullptr ? hFocus : hDlg;
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    // The dialog keyboard gets the key first, and the window receives it only if the filter did
    // not take it. No WM_CHAR is sent here, so use Type to enter text.
    if (!DialogKeyboardFilter(hDlg, &msg)) {
      SendMessageA(msg.hwnd, WM_KEYDOWN, vk, 0);
    }
  });
}

DialogScript& DialogScript::ExpectText(int iId, const std::string& sText) {
  return Add([iId, sText](HWND hDlg) {
    HWND hItem = ItemOrFail(hDlg, iId);
    if (hItem != nullptr) {
      EXPECT_EQ(TextOf(hItem), sText) << "item " << iId << " of \"" << TextOf(hDlg) << "\"";
    }
  });
}

DialogScript& DialogScript::Call(Step step) { return Add(std::move(step)); }

bool DialogScript::RunRound(size_t iRound, HWND hDlg) {
  if (iRound >= aRounds.size()) {
    return false;
  }
  // Copied: a step may open a nested dialog, which must not see this round
  // change under it.
  const std::vector<Step> steps = aRounds[iRound];
  for (const Step& step : steps) {
    // A step such as Press(IDOK) may destroy the dialog. The remaining steps are then skipped, but
    // the round still counts as run.
    if (!IsWindow(hDlg)) {
      break;
    }
    step(hDlg);
  }
  return true;
}

// ---- ScriptedDriver ----------------------------------------------------------------

// A dialog the driver has seen; the widget tells a new dialog from an old
// one that happened to get the same handle.
struct ScriptedDriver::Running {
  HWND hDlg = nullptr;
  // Becomes null by itself when the widget is deleted, which is how OnDialog recognises dialogs
  // that have gone.
  QPointer<QWidget> pWidget;
  std::unique_ptr<DialogScript> pScript;
  size_t iRound = 0;
  // An index into aDialogs, not a pointer, because that vector may reallocate when another dialog
  // is recorded.
  size_t iRecord = 0;
};

ScriptedDriver::ScriptedDriver() : pPrevious(GetModalDriver()) { SetModalDriver(this); }

ScriptedDriver::~ScriptedDriver() {
  // A driver made to replace this one (a fixture's reset of its pointer)
  // is installed before this one goes; it must stay installed.
  if (GetModalDriver() == this) SetModalDriver(pPrevious);
}

void ScriptedDriver::ExpectBox(int iAnswer, const std::string& sCaption, const std::string& sText) {
  aExpected.push_back({iAnswer, sCaption, sText});
}

DialogScript& ScriptedDriver::NextDialog(const std::string& sCaption) {
  // Plain new, since the constructor is private and make_unique is not a friend. The returned
  // reference survives later NextDialog calls because the deque holds pointers, not the scripts
  // themselves.
  aScripts.push_back(std::unique_ptr<DialogScript>(new DialogScript(sCaption)));
  return *aScripts.back();
}

std::vector<std::string> ScriptedDriver::BoxCaptions() const {
  std::vector<std::string> captions;
  for (const Box& box : aBoxes) {
    captions.push_back(box.sCaption);
  }
  return captions;
}

int ScriptedDriver::OnMessageBox(HWND hOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  Box box{hOwner, lpCaption != nullptr ? lpCaption : "", lpText != nullptr ? lpText : "", uType, 0, false};
  aEvents.push_back("box");
  if (aExpected.empty()) {
    box.iAnswer = HarmlessAnswer(uType);
    if (bStrictMode) {
      ADD_FAILURE() << "unexpected message box \"" << box.sCaption << "\": " << box.sText;
    }
  } else {
    // Copied because pop_front destroys the entry. A box that fails the checks below still uses up
    // its expectation and gets the scripted answer, so later boxes stay in step.
    const Expected expected = aExpected.front();
    aExpected.pop_front();
    box.iAnswer = expected.iAnswer;
    box.bExpected = true;
    if (!expected.sCaption.empty()) {
      EXPECT_EQ(box.sCaption, expected.sCaption) << "message box text: " << box.sText;
    }
    if (!expected.sText.empty()) {
      EXPECT_EQ(box.sText, expected.sText) << "message box caption: " << box.sCaption;
    }
  }
  aBoxes.push_back(box);
  return box.iAnswer;
}

void ScriptedDriver::NextSaveFile(const std::string& sPath) { aSaveFiles.push_back(sPath); }

int ScriptedDriver::OnSaveFileDialog(HWND, LPCSTR, LPSTR lpszPath, int cchMax) {
  aEvents.push_back("save file");
  // Recorded before the buffer is overwritten: lpszPath brings in the suggestion and takes back
  // the answer.
  aSuggested.push_back(lpszPath);
  if (aSaveFiles.empty()) {
    if (bStrictMode) ADD_FAILURE() << "unexpected save-file dialog";
    return IDCANCEL;
  }
  const std::string sPath = aSaveFiles.front();
  aSaveFiles.pop_front();
  // The terminator must fit too, so a cchMax of 260 accepts at most 259 characters. A longer path
  // is used up and answered as Cancel.
  if (sPath.empty() || static_cast<int>(sPath.size()) >= cchMax) return IDCANCEL;
  std::memcpy(lpszPath, sPath.c_str(), sPath.size() + 1);
  return IDOK;
}

void ScriptedDriver::OnBeep(UINT uType) {
  aBeeps.push_back(uType);
  aEvents.push_back("beep");
}

ScriptedDriver::Running* ScriptedDriver::Find(HWND hDlg) {
  const WindowObject* pWindow = WindowFromHandle(hDlg);
  QWidget* pWidget = pWindow != nullptr ? pWindow->pWidget.data() : nullptr;
  for (auto& pRunning : aRunning) {
    // The null check matters: a deleted widget must not match a handle that currently has no
    // widget either.
    if (pRunning->hDlg == hDlg && pRunning->pWidget != nullptr && pRunning->pWidget == pWidget) {
      return pRunning.get();
    }
  }
  return nullptr;
}

// The first call for a dialog enters it, gives it the next script and runs round 0; each later
// call advances to the next round. With two scripted rounds, a third call finds nothing to run and
// leaves iRoundsRun at 2.
void ScriptedDriver::OnDialog(HWND hDlg) {
  Running* pRunning = Find(hDlg);
  if (pRunning == nullptr) {
    // Dialogs that have gone are forgotten before a new one is entered.
    std::erase_if(aRunning, [](const std::unique_ptr<Running>& p) { return p->pWidget == nullptr; });
    auto pNew = std::make_unique<Running>();
    pNew->hDlg = hDlg;
    const WindowObject* pWindow = WindowFromHandle(hDlg);
    pNew->pWidget = pWindow != nullptr ? pWindow->pWidget.data() : nullptr;
    const std::string sCaption = TextOf(hDlg);
    if (!aScripts.empty()) {
      // The script is taken before its caption is checked, and it runs even after a mismatch,
      // which only fails the test.
      pNew->pScript = std::move(aScripts.front());
      aScripts.pop_front();
      if (!pNew->pScript->Caption().empty() && pNew->pScript->Caption() != sCaption) {
        ADD_FAILURE() << "the dialog \"" << sCaption << "\" opened where the script expected \""
                      << pNew->pScript->Caption() << "\"";
      }
    } else if (bStrictMode) {
      ADD_FAILURE() << "the dialog \"" << sCaption << "\" opened without a script";
    }
    pNew->iRecord = aDialogs.size();
    aDialogs.push_back({hDlg, sCaption, pNew->pScript != nullptr, false, 0});
    aEvents.push_back("dialog");
    // Taken before the move. The object stays where it is on the heap, so the pointer holds even
    // when aRunning reallocates.
    pRunning = pNew.get();
    aRunning.push_back(std::move(pNew));
  } else {
    ++pRunning->iRound;
  }
  // Copied out before the round runs: a step can open a nested dialog, which re-enters this
  // function and may erase this entry if its widget has gone. aDialogs only grows, so the index
  // stays valid.
  const size_t iRecord = pRunning->iRecord;
  if (pRunning->pScript != nullptr && pRunning->pScript->RunRound(pRunning->iRound, hDlg)) {
    ++aDialogs[iRecord].iRoundsRun;
  }
}

void ScriptedDriver::OnDialogAbandoned(HWND hDlg) {
  aEvents.push_back("abandoned");
  // A dialog that OnDialog never entered, or whose widget has gone, leaves just the event and no
  // failure.
  const Running* pRunning = Find(hDlg);
  if (pRunning == nullptr) {
    return;
  }
  Dialog& record = aDialogs[pRunning->iRecord];
  // Recorded in either mode, so a test that is not strict can still check it through Dialogs().
  record.bAbandoned = true;
  if (bStrictMode) {
    ADD_FAILURE() << "the dialog \"" << record.sCaption << "\" was left open after " << record.iRoundsRun
                  << " scripted round(s) and was cancelled";
  }
}
