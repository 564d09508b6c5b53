// Small things the dialog tests share.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/DialogSpec.h"
#include "platform/Platform.h"

// The text of a dialog's control.
inline std::string ItemText(HWND hDlg, int id) {
  char sz[1024] = {};
  GetDlgItemTextA(hDlg, id, sz, sizeof sz);
  return sz;
}

// Where the pictures of the dialogs go, to be looked at.
inline std::string DialogImagePath(const std::string& sName) {
  const char* szFolder = std::getenv("TAVRENN_DIALOG_IMAGES");
  std::string sFolder = szFolder != nullptr ? szFolder : "/tmp/tavrenn-dialog-images";
  std::error_code ec;
  std::filesystem::create_directories(sFolder, ec);
  return sFolder + "/" + sName + ".png";
}

// The boxes and beeps among the driver's events, in order.
inline std::vector<std::string> BoxesAndBeeps(const std::vector<std::string>& aEvents) {
  std::vector<std::string> a;
  for (const std::string& s : aEvents) {
    if (s == "box" || s == "beep") a.push_back(s);
  }
  return a;
}

// A dialog's caption as the window shows it (the tables hold plain ASCII).
inline std::string DialogCaption(int iDialog) {
  std::string s;
  for (const char16_t* p = DialogSpecTable[iDialog].pDialog->szCaption; *p != u'\0'; ++p) {
    s.push_back(static_cast<char>(*p));
  }
  return s;
}

// Lets the dialog's pending messages happen (its first paint among them), as
// the dialog's own loop would once the driver's step is done.
inline void RunPendingMessages() {
  ProcessPendingEvents();
  MSG msg;
  for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  ProcessPendingEvents();
}
