// The layer's message queue: posted messages, input, paints and the quit request.
#include "platform/gui/messages/MessageQueue.h"

#include <QCursor>
#include <QEventLoop>
#include <chrono>
#include <deque>
#include <vector>

#include "platform/PlatformUser.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

struct QueuedMessage {
  MSG msg;
  char32_t uChar;
};

struct QueueState {
  std::deque<QueuedMessage> dqPosted;
  std::deque<QueuedMessage> dqInput;
  bool bQuit = false;
  int iQuitCode = 0;
  std::vector<QEventLoop*> aWaiters;
  QueuedMessage lastKey{};
  bool bLastKeyValid = false;
};

QueueState& State() {
  static QueueState* pState = new QueueState;
  return *pState;
}

bool SameMessage(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
         a.time == b.time;
}

bool PassesFilter(const MSG& msg, const MessageFilter& filter) {
  if (filter.hWnd != nullptr && !IsSameOrDescendant(msg.hwnd, filter.hWnd)) {
    return false;
  }
  if ((filter.uMin != 0 || filter.uMax != 0) && (msg.message < filter.uMin || msg.message > filter.uMax)) {
    return false;
  }
  if (filter.bInputOnlyInside && MessageQueue::IsInputMessage(msg.message)) {
    return filter.hInputRoot != nullptr && IsSameOrDescendant(msg.hwnd, filter.hInputRoot);
  }
  return true;
}

// A key typed ahead belongs to the window that has the focus when the key is
// taken, as on the platform: typed while the program was busy (a long paste),
// a digit after a Tab goes to the cell the Tab moved to, not to the one the
// keyboard was in when it was pressed. Only within the same top-level window:
// a key is never carried into a message box that opened meanwhile.
HWND KeyTarget(const MSG& msg) {
  if (msg.message < WM_KEYDOWN || msg.message > 0x0109) {
    return msg.hwnd;
  }
  HWND hFocus = GetFocus();
  if (hFocus == nullptr || hFocus == msg.hwnd || TopLevelOf(hFocus) != TopLevelOf(msg.hwnd)) {
    return msg.hwnd;
  }
  return hFocus;
}

bool TakeFrom(std::deque<QueuedMessage>& dq, MSG* pMsg, const MessageFilter& filter, bool bRemove,
              bool bInput) {
  for (auto it = dq.begin(); it != dq.end(); ++it) {
    if (bInput) {
      it->msg.hwnd = KeyTarget(it->msg);
    }
    if (!PassesFilter(it->msg, filter)) {
      continue;
    }
    *pMsg = it->msg;
    if (it->msg.message == WM_KEYDOWN || it->msg.message == WM_SYSKEYDOWN) {
      State().lastKey = *it;
      State().bLastKeyValid = true;
    }
    if (bRemove) {
      dq.erase(it);
    }
    return true;
  }
  return false;
}

bool TakePaint(MSG* pMsg, const MessageFilter& filter) {
  for (HWND hWnd : WindowRegistry::All()) {
    WindowObject* pObj = WindowRegistry::Find(hWnd);
    if (pObj == nullptr || pObj->pSurface == nullptr || !pObj->pSurface->IsInvalid() || pObj->bDestroying) {
      continue;
    }
    if (pObj->pClient == nullptr || !pObj->pClient->isVisible()) {
      continue;
    }
    MSG msg{hWnd, WM_PAINT, 0, 0, MessageTime(), {0, 0}};
    if (PassesFilter(msg, filter)) {
      *pMsg = msg;
      return true;
    }
  }
  return false;
}

}  // namespace

DWORD MessageTime() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool MessageQueue::IsInputMessage(UINT uMsg) {
  return (uMsg >= WM_KEYDOWN && uMsg <= 0x0109) || (uMsg >= WM_MOUSEMOVE && uMsg <= 0x020E);
}

void MessageQueue::Post(const MSG& msg) {
  State().dqPosted.push_back({msg, 0});
  Wake();
}

void MessageQueue::PostInput(const MSG& msg, char32_t uChar) {
  std::deque<QueuedMessage>& dq = State().dqInput;
  // Mouse moves are merged, as the platform does: only the latest position
  // of a drag matters.
  if (msg.message == WM_MOUSEMOVE && !dq.empty() && dq.back().msg.message == WM_MOUSEMOVE &&
      dq.back().msg.hwnd == msg.hwnd) {
    dq.back().msg = msg;
  } else {
    dq.push_back({msg, uChar});
  }
  Wake();
}

void MessageQueue::PostQuit(int iExitCode) {
  State().bQuit = true;
  State().iQuitCode = iExitCode;
  Wake();
}

bool MessageQueue::Take(MSG* pMsg, const MessageFilter& filter, bool bRemove) {
  QueueState& st = State();
  if (TakeFrom(st.dqPosted, pMsg, filter, bRemove, false) ||
      TakeFrom(st.dqInput, pMsg, filter, bRemove, true)) {
    return true;
  }
  if (st.bQuit) {
    *pMsg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(st.iQuitCode), 0, MessageTime(), {0, 0}};
    if (bRemove) {
      st.bQuit = false;
    }
    return true;
  }
  return TakePaint(pMsg, filter);
}

bool MessageQueue::Wait(MSG* pMsg, const MessageFilter& filter) {
  for (;;) {
    if (Take(pMsg, filter, true)) {
      return pMsg->message != WM_QUIT;
    }
    WaitOnce();
  }
}

void MessageQueue::WaitOnce() {
  QEventLoop loop;
  State().aWaiters.push_back(&loop);
  loop.exec();
  State().aWaiters.pop_back();
}

void MessageQueue::Wake() {
  std::vector<QEventLoop*>& aWaiters = State().aWaiters;
  // Every waiting loop looks again: an inner loop may end with messages
  // left that only an outer one takes.
  for (QEventLoop* pLoop : aWaiters) {
    pLoop->quit();
  }
}

void MessageQueue::Forget(HWND hWnd) {
  for (std::deque<QueuedMessage>* pdq : {&State().dqPosted, &State().dqInput}) {
    for (auto it = pdq->begin(); it != pdq->end();) {
      it = it->msg.hwnd == hWnd ? pdq->erase(it) : it + 1;
    }
  }
  if (State().lastKey.msg.hwnd == hWnd) {
    State().bLastKeyValid = false;
  }
}

bool MessageQueue::LastKeyCharacter(const MSG& msg, char32_t* pChar) {
  if (!State().bLastKeyValid || !SameMessage(State().lastKey.msg, msg)) {
    return false;
  }
  *pChar = State().lastKey.uChar;
  return true;
}

void WakeMessageLoop() { MessageQueue::Wake(); }
