// artgen: draws the skin artwork.
//
//   artgen <resources-dir>        writes <dir>/skin/<list>/<property>.png|.bmp and <dir>/skin.qrc
//   artgen --preview <out-dir>    writes contact sheets of every picture, one per skin
//
// The output depends on nothing but this program, so running it twice gives the same bytes.

#include "Art.h"
#include "PictureTable.h"
#include "Preview.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: artgen <resources-dir>\n       artgen --preview <out-dir>\n");
    return 2;
}

bool writeQrc(const QString& file)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream ts(&out);
    ts << "<!DOCTYPE RCC>\n<!-- Written by tools/artgen; regenerate instead of editing. -->\n"
          "<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const artgen::Picture& pic : artgen::pictures())
        ts << "    <file>" << pic.path() << "</file>\n";
    ts << "</qresource>\n</RCC>\n";
    ts.flush();
    return out.commit();
}

int generate(const QString& root)
{
    QDir dir(root);
    int failures = 0;
    QSet<QString> written;
    for (const artgen::Picture& pic : artgen::pictures()) {
        const QString file = dir.filePath(pic.path());
        if (!QDir().mkpath(QFileInfo(file).path()) || !artgen::save(artgen::draw(pic), pic.format, file)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(file));
            ++failures;
        }
        written.insert(QFileInfo(file).absoluteFilePath());
    }
    if (!writeQrc(dir.filePath(QStringLiteral("skin.qrc")))) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(dir.filePath("skin.qrc")));
        ++failures;
    }
    // Pictures left over from an earlier table would still sit in the folder; name them
    // rather than delete anything.
    QDirIterator it(dir.filePath(QStringLiteral("skin")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = QFileInfo(it.next()).absoluteFilePath();
        if (!written.contains(f))
            std::fprintf(stderr, "artgen: %s is not a picture of the table; remove it\n", qPrintable(f));
    }
    std::printf("artgen: %d pictures written under %s\n", int(artgen::pictures().size()),
                qPrintable(QDir::cleanPath(dir.absolutePath())));
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--preview") {
        // Labels need fonts, and fonts need a GUI application; no display is required.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return artgen::writePreview(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    if (argc != 2 || argv[1][0] == '-')
        return usage();
    return generate(QString::fromLocal8Bit(argv[1]));
}
