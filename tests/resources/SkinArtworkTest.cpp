// The embedded skin pictures are what the controls load; these tests hold them to the
// generator's picture table: every file present at its size and in its storage format,
// within a step of what the generator draws today, the tiles seamless where the controls
// repeat them, and every picture landing in its property of the skin lists.

#include "Art.h"
#include "DrawnPictureCompare.h"
#include "PictureTable.h"
#include "SkinResourceTable.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using artgen::Format;
using artgen::Picture;
using artgen::pictures;

namespace {

QByteArray resourceBytes(const Picture& pic) {
    QFile f(QStringLiteral(":/") + pic.path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 bigEndian(const QByteArray& b, int at) {
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
           quint32(quint8(b[at + 3]));
}

qint32 littleEndian(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(b[at + i]);
    return bytes == 2 ? qint32(qint16(v)) : qint32(v);
}

// Reads size and storage format from the file header, as the controls' loader sees it.
struct Header {
    int width = 0, height = 0;
    QString format;  // "png rgba8", "png rgb8", "bmp 24" or what was found instead
};

Header readHeader(const QByteArray& b) {
    Header h;
    if (b.startsWith("\x89PNG\r\n\x1a\n") && b.size() >= 26 && b.mid(12, 4) == "IHDR") {
        h.width = int(bigEndian(b, 16));
        h.height = int(bigEndian(b, 20));
        const int depth = quint8(b[24]), type = quint8(b[25]);
        h.format = type == 6   ? QStringLiteral("png rgba")
                   : type == 2 ? QStringLiteral("png rgb")
                               : QStringLiteral("png type %1").arg(type);
        h.format += QString::number(depth);
    } else if (b.startsWith("BM") && b.size() >= 30) {
        h.width = littleEndian(b, 18, 4);
        h.height = std::abs(littleEndian(b, 22, 4));
        h.format = QStringLiteral("bmp %1").arg(littleEndian(b, 28, 2));
    } else {
        h.format = QStringLiteral("unknown");
    }
    return h;
}

QString expectedFormat(Format f) {
    switch (f) {
    case Format::PngAlpha:
        return QStringLiteral("png rgba8");
    case Format::PngOpaque:
        return QStringLiteral("png rgb8");
    case Format::Bmp24:
        return QStringLiteral("bmp 24");
    }
    return {};
}

}  // namespace

TEST(SkinArtwork, EveryPictureIsEmbeddedAtItsSizeAndFormat) {
    QSet<QString> listed;
    for (const Picture& pic : pictures()) {
        SCOPED_TRACE(pic.path().toStdString());
        listed.insert(QStringLiteral(":/") + pic.path());
        const QByteArray bytes = resourceBytes(pic);
        ASSERT_FALSE(bytes.isEmpty()) << "missing from the resources";
        const Header h = readHeader(bytes);
        EXPECT_EQ(h.format.toStdString(), expectedFormat(pic.format).toStdString());
        EXPECT_EQ(QSize(h.width, h.height), pic.size);
    }
    // Nothing embedded that no list would ever load.
    QDirIterator it(QStringLiteral(":/skin"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_TRUE(listed.contains(f)) << f.toStdString() << " is embedded but not in the picture table";
    }
}

TEST(SkinArtwork, EmbeddedPicturesAreWhatTheGeneratorDraws) {
    for (const Picture& pic : pictures()) {
        SCOPED_TRACE(pic.path().toStdString());
        const QImage stored = QImage::fromData(resourceBytes(pic));
        const QImage drawn = artgen::draw(pic);
        ASSERT_EQ(stored.size(), drawn.size());
        EXPECT_EQ(stored.hasAlphaChannel(), pic.format == Format::PngAlpha);
        EXPECT_TRUE(DrawnAlike(stored, drawn));
    }
}

namespace {

// Largest colour difference between any line of `area` and its first line, lines running
// across the repeat direction.
int variationAlong(const QImage& img, const QRect& area, bool horizontal) {
    int worst = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb first = horizontal ? img.pixel(area.left(), y) : img.pixel(x, area.top());
            const QRgb here = img.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(here) - qRed(first)), std::abs(qGreen(here) - qGreen(first)),
                              std::abs(qBlue(here) - qBlue(first)), std::abs(qAlpha(here) - qAlpha(first))});
        }
    return worst;
}

}  // namespace

// Progress tiles and header strips are stretched along the control, scroll tracks and the
// middle of thumbs repeated along the bar: none may change along that direction, or the
// control shows smears and seams.
TEST(SkinArtwork, StretchedAndRepeatedTilesAreEvenAlongTheControl) {
    struct Tile {
        const Picture* pic;
        QRect area;
        bool horizontal;
    };
    std::vector<Tile> tiles;
    for (const Picture& pic : pictures()) {
        const QRect all(QPoint(0, 0), pic.size);
        if (pic.art == artgen::Art::ProgressFill || pic.art == artgen::Art::ProgressTrack ||
            pic.art == artgen::Art::HeaderBackground) {
            tiles.push_back({&pic, all, true});
        } else if (pic.art == artgen::Art::ScrollSheet) {
            for (int row = 0; row < 4; ++row) {
                tiles.push_back({&pic, QRect(3 * 17, row * 17, 17, 17), false});  // vertical track
                tiles.push_back({&pic, QRect(7 * 17, row * 17, 17, 17), true});   // horizontal track
            }
        } else if (pic.art == artgen::Art::ThumbSheet) {
            // The middle of a thumb body, between its 2-pixel end caps, is repeated.
            for (int row = 0; row < 3; ++row) {
                tiles.push_back({&pic, QRect(0, row * 17 + 2, 17, 13), false});
                tiles.push_back({&pic, QRect(2 * 17 + 2, row * 17, 13, 17), true});
            }
        }
    }
    ASSERT_FALSE(tiles.empty());
    for (const Tile& t : tiles) {
        EXPECT_EQ(variationAlong(artgen::draw(*t.pic), t.area, t.horizontal), 0)
            << t.pic->path().toStdString() << " changes along the control in the area at " << t.area.x() << ","
            << t.area.y();
    }
}

// The window fills its picture lists from this artwork by file name; the generator's table and the
// skin table each name the lists, so here the two are held together: every picture reaches the
// property its file is named after, whole, and nothing embedded for a list is left over.
TEST(SkinArtwork, EveryPictureFillsItsPropertyOfTheSkinLists) {
    // Pictures the skin form does not hold: the window frame's and the list view header's own.
    const QSet<QString> outsideTheForm = {QStringLiteral("frame"), QStringLiteral("lwImgListHeader")};

    QObject owner;
    const QStringList unmatched = CreateSkinLists(&owner, kSkinResourceRoot);
    EXPECT_TRUE(unmatched.isEmpty()) << "no picture property for "
                                     << unmatched.join(QStringLiteral(", ")).toStdString();

    QSet<QString> tableLists;
    for (const TSkinListEntry& entry : SkinListTable()) tableLists.insert(QString::fromLatin1(entry.name));
    QSet<QString> seenOutside;
    for (const Picture& pic : pictures()) {
        SCOPED_TRACE(pic.path().toStdString());
        if (outsideTheForm.contains(pic.list)) {
            EXPECT_FALSE(tableLists.contains(pic.list));
            seenOutside.insert(pic.list);
            continue;
        }
        ASSERT_TRUE(tableLists.contains(pic.list)) << "the skin table has no list " << pic.list.toStdString();
        const QObject* list = owner.findChild<QObject*>(pic.list, Qt::FindDirectChildrenOnly);
        ASSERT_NE(list, nullptr);
        const QMetaObject* meta = list->metaObject();
        const int index = meta->indexOfProperty(pic.property.toLatin1().constData());
        ASSERT_GE(index, meta->propertyOffset()) << "no property " << pic.property.toStdString();
        ASSERT_EQ(meta->property(index).metaType(), QMetaType::fromType<QImage>());
        const QImage value = meta->property(index).read(list).value<QImage>();
        EXPECT_FALSE(value.isNull()) << "left empty";
        EXPECT_EQ(value.size(), pic.size);
    }
    // The exceptions stay true to the generator's table.
    EXPECT_EQ(seenOutside, outsideTheForm);
}
