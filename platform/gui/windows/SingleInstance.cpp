#include "platform/gui/windows/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <map>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/windows/WindowClassTable.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kReplyTimeoutMs = 3000;
constexpr qint64 kMaxLine = 512;

std::map<std::string, QPointer<QLocalServer>>& ServerMap() {
  static auto* p = new std::map<std::string, QPointer<QLocalServer>>;
  return *p;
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

// The user's private runtime folder when it is really theirs; otherwise the
// temporary folder, where the socket's owner is checked before it is used.
std::string SocketFolder() {
  const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (pszRuntime != nullptr && *pszRuntime == '/' && stat(pszRuntime, &st) == 0 && S_ISDIR(st.st_mode) &&
      st.st_uid == getuid() && (st.st_mode & 077) == 0) {
    return pszRuntime;
  }
  return QDir::tempPath().toStdString();
}

// A socket somebody else made must not stand for this user's copy.
bool SocketIsOurs(const std::string& sPath) {
  struct stat st;
  return lstat(sPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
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
      const QByteArray baLine = pSocket->readLine(kMaxLine).trimmed();
      pSocket->write(Answer(sClassName, baLine) + "\n");
      pSocket->flush();
    }
    // A line that never ends is no request of ours.
    if (pSocket->bytesAvailable() > kMaxLine) {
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
  if (!pSocket->waitForConnected(kConnectTimeoutMs)) {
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
  if (!pSocket->waitForBytesWritten(kReplyTimeoutMs)) {
    return std::string();
  }
  while (!pSocket->canReadLine()) {
    if (!pSocket->waitForReadyRead(kReplyTimeoutMs)) {
      return std::string();
    }
  }
  return pSocket->readLine(kMaxLine).trimmed().toStdString();
}

}  // namespace

std::string InstanceSocketPath(const std::string& sClassName) {
  return SocketFolder() + "/tavrenn-" + Sanitized(sClassName) + "-" + std::to_string(getuid()) + "-" +
         Sanitized(DisplayName());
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
  auto* pServer = new QLocalServer(QCoreApplication::instance());
  pServer->setSocketOptions(QLocalServer::UserAccessOption);
  if (!pServer->listen(QString::fromStdString(sPath))) {
    // A socket left by a copy that crashed answers nobody: clear it away.
    // One that answers belongs to a running copy, which keeps it.
    if (Connect(sPath) != nullptr) {
      delete pServer;
      return;
    }
    struct stat st;
    if (lstat(sPath.c_str(), &st) == 0 && st.st_uid == getuid()) {
      QLocalServer::removeServer(QString::fromStdString(sPath));
    }
    if (!pServer->listen(QString::fromStdString(sPath))) {
      delete pServer;
      return;
    }
  }
  QObject::connect(pServer, &QLocalServer::newConnection, pServer, [pServer, sClassName]() {
    while (QLocalSocket* pSocket = pServer->nextPendingConnection()) {
      ServeConnection(sClassName, pSocket);
    }
  });
  servers[ServerKey(sClassName)] = pServer;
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
}

HWND FindRemoteWindow(const std::string& sClassName, const char* szTitle) {
  const std::string sPath = InstanceSocketPath(sClassName);
  if (ServerMap().count(ServerKey(sClassName)) != 0) {
    return nullptr;  // the socket is this process's own
  }
  const QByteArray baRequest =
      szTitle != nullptr ? "FIND " + AnsiToQString(szTitle).toUtf8().replace('\n', ' ') : QByteArray("PING");
  if (Request(sPath, baRequest) != "OK") {
    return nullptr;
  }
  for (HWND hWnd : WindowRegistry::All()) {
    WindowObject* pObj = WindowRegistry::Find(hWnd);
    if (pObj != nullptr && pObj->eKind == WindowKind::Remote && pObj->sRemoteServer == sPath) {
      return hWnd;
    }
  }
  auto pRemote = std::make_unique<WindowObject>();
  pRemote->eKind = WindowKind::Remote;
  pRemote->sClassName = sClassName;
  pRemote->sRemoteServer = sPath;
  return RegisterWindowObject(std::move(pRemote));
}

std::string RemoteWindowRequest(WindowObject* pRemote, const char* szVerb) {
  if (pRemote == nullptr || pRemote->eKind != WindowKind::Remote) {
    return std::string();
  }
  return Request(pRemote->sRemoteServer, QByteArray(szVerb));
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
