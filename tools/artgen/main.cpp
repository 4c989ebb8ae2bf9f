// artgen: draws the skin artwork.
//
//   artgen <resources-dir>        writes <dir>/skin/<list>/<property>.png|.bmp and <dir>/skin.qrc, and
//                                 the window's own pictures <dir>/window/<name>.png and <dir>/window.qrc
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

int usage() {
    std::fprintf(stderr, "usage: artgen <resources-dir>\n       artgen --preview <out-dir>\n");
    return 2;
}

bool writeQrc(const QString& file, const std::vector<artgen::Picture>& table) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream ts(&out);
    ts << "<!DOCTYPE RCC>\n<!-- Written by tools/artgen; regenerate instead of editing. -->\n"
          "<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const artgen::Picture& pic : table) ts << "    <file>" << pic.path() << "</file>\n";
    ts << "</qresource>\n</RCC>\n";
    ts.flush();
    return out.commit();
}

// Draws one table into dir/<its root>/ and writes dir/<root>.qrc.
int generate(const QDir& dir, const QString& root, const std::vector<artgen::Picture>& table) {
    int failures = 0;
    QSet<QString> written;
    for (const artgen::Picture& pic : table) {
        const QString file = dir.filePath(pic.path());
        if (!QDir().mkpath(QFileInfo(file).path()) || !artgen::save(artgen::draw(pic), pic.format, file)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(file));
            ++failures;
        }
        written.insert(QFileInfo(file).absoluteFilePath());
    }
    const QString qrc = dir.filePath(root + QStringLiteral(".qrc"));
    if (!writeQrc(qrc, table)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(qrc));
        ++failures;
    }
    // Pictures left over from an earlier table would still sit in the folder; name them
    // rather than delete anything.
    QDirIterator it(dir.filePath(root), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = QFileInfo(it.next()).absoluteFilePath();
        if (!written.contains(f))
            std::fprintf(stderr, "artgen: %s is not a picture of the table; remove it\n", qPrintable(f));
    }
    std::printf("artgen: %d pictures written under %s\n", int(table.size()),
                qPrintable(QDir::cleanPath(dir.filePath(root))));
    return failures;
}

int generate(const QString& root) {
    const QDir dir(root);
    const int failures = generate(dir, QStringLiteral("skin"), artgen::pictures()) +
                         generate(dir, QStringLiteral("window"), artgen::windowPictures());
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--preview") {
        // Labels need fonts, and fonts need a GUI application; no display is required.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return artgen::writePreview(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    if (argc != 2 || argv[1][0] == '-') return usage();
    return generate(QString::fromLocal8Bit(argv[1]));
}
