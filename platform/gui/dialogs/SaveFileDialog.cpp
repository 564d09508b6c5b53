// The dialog for saving a file elsewhere: Qt's own, or a test's driver in
// its place. Paths are bytes in the file system's encoding, as every path
// of the program is; the title and filter are program texts.
#include <QFile>
#include <QFileDialog>
#include <cstring>

#include "platform/ModalDriver.h"
#include "platform/PlatformUser.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/windows/WindowObject.h"

namespace {

QWidget* OwnerWindow(HWND hOwner) {
  const WindowObject* p = WindowFromHandle(hOwner);
  return p != nullptr && p->pWidget != nullptr ? p->pWidget->window() : nullptr;
}

// False when the path does not fit, so that a cut path is never used.
bool PutPath(const QByteArray& path, LPSTR lpstrFile, DWORD nMaxFile) {
  if (path.isEmpty() || static_cast<DWORD>(path.size()) + 1 > nMaxFile) return false;
  std::memcpy(lpstrFile, path.constData(), static_cast<std::size_t>(path.size()));
  lpstrFile[path.size()] = '\0';
  return true;
}

}  // namespace

BOOL GetSaveFileNameA(OPENFILENAMEA* lpofn) {
  if (lpofn == nullptr || lpofn->lStructSize < sizeof(OPENFILENAMEA) || lpofn->lpstrFile == nullptr ||
      lpofn->nMaxFile == 0)
    return FALSE;
  lpofn->lpstrFile[lpofn->nMaxFile - 1] = '\0';
  if (IsUnattended()) return FALSE;
  if (ModalDriver* pDriver = GetModalDriver()) {
    QByteArray answer(static_cast<int>(lpofn->nMaxFile), '\0');
    std::memcpy(answer.data(), lpofn->lpstrFile, std::strlen(lpofn->lpstrFile));
    const int iAnswer =
        pDriver->OnSaveFileDialog(lpofn->hwndOwner, lpofn->lpstrTitle ? lpofn->lpstrTitle : "", answer.data(),
                                  static_cast<int>(lpofn->nMaxFile));
    if (iAnswer != IDOK) return FALSE;
    answer[answer.size() - 1] = '\0';
    return PutPath(QByteArray(answer.constData()), lpofn->lpstrFile, lpofn->nMaxFile) ? TRUE : FALSE;
  }
  const QString sTitle = AnsiToQString(lpofn->lpstrTitle != nullptr ? lpofn->lpstrTitle : "");
  const QString sFilter = lpofn->lpstrFilter != nullptr ? AnsiToQString(lpofn->lpstrFilter) : QString();
  const QString sChosen = QFileDialog::getSaveFileName(OwnerWindow(lpofn->hwndOwner), sTitle,
                                                       QFile::decodeName(lpofn->lpstrFile), sFilter);
  if (sChosen.isEmpty()) return FALSE;
  return PutPath(QFile::encodeName(sChosen), lpofn->lpstrFile, lpofn->nMaxFile) ? TRUE : FALSE;
}
