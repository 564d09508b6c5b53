// Window classes, creation with WM_CREATE inside the call, destruction, and
// the operations on one window.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <cstring>

#include "WindowTestSupport.h"

namespace {

// Exercises the window layer's emulated Windows calls from class registration to destruction,
// mostly by making a window, changing it through the API and then comparing the answers with the
// Qt widget behind the handle. The create tests route their class through a procedure of their
// own, which notes what WM_CREATE carried in one shared record, so that record has to be reset
// before each creation. Every other message falls through to the recording procedure, whose log
// the destruction, close and subclass tests read back. Tests clear that log just before the step
// they measure, and run the loop where an effect arrives only through the queue.
struct CreateSeen {
  int iCalls = 0;
  CREATESTRUCTA cs{};
  std::string sName;
  std::string sClass;
  bool bWindowAnswered = false;
};
CreateSeen createSeen;

// Answers WM_CREATE itself, so that message never enters Seen() nor reaches DefWindowProcA. The
// name and class are copied into strings during the call, because the copied struct holds only
// pointers to them. A create parameter of 2 is a signal compared as a pointer value and never
// followed: it makes the answer -1, which refuses the window.
LRESULT CreateRecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CREATE) {
    ++createSeen.iCalls;
    createSeen.cs = *reinterpret_cast<CREATESTRUCTA*>(lParam);
    createSeen.sName = createSeen.cs.lpszName;
    createSeen.sClass = createSeen.cs.lpszClass;
    // The window already answers questions while it is being made.
    createSeen.bWindowAnswered = IsWindow(hWnd) && GetMenu(hWnd) != nullptr;
    return createSeen.cs.lpCreateParams == reinterpret_cast<void*>(2) ? -1 : 0;
  }
  return RecordingWndProc(hWnd, uMsg, wParam, lParam);
}

// RegisterMenuResource is told the number of entries separately, so the 2 passed there must change
// together with this table.
const MenuItemSpec kSmallMenu[] = {
    {0, "&File", 0, FALSE},
    {1, "&Open", 101, FALSE},
};

}  // namespace

TEST_F(WindowTest, ClassesRegisterOnceAndAreFoundWithoutCase) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordingWndProc;
  wc.lpszClassName = "CaseClassX";
  EXPECT_NE(RegisterClassA(&wc), 0);
  wc.lpszClassName = "CASECLASSX";
  EXPECT_EQ(RegisterClassA(&wc), 0) << "the same name in other case is the same class";
  wc.lpszClassName = "Edit";
  EXPECT_EQ(RegisterClassA(&wc), 0) << "a built-in class cannot be registered again";
  // The name is new, so the null procedure set next is the only reason left for a refusal.
  wc.lpszClassName = "NoProcClass";
  wc.lpfnWndProc = nullptr;
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(RegisterClassA(nullptr), 0);

  // A third spelling finds the class registered as "CaseClassX", so lookup ignores case just as
  // registration does.
  HWND h = CreateWindowExA(0, "caseclassx", "t", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           GetModuleInstance(), nullptr);
  // Pushing before the null check is harmless: TearDown destroys only handles that IsWindow still
  // accepts.
  aMade.push_back(h);
  EXPECT_NE(h, nullptr);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleInstance(), nullptr),
            nullptr);
}

TEST_F(WindowTest, CreateDeliversCreateStructInsideTheCall) {
  RegisterMenuResource("SmallMenu", kSmallMenu, 2);
  WNDCLASSA wc{};
  wc.lpfnWndProc = CreateRecordingProc;
  wc.lpszClassName = "CreateSeenClass";
  wc.lpszMenuName = "SmallMenu";
  RegisterClassA(&wc);
  createSeen = CreateSeen{};
  // Only the address matters. It differs from 2, so the procedure accepts the window, and it must
  // come back unchanged in lpCreateParams.
  int iParam = 0;
  HWND h = CreateWindowExA(0, "CreateSeenClass", "Caption here", WS_OVERLAPPEDWINDOW, 30, 40, 500, 350,
                           nullptr, nullptr, GetModuleInstance(), &iParam);
  aMade.push_back(h);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(createSeen.iCalls, 1);
  EXPECT_EQ(createSeen.cs.lpCreateParams, &iParam);
  EXPECT_EQ(createSeen.sName, "Caption here");
  EXPECT_EQ(createSeen.sClass, "CreateSeenClass");
  EXPECT_EQ(createSeen.cs.x, 30);
  EXPECT_EQ(createSeen.cs.y, 40);
  EXPECT_EQ(createSeen.cs.cx, 500);
  EXPECT_EQ(createSeen.cs.cy, 350);
  EXPECT_EQ(static_cast<DWORD>(createSeen.cs.style), WS_OVERLAPPEDWINDOW);
  // Holds only if GetMenu found the class's menu during WM_CREATE, so the menu has to be attached
  // before that message is sent.
  EXPECT_TRUE(createSeen.bWindowAnswered);
  EXPECT_EQ(TextOf(h), "Caption here");
  RECT rc;
  ASSERT_TRUE(GetWindowRect(h, &rc));
  // The window rectangle is the outer one: left 30 and width 500 are the numbers passed to the
  // create call, with nothing added for the frame.
  EXPECT_EQ(rc.left, 30);
  EXPECT_EQ(rc.top, 40);
  EXPECT_EQ(rc.right - rc.left, 500);
  EXPECT_EQ(rc.bottom - rc.top, 350);
  EXPECT_FALSE(IsWindowVisible(h)) << "without WS_VISIBLE the window waits for ShowWindow";
}

TEST_F(WindowTest, CreateRefusedByTheProcedureLeavesNoWindow) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CreateRecordingProc;
  wc.lpszClassName = "CreateSeenClass2";
  RegisterClassA(&wc);
  createSeen = CreateSeen{};
  Seen().clear();
  HWND h = CreateWindowExA(0, "CreateSeenClass2", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           GetModuleInstance(), reinterpret_cast<void*>(2));
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(createSeen.iCalls, 1);
  ASSERT_FALSE(Seen().empty());
  // The create call returned null, so the handle can be learned only from the log. WM_CREATE is
  // absent there, as its procedure returned before recording, but the WM_DESTROY that follows the
  // refusal is recorded.
  EXPECT_EQ(Seen().back().uMsg, WM_DESTROY) << "a refused window is destroyed";
  EXPECT_FALSE(IsWindow(Seen().back().hWnd));
}

TEST_F(WindowTest, BuiltInClassesAreMatchedWithoutCase) {
  HWND hFrame = MakeFrame();
  const struct {
    const char* szClass;
    DWORD dwStyle;
  } kCases[] = {{"edit", WS_BORDER},     {"EDIT", 0},
                {"Static", SS_LEFT},     {"BUTTON", BS_PUSHBUTTON},
                {"ListBox", LBS_NOTIFY}, {"scrollBAR", SBS_VERT}};
  // Each control gets its own id, 500 to 505 over the six cases, so an answer left from the
  // previous control would show.
  int iId = 500;
  for (const auto& c : kCases) {
    HWND h = MakeControl(hFrame, c.szClass, c.dwStyle, iId, "x");
    ASSERT_NE(h, nullptr) << c.szClass;
    EXPECT_EQ(GetDlgCtrlID(h), iId) << c.szClass;
    EXPECT_EQ(GetWindowLongA(h, GWL_ID), iId) << c.szClass;
    EXPECT_EQ(GetParent(h), hFrame) << c.szClass;
    ++iId;
  }
  // MakeControl always adds WS_CHILD, and it is a child style without a parent that is refused.
  EXPECT_EQ(MakeControl(nullptr, "edit", 0, 1), nullptr) << "a control needs a parent";
}

TEST_F(WindowTest, DestroyTellsTheWindowBeforeItsChildrenAndEndsTheHandles) {
  HWND hFrame = MakeFrame();
  HWND hChild = CreateWindowExA(0, "LayerTestChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hFrame,
                                reinterpret_cast<HMENU>(7), GetModuleInstance(), nullptr);
  HWND hGrandChild = CreateWindowExA(0, "LayerTestChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, hChild,
                                     reinterpret_cast<HMENU>(8), GetModuleInstance(), nullptr);
  ASSERT_NE(hGrandChild, nullptr);
  // A QPointer turns null when its widget is deleted. Both are taken now because WidgetOf finds
  // nothing once the handle is dead.
  QPointer<QWidget> pFrameWidget = WidgetOf(hFrame);
  QPointer<QWidget> pChildWidget = WidgetOf(hGrandChild);
  Seen().clear();
  EXPECT_TRUE(DestroyWindow(hFrame));
  std::vector<HWND> aDestroyed;
  for (const SeenMessage& m : Seen()) {
    if (m.uMsg == WM_DESTROY) {
      aDestroyed.push_back(m.hWnd);
    }
  }
  EXPECT_EQ(aDestroyed, (std::vector<HWND>{hFrame, hChild, hGrandChild}));
  // Checked before the loop runs: the handles must be dead as soon as DestroyWindow returns,
  // whenever the widgets themselves go.
  for (HWND h : {hFrame, hChild, hGrandChild}) {
    EXPECT_FALSE(IsWindow(h));
    // A stale handle is refused, not followed.
    EXPECT_EQ(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(SetWindowTextA(h, "x"));
    EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(h));
  }
  Settle();
  EXPECT_TRUE(pFrameWidget.isNull()) << "the widgets go once the loop runs";
  EXPECT_TRUE(pChildWidget.isNull());
}

TEST_F(WindowTest, DefaultProcedureDestroysOnClose) {
  HWND hFrame = MakeFrame();
  Seen().clear();
  // SendMessageA calls the procedure directly, so the window is already gone when it returns and
  // no loop is needed.
  SendMessageA(hFrame, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hFrame));
  ASSERT_EQ(SeenOf(hFrame, WM_DESTROY).size(), 1U);
}

TEST_F(WindowTest, ProcedureThatKeepsCloseKeepsTheWindow) {
  HWND hFrame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The reaction runs in place of DefWindowProcA, which is what would have destroyed the window.
  Reactions()[WM_CLOSE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
  // The close box: Qt's close request goes through the queue as WM_CLOSE.
  WidgetOf(hFrame)->close();
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(hFrame, WM_CLOSE).empty(); }));
  EXPECT_TRUE(IsWindow(hFrame));
  Reactions().erase(WM_CLOSE);
  WidgetOf(hFrame)->close();
  // Waits for the handle to die, not for WM_CLOSE: the log still holds the first WM_CLOSE, so a
  // wait on that would end at once.
  ASSERT_TRUE(RunUntil([&] { return !IsWindow(hFrame); }));
}

TEST_F(WindowTest, WindowTextRoundTripsInTheCodePage) {
  HWND hFrame = MakeFrame();
  HWND hEdit = MakeControl(hFrame, "edit", WS_BORDER | ES_AUTOHSCROLL, 10);
  HWND hStatic = MakeControl(hFrame, "static", SS_LEFT, 11);
  HWND hButton = MakeControl(hFrame, "button", BS_PUSHBUTTON, 12);
  HWND hChild = CreateWindowExA(0, "LayerTestChild", "", WS_CHILD, 0, 0, 10, 10, hFrame,
                                reinterpret_cast<HMENU>(13), GetModuleInstance(), nullptr);
  // "Caf\xE9 \x80 5" is "Café € 5" in Windows-1252.
  const char* kTexts[] = {"", "plain", "Caf\xE9 \x80 5", "&Mnemonic && more"};
  for (HWND h : {hFrame, hEdit, hStatic, hButton, hChild}) {
    for (const char* sz : kTexts) {
      EXPECT_TRUE(SetWindowTextA(h, sz));
      EXPECT_EQ(TextOf(h), sz);
      // The length counts code page bytes: "Caf\xE9 \x80 5" gives 8, where the same text in UTF-8
      // would give 11.
      EXPECT_EQ(GetWindowTextLengthA(h), static_cast<int>(std::strlen(sz)));
    }
  }
  SetWindowTextA(hFrame, "Caf\xE9");
  EXPECT_EQ(WidgetOf(hFrame)->windowTitle(), QString::fromUtf8("Café"));
  // The single mark vanishes and the doubled one becomes one literal ampersand, but only in the
  // label; the loop above showed that the window text keeps both forms.
  SetWindowTextA(hStatic, "&Name && Co");
  EXPECT_EQ(static_cast<QLabel*>(WidgetOf(hStatic))->text(), QStringLiteral("Name & Co"))
      << "the static shows the mnemonic marks as the platform does";
  // A short buffer gets a terminated prefix.
  SetWindowTextA(hEdit, "abcdef");
  // Filled with x so that the terminator can come only from the call: of "abcdef", three
  // characters and the null fit in 4 bytes.
  char sz[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetWindowTextA(hEdit, sz, 4), 3);
  EXPECT_STREQ(sz, "abc");
}

TEST_F(WindowTest, MoveWindowAndRectanglesAgree) {
  HWND hFrame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Settle();
  const RECT kMoves[] = {{50, 60, 650, 560}, {0, 0, 800, 600}, {120, 10, 520, 410}};
  for (const RECT& r : kMoves) {
    // The table holds edges while MoveWindow takes a size: {50, 60, 650, 560} becomes position 50,
    // 60 and size 600 by 500.
    EXPECT_TRUE(MoveWindow(hFrame, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE));
    Settle();
    RECT rc;
    ASSERT_TRUE(GetWindowRect(hFrame, &rc));
    EXPECT_EQ(rc.left, r.left);
    EXPECT_EQ(rc.top, r.top);
    EXPECT_EQ(rc.right, r.right);
    EXPECT_EQ(rc.bottom, r.bottom);
    RECT rcClient;
    ASSERT_TRUE(GetClientRect(hFrame, &rcClient));
    // A client rectangle starts at 0, 0, so its right edge is its width: the outer width less one
    // frame on each side.
    EXPECT_EQ(rcClient.right, r.right - r.left - 2 * GetSystemMetrics(SM_CXFRAME));
    // This class has no menu: the client area is the window less frame and caption.
    EXPECT_EQ(rcClient.bottom,
              r.bottom - r.top - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION));
  }
  HWND hEdit = MakeControl(hFrame, "edit", WS_BORDER, 1, "", 10, 20, 100, 22);
  EXPECT_TRUE(MoveWindow(hEdit, 30, 40, 90, 24, TRUE));
  RECT rcEdit;
  GetClientRect(hEdit, &rcEdit);
  // WS_BORDER takes nothing from an edit's client area here: all 90 by 24 remain.
  EXPECT_EQ(rcEdit.right, 90);
  EXPECT_EQ(rcEdit.bottom, 24);
  EXPECT_EQ(WidgetOf(hEdit)->geometry(), QRect(30, 40, 90, 24));
}

TEST_F(WindowTest, OffScreenRectangleComesBackToTheScreen) {
  HWND hFrame = MakeFrame(WS_OVERLAPPEDWINDOW, -5000, 9000, 400, 300);
  RECT rc;
  ASSERT_TRUE(GetWindowRect(hFrame, &rc));
  // Left must end up from 0 to below the screen width, though -5000 was asked for; top is checked
  // only against the lower edge that 9000 overshoots.
  EXPECT_LT(rc.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_GE(rc.left, 0);
  EXPECT_LT(rc.top, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(rc.right - rc.left, 400) << "only the place changes, not the size";
}

TEST_F(WindowTest, WindowLongsAndSubclassing) {
  HWND hFrame = MakeFrame();
  HWND hEdit = MakeControl(hFrame, "edit", 0, 33);
  const std::intptr_t lEditProc = GetWindowLongPtrA(hEdit, GWL_WNDPROC);
  ASSERT_NE(lEditProc, 0);
  // Two edits share their class's procedure.
  EXPECT_EQ(GetWindowLongPtrA(MakeControl(hFrame, "edit", 0, 34), GWL_WNDPROC), lEditProc);
  // The setter takes a whole procedure pointer and returns the former one, which the test needs
  // later to call the edit directly.
  EXPECT_EQ(SetWindowLongA(hEdit, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&RecordingWndProc)),
            lEditProc);
  EXPECT_EQ(GetWindowLongPtrA(hEdit, GWL_WNDPROC), reinterpret_cast<std::intptr_t>(&RecordingWndProc));
  EXPECT_EQ(SetWindowLongA(hEdit, GWL_USERDATA, 12345), 0);
  EXPECT_EQ(GetWindowLongA(hEdit, GWL_USERDATA), 12345);
  EXPECT_EQ(SetWindowLongA(hEdit, GWL_ID, 77), 33);
  EXPECT_EQ(GetDlgCtrlID(hEdit), 77);
  // A procedure pointer does not fit a LONG: refused rather than cut.
  EXPECT_EQ(GetWindowLongA(hEdit, GWL_WNDPROC), 0);
  // The subclass passes WM_SETTEXT on: the edit keeps the text.
  Seen().clear();
  SetWindowTextA(hEdit, "through");
  // RecordingWndProc hands the message to DefWindowProcA, not to the saved edit procedure, and the
  // text must still arrive in the edit.
  EXPECT_EQ(SeenOf(hEdit, WM_SETTEXT).size(), 1U);
  EXPECT_EQ(TextOf(hEdit), "through");
  // CallWindowProcA with the old procedure reaches the edit directly.
  EXPECT_TRUE(CallWindowProcA(reinterpret_cast<WNDPROC>(lEditProc), hEdit, WM_SETTEXT, 0,
                              reinterpret_cast<LPARAM>("direct")));
  // Read from the Qt widget, so the result does not depend on the subclassed procedure answering.
  EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(hEdit))->text(), QStringLiteral("direct"));
}

TEST_F(WindowTest, ShowEnableAndQuestions) {
  HWND hFrame = MakeFrame();
  HWND hEdit = MakeControl(hFrame, "edit", 0, 1);
  // MakeFrame's default style lacks WS_VISIBLE, so the frame starts hidden and the first call
  // answers false.
  EXPECT_FALSE(ShowWindow(hFrame, SW_SHOW)) << "answers whether it was visible before";
  Settle();
  EXPECT_TRUE(IsWindowVisible(hFrame));
  EXPECT_TRUE(IsWindowVisible(hEdit));
  EXPECT_TRUE(ShowWindow(hEdit, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(hEdit));
  EXPECT_FALSE(EnableWindow(hEdit, FALSE)) << "was not disabled";
  EXPECT_FALSE(WidgetOf(hEdit)->isEnabled());
  EXPECT_TRUE(EnableWindow(hEdit, TRUE)) << "was disabled";
  EXPECT_TRUE(WidgetOf(hEdit)->isEnabled());
  EXPECT_FALSE(IsIconic(hFrame));
  EXPECT_FALSE(IsZoomed(hFrame));
  EXPECT_EQ(GetParent(hFrame), nullptr);
  EXPECT_TRUE(SetForegroundWindow(hFrame));
}

TEST_F(WindowTest, SystemMetricsFollowThePrimaryScreen) {
  QScreen* pScreen = QGuiApplication::primaryScreen();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), pScreen->geometry().width());
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), pScreen->geometry().height());
  for (int i : {SM_CXFRAME, SM_CYFRAME, SM_CYCAPTION, SM_CYMENU, SM_CXBORDER, SM_CYBORDER}) {
    EXPECT_GT(GetSystemMetrics(i), 0) << i;
  }
  // The two are equal on a single screen; further screens can only widen the virtual one.
  EXPECT_GE(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CXSCREEN));
  // An index the layer does not know yields 0 instead of failing.
  EXPECT_EQ(GetSystemMetrics(9999), 0);
}

TEST_F(WindowTest, SavedPictureIsAPngOfTheClientArea) {
  HWND hFrame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  // Lets the pending show and layout work finish before the picture is taken.
  Settle();
  const std::string sPath = ::testing::TempDir() + "layer_window.png";
  ASSERT_TRUE(SaveWindowImage(hFrame, sPath.c_str()));
  QImage img(QString::fromStdString(sPath));
  ASSERT_FALSE(img.isNull());
  RECT rc;
  GetClientRect(hFrame, &rc);
  EXPECT_EQ(img.width(), rc.right);
  EXPECT_EQ(img.height(), rc.bottom);
  EXPECT_FALSE(SaveWindowImage(nullptr, sPath.c_str()));
}
