// A question with a few answers, each a button: a text set when it opens
// and the buttons of its control list. The dialog ends with the id of the
// button pressed; Escape ends it with IDCANCEL.
#pragma once

#include "dialogs/DialogSpec.h"
#include "platform/PlatformUser.h"

// The text item every choice dialog fills with its question.
constexpr int IDC_CHOICE_TEXT = 2600;

// Runs the dialog over the main window with szText in IDC_CHOICE_TEXT.
// Answers the button's id, IDCANCEL for Escape or a dialog that could not
// be shown (the user is asked again next time).
int RunChoiceDialog(const DialogSpec& spec, const DialogControlSpec* pControls, const char* szText);
