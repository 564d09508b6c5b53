// Bitmaps, icons and cursors. The program has no resource section: it
// registers the Qt resource path of each picture under the name it loads it
// by, and the layer finds it there.
#include <QApplication>
#include <QPixmap>
#include <QStyle>
#include <map>
#include <string>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/gdi/GdiRegistry.h"

namespace {

// Resource names are matched without case; a number is kept as "#n".
std::string ResourceKey(LPCSTR lpName) {
  if (IS_INTRESOURCE(lpName)) {
    return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(lpName));
  }
  return AnsiToQString(lpName).toLower().toStdString();
}

std::map<std::string, QString>& ImagePaths() {
  static std::map<std::string, QString> paths;
  return paths;
}

// Icons and cursors are shared: every load of a name answers the same
// handle, and DeleteObject leaves them alone.
std::map<std::string, GdiObject*>& SharedIcons() {
  static std::map<std::string, GdiObject*> icons;
  return icons;
}

std::map<std::string, GdiObject*>& SharedCursors() {
  static std::map<std::string, GdiObject*> cursors;
  return cursors;
}

GdiObject* Share(std::map<std::string, GdiObject*>& cache, const std::string& sKey, GdiObject* p) {
  p->bStock = true;
  cache[sKey] = GdiRegistry::Adopt(p);
  return p;
}

// The platform's own icons, by number.
bool SystemIcon(std::uintptr_t id, QIcon* pIcon) {
  QStyle::StandardPixmap pixmap;
  switch (id) {
    case 32512:  // the application
      pixmap = QStyle::SP_DesktopIcon;
      break;
    case 32513:  // hand (error)
      pixmap = QStyle::SP_MessageBoxCritical;
      break;
    case 32514:  // question
      pixmap = QStyle::SP_MessageBoxQuestion;
      break;
    case 32515:  // exclamation
      pixmap = QStyle::SP_MessageBoxWarning;
      break;
    case 32516:  // asterisk (information)
      pixmap = QStyle::SP_MessageBoxInformation;
      break;
    default:
      return false;
  }
  *pIcon = QApplication::style()->standardIcon(pixmap);
  return true;
}

bool SystemCursor(std::uintptr_t id, QCursor* pCursor) {
  struct Entry {
    std::uintptr_t id;
    Qt::CursorShape shape;
  };
  static constexpr Entry CURSORS[] = {
      {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
      {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor},   {32642, Qt::SizeFDiagCursor},
      {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},   {32645, Qt::SizeVerCursor},
      {32646, Qt::SizeAllCursor},   {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
      {32650, Qt::BusyCursor},
  };
  for (const Entry& entry : CURSORS) {
    if (entry.id == id) {
      *pCursor = QCursor(entry.shape);
      return true;
    }
  }
  return false;
}

}  // namespace

void RegisterImageResource(LPCSTR lpName, LPCSTR lpQtResourcePath) {
  if (lpName == nullptr || lpQtResourcePath == nullptr) {
    return;
  }
  const std::string sKey = ResourceKey(lpName);
  ImagePaths()[sKey] = AnsiToQString(lpQtResourcePath);
  // A name registered again shows its new picture from the next load on.
  SharedIcons().erase(sKey);
  SharedCursors().erase(sKey);
}

HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  (void)hInstance;
  if (lpBitmapName == nullptr) {
    return nullptr;
  }
  const auto it = ImagePaths().find(ResourceKey(lpBitmapName));
  if (it == ImagePaths().end()) {
    return nullptr;
  }
  QImage image(it->second);
  if (image.isNull()) {
    return nullptr;
  }
  // On a high-density screen the picture's "@2x" twin, where there is one,
  // stands in for it at the same size.
  if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
    QString sTwin = it->second;
    const qsizetype iDot = sTwin.lastIndexOf(QLatin1Char('.'));
    sTwin.insert(iDot >= 0 ? iDot : sTwin.size(), QStringLiteral("@2x"));
    QImage twin(sTwin);
    if (!twin.isNull() && twin.size() == image.size() * 2) {
      twin.setDevicePixelRatio(2.0);
      image = twin;
    }
  }
  auto* p = new GdiObject;
  p->kind = GdiObject::Kind::Bitmap;
  p->image = image.convertToFormat(QImage::Format_RGB32);
  return GdiRegistry::Adopt(p);
}

HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  (void)hInstance;
  if (lpIconName == nullptr) {
    return nullptr;
  }
  const std::string sKey = ResourceKey(lpIconName);
  if (const auto it = SharedIcons().find(sKey); it != SharedIcons().end()) {
    return it->second;
  }
  // Icons are pixmaps, which exist only once the window system is up.
  if (QApplication::instance() == nullptr) {
    return nullptr;
  }
  auto* p = new GdiObject;
  p->kind = GdiObject::Kind::Icon;
  if (const auto it = ImagePaths().find(sKey); it != ImagePaths().end()) {
    const QPixmap pixmap(it->second);
    if (pixmap.isNull()) {
      delete p;
      return nullptr;
    }
    // From the file, so that its "@2x" twin joins it for high-density screens.
    p->icon = QIcon(it->second);
  } else if (!IS_INTRESOURCE(lpIconName) ||
             !SystemIcon(reinterpret_cast<std::uintptr_t>(lpIconName), &p->icon)) {
    delete p;
    return nullptr;
  }
  return Share(SharedIcons(), sKey, p);
}

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  (void)hInstance;
  if (lpCursorName == nullptr) {
    return nullptr;
  }
  const std::string sKey = ResourceKey(lpCursorName);
  if (const auto it = SharedCursors().find(sKey); it != SharedCursors().end()) {
    return it->second;
  }
  if (QApplication::instance() == nullptr) {
    return nullptr;
  }
  auto* p = new GdiObject;
  p->kind = GdiObject::Kind::Cursor;
  if (const auto it = ImagePaths().find(sKey); it != ImagePaths().end()) {
    const QPixmap pixmap(it->second);
    if (pixmap.isNull()) {
      delete p;
      return nullptr;
    }
    p->cursor = QCursor(pixmap);
  } else if (!IS_INTRESOURCE(lpCursorName) ||
             !SystemCursor(reinterpret_cast<std::uintptr_t>(lpCursorName), &p->cursor)) {
    delete p;
    return nullptr;
  }
  return Share(SharedCursors(), sKey, p);
}

QImage IconImageFor(const QIcon& icon, int iSize, qreal dRatio) {
  // An icon is never enlarged by Qt; a small picture is stretched to the
  // size asked for, as an icon control shows it.
  QImage image = icon.pixmap(QSize(iSize, iSize), dRatio).toImage();
  if (image.isNull()) {
    return image;
  }
  const QSize sizeWanted = QSize(iSize, iSize) * dRatio;
  if (image.size() != sizeWanted) {
    const qreal dGrow = static_cast<qreal>(sizeWanted.width()) / image.width();
    // Whole-number growth copies each pixel into a square of pixels; any
    // other size is smoothed, as nothing better can be had.
    const bool bWhole = image.size() * static_cast<int>(dGrow) == sizeWanted;
    image = image.scaled(sizeWanted, Qt::IgnoreAspectRatio,
                         bWhole ? Qt::FastTransformation : Qt::SmoothTransformation);
  }
  image.setDevicePixelRatio(dRatio);
  return image;
}

QImage GdiIconImage(HICON hIcon, int iSize) {
  if (!GdiRegistry::Contains(hIcon) || hIcon->kind != GdiObject::Kind::Icon || hIcon->icon.isNull()) {
    return QImage();
  }
  return IconImageFor(hIcon->icon, iSize, qApp != nullptr ? qApp->devicePixelRatio() : 1.0);
}

QCursor GdiCursor(HCURSOR hCursor) {
  if (!GdiRegistry::Contains(hCursor) || hCursor->kind != GdiObject::Kind::Cursor) {
    return QCursor(Qt::ArrowCursor);
  }
  return hCursor->cursor;
}
