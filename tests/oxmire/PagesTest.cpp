// The two information pages: inside their panels, following the panel's size and the skin, with
// real values and this program's texts; and the help page that opens from them.
#include "Oxmire.h"

#include "CommandLineUsage.h"
#include "LwVclPublic.h"
#include "SkinTypes.h"
#include "Version.h"
#include "platform/Platform.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <string>

#include <gtest/gtest.h>

namespace {

// Each test gets its own settings file and a shown 700×524 window with a 651×405 panel at (24, 72)
// for the pages to fill.
class OxmirePages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The settings file is set before InitDLL, which reads the stored skin from it, so the
        // tests touch only this temporary file.
        OxmireSetSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
        int32_t result = 0;
        quint8 skin = 1;
        g_OxmireDLL_InitDLL(QStringLiteral("QuorZel File Splitter"), QStringLiteral(QUORZEL_VERSION_TEXT), &window, {},
                            4, &result, &skin, nullptr);
        window.resize(700, 524);
        panel = new QWidget(&window);
        panel->setGeometry(24, 72, 651, 405);
        window.show();
    }
    // Clearing both overrides keeps them out of later tests.
    void TearDown() override {
        OxmireSetSettingsFile({});
        OxmireSetUrlOpener({});
    }
    // This takes the plain text of the page's first QTextBrowser, so every page is expected to
    // have one.
    static QString BodyText(QWidget* page) { return page->findChild<QTextBrowser*>()->toPlainText(); }
    // What quorzel --help lists: every command's synopsis, the program's own options, the exit statuses.
    static QStringList CommandLineLines() {
        // After the help and version line and the exit status text, each command adds a line
        // "quorzel", its name, then its synopsis.
        QStringList lines = {QStringLiteral("quorzel --help | --version"),
                             QString::fromStdString(std::string(quorzel::kExitStatusText))};
        for (const quorzel::CommandText& c : quorzel::kCommandTexts)
            lines << QString::fromStdString(std::string("quorzel ").append(c.name).append(" ").append(c.synopsis));
        return lines;
    }

    QTemporaryDir dir;
    QWidget window;
    QWidget* panel = nullptr;
};

}  // namespace

// Each page must take the rectangle it was shown with inside the panel, follow later resizes of
// the panel, and stay one object when shown again, restyled or resized.
TEST_F(OxmirePages, EachPageFillsItsPanelAndFollowsItsSize) {
    using Show = void (*)(QWidget*, int, int, int, int);
    using Get = QWidget* (*)();
    const std::pair<Show, Get> pages[] = {{g_OxmireDLL_ShowOxmire, OxmirePage},
                                          {g_OxmireDLL_ShowOurProducts, OxmireProductsPage}};
    for (const auto& [show, get] : pages) {
        panel->resize(651, 405);
        show(panel, 0, 0, panel->width(), panel->height());
        QWidget* page = get();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->parentWidget(), panel);
        EXPECT_EQ(page->geometry(), QRect(0, 0, 651, 405));
        panel->resize(900, 600);
        EXPECT_EQ(page->geometry(), QRect(0, 0, 900, 600));
        // Showing again (as after a restart of the window's layout) keeps one page.
        show(panel, 0, 0, panel->width(), panel->height());
        EXPECT_EQ(get(), page);
        g_OxmireDLL_FormStyle(&window);
        g_OxmireDLL_ChangeSize();
        g_OxmireDLL_ChangeSize();
        EXPECT_EQ(page->geometry(), QRect(0, 0, 900, 600));
    }
}

// The page must name the OS and the user, and list the temporary folder's volume with its file
// system.
TEST_F(OxmirePages, TheLibraryPageShowsThisSystemAndItsVolumes) {
    g_OxmireDLL_ShowOxmire(panel, 0, 0, panel->width(), panel->height());
    const QString text = BodyText(OxmirePage());
    TOxmireOSInfo os;
    g_OxmireDLL_GetOSInfo(os);
    EXPECT_TRUE(text.contains(os.osName));
    EXPECT_TRUE(text.contains(os.userName));
    TOxmireDiskInfo tmp;
    ASSERT_TRUE(g_OxmireDLL_GetDiskInfo(dir.path(), tmp));
    EXPECT_TRUE(text.contains(tmp.drive)) << text.toStdString();
    EXPECT_TRUE(text.contains(tmp.fileSystem));
}

TEST_F(OxmirePages, AFat32VolumeShowsTheLargestFileItTakes) {
    // The volume of the temporary folder, taken for FAT32 by the engine's checks.
    const std::string drive = quorzel::platform::DriveOf(dir.path().toStdString());
    // Only the temporary folder's drive is reported as FAT32; every other drive gets its real
    // name.
    OxmireSetFileSystemNameSource([&](const std::string& asked) -> std::optional<std::string> {
        if (asked == drive) return "FAT32";
        return quorzel::platform::VolumeFileSystemName(asked);
    });
    g_OxmireDLL_ShowOxmire(panel, 0, 0, panel->width(), panel->height());
    const QStringList cells = BodyText(OxmirePage()).split(QLatin1Char('\n'));
    // The source is cleared only after the text has been taken, because the page reads it while
    // building.
    OxmireSetFileSystemNameSource({});
    // Volume (with its label, if any), file system, free, total, largest file: one cell a line.
    const qsizetype row = cells.indexOf(QRegularExpression(
        QStringLiteral("^%1( .*)?$").arg(QRegularExpression::escape(QString::fromStdString(drive)))));
    ASSERT_GE(row, 0);
    ASSERT_LT(row + 4, cells.size());
    EXPECT_EQ(cells[row + 1], QStringLiteral("FAT32"));
    // Non-digits are stripped so that number grouping does not matter; 4294967295 is 2^32 − 1.
    EXPECT_EQ(QString(cells[row + 4]).remove(QRegularExpression(QStringLiteral("[^0-9]"))),
              QStringLiteral("4294967295"));
}

TEST_F(OxmirePages, TheProductsPageTellsHowToUseTheTools) {
    g_OxmireDLL_ShowOurProducts(panel, 0, 0, panel->width(), panel->height());
    const QString text = BodyText(OxmireProductsPage());
    // Besides the version and the two commands, the page must give each way of joining pieces and
    // checking them: copy /b, cat, the shell script, and the sha256sum check.
    for (const char* needle : {"QuorZel File Splitter " QUORZEL_VERSION_TEXT, "quorzel split", "quorzel merge",
                               "copy /b", "cat ", "sh movie.avi.sh", "sha256sum -c movie.avi.sha256"})
        EXPECT_TRUE(text.contains(QLatin1String(needle))) << needle;
}

TEST_F(OxmirePages, TheProductsPageListsTheCommandLineAsItsHelpDoes) {
    g_OxmireDLL_ShowOurProducts(panel, 0, 0, panel->width(), panel->height());
    // The shown text, so that a synopsis that lost its markup characters to the HTML fails.
    const QString text = BodyText(OxmireProductsPage());
    for (const QString& line : CommandLineLines()) EXPECT_TRUE(text.contains(line)) << line.toStdString();
}

TEST_F(OxmirePages, ThePagesFollowTheSkin) {
    g_OxmireDLL_ShowOxmire(panel, 0, 0, panel->width(), panel->height());
    g_OxmireDLL_ShowOurProducts(panel, 0, 0, panel->width(), panel->height());
    // Both pages are already shown, so every skin from fBlue to fRed has to reach pages that
    // exist; the pixel at (2, 44) must be within 12 per channel of the skin's window colour.
    for (int color = fBlue; color <= fRed; ++color) {
        g_OxmireDLL_SetSkin(color);
        const QColor skin = ColorToRGB(SkinWindowColor(TButtonColor(color)));
        for (QWidget* page : {OxmirePage(), OxmireProductsPage()}) {
            // The band's lower rows carry the skin's window colour.
            const QColor band = page->grab().toImage().pixelColor(2, 44);
            EXPECT_NEAR(band.red(), skin.red(), 12) << color;
            EXPECT_NEAR(band.green(), skin.green(), 12) << color;
            EXPECT_NEAR(band.blue(), skin.blue(), 12) << color;
        }
    }
}

TEST_F(OxmirePages, TheHomePageIsTheProgramsOwnHelpPage) {
    QStandardPaths::setTestModeEnabled(true);  // the page is written out to the cache folder
    QUrl opened;
    // The opener only records the URL and reports success, so no browser starts.
    OxmireSetUrlOpener([&opened](const QUrl& url) {
        opened = url;
        return true;
    });
    ASSERT_TRUE(g_OxmireDLL_VisitHomePage());
    ASSERT_TRUE(opened.isLocalFile()) << opened.toString().toStdString();
    QFile page(opened.toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("Quorzel File Splitter"));
    // The written page may hold no web links.
    EXPECT_FALSE(html.contains("http://"));
    EXPECT_FALSE(html.contains("https://"));
    for (const QString& line : CommandLineLines())
        EXPECT_TRUE(html.contains(line.toHtmlEscaped().toUtf8())) << line.toStdString();
}
