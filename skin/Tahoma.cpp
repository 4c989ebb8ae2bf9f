#include "Tahoma.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>

#include <mutex>
#include <utility>

namespace {

const QString kFamily = QStringLiteral("Tahoma");

bool Register() {
    if (QFontDatabase::families().contains(kFamily)) return true;
    // Embedded copies first (see the skin library's build file), then the Wine fonts on disk.
    for (const QString& folder : {QStringLiteral(":/fonts/"), QStringLiteral("/usr/share/wine/fonts/")}) {
        for (const QString& file : {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")}) {
            if (QFile::exists(folder + file)) QFontDatabase::addApplicationFont(folder + file);
        }
        if (QFontDatabase::families().contains(kFamily)) return true;
    }
    return false;
}

}  // namespace

bool RegisterTahoma() {
    static std::once_flag once;
    static bool available = false;
    std::call_once(once, [] { available = Register(); });
    return available;
}

namespace {

// Ascent and descent of the text cell as Windows counts them: from the OS/2 table's win ascent and
// descent. QFontMetrics follows the typographic metrics where the font asks for them (Tahoma does),
// and those leave the internal leading out, so they serve only for fonts without the table.
std::pair<int, int> CellMetrics(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    if (os2.size() >= 78 && raw.unitsPerEm() > 0) {
        const auto word = [&os2](int at) { return (quint8(os2[at]) << 8) | quint8(os2[at + 1]); };
        const qreal scale = raw.pixelSize() / raw.unitsPerEm();
        return {qRound(word(74) * scale), qRound(word(76) * scale)};
    }
    const QFontMetrics metrics(font);
    return {metrics.ascent(), metrics.descent()};
}

}  // namespace

int CellHeight(const QFont& font) {
    const auto [ascent, descent] = CellMetrics(font);
    return ascent + descent;
}

int CellAscent(const QFont& font) { return CellMetrics(font).first; }

void DrawCellText(QPainter& painter, int x, int top, const QString& text) {
    painter.drawText(x, top + CellAscent(painter.font()), text);
}

QFont TahomaFont(int height, bool bold) {
    RegisterTahoma();
    QFont font(kFamily);
    font.setBold(bold);
    if (height <= 0) {
        font.setPixelSize(height < 0 ? -height : 11);
        return font;
    }
    // A cell height: the largest pixel size whose cell still fits. The cell is never smaller than
    // the character, so the search starts at the height itself.
    for (int size = height; size > 1; --size) {
        font.setPixelSize(size);
        if (CellHeight(font) <= height) return font;
    }
    font.setPixelSize(1);
    return font;
}

TFont TahomaTFont(int height, bool bold, TColor color) { return TFont{TahomaFont(height, bold), color}; }
