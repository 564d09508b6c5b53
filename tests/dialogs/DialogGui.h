// What the dialog tests need of the program around the dialogs: the window
// system, the resources, the dialog tables, the white brush, the start-up
// picture, and a main window for the dialogs to centre over.
#pragma once

#include <gtest/gtest.h>

#include "platform/Platform.h"

class DialogGuiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  // Fails the test (rather than letting it pass unseen) when there is no
  // window system to run the dialogs in.
  void SetUp() override;
  static HWND Owner();
};
