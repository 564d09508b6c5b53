// Turns Qt's keyboard and mouse events on the layer's windows into queued
// messages, so that the message loop sees them first (accelerators) and the
// window procedures (and whatever subclassed them) decide what the controls
// get. Events on Qt's own widgets (menus, message boxes) and on buttons,
// list boxes and scroll bars are left to Qt.
#pragma once

#include <QObject>

class InputRouter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  // Installs the one router on the application.
  static void Install();

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
};
