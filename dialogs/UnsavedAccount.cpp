// Closing an account whose changes could not be saved: one more try, and
// then the user decides (try again, save a copy elsewhere, or close without
// saving). Nothing typed is let go without the user having said so.
#include <cstring>
#include <string>

#include "common/ProgramGlobals.h"
#include "dialogs/AccountOperations.h"
#include "dialogs/ChoiceDialog.h"
#include "platform/Platform.h"
#include "storage/AccountState.h"
#include "storage/RescueCopy.h"
#include "storage/StorageMessages.h"

namespace {

// Handles an open account that still has unsaved changes, in two ways. EnsureAccountSaved asks the
// user and loops until the changes are saved, copied elsewhere, knowingly dropped, or the closing
// is called off. RescueUnsavedChanges offers no choice: it writes a rescue copy and then reports
// where it went. Both do nothing unless an account is open and marked unsaved.
constexpr DWORD POPUP_CAPTION = WS_POPUP | WS_CAPTION;

constexpr DialogSpec NOT_SAVED = {POPUP_CAPTION, 0, 0, 246, 64, u"", u"", u"Account Not Saved", 0, u""};
// The button ids are the answers EnsureAccountSaved switches on. The text row is empty because the
// message names the account's path and is built at run time.
constexpr DialogControlSpec NOT_SAVED_CONTROLS[] = {
    {5, 7, 236, 26, IDC_CHOICE_TEXT, WS_VISIBLE | SS_LEFT, u"STATIC", u""},
    {5, 42, 56, 14, UNSAVED_TRY_AGAIN, WS_VISIBLE | BS_DEFPUSHBUTTON, u"BUTTON", u"&Try Again"},
    {65, 42, 56, 14, UNSAVED_SAVE_COPY, WS_VISIBLE | BS_PUSHBUTTON, u"BUTTON", u"Save a &Copy..."},
    {125, 42, 56, 14, UNSAVED_CLOSE, WS_VISIBLE | BS_PUSHBUTTON, u"BUTTON", u"Close &Without Saving"},
    {185, 42, 56, 14, IDCANCEL, WS_VISIBLE | BS_PUSHBUTTON, u"BUTTON", u"&Cancel"},
    {0, 0, 1, 1, IDC_CORNER_MARK, WS_VISIBLE | SS_WHITERECT, u"static", u""},
    {0, 0, 0, 0, 0, 0, nullptr, nullptr},
};

constexpr const char* NOT_SAVED_FORMAT =
    "The latest changes to this account could not be saved in %s.\nThey are lost if the account is closed "
    "without saving.";
constexpr const char* CLOSE_UNSAVED_QUESTION =
    "The changes that are not saved will be lost for good.\nAre you sure?";
constexpr const char* CLOSE_UNSAVED_CAPTION = "Close Without Saving";
constexpr const char* NOT_SAVED_CAPTION = "Account Not Saved";

}  // namespace

// Answers 1 when closing may go on and 0 when the account must stay open. The caller passes the
// SaveAttempts count from before its command: if it was 4 and is still 4, nothing has been tried
// and a quiet save comes first; if it is now 5, the question follows at once.
int EnsureAccountSaved(unsigned long ulAttemptsBefore) {
  if (bAccountOpen != 1 || bUnsaved == 0) return 1;
  // One more try, unless the command has just tried and told the user why.
  if (SaveAttempts() == ulAttemptsBefore && SaveAccountQuietly() != 0) return 1;
  char szText[MESSAGE_BUFFER_SIZE];
  wsprintfA(szText, NOT_SAVED_FORMAT, szAccountPath);
  // A retry or copy that fails, or a No to the warning, brings the same choices back.
  for (;;) {
    switch (RunChoiceDialog(NOT_SAVED, NOT_SAVED_CONTROLS, szText)) {
      case UNSAVED_TRY_AGAIN:
        if (SaveAccountAgain() != 0) return 1;
        break;
      case UNSAVED_SAVE_COPY:
        if (SaveCopyElsewhere() != 0) return 1;
        break;
      case UNSAVED_CLOSE:
        // Only a clear Yes drops the changes; a message box that could not be shown counts as No.
        if (MessageBoxA(hMainWnd, CLOSE_UNSAVED_QUESTION, CLOSE_UNSAVED_CAPTION,
                        MB_YESNO | MB_ICONQUESTION) == IDYES) {
          ForgetUnsavedChanges();
          return 1;
        }
        break;
      // Cancel and any unexpected answer keep the account open, so a dialog that fails to run
      // loses nothing.
      default:
        return 0;
    }
  }
}

void RescueUnsavedChanges() {
  if (bAccountOpen != 1 || bUnsaved == 0) return;
  // The copy is written before any message appears, so it does not wait for the user. An empty
  // result means that no copy could be made.
  const std::string sCopy = WriteRescueCopy();
  // The sentence is left without its end, because each branch below finishes it with its own
  // punctuation.
  std::string sText =
      "The latest changes to this account could not be saved in " + std::string(szAccountPath);
  if (!sCopy.empty()) {
    sText += ".\nThey were kept as " + sCopy + ".";
  } else {
    sText += ",\nand no copy of them could be kept beside it or in " + RescueFolder() + ": they are lost.";
  }
  MessageBoxA(hMainWnd, sText.c_str(), NOT_SAVED_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}
