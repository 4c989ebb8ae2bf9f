/*
 * Renders one contact sheet per skin so the generated artwork can be checked by eye. contactSheet
 * gathers that skin's pictures plus those with no skin and draws each through draw(). It enlarges
 * each by a zoom picked from its width, lays the cells out in wrapping rows, and paints each
 * picture twice: over a checkerboard and over the skin's window colour.
 */
#include "Preview.h"

#include "Art.h"
#include "Palette.h"
#include "PictureTable.h"

#include <QDir>
#include <QFont>
#include <QPainter>

#include <algorithm>

namespace artgen {

namespace {

QImage checker(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, ((x / 6 + y / 6) % 2) ? qRgb(204, 204, 204) : qRgb(245, 245, 245));
    return img;
}

// Smaller pictures get more zoom: 16 wide shows at 64, 100 wide at 300, 200 wide at 400.
int zoomFor(QSize s) { return s.width() <= 45 ? 4 : s.width() <= 160 ? 3 : 2; }

QImage contactSheet(int skin) {
    const QColor window = skins()[skin].window;
    constexpr int sheetWidth = 1700, pad = 10, label = 16;
    struct Item {
        const Picture* pic;
        QImage img;
        QSize cell;
    };
    std::vector<Item> items;
    std::vector<const Picture*> all;
    for (const Picture& pic : pictures()) all.push_back(&pic);
    for (const Picture& pic : windowPictures()) all.push_back(&pic);
    for (const Picture* each : all) {
        const Picture& pic = *each;
        if (pic.skin != skin && pic.skin != -1) continue;
        const int z = zoomFor(pic.size);
        const QSize shown = pic.size * z;
        // Room for the checkerboard copy, a 6-pixel gap and the window-colour copy, at least 210
        // so the label fits, plus 16 pixels of label above.
        const QSize cell(std::max(2 * shown.width() + 6, 210), shown.height() + label);
        items.push_back({&pic, draw(pic), cell});
    }
    // Flow layout.
    std::vector<QPoint> at(items.size());
    int x = pad, y = pad, rowH = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // Wraps when this cell would pass the right margin; each row advances by its tallest cell.
        if (x + items[i].cell.width() > sheetWidth - pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        at[i] = QPoint(x, y);
        x += items[i].cell.width() + pad;
        rowH = std::max(rowH, items[i].cell.height());
    }
    QImage sheet(sheetWidth, y + rowH + pad, QImage::Format_RGB32);
    sheet.fill(QColor(255, 255, 255));
    QPainter p(&sheet);
    QFont f;
    f.setPixelSize(10);
    p.setFont(f);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const int z = zoomFor(it.pic->size);
        const QSize shown = it.pic->size * z;
        p.setPen(Qt::black);
        p.drawText(at[i] + QPoint(0, 11), it.pic->list + QLatin1Char('/') + it.pic->property);
        const QImage big = it.img.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QPoint a = at[i] + QPoint(0, label);
        p.drawImage(a, checker(shown));
        p.drawImage(a, big);
        const QPoint b = a + QPoint(shown.width() + 6, 0);
        p.fillRect(QRect(b, shown), window);
        p.drawImage(b, big);
    }
    return sheet;
}

}  // namespace

bool writePreview(const QString& dir) {
    if (!QDir().mkpath(dir)) return false;
    bool ok = true;
    // Assumes skins() holds at least five entries. Saving before && ok keeps writing the later
    // sheets after one fails, while ok stays false.
    for (int skin = 0; skin < 5; ++skin) {
        const QString base = QDir(dir).filePath(skins()[skin].name.toLower());
        ok = contactSheet(skin).save(base + ".png") && ok;
    }
    return ok;
}

}  // namespace artgen
