// Contact sheets of the support library's pages and boxes in every skin, for looking at them:
//   oxmire.png    the library's page (system and volumes) in the five skins
//   products.png  the page on the program's tools in the five skins
//   boxes.png     the warning, question and information boxes in the five skins
// The pages show this machine's real values. The skin setting goes to a temporary file, so drawing
// the sheets never changes the user's remembered skin.
#include "Oxmire.h"

#include "SkinTypes.h"
#include "Tahoma.h"
#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kPad = 12, kCaption = 20;

// Lays out one picture per skin, two to a row, each under its skin's name.
QImage Sheet(const QString& title, const std::function<QImage(TButtonColor)>& draw) {
    QList<QImage> shots;
    QSize cell;
    for (int c = fBlue; c <= fRed; ++c) {
        shots << draw(TButtonColor(c));
        cell = cell.expandedTo(shots.last().size());
    }
    const int columns = 2, rows = (int(shots.size()) + columns - 1) / columns;
    QImage sheet(kPad + columns * (cell.width() + kPad), kCaption + kPad + rows * (cell.height() + kCaption + kPad),
                 QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter p(&sheet);
    p.setFont(TahomaFont(-13, true));
    p.drawText(kPad, 16, title);
    p.setFont(TahomaFont(-12));
    for (int i = 0; i < shots.size(); ++i) {
        const QPoint at(kPad + (i % columns) * (cell.width() + kPad),
                        kCaption + kPad + (i / columns) * (cell.height() + kCaption + kPad));
        p.drawText(at + QPoint(0, 14), SkinName(TButtonColor(i)));
        p.drawImage(at + QPoint(0, kCaption), shots[i]);
    }
    return sheet;
}

QImage PageShot(void (*show)(QWidget*, int, int, int, int), TButtonColor color) {
    QWidget panel;
    panel.resize(651, 405);
    panel.setStyleSheet(QStringLiteral("background: white;"));
    show(&panel, 0, 0, panel.width(), panel.height());
    g_OxmireDLL_SetSkin(color);
    panel.show();
    QApplication::processEvents();
    return panel.grab().toImage();
}

QImage BoxesShot(TButtonColor color) {
    g_OxmireDLL_SetSkin(color);
    const std::pair<int, const char*> boxes[] = {
        {kOxmireBoxWarning, "Please first select a source file!"},
        {kOxmireBoxQuestion, "Are you sure you want to split the file?"},
        {kOxmireBoxInformation, "Splitting was successful!"},
    };
    QList<QImage> shots;
    int width = 0, height = 0;
    for (const auto& [flags, text] : boxes) {
        std::unique_ptr<QMessageBox> box(
            OxmireCreateMessageBox(nullptr, QString::fromLatin1(text), QStringLiteral("QuorZel File Splitter"), flags));
        box->show();
        QApplication::processEvents();
        shots << box->grab().toImage();
        width += shots.last().width() + kPad;
        height = std::max(height, shots.last().height());
    }
    QImage row(width, height, QImage::Format_RGB32);
    row.fill(QColor(236, 236, 236));
    QPainter p(&row);
    int x = 0;
    for (const QImage& shot : shots) {
        p.drawImage(x, 0, shot);
        x += shot.width() + kPad;
    }
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterTahoma();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUORZEL_GALLERY_DIR);
    QTemporaryDir settings;
    if (!settings.isValid() || !QDir().mkpath(out)) {
        std::fprintf(stderr, "oxmire_gallery: cannot prepare %s\n", qPrintable(out));
        return 1;
    }
    OxmireSetSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    int32_t result = 0;
    quint8 skin = 1;
    g_OxmireDLL_InitDLL(QStringLiteral("QuorZel File Splitter"), QStringLiteral(QUORZEL_VERSION_TEXT), nullptr, {}, 4,
                        &result, &skin, nullptr);
    bool ok = true;
    ok = Sheet(QStringLiteral("Oxmire page"), [](TButtonColor c) { return PageShot(g_OxmireDLL_ShowOxmire, c); })
             .save(QDir(out).filePath(QStringLiteral("oxmire.png"))) &&
         ok;
    ok = Sheet(QStringLiteral("Our Products page"),
               [](TButtonColor c) { return PageShot(g_OxmireDLL_ShowOurProducts, c); })
             .save(QDir(out).filePath(QStringLiteral("products.png"))) &&
         ok;
    ok = Sheet(QStringLiteral("Message boxes"), BoxesShot).save(QDir(out).filePath(QStringLiteral("boxes.png"))) && ok;
    if (!ok) std::fprintf(stderr, "oxmire_gallery: cannot write the sheets into %s\n", qPrintable(out));
    return ok ? 0 : 1;
}
