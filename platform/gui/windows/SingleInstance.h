// One copy per desktop: every top-level window class gets a local socket,
// named after the class, the user and the display, while a window of it
// exists. A second process finds the first copy's window through it
// (FindWindowA) and asks it to come forward or restore itself.
#pragma once

#include <string>

#include "platform/gui/windows/WindowObject.h"

void StartInstanceServer(const std::string& sClassName);
void StopInstanceServerIfUnused(const std::string& sClassName);
// A handle for a window of that class in another process, or nullptr.
HWND FindRemoteWindow(const std::string& sClassName, const char* szTitle);
// Sends one request ("PING", "RAISE", "RESTORE", "SHOW", "ICONIC") and
// answers the reply line ("" when the other copy does not answer).
std::string RemoteWindowRequest(WindowObject* pRemote, const char* szVerb);
// WM_COPYDATA to another copy's window: the data is copied over and the
// window gets it as soon as no modal dialog is up there. TRUE when the other
// copy took it.
BOOL RemoteCopyData(WindowObject* pRemote, const COPYDATASTRUCT* pData);
// The socket path used for a class (tests look at it).
std::string InstanceSocketPath(const std::string& sClassName);
