// Windows for the window-layer tests: a class whose procedure records every
// message it gets (and can be told how to answer some), keys and clicks sent
// the way Qt delivers them, and a loop that runs until something happened.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GuiTestApp.h"
#include "platform/Platform.h"
#include "platform/gui/windows/WindowObject.h"

struct SeenMessage {
  HWND hWnd;
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
};

// Everything the recording procedures saw, in order.
inline std::vector<SeenMessage>& Seen() {
  static std::vector<SeenMessage> a;
  return a;
}

// A procedure may be given a reaction for one message: it runs instead of
// the default and its answer is the procedure's answer.
using Reaction = std::function<LRESULT(HWND, WPARAM, LPARAM)>;
inline std::map<UINT, Reaction>& Reactions() {
  static std::map<UINT, Reaction> m;
  return m;
}

inline LRESULT RecordingWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  Seen().push_back({hWnd, uMsg, wParam, lParam});
  auto it = Reactions().find(uMsg);
  if (it != Reactions().end()) {
    return it->second(hWnd, wParam, lParam);
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

inline std::vector<SeenMessage> SeenOf(HWND hWnd, UINT uMsg) {
  std::vector<SeenMessage> a;
  for (const SeenMessage& m : Seen()) {
    if (m.hWnd == hWnd && m.uMsg == uMsg) {
      a.push_back(m);
    }
  }
  return a;
}

inline void RegisterRecordingClass(const char* szName, LPCSTR lpMenu = nullptr) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordingWndProc;
  wc.hInstance = GetModuleInstance();
  wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszMenuName = lpMenu;
  wc.lpszClassName = szName;
  RegisterClassA(&wc);
}

// Runs Qt and the layer's queue, as a message loop with an accelerator
// table would, until the condition holds or the time is up.
inline bool RunUntil(const std::function<bool()>& fnDone, int iTimeoutMs = 3000, HWND hAccelWnd = nullptr,
                     HACCEL hAccel = nullptr) {
  QElapsedTimer timer;
  timer.start();
  while (!fnDone()) {
    if (timer.elapsed() > iTimeoutMs) {
      return false;
    }
    ProcessPendingEvents();
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return fnDone();
      }
      if (hAccel != nullptr && TranslateAcceleratorA(hAccelWnd, hAccel, &msg)) {
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return true;
}

// Lets everything that is pending happen (there is no condition to wait for).
inline void Settle() {
  DrainMessages();
  DrainMessages();
}

inline QWidget* WidgetOf(HWND hWnd) {
  WindowObject* pObj = WindowFromHandle(hWnd);
  return pObj == nullptr ? nullptr : pObj->pWidget.data();
}

inline QWidget* ClientOf(HWND hWnd) {
  WindowObject* pObj = WindowFromHandle(hWnd);
  return pObj == nullptr ? nullptr : pObj->pClient.data();
}

// A key as Qt delivers it to the focused widget: press and release.
inline void QtKey(QWidget* pWidget, int iKey, Qt::KeyboardModifiers mods = Qt::NoModifier,
                  const QString& sText = QString()) {
  QKeyEvent press(QEvent::KeyPress, iKey, mods, sText);
  QApplication::sendEvent(pWidget, &press);
  QKeyEvent release(QEvent::KeyRelease, iKey, mods, sText);
  QApplication::sendEvent(pWidget, &release);
}

inline void QtType(QWidget* pWidget, const QString& sText) {
  for (QChar ch : sText) {
    const int iKey = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : Qt::Key_unknown;
    QtKey(pWidget,
          (ch.unicode() >= 'a' && ch.unicode() <= 'z') || (ch.unicode() >= 'A' && ch.unicode() <= 'Z')
              ? iKey
              : (ch.isDigit() ? Qt::Key_0 + (ch.unicode() - '0') : Qt::Key_unknown),
          ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
  }
}

inline void QtClick(QWidget* pWidget, QPoint pt, Qt::MouseButton button = Qt::LeftButton) {
  const QPointF ptGlobal = pWidget->mapToGlobal(QPointF(pt));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(pt), ptGlobal, button, button, Qt::NoModifier);
  QApplication::sendEvent(pWidget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pt), ptGlobal, button, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(pWidget, &release);
}

inline std::string TextOf(HWND hWnd) {
  char sz[512];
  GetWindowTextA(hWnd, sz, sizeof sz);
  return sz;
}

// A fresh, visible top-level window of a recording class for each test, and
// the recorded messages cleared.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGuiOnce();
    Seen().clear();
    Reactions().clear();
    RegisterRecordingClass("LayerTestFrame");
    RegisterRecordingClass("LayerTestChild");
  }
  void TearDown() override {
    for (HWND h : aMade) {
      if (IsWindow(h)) {
        DestroyWindow(h);
      }
    }
    Reactions().clear();
    Settle();
    // Leave nothing for the next test's loop.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  HWND MakeFrame(DWORD dwStyle = WS_OVERLAPPEDWINDOW, int x = 10, int y = 10, int cx = 400, int cy = 300) {
    HWND h = CreateWindowExA(0, "LayerTestFrame", "Frame", dwStyle, x, y, cx, cy, nullptr, nullptr,
                             GetModuleInstance(), nullptr);
    aMade.push_back(h);
    return h;
  }
  HWND MakeControl(HWND hParent, LPCSTR lpClass, DWORD dwStyle, int iId, LPCSTR lpText = "", int x = 5,
                   int y = 5, int cx = 200, int cy = 22) {
    return CreateWindowExA(0, lpClass, lpText, WS_CHILD | WS_VISIBLE | dwStyle, x, y, cx, cy, hParent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(iId)), GetModuleInstance(),
                           nullptr);
  }
  std::vector<HWND> aMade;
};
