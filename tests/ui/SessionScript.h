// What the person of the whole-session test does at the keyboard, step by
// step, with the account the test expects kept beside it.
#pragma once

#include <string>

#include "ExpectedAccount.h"
#include "SessionUser.h"

// Where the test keeps its expectations and where the program keeps the
// account, under the private home the test gave the program.
struct SessionPaths {
  std::string sAccountFile;  // the account folder's CARD1.TVN
  std::string sPictures;     // where window pictures go; empty for none
};

// The answers to Create New Account's four dialogs and its closing notice.
void ScriptCreateFromStatement(ScriptedDriver& driver);
// The account the statement of ScriptCreateFromStatement starts.
ExpectedAccount StatementAccount();

// The window's place after the first session's drag.
constexpr int SESSION_WINDOW_LEFT = 60;
constexpr int SESSION_WINDOW_TOP = 40;

// The first session, from the freshly created account to the last typed
// transaction: typing, correcting, inserting, deleting, reconciling,
// balancing, the views, the window dragged and the date format changed.
void RunFirstSession(SessionUser& user, ScriptedDriver& driver, ExpectedAccount& model,
                     const SessionPaths& paths);

// The next start with the account of the first session open: the window's
// place, the date format and the account as it was left.
void CheckNextStart(SessionUser& user, const ExpectedAccount& model, const SessionPaths& paths);
