// The window system for the GUI layer's tests: started once per test
// program, offscreen, and a way to let queued work (paints, posted
// messages) happen.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/Platform.h"

inline void StartGuiOnce() {
  static bool bStarted = false;
  if (!bStarted) {
    static int argc = 1;
    static char szName[] = "test_platform_gui";
    static char* argv[] = {szName, nullptr};
    ASSERT_TRUE(InitPlatformGui(argc, argv));
    bStarted = true;
  }
}

// Runs what is pending, including the messages in the layer's queue, the
// way a message loop would between two inputs.
inline void DrainMessages() {
  for (int i = 0; i < 1000; ++i) {
    ProcessPendingEvents();
    MSG msg{};
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// What the window shows, through the layer's own picture saving.
inline QImage WindowPicture(HWND hWnd, const std::string& sPath) {
  EXPECT_TRUE(SaveWindowImage(hWnd, sPath.c_str()));
  return QImage(QString::fromStdString(sPath)).convertToFormat(QImage::Format_RGB32);
}
