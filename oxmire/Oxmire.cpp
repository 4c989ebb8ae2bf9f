// The library's state: the product it serves, the program's forms, its two pages and the skin,
// which is kept per user in the platform's settings place.
#include "Oxmire.h"

#include "OxmirePages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

const QString kSkinKey = QStringLiteral("Skin/Index");
constexpr int kDefaultSkinIndex = 1;  // blue

struct TOxmireState {
    QString productName = QStringLiteral("QuorZel File Splitter");
    QString version;
    QString settingsFile;  // empty: the user's own settings
    int skinIndex = kDefaultSkinIndex;
    QPointer<QWidget> mainForm;
    QMap<QString, QPointer<QWidget>> forms;
    QPointer<TOxmirePage> page;
    QPointer<TOurProductsPage> productsPage;
    std::function<bool(const QUrl&)> urlOpener;
};

TOxmireState& State() {
    static TOxmireState state;
    return state;
}

const QString kOrganisation = QStringLiteral("Quorzel");
const QString kApplication = QStringLiteral("Quorzel File Splitter");

std::unique_ptr<QSettings> OpenSettings() {
    if (!State().settingsFile.isEmpty()) return std::make_unique<QSettings>(State().settingsFile, QSettings::IniFormat);
    // A test that turned on the standard paths' test mode never touches the user's own setting.
    if (QStandardPaths::isTestModeEnabled()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        return std::make_unique<QSettings>(folder + '/' + kOrganisation + '/' + kApplication + QStringLiteral(".ini"),
                                           QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
}

// The stored skin index; blue when nothing valid is stored or the file cannot be read.
int ReadSkinIndex() {
    const auto settings = OpenSettings();
    if (settings->status() != QSettings::NoError) return kDefaultSkinIndex;
    bool ok = false;
    const int index = settings->value(kSkinKey).toInt(&ok);
    return ok && index >= 1 && index <= 5 ? index : kDefaultSkinIndex;
}

// QSettings writes a new file beside the old one and renames it over, so a program killed while
// writing leaves the previous setting in place.
void WriteSkinIndex(int index) {
    const auto settings = OpenSettings();
    settings->setValue(kSkinKey, index);
    settings->sync();
}

void ApplySkinToPages() {
    if (State().page) State().page->ApplySkin(State().skinIndex);
    if (State().productsPage) State().productsPage->ApplySkin(State().skinIndex);
}

template <class Page>
Page* ShowPage(QPointer<Page>& slot, QWidget* panel, int x, int y, int width, int height) {
    if (!panel) return nullptr;
    if (slot && slot->parentWidget() != panel) delete slot.data();
    if (!slot) {
        slot = new Page(panel);
        slot->ApplySkin(State().skinIndex);
    }
    slot->Place(x, y, width, height);
    return slot;
}

}  // namespace

QString OxmireProductName() { return State().productName; }
QString OxmireProductVersion() { return State().version; }
QWidget* OxmireMainForm() { return State().mainForm; }

void g_OxmireDLL_InitDLL(const QString& productName, const QString& version, QWidget* mainForm, const QString&, int32_t,
                         int32_t* result, quint8* skinIndex, QScreen*) {
    if (!productName.isEmpty()) State().productName = productName;
    State().version = version;
    State().mainForm = mainForm;
    State().skinIndex = ReadSkinIndex();
    if (result) *result = 0;
    if (skinIndex) *skinIndex = quint8(State().skinIndex);
    ApplySkinToPages();
}

void g_OxmireDLL_ShowOxmire(QWidget* panel, int x, int y, int width, int height) {
    ShowPage(State().page, panel, x, y, width, height);
}

void g_OxmireDLL_ShowOurProducts(QWidget* panel, int x, int y, int width, int height) {
    ShowPage(State().productsPage, panel, x, y, width, height);
}

void g_OxmireDLL_AddForm(const QString& name, QWidget* form) { State().forms.insert(name, form); }

void g_OxmireDLL_FormStyle(QWidget* mainForm) {
    if (mainForm) State().mainForm = mainForm;
}

void g_OxmireDLL_ChangeSize() {
    if (State().page) State().page->FitToPanel();
    if (State().productsPage) State().productsPage->FitToPanel();
}

void g_OxmireDLL_SetSkin(int32_t color) {
    const int value = color & 0xFF;
    if (value > 4) return;
    State().skinIndex = value + 1;
    WriteSkinIndex(State().skinIndex);
    ApplySkinToPages();
}

int OxmireSkinIndex() { return State().skinIndex; }

void OxmireSetSettingsFile(const QString& path) { State().settingsFile = path; }
QString OxmireSettingsFile() {
    return State().settingsFile.isEmpty() ? OpenSettings()->fileName() : State().settingsFile;
}

QUrl OxmireHelpPageUrl() {
    // The page travels inside the library and is written out to the user's cache folder, where the
    // browser can open it; rewritten each time, so an edited or damaged copy never lingers.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
    const QString path = QDir(folder).filePath(QStringLiteral("quorzel-help.html"));
    QFile source(QStringLiteral(":/oxmire/help.html"));
    QSaveFile target(path);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) return {};
    // The command line's usage is filled in from the program's own table.
    target.write(QString::fromUtf8(source.readAll())
                     .replace(QStringLiteral("<!--command-line-usage-->"), CommandLineUsageHtml())
                     .toUtf8());
    if (!target.commit()) return {};
    return QUrl::fromLocalFile(path);
}

void OxmireSetUrlOpener(std::function<bool(const QUrl&)> opener) { State().urlOpener = std::move(opener); }

bool g_OxmireDLL_VisitHomePage() {
    const QUrl url = OxmireHelpPageUrl();
    if (!url.isValid()) return false;
    return State().urlOpener ? State().urlOpener(url) : QDesktopServices::openUrl(url);
}

QWidget* OxmirePage() { return State().page; }
QWidget* OxmireProductsPage() { return State().productsPage; }
