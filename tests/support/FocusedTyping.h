// Typing as a person does: each key goes to the Qt widget that holds the
// keyboard focus, the way the window system delivers it, so the whole road
// through the cells' window procedure is taken. After every key the caller's
// pump lets the program react, as its message loop would.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <string>

#include "platform/Platform.h"
#include "platform/gui/windows/WindowObject.h"

inline QWidget* WidgetOf(HWND hWnd) {
  WindowObject* pWindow = WindowFromHandle(hWnd);
  return pWindow != nullptr ? pWindow->pWidget.data() : nullptr;
}

template <class Pump>
void TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers, Pump&& pump) {
  QWidget* pWidget = WidgetOf(GetFocus());
  ASSERT_NE(pWidget, nullptr) << "nothing has the keyboard focus";
  QTest::keyClick(pWidget, key, modifiers);
  pump();
}

template <class Pump>
void TypeText(const std::string& sText, Pump&& pump) {
  for (char c : sText) {
    QWidget* pWidget = WidgetOf(GetFocus());
    ASSERT_NE(pWidget, nullptr) << "nothing has the keyboard focus";
    QTest::keyClick(pWidget, c);
    pump();
  }
}

// Selects the focused cell's whole text first, so the typing replaces it.
template <class Pump>
void RetypeText(const std::string& sText, Pump&& pump) {
  HWND hFocus = GetFocus();
  ASSERT_NE(hFocus, nullptr);
  SendMessageA(hFocus, EM_SETSEL, 0, -1);
  TypeText(sText, pump);
}
