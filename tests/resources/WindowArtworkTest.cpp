// The window's own pictures are held to the generator's table as the skin lists' are: each one
// embedded, PNG with alpha at its size, within a step of what the generator draws today, and nothing
// embedded under :/window that the table does not name.

#include "Art.h"
#include "DrawnPictureCompare.h"
#include "PictureTable.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using artgen::Picture;
using artgen::windowPictures;

TEST(WindowArtwork, EveryPictureIsEmbeddedAsTheGeneratorDrawsIt) {
    QSet<QString> listed;
    for (const Picture& pic : windowPictures()) {
        SCOPED_TRACE(pic.path().toStdString());
        const QString path = QStringLiteral(":/") + pic.path();
        listed.insert(path);
        QImageReader reader(path);
        ASSERT_EQ(reader.format().toStdString(), "png");
        const QImage embedded = reader.read();
        ASSERT_FALSE(embedded.isNull()) << "missing from the resources";
        EXPECT_TRUE(embedded.hasAlphaChannel());
        EXPECT_EQ(embedded.size(), pic.size);
        EXPECT_TRUE(DrawnAlike(embedded, artgen::draw(pic)));
    }
    QDirIterator it(QStringLiteral(":/window"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_TRUE(listed.contains(f)) << f.toStdString() << " is embedded but not in the picture table";
    }
}

// Stretched pictures must not change along the stretch, or the window shows smears: the strip
// between its 10-pixel ends, the bottom shading along x and the right shading along y.
TEST(WindowArtwork, StretchedPicturesAreEvenAlongTheStretch) {
    struct Case {
        const char* name;
        QRect area;
        bool horizontal;
    } cases[] = {
        {"imgPanelStrip", QRect(10, 0, 40, 37), true},
        {"imgBKWhiteBottom", QRect(0, 0, 8, 8), true},
        {"imgBKWhiteRight", QRect(0, 0, 8, 8), false},
    };
    for (const Case& c : cases) {
        const auto pic = std::find_if(windowPictures().begin(), windowPictures().end(),
                                      [&](const Picture& p) { return p.property == QLatin1String(c.name); });
        ASSERT_NE(pic, windowPictures().end()) << c.name;
        const QImage img = artgen::draw(*pic);
        for (int y = c.area.top(); y <= c.area.bottom(); ++y)
            for (int x = c.area.left(); x <= c.area.right(); ++x) {
                const QPoint first = c.horizontal ? QPoint(c.area.left(), y) : QPoint(x, c.area.top());
                EXPECT_EQ(img.pixel(x, y), img.pixel(first)) << c.name << " at " << x << "," << y;
            }
    }
}
