// Sent and posted messages, the quit message, paint requests from the loop,
// accelerators before the focused control, and nested modal loops.
#include <QLineEdit>
#include <QTimer>

#include "WindowTestSupport.h"

namespace {

// Drives the message queue through the Windows calls and checks the order in which a window
// procedure sees things. The fixture's Seen() list records each message that arrives, and
// Reactions() lets a test supply the answer for one message number, so most tests post or send,
// pump the loop and then compare the list. The later tests mix in Qt key events and timers to show
// that Qt input and the Windows queue run through the same loop. The pointer here holds the edit's
// former procedure, which EditSpy calls after recording.
WNDPROC pfnEdit = nullptr;
// Writes to the same list as the frames do and then passes the message on, so the edit still takes
// focus and typing as usual.
LRESULT EditSpy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  Seen().push_back({hWnd, uMsg, wParam, lParam});
  return CallWindowProcA(pfnEdit, hWnd, uMsg, wParam, lParam);
}

// Drops what lies below WM_USER, such as paint and activation messages, and keeps the order of
// arrival, so a test can compare exact sequences.
std::vector<UINT> UserMessages(HWND h) {
  std::vector<UINT> a;
  for (const SeenMessage& m : Seen()) {
    if (m.hWnd == h && m.uMsg >= WM_USER) {
      a.push_back(m.uMsg);
    }
  }
  return a;
}

// Holds only for F1 to F12 and the letters A to Z. Key_F2 is one past Key_F1 and gives VK_F2;
// Key_S is 18 past Key_A and gives 'S', which is also its virtual key code.
WPARAM VirtualKeyOf(int iQtKey) {
  if (iQtKey >= Qt::Key_F1 && iQtKey <= Qt::Key_F12) {
    const int iFunctionKey = iQtKey - Qt::Key_F1;
    return VK_F1 + static_cast<WPARAM>(iFunctionKey);
  }
  const int iLetter = 'A' + (iQtKey - Qt::Key_A);
  return static_cast<WPARAM>(iLetter);
}

}  // namespace

TEST_F(WindowTest, SentMessagesRunAtOncePostedOnesWaitForTheLoopInOrder) {
  HWND h = MakeFrame();
  Seen().clear();
  EXPECT_TRUE(PostMessageA(h, WM_USER + 1, 11, 12));
  EXPECT_TRUE(PostMessageA(h, WM_USER + 2, 21, 22));
  Reactions()[WM_USER + 3] = [](HWND, WPARAM w, LPARAM) -> LRESULT { return static_cast<LRESULT>(w * 2); };
  EXPECT_EQ(SendMessageA(h, WM_USER + 3, 50, 0), 100) << "SendMessageA answers what the procedure answered";
  // The two posted messages are older but still queued, because nothing has pumped the loop yet;
  // only the sent one has run.
  EXPECT_EQ(UserMessages(h), (std::vector<UINT>{WM_USER + 3}));
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.hwnd, h);
  EXPECT_EQ(msg.message, WM_USER + 1);
  EXPECT_EQ(msg.wParam, 11U);
  EXPECT_EQ(msg.lParam, 12);
  DispatchMessageA(&msg);
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER + 2);
  DispatchMessageA(&msg);
  EXPECT_EQ(UserMessages(h), (std::vector<UINT>{WM_USER + 3, WM_USER + 1, WM_USER + 2}));
}

TEST_F(WindowTest, GetMessageWaitsForWhatQtBringsAndEndsWithTheQuitCode) {
  HWND h = MakeFrame();
  // The queue is empty of user messages when GetMessageA is called, so it can return this one only
  // if Qt's timers run while it waits.
  QTimer::singleShot(30, [h]() { PostMessageA(h, WM_USER + 9, 0, 0); });
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE) << "waits in Qt's loop until the timer posts";
  EXPECT_EQ(msg.message, WM_USER + 9);

  // The quit is asked for first, yet it must wait until the message posted after it has been
  // taken.
  PostQuitMessage(7);
  PostMessageA(h, WM_USER + 10, 0, 0);
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE) << "posted messages come before the quit";
  EXPECT_EQ(msg.message, WM_USER + 10);
  // FALSE is the loop's signal to end, but the structure is still filled in, with the exit code in
  // wParam.
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7U);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "the quit is taken once";
}

TEST_F(WindowTest, PeekMessageFiltersAndKeeps) {
  HWND h1 = MakeFrame();
  HWND h2 = MakeFrame();
  PostMessageA(h1, WM_USER + 1, 0, 0);
  PostMessageA(h2, WM_USER + 2, 0, 0);
  PostMessageA(h1, WM_USER + 50, 0, 0);
  MSG msg;
  // The window filter has to skip the older message for h1, and PM_NOREMOVE must leave the match
  // in the queue for the later calls.
  ASSERT_TRUE(PeekMessageA(&msg, h2, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2);
  // The number range reaches past two older messages to take WM_USER + 50. The remaining two must
  // then come out in their posted order.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 40, WM_USER + 60, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 50);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2) << "PM_NOREMOVE left it";
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER + 100, PM_REMOVE));
}

TEST_F(WindowTest, PaintComesFromTheLoopOnceForAnInvalidWindow) {
  HWND h = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Lets the first painting after the window is shown finish; otherwise it would be mixed up with
  // the paint counted below.
  Settle();
  EXPECT_GE(SeenOf(h, WM_PAINT).size(), 1U) << "a window that was shown is painted";
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, h, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "painted windows are valid";
  Seen().clear();
  RECT rc{10, 10, 50, 40};
  InvalidateRect(h, &rc, TRUE);
  EXPECT_TRUE(SeenOf(h, WM_PAINT).empty()) << "InvalidateRect only marks the window";
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);
  EXPECT_EQ(msg.hwnd, h);
  DispatchMessageA(&msg);
  EXPECT_EQ(SeenOf(h, WM_PAINT).size(), 1U);
  // Dispatching the paint must have made the window valid, or the same request would turn up again
  // here.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));

  // A procedure that ignores WM_PAINT is not asked again and again.
  Reactions()[WM_PAINT] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
  // The reaction above returns without painting, yet the count may rise only from 1 to 2 while the
  // loop runs.
  InvalidateRect(h, nullptr, FALSE);
  Settle();
  EXPECT_EQ(SeenOf(h, WM_PAINT).size(), 2U);
  // UpdateWindow paints at once when something is invalid, and only then.
  InvalidateRect(h, nullptr, FALSE);
  UpdateWindow(h);
  EXPECT_EQ(SeenOf(h, WM_PAINT).size(), 3U);
  // Nothing has been invalidated since the last call, so the count has to stay at 3.
  UpdateWindow(h);
  EXPECT_EQ(SeenOf(h, WM_PAINT).size(), 3U);
}

TEST_F(WindowTest, AcceleratorsComeBeforeTheFocusedControl) {
  // Entries without FVIRTKEY match a character, and case counts, so Alt+D needs both 'd' and 'D'
  // to work with and without Shift.
  const AccelSpec kAccel[] = {
      {FVIRTKEY, static_cast<WORD>(VK_F1), 1016},
      {FVIRTKEY, static_cast<WORD>(VK_F2), 1022},
      {FALT, 'd', 1017},
      {FALT, 'D', 1017},
      {FVIRTKEY | FCONTROL, 'S', 900},
  };
  // The last argument is the number of entries in kAccel and must grow with the table.
  RegisterAcceleratorResource(7020, kAccel, 5);
  HACCEL hAccel = LoadAcceleratorsA(GetModuleInstance(), MAKEINTRESOURCEA(7020));
  ASSERT_NE(hAccel, nullptr);
  // "#7020" is the text form of the same numeric resource id, so both spellings must yield one
  // handle.
  EXPECT_EQ(LoadAcceleratorsA(GetModuleInstance(), "#7020"), hAccel);
  EXPECT_EQ(LoadAcceleratorsA(GetModuleInstance(), MAKEINTRESOURCEA(7021)), nullptr);

  HWND hFrame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND hEdit = MakeControl(hFrame, "edit", WS_BORDER | ES_AUTOHSCROLL, 1030);
  // The old procedure is kept because EditSpy hands every message on to it; this must be in place
  // before the focus and key messages below arrive.
  pfnEdit = reinterpret_cast<WNDPROC>(
      SetWindowLongA(hEdit, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&EditSpy)));
  SetFocus(hEdit);
  Settle();
  // An accelerator's WM_COMMAND carries the id in the low word and 1 in the high word, hence
  // MAKELONG(1022, 1) for F2. Ctrl+F2 must give nothing, since the table lists F2 without
  // FCONTROL, and a plain D must end up as text.
  const struct {
    int iQtKey;
    Qt::KeyboardModifiers mods;
    const char* szText;
    WPARAM wCommand;  // 0: no command
    const char* szEditText;
  } kCases[] = {
      {Qt::Key_F2, Qt::NoModifier, "", MAKELONG(1022, 1), ""},
      {Qt::Key_F1, Qt::NoModifier, "", MAKELONG(1016, 1), ""},
      {Qt::Key_D, Qt::AltModifier, "d", MAKELONG(1017, 1), ""},
      {Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, "D", MAKELONG(1017, 1), ""},
      {Qt::Key_S, Qt::ControlModifier, "\x13", MAKELONG(900, 1), ""},
      {Qt::Key_F2, Qt::ControlModifier, "", 0, ""},
      {Qt::Key_D, Qt::NoModifier, "d", 0, "d"},
  };
  for (const auto& c : kCases) {
    SetWindowTextA(hEdit, "");
    Seen().clear();
    QtKey(WidgetOf(hEdit), c.iQtKey, c.mods, QString::fromLatin1(c.szText));
    // The condition never becomes true, so the loop runs for its full limit and also gives an
    // unwanted command the chance to appear.
    RunUntil([] { return false; }, 50, hFrame, hAccel);
    const auto aCommands = SeenOf(hFrame, WM_COMMAND);
    std::vector<WPARAM> aIds;
    for (const auto& m : aCommands) {
      // An edit's notifications to its parent are WM_COMMAND too, with a code such as EN_CHANGE in
      // the high word, so only messages with 1 there count as accelerators.
      if (HIWORD(m.wParam) == 1) {
        aIds.push_back(m.wParam);
      }
    }
    if (c.wCommand != 0) {
      EXPECT_EQ(aIds, (std::vector<WPARAM>{c.wCommand})) << c.iQtKey;
      // The accelerator took the key: the cell never saw it as a key down
      // of that key (F keys) or as a character (Alt+D).
      for (const SeenMessage& m : SeenOf(hEdit, WM_KEYDOWN)) {
        EXPECT_NE(m.wParam, VirtualKeyOf(c.iQtKey)) << c.iQtKey;
      }
      EXPECT_TRUE(SeenOf(hEdit, WM_SYSCHAR).empty()) << c.iQtKey;
    } else {
      EXPECT_TRUE(aIds.empty()) << c.iQtKey;
    }
    EXPECT_EQ(TextOf(hEdit), c.szEditText) << c.iQtKey;
  }
}

TEST_F(WindowTest, NestedModalLoopDispatchesPostedMessagesAndKeepsOutsideInput) {
  HWND hMain = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND hEdit = MakeControl(hMain, "edit", WS_BORDER | ES_AUTOHSCROLL, 1030);
  HWND hModal = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
  SetFocus(hEdit);
  Settle();
  bool bInnerDone = false;
  bool bInnerEndedNormally = false;
  // A value no edit would hold here, so the empty text expected later proves that the reaction ran
  // and read the edit.
  std::string sEditDuringModal = "unset";
  Reactions()[WM_USER + 1] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    // Typing that reaches the main window while the modal loop runs waits.
    QtType(WidgetOf(hEdit), QStringLiteral("k"));
    // The delay lets the modal loop run with the typed key pending before the message that ends it
    // arrives.
    QTimer::singleShot(20, [hModal]() { PostMessageA(hModal, WM_USER + 2, 0, 0); });
    // Blocks inside the reaction until WM_USER + 2 reaches hModal and sets bInnerDone. The edit is
    // read straight afterwards, before the outer loop can deliver the key.
    bInnerEndedNormally = RunModalLoop([&] { return bInnerDone; }, nullptr, hModal);
    sEditDuringModal = TextOf(hEdit);
    return 0;
  };
  Reactions()[WM_USER + 2] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    bInnerDone = true;
    return 0;
  };
  PostMessageA(hMain, WM_USER + 1, 0, 0);
  // Only once the outer loop is running again may the held key reach the edit.
  ASSERT_TRUE(RunUntil([&] { return TextOf(hEdit) == "k"; }));
  EXPECT_TRUE(bInnerEndedNormally);
  EXPECT_EQ(sEditDuringModal, "") << "input for the disabled window waited for the outer loop";
  EXPECT_EQ(UserMessages(hModal), (std::vector<UINT>{WM_USER + 2}));

  // The quit message ends a modal loop and is kept for the outer one.
  bInnerDone = false;
  // bInnerDone stays false in this round, so the quit is the one thing that can end the inner
  // loop.
  Reactions()[WM_USER + 1] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    QTimer::singleShot(10, []() { PostQuitMessage(3); });
    bInnerEndedNormally = RunModalLoop([&] { return bInnerDone; }, nullptr, hModal);
    return 0;
  };
  PostMessageA(hMain, WM_USER + 1, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  // Returns only after the nested loop has ended. The next GetMessageA must still find the quit
  // with its code 3, so the inner loop may not use it up.
  DispatchMessageA(&msg);
  EXPECT_FALSE(bInnerEndedNormally);
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 3U);
}

TEST_F(WindowTest, MessagesSentToAnEditActAtOnce) {
  HWND hFrame = MakeFrame();
  HWND hEdit = MakeControl(hFrame, "edit", ES_AUTOHSCROLL, 1);
  SendMessageA(hEdit, WM_CHAR, 'x', 0);
  SendMessageA(hEdit, WM_CHAR, 0xE9, 0);
  EXPECT_EQ(TextOf(hEdit), "x\xE9");
  // Home puts the caret before the x, so Delete removes it and leaves the é. No message loop runs
  // in this test, so each send must have taken effect by the time it returns.
  SendMessageA(hEdit, WM_KEYDOWN, VK_HOME, 0);
  SendMessageA(hEdit, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(TextOf(hEdit), "\xE9");
  SendMessageA(hEdit, WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(TextOf(hEdit), "\xE9") << "Backspace at the start deletes nothing";
  SendMessageA(hEdit, EM_SETREADONLY, TRUE, 0);
  SendMessageA(hEdit, WM_CHAR, 'y', 0);
  EXPECT_EQ(TextOf(hEdit), "\xE9") << "a read-only edit takes no typing";
}
