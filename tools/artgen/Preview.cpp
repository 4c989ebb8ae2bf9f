#include "Preview.h"

#include "Art.h"
#include "Palette.h"
#include "PictureTable.h"

#include <QDir>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <map>

namespace artgen {

namespace {

QImage checker(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, ((x / 6 + y / 6) % 2) ? qRgb(204, 204, 204) : qRgb(245, 245, 245));
    return img;
}

int zoomFor(QSize s) { return s.width() <= 45 ? 4 : s.width() <= 160 ? 3 : 2; }

QImage contactSheet(int skin)
{
    const QColor window = skins()[skin].window;
    constexpr int sheetWidth = 1700, pad = 10, label = 16;
    struct Item { const Picture* pic; QImage img; QSize cell; };
    std::vector<Item> items;
    for (const Picture& pic : pictures()) {
        if (pic.skin != skin && pic.skin != -1)
            continue;
        const int z = zoomFor(pic.size);
        const QSize shown = pic.size * z;
        const QSize cell(std::max(2 * shown.width() + 6, 150), shown.height() + label);
        items.push_back({&pic, draw(pic), cell});
    }
    // Flow layout.
    std::vector<QPoint> at(items.size());
    int x = pad, y = pad, rowH = 0;
    for (size_t i = 0; i < items.size(); ++i) {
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
        p.drawText(at[i] + QPoint(0, 11), it.pic->list.left(14) + QLatin1Char('/') + it.pic->property);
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

const Picture* find(const QString& list, const QString& property)
{
    for (const Picture& pic : pictures())
        if (pic.list == list && pic.property == property)
            return &pic;
    return nullptr;
}

QImage picture(const QString& list, const QString& property)
{
    const Picture* pic = find(list, property);
    return pic ? draw(*pic) : QImage();
}

// Widens a picture by repeating the column a quarter in, as the window's stretching
// buttons do.
QImage widen(const QImage& src, int w)
{
    const int m = src.width() / 4;
    QImage out(w, src.height(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x < m ? x : x >= w - m ? src.width() - (w - x) : m;
            out.setPixel(x, y, src.pixel(sx, y));
        }
    return out;
}

void tile(QPainter& p, const QRect& dest, const QImage& src, const QRect& srcRect, bool vertical)
{
    p.save();
    p.setClipRect(dest);
    if (vertical) {
        for (int y = dest.top(); y <= dest.bottom(); y += srcRect.height())
            p.drawImage(QRect(dest.left(), y, dest.width(), srcRect.height()), src, srcRect);
    } else {
        for (int x = dest.left(); x <= dest.right(); x += srcRect.width())
            p.drawImage(QRect(x, dest.top(), srcRect.width(), dest.height()), src, srcRect);
    }
    p.restore();
}

QImage windowMock(int skin)
{
    const Skin& s = skins()[skin];
    const QString name = QLatin1String(s.name);
    const int style = [&] { for (int n = 1; n <= 5; ++n) if (skinOfStyle(n) == skin) return n; return 4; }();
    const int W = 700, H = 300;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(s.window);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QImage tileImg = picture("frame", "imgBK" + name);
    struct Piece { QRect dst, src; };
    const Piece pieces[] = {
        {QRect(0, 0, 5, 15), QRect(0, 0, 5, 15)},       {QRect(5, 0, W - 10, 15), QRect(5, 0, 5, 15)},
        {QRect(W - 5, 0, 5, 15), QRect(15, 0, 5, 15)},  {QRect(W - 5, 15, 5, H - 20), QRect(15, 15, 5, 2)},
        {QRect(W - 5, H - 5, 5, 5), QRect(15, 15, 5, 5)}, {QRect(5, H - 5, W - 10, 5), QRect(10, 15, 5, 5)},
        {QRect(0, H - 5, 5, 5), QRect(0, 15, 5, 5)},    {QRect(0, 15, 5, H - 20), QRect(0, 15, 5, 2)},
    };
    for (const Piece& pc : pieces)
        p.drawImage(pc.dst, tileImg, pc.src);
    p.drawImage(W - 230, 0, picture("frame", "imgBK" + name + "2"));
    p.fillRect(QRect(14, 65, W - 28, H - 65 - 38), Qt::white);
    p.fillRect(QRect(20, H - 38, W - 40, 6), Qt::white);
    p.fillRect(QRect(14, 65, W - 28, 1), QColor(102, 102, 102));
    p.fillRect(QRect(14, 65, 1, H - 65 - 38), QColor(102, 102, 102));

    QFont title;
    title.setPixelSize(13);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(31, 20, QStringLiteral("Quorzel File Splitter"));

    // Title-bar strip.
    p.drawImage(602, 1, picture("imgListMin", "Pic" + name + "Normal"));
    p.drawImage(627, 1, picture("imgListMax", "Pic" + name + "MouseOn"));
    p.drawImage(652, 1, picture("imgListClose", "Pic" + name + "Normal"));
    p.drawImage(560, 22, picture("imgListClose", "Pic" + name + "MouseOn"));
    p.drawImage(520, 22, picture("imgListRestore", "Pic" + name + "MouseDown"));

    // Tabs: the first one chosen; right ones drawn first so that left ones cover them.
    struct Tab { int x, w; const char* caption; const char* state; };
    const Tab tabs[] = {{357, 128, "Oxmire", "MouseOn"}, {268, 128, "Our Products", "Normal"},
                        {127, 154, "Merge Files", "Normal"}, {12, 128, "Split File", "Disabled"}};
    QFont tabFont;
    tabFont.setPixelSize(12);
    tabFont.setBold(true);
    p.setFont(tabFont);
    for (const Tab& t : tabs) {
        const QImage pic = widen(picture("imgListTab", "Pic" + name + t.state), t.w);
        p.drawImage(t.x, 35, pic);
        p.setPen(QByteArray(t.state) == "Disabled" ? Qt::black : Qt::white);
        p.drawText(QRect(t.x, 37, t.w, 31), Qt::AlignCenter, QString::fromLatin1(t.caption));
    }

    // Page controls.
    QFont small;
    small.setPixelSize(11);
    small.setBold(true);
    p.setFont(small);
    const char* states[] = {"Normal", "MouseOn", "MouseDown", "Disabled"};
    for (int i = 0; i < 4; ++i) {
        const QImage b = widen(picture("XImageButtonPicList5", "Pic" + name + states[i]), 110);
        p.drawImage(30 + i * 118, 80, b);
        p.setPen(i == 3 ? QColor(128, 128, 128) : skin == 2 ? QColor(254, 254, 254) : darker(s.window, 0.5));
        p.drawText(QRect(30 + i * 118 + 3 + (i == 2), 80 - 1 + (i == 2), 110, 33), Qt::AlignCenter, "Split");
        p.drawImage(30 + i * 40, 125, picture("XImageButtonPicList6", "Pic" + name + states[i]));
        p.drawImage(200 + i * 40, 125, picture("XImageButtonPicList7", "Pic" + name + states[i]));
        p.drawImage(370 + i * 50, 125, picture("XImageButtonPicList1", QStringLiteral("PicBlue") + states[i]));
        p.drawImage(30 + i * 22, 155, picture("XImageButtonPicList9", QStringLiteral("PicBlue") + states[i]));
        p.drawImage(30 + i * 22, 165, picture("XImageButtonPicList8", QStringLiteral("PicBlue") + states[i]));
        p.drawImage(130 + i * 22, 158, picture("XImageButtonPicList2", QStringLiteral("PicBlue") + states[i]));
    }
    const char* radioStates[] = {"CheckedNormal", "CheckedMouseOn", "CheckedDisabled",
                                 "UnCheckedNormal", "UnCheckedMouseOn", "UnCheckedDisabled"};
    for (int i = 0; i < 6; ++i)
        p.drawImage(240 + i * 16, 162, picture("XCheckBoxPicList1", QString::fromLatin1("Pic") + radioStates[i]));

    // Progress bar as the window draws it: frame, stretched track, stretched fill.
    const QRect bar(30, 190, 400, 16);
    static const QColor borders[5] = {QColor(143, 195, 243), QColor(168, 218, 171), QColor(193, 193, 193),
                                      QColor(244, 203, 168), QColor(244, 168, 168)};
    p.fillRect(bar, borders[skin]);
    p.drawImage(bar.adjusted(1, 1, -1, -1), picture("XProcessBarPicList1", "Pic" + name + "Bottom"));
    p.drawImage(QRect(bar.left() + 2, bar.top() + 2, 240, 12), picture("XProcessBarPicList1", "Pic" + name + "Bar"));
    p.setFont(QFont());
    p.setPen(Qt::white);
    p.drawText(bar.left() + 200 - 10 + 1, bar.top() + 13, "60%");
    p.setPen(Qt::black);
    p.drawText(bar.left() + 200 - 10, bar.top() + 12, "60%");

    // List header and a vertical scroll bar.
    const QString n = QString::number(style);
    const QImage hdrN = picture("LwVclScrollbarPicList2", "PicHeaderBGNormal" + n);
    const QImage hdrO = picture("LwVclScrollbarPicList2", "PicHeaderBGOver" + n);
    const QImage split = picture("LwVclScrollbarPicList2", "PicSplit" + n);
    const QRect list(460, 80, 200, 170);
    p.fillRect(list, Qt::white);
    tile(p, QRect(list.left(), list.top(), 120, 20), hdrN, hdrN.rect(), false);
    tile(p, QRect(list.left() + 120, list.top(), 80, 20), hdrO, hdrO.rect(), false);
    p.drawImage(list.left() + 118, list.top() + 3, split);
    p.setPen(Qt::black);
    p.drawText(list.left() + 8, list.top() + 14, "File name");
    p.drawText(list.left() + 128, list.top() + 14, "File size");
    const QImage sheet = picture("LwVclScrollbarPicList2", "Pic" + n);
    const QImage thumbs = picture("LwVclScrollbarPicList2", "PicThumb" + n);
    const int bx = list.right() - 16, by = list.top() + 20, bh = list.height() - 20 - 17;
    p.drawImage(bx, by, sheet, 0, 17, 17, 17);                  // up arrow, hover
    tile(p, QRect(bx, by + 17, 17, bh - 34), sheet, QRect(51, 0, 17, 17), true);
    p.drawImage(bx, by + bh - 17, sheet, 17, 0, 17, 17);        // down arrow
    // Thumb 50 long at 40: caps, middle, grip.
    const int ty = by + 40, th = 50;
    p.drawImage(bx, ty, thumbs, 0, 0, 17, 2);
    tile(p, QRect(bx, ty + 2, 17, th - 4), thumbs, QRect(0, 2, 17, 13), true);
    p.drawImage(bx, ty + (th - 17) / 2 + 2, thumbs, 17, 2, 17, 13);
    p.drawImage(bx, ty + th - 2, thumbs, 0, 15, 17, 2);
    // Horizontal bar along the bottom with the corner box.
    const int hy = list.bottom() - 16, hw = list.width() - 17;
    p.drawImage(list.left(), hy, sheet, 68, 0, 17, 17);
    tile(p, QRect(list.left() + 17, hy, hw - 34, 17), sheet, QRect(119, 0, 17, 17), false);
    p.drawImage(list.left() + hw - 17, hy, sheet, 85, 34, 17, 17);
    const int tx = list.left() + 60, tw = 70;
    p.drawImage(tx, hy, thumbs, 34 + 0, 17, 2, 17);
    tile(p, QRect(tx + 2, hy, tw - 4, 17), thumbs, QRect(36, 17, 13, 17), false);
    p.drawImage(tx + (tw - 17) / 2 + 2, hy, thumbs, 53, 17, 13, 17);
    p.drawImage(tx + tw - 2, hy, thumbs, 49, 17, 2, 17);
    p.drawImage(bx, hy, sheet, 136, 0, 17, 17);
    p.setPen(QColor(107, 168, 224));
    p.drawRect(list.adjusted(-1, -1, 0, 0));
    p.end();
    return img.scaled(img.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

bool writePreview(const QString& dir)
{
    if (!QDir().mkpath(dir))
        return false;
    bool ok = true;
    for (int skin = 0; skin < 5; ++skin) {
        const QString base = QDir(dir).filePath(QString::fromLatin1(skins()[skin].name).toLower());
        ok = contactSheet(skin).save(base + ".png") && ok;
        ok = windowMock(skin).save(base + "-window.png") && ok;
    }
    return ok;
}

}  // namespace artgen
