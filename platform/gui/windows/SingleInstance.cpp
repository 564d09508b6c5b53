// One copy per desktop: a window class's local socket and the first copy's answers.
#include "platform/gui/windows/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/PlatformUser.h"
#include "platform/files/InstanceLock.h"
#include "platform/files/PrivateFolder.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/windows/WindowClassTable.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

constexpr int CONNECT_TIMEOUT_MS = 1000;
constexpr int REPLY_TIMEOUT_MS = 3000;
// Room for a request carrying a full path (WM_COPYDATA), base64 encoded.
constexpr qint64 MAX_MESSAGE_LINE = 4096;
constexpr int MODAL_RETRY_MS = 200;
// How long a start waits for a copy that holds the lock to answer: it may
// be starting up itself, or busy for a moment.
constexpr int HAND_OVER_WAIT_MS = 10000;

std::map<std::string, QPointer<QLocalServer>>& ServerMap() {
  static auto* p = new std::map<std::string, QPointer<QLocalServer>>;
  return *p;
}

// A socket somebody else made must not stand for this user's copy.
bool SocketIsOurs(const std::string& sPath) {
  struct stat st;
  return lstat(sPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
}

// The sockets this process serves, by path. A program that ends normally
// with a window still up (its own end, or a test's) removes them before its
// locks are let go (the locks are released after this, as they were taken
// first): while the lock is held, nobody else can be serving there.
std::set<std::string>& ServedPaths() {
  static auto* p = new std::set<std::string>;
  return *p;
}

void RemoveServedSocketsAtExit() {
  for (const std::string& sPath : ServedPaths()) {
    if (SocketIsOurs(sPath)) unlink(sPath.c_str());
  }
  ServedPaths().clear();
}

std::string Sanitized(const std::string& s) {
  std::string sOut;
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');  // class names are compared without case
    }
    const bool bPlain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    sOut += bPlain ? c : '_';
  }
  return sOut.substr(0, 64);
}

std::string DisplayName() {
  for (const char* szVar : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* psz = std::getenv(szVar);
    if (psz != nullptr && *psz != '\0') {
      return psz;
    }
  }
  return QGuiApplication::platformName().toStdString();
}

// Two machines sharing a home folder must not see each other's copies.
std::string HostName() {
  char szHost[256] = {};
  if (gethostname(szHost, sizeof szHost - 1) != 0) return std::string();
  return szHost;
}

std::string LockPath(const std::string& sSocketPath) {
  return sSocketPath.empty() ? std::string() : sSocketPath + ".lock";
}

HWND WindowOfClass(const std::string& sClassName, const QString& sTitle, bool bCheckTitle) {
  for (HWND hWnd : WindowRegistry::All()) {
    WindowObject* pObj = WindowRegistry::Find(hWnd);
    if (pObj == nullptr || pObj->eKind != WindowKind::Frame || pObj->bDestroying ||
        !SameNameNoCase(pObj->sClassName, sClassName)) {
      continue;
    }
    if (bCheckTitle && (pObj->pWidget == nullptr || pObj->pWidget->windowTitle() != sTitle)) {
      continue;
    }
    return hWnd;
  }
  return nullptr;
}

// Data handed over by another copy reaches the window as WM_COPYDATA, but
// never inside a modal dialog or message box that is up: it waits until
// they are closed, as a message queued behind them would.
void DeliverCopyData(const std::string& sClassName, std::uintptr_t dwData, const QByteArray& baData) {
  if (QGuiApplication::modalWindow() != nullptr) {
    QTimer::singleShot(MODAL_RETRY_MS, QCoreApplication::instance(),
                       [sClassName, dwData, baData]() { DeliverCopyData(sClassName, dwData, baData); });
    return;
  }
  HWND hWnd = WindowOfClass(sClassName, QString(), false);
  if (hWnd == nullptr) {
    return;
  }
  QByteArray baCopy = baData;
  COPYDATASTRUCT cds{dwData, static_cast<DWORD>(baCopy.size()), baCopy.data()};
  SendMessageA(hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

QByteArray Answer(const std::string& sClassName, const QByteArray& baLine) {
  HWND hWnd = WindowOfClass(sClassName, QString(), false);
  if (hWnd == nullptr) {
    return "NONE";
  }
  if (baLine == "PING") {
    return "OK";
  }
  if (baLine.startsWith("FIND ")) {
    const QString sTitle = QString::fromUtf8(baLine.mid(5));
    return WindowOfClass(sClassName, sTitle, true) != nullptr ? "OK" : "NONE";
  }
  if (baLine == "ICONIC") {
    return IsIconic(hWnd) ? "1" : "0";
  }
  if (baLine == "RAISE" || baLine == "SHOW") {
    if (!IsWindowVisible(hWnd)) {
      ShowWindow(hWnd, SW_SHOW);
    }
    SetForegroundWindow(hWnd);
    return "OK";
  }
  if (baLine.startsWith("COPYDATA ")) {
    const QList<QByteArray> aParts = baLine.split(' ');
    bool bNumber = false;
    const qulonglong uTag = aParts.size() == 3 ? aParts[1].toULongLong(&bNumber) : 0;
    if (!bNumber) {
      return "ERR";
    }
    const QByteArray baData = QByteArray::fromBase64(aParts[2]);
    // The answer goes back at once; the window takes the data in its own time.
    QTimer::singleShot(0, QCoreApplication::instance(), [sClassName, uTag, baData]() {
      DeliverCopyData(sClassName, static_cast<std::uintptr_t>(uTag), baData);
    });
    return "OK";
  }
  if (baLine == "RESTORE") {
    ShowWindow(hWnd, SW_RESTORE);
    return "OK";
  }
  return "ERR";
}

void ServeConnection(const std::string& sClassName, QLocalSocket* pSocket) {
  QObject::connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
  QObject::connect(pSocket, &QLocalSocket::readyRead, pSocket, [sClassName, pSocket]() {
    while (pSocket->canReadLine()) {
      const QByteArray baLine = pSocket->readLine(MAX_MESSAGE_LINE).trimmed();
      pSocket->write(Answer(sClassName, baLine) + "\n");
      pSocket->flush();
    }
    // A line that never ends is no request of ours.
    if (pSocket->bytesAvailable() > MAX_MESSAGE_LINE) {
      pSocket->abort();
    }
  });
}

std::unique_ptr<QLocalSocket> Connect(const std::string& sPath) {
  if (!SocketIsOurs(sPath)) {
    return nullptr;
  }
  auto pSocket = std::make_unique<QLocalSocket>();
  pSocket->connectToServer(QString::fromStdString(sPath));
  if (!pSocket->waitForConnected(CONNECT_TIMEOUT_MS)) {
    return nullptr;
  }
  return pSocket;
}

std::string Request(const std::string& sPath, const QByteArray& baLine) {
  std::unique_ptr<QLocalSocket> pSocket = Connect(sPath);
  if (pSocket == nullptr) {
    return std::string();
  }
  pSocket->write(baLine + "\n");
  if (!pSocket->waitForBytesWritten(REPLY_TIMEOUT_MS)) {
    return std::string();
  }
  while (!pSocket->canReadLine()) {
    if (!pSocket->waitForReadyRead(REPLY_TIMEOUT_MS)) {
      return std::string();
    }
  }
  return pSocket->readLine(MAX_MESSAGE_LINE).trimmed().toStdString();
}

}  // namespace

std::string InstanceSocketPath(const std::string& sClassName) {
  const std::string sFolder = PrivateRuntimeFolder();
  if (sFolder.empty()) {
    return std::string();
  }
  return sFolder + "/tavrenn-" + Sanitized(sClassName) + "-" + std::to_string(getuid()) + "-" +
         Sanitized(HostName()) + "-" + Sanitized(DisplayName());
}

static std::string ServerKey(const std::string& sClassName) {
  std::string s = sClassName;
  for (char& c : s) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

void StartInstanceServer(const std::string& sClassName) {
  auto& servers = ServerMap();
  auto it = servers.find(ServerKey(sClassName));
  if (it != servers.end() && it->second != nullptr && it->second->isListening()) {
    return;
  }
  const std::string sPath = InstanceSocketPath(sClassName);
  // Whoever holds the lock is the first copy; without it this process
  // serves nobody (another copy does, or is about to).
  if (InstanceLock::TryClaim(LockPath(sPath)) != InstanceLock::Claim::Held) {
    return;
  }
  // With the lock held, a socket already there is one a killed copy left.
  struct stat st;
  if (lstat(sPath.c_str(), &st) == 0 && st.st_uid == getuid()) {
    QLocalServer::removeServer(QString::fromStdString(sPath));
  }
  auto* pServer = new QLocalServer(QCoreApplication::instance());
  pServer->setSocketOptions(QLocalServer::UserAccessOption);
  if (!pServer->listen(QString::fromStdString(sPath))) {
    delete pServer;
    InstanceLock::Release(LockPath(sPath));
    return;
  }
  QObject::connect(pServer, &QLocalServer::newConnection, pServer, [pServer, sClassName]() {
    while (QLocalSocket* pSocket = pServer->nextPendingConnection()) {
      ServeConnection(sClassName, pSocket);
    }
  });
  servers[ServerKey(sClassName)] = pServer;
  static const bool bRemoveAtExit = std::atexit(RemoveServedSocketsAtExit) == 0;
  (void)bRemoveAtExit;
  ServedPaths().insert(sPath);
}

void StopInstanceServerIfUnused(const std::string& sClassName) {
  if (WindowOfClass(sClassName, QString(), false) != nullptr) {
    return;
  }
  auto& servers = ServerMap();
  auto it = servers.find(ServerKey(sClassName));
  if (it == servers.end()) {
    return;
  }
  if (it->second != nullptr) {
    it->second->close();  // removes the socket file
    it->second->deleteLater();
  }
  servers.erase(it);
  const std::string sPath = InstanceSocketPath(sClassName);
  ServedPaths().erase(sPath);
  InstanceLock::Release(LockPath(sPath));
}

HWND FindRemoteWindow(const std::string& sClassName, const char* szTitle) {
  const std::string sPath = InstanceSocketPath(sClassName);
  if (sPath.empty() || ServerMap().count(ServerKey(sClassName)) != 0) {
    return nullptr;  // no one-copy socket to be had, or it is this process's own
  }
  const QByteArray baRequest =
      szTitle != nullptr ? "FIND " + AnsiToQString(szTitle).toUtf8().replace('\n', ' ') : QByteArray("PING");
  // The lock decides, not the socket: a copy holds it from before it looks
  // for another until its window has gone. Taking it here makes this
  // process the first copy; while another holds it, that copy is starting
  // or running, and this one waits for it to answer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(HAND_OVER_WAIT_MS);
  for (;;) {
    // A lock nobody can take is no sign of another copy.
    if (InstanceLock::TryClaim(LockPath(sPath)) != InstanceLock::Claim::Busy) {
      return nullptr;
    }
    const std::string sReply = Request(sPath, baRequest);
    if (sReply == "OK") {
      break;
    }
    if (sReply == "NONE") {
      return nullptr;  // a copy runs, but has no such window
    }
    if (std::chrono::steady_clock::now() > deadline) {
      break;  // it runs but does not answer: still the first copy, though
    }
    QThread::msleep(10);
  }
  for (HWND hWnd : WindowRegistry::All()) {
    WindowObject* pObj = WindowRegistry::Find(hWnd);
    const RemotePart* pPart = pObj == nullptr ? nullptr : pObj->Remote();
    if (pPart != nullptr && pPart->sServer == sPath) {
      return hWnd;
    }
  }
  auto pRemote = std::make_unique<WindowObject>();
  pRemote->eKind = WindowKind::Remote;
  pRemote->sClassName = sClassName;
  pRemote->part = RemotePart{sPath};
  return RegisterWindowObject(std::move(pRemote));
}

std::string RemoteWindowRequest(WindowObject* pRemote, const char* szVerb) {
  const RemotePart* pPart = pRemote == nullptr ? nullptr : pRemote->Remote();
  if (pPart == nullptr) {
    return std::string();
  }
  return Request(pPart->sServer, QByteArray(szVerb));
}

HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
  if (lpClassName == nullptr || IS_INTRESOURCE(lpClassName) || QCoreApplication::instance() == nullptr) {
    return nullptr;
  }
  const QString sTitle = lpWindowName != nullptr ? AnsiToQString(lpWindowName) : QString();
  if (HWND hLocal = WindowOfClass(lpClassName, sTitle, lpWindowName != nullptr)) {
    return hLocal;
  }
  return FindRemoteWindow(lpClassName, lpWindowName);
}

BOOL RemoteCopyData(WindowObject* pRemote, const COPYDATASTRUCT* pData) {
  if (pData == nullptr || (pData->cbData != 0 && pData->lpData == nullptr)) {
    return FALSE;
  }
  const QByteArray baData(static_cast<const char*>(pData->lpData), static_cast<qsizetype>(pData->cbData));
  const QByteArray baLine =
      "COPYDATA " + QByteArray::number(static_cast<qulonglong>(pData->dwData)) + " " + baData.toBase64();
  if (baLine.size() >= MAX_MESSAGE_LINE) {
    return FALSE;
  }
  return RemoteWindowRequest(pRemote, baLine.constData()) == "OK" ? TRUE : FALSE;
}
