// Oxmire: the program's support library. It shows the program's message boxes, remembers the skin
// per user, shows two information pages inside panels of the main window, opens the program's help
// page, and answers questions about the operating system and about volumes.
//
// The functions keep the names the program has always called them by; where the old interface
// passed raw buffers the arguments are now named structures, and windows are Qt widgets.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#if defined(OXMIRE_BUILD)
#define OXMIRE_EXPORT Q_DECL_EXPORT
#else
#define OXMIRE_EXPORT Q_DECL_IMPORT
#endif

class QScreen;
class QWidget;

// Flags of a message box, with the values of the Windows message box.
constexpr int kOxmireBoxWarning = 48;      // OK, exclamation icon
constexpr int kOxmireBoxQuestion = 36;     // Yes and No, question icon
constexpr int kOxmireBoxInformation = 64;  // OK, information icon
// Answers of a message box, with the values of the Windows message box.
constexpr int kOxmireAnswerOK = 1;
constexpr int kOxmireAnswerCancel = 2;
constexpr int kOxmireAnswerYes = 6;
constexpr int kOxmireAnswerNo = 7;

// What the library knows about the operating system and the session.
struct TOxmireOSInfo {
    QString osName;         // "Debian GNU/Linux 12 (bookworm)", "Windows 10 Version 22H2"
    QString osVersion;      // "12", "10"
    QString kernelName;     // "linux", "winnt"
    QString kernelVersion;  // "6.1.0-13-amd64", "10.0.19045"
    QString architecture;   // processor architecture of the machine: "x86_64", "arm64"
    QString buildAbi;       // what the program was built for: "x86_64-little_endian-lp64"
    QString machineName;    // host name
    QString userName;       // login name of the user
    QString homeFolder;
    QString tempFolder;
    QString programFolder;  // folder of the running program
    QString locale;         // "en_GB"
    QString qtVersion;      // version of the toolkit in use
    int32_t processorCount = 0;
    int32_t wordBits = 0;  // 32 or 64: the program's pointer width
    int32_t screenCount = 0;
};

// What the library knows about one volume.
struct TOxmireDiskInfo {
    QString drive;       // what was asked for, as the system names it: "D:", or the mount point
    QString label;       // volume label; may be empty
    QString fileSystem;  // "FAT", "FAT32", "NTFS", or the system's own name ("ext4", "tmpfs")
    QString device;      // the device or share that holds the volume, where the system tells
    int64_t totalBytes = -1;
    int64_t freeBytes = -1;    // free for this user
    int64_t largestFile = -1;  // largest single file the file system takes; -1 without a limit
    bool readOnly = false;
};

// --- the program's calls ------------------------------------------------------------------------

// Starts the library: product name and version (shown on its pages), the main window, an unused
// text, the mode value (4), a result set to 0, the skin index byte that receives the remembered skin
// (1 blue, 2 green, 3 black, 4 yellow, 5 red; 1 when nothing valid is stored) and the screen.
OXMIRE_EXPORT void g_OxmireDLL_InitDLL(const QString& productName, const QString& version, QWidget* mainForm,
                                       const QString& reserved, int32_t mode, int32_t* result, quint8* skinIndex,
                                       QScreen* screen);
// Fills info; false when nothing could be learnt.
OXMIRE_EXPORT bool g_OxmireDLL_GetOSInfo(TOxmireOSInfo& info);
// Shows the library's own page (system and volumes) inside panel at x, y with that size; it follows
// the panel's size from then on. A second call moves the same page.
OXMIRE_EXPORT void g_OxmireDLL_ShowOxmire(QWidget* panel, int x, int y, int width, int height);
// Shows the page on the program's tools inside panel, as g_OxmireDLL_ShowOxmire.
OXMIRE_EXPORT void g_OxmireDLL_ShowOurProducts(QWidget* panel, int x, int y, int width, int height);
// Registers a form of the program by name ("frmMain", "frmResource"); a later call with the same
// name replaces the earlier form.
OXMIRE_EXPORT void g_OxmireDLL_AddForm(const QString& name, QWidget* form);
// Remembers the main window: boxes asked for without an owner are shown over it. Called when the
// window is created and on every resize; repeating it changes nothing.
OXMIRE_EXPORT void g_OxmireDLL_FormStyle(QWidget* mainForm);
// Lays the pages out again for their panels' sizes.
OXMIRE_EXPORT void g_OxmireDLL_ChangeSize();
// Stores the skin (TButtonColor 0 blue .. 4 red in the low byte) for the next start and recolours
// the pages and boxes. Other values are ignored.
OXMIRE_EXPORT void g_OxmireDLL_SetSkin(int32_t color);
// Opens the program's help page in the user's browser; false when it could not be opened.
OXMIRE_EXPORT bool g_OxmireDLL_VisitHomePage();
// Shows a message box (flags 48, 36 or 64) over owner and returns the button pressed: 6 Yes, 7 No,
// 1 OK; a question box closed without a button answers 2 (counts as no).
OXMIRE_EXPORT int g_OxmireDLL_MessageBox(QWidget* owner, const QString& text, const QString& title, int flags);
// Fills info for drive ("D:", a mount point, or any path on the volume); false when the volume
// cannot be queried.
OXMIRE_EXPORT bool g_OxmireDLL_GetDiskInfo(const QString& drive, TOxmireDiskInfo& info);

// --- for the library's pages, the program's tests and the gallery ----------------------------------

// The skin index (1 to 5) the library currently uses.
OXMIRE_EXPORT int OxmireSkinIndex();
// Where the skin is stored: empty (the default) is the user's own settings file of the platform's
// usual place (under QStandardPaths' test folder while its test mode is on); a path makes the
// library use that INI file instead (tests). Takes effect at once.
OXMIRE_EXPORT void OxmireSetSettingsFile(const QString& path);
OXMIRE_EXPORT QString OxmireSettingsFile();
// The help page's address (a local file, written out of the library when needed).
OXMIRE_EXPORT QUrl OxmireHelpPageUrl();
// Opens URLs for g_OxmireDLL_VisitHomePage; tests replace it. An empty function restores the browser.
OXMIRE_EXPORT void OxmireSetUrlOpener(std::function<bool(const QUrl&)> opener);
// Where the volume answers learn a volume's file-system name ("FAT", "FAT32", "NTFS" or the
// system's own name; nothing when unknown), as the program's split and merge checks do through the
// engine; tests replace it to see a volume as FAT or FAT32. The library has a copy of the engine of
// its own, which the program's replacement does not reach. An empty function restores the system's
// answer.
OXMIRE_EXPORT void OxmireSetFileSystemNameSource(
    std::function<std::optional<std::string>(const std::string& drive)> source);
// Where the volume answers learn a volume's free bytes, as the engine's checks count them; tests
// replace it in the library's copy of the engine, as above. An empty function restores the
// system's answer.
OXMIRE_EXPORT void OxmireSetFreeByteSource(std::function<std::optional<int64_t>(const std::string& drive)> source);
// Every mounted volume, as the library's page lists it (ready volumes only).
OXMIRE_EXPORT QList<TOxmireDiskInfo> OxmireVolumes();
// The pages shown in panels so far (nullptr before the first show); for tests and the gallery.
OXMIRE_EXPORT QWidget* OxmirePage();
OXMIRE_EXPORT QWidget* OxmireProductsPage();

// One message box as it was asked for.
struct TOxmireShownBox {
    QWidget* owner = nullptr;
    QString text;
    QString title;
    int flags = 0;
    int answer = 0;
};

// The seam tests answer message boxes through. While answers are queued, each box takes the next
// one instead of being shown; every box asked for (answered or shown) is recorded.
class OXMIRE_EXPORT TOxmireBoxHook {
public:
    static void PushAnswer(int answer);
    static int PendingAnswers();
    static QList<TOxmireShownBox> Shown();
    // Forgets queued answers and the record.
    static void Reset();
};

// Builds the box g_OxmireDLL_MessageBox shows (not yet shown; the caller owns it), so that tests can
// look at its icon, buttons and skin.
class QMessageBox;
OXMIRE_EXPORT QMessageBox* OxmireCreateMessageBox(QWidget* owner, const QString& text, const QString& title, int flags);
// The Windows answer of a finished box.
OXMIRE_EXPORT int OxmireAnswerOf(const QMessageBox& box);
