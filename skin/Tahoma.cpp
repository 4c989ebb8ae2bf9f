#include "Tahoma.h"

#include <QFile>
#include <QFontDatabase>

#include <mutex>

namespace {

const QString kFamily = QStringLiteral("Tahoma");

bool Register() {
  if (QFontDatabase::families().contains(kFamily)) return true;
  // Embedded copies first (see the skin library's build file), then the Wine fonts on disk.
  for (const QString &folder : {QStringLiteral(":/fonts/"), QStringLiteral("/usr/share/wine/fonts/")}) {
    for (const QString &file : {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")}) {
      if (QFile::exists(folder + file)) QFontDatabase::addApplicationFont(folder + file);
    }
    if (QFontDatabase::families().contains(kFamily)) return true;
  }
  return false;
}

} // namespace

bool RegisterTahoma() {
  static std::once_flag once;
  static bool available = false;
  std::call_once(once, [] { available = Register(); });
  return available;
}

QFont TahomaFont(int height, bool bold) {
  RegisterTahoma();
  QFont font(kFamily);
  font.setPixelSize(height < 0 ? -height : (height > 0 ? height : 11));
  font.setBold(bold);
  return font;
}

TFont TahomaTFont(int height, bool bold, TColor color) { return TFont{TahomaFont(height, bold), color}; }
