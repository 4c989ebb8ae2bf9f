/*
 * Builds the two information pages as child widgets of a panel. TOxmirePageBase paints the
 * coloured band and lays out the title, subtitle, band buttons and a read-only text browser. It
 * follows the panel's resizes through an event filter on the panel. Each subclass supplies
 * BodyHtml, which Refresh prefixes with the skin's style sheet and loads into the browser, but
 * only while the page is visible. ApplySkin restyles the band buttons, refreshes the body and
 * repaints the band.
 */
#include "OxmirePages.h"

#include "CommandLineUsage.h"
#include "OxmireLook.h"
#include "SizeHelpers.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

// Shared by paintEvent and LayOut: the band occupies rows 0 to 47, a one-pixel line sits at row 48
// and the body starts at row 52.
constexpr int kBandHeight = 48;
constexpr int kMargin = 12;

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Negative byte counts, such as the -1 a TOxmireDiskInfo keeps when a size is unknown, show as
// "?".
QString SizeText(int64_t bytes) {
    return bytes < 0 ? QStringLiteral("?") : QString::fromStdString(quorzel::SizeToText(bytes));
}

// The text style of a body in a look.
QString BodyStyle(const TOxmireLook& look) {
    // Placeholders: %1 body text, %2 dark accent for headings and limits, %3 tint for table
    // headers and pre blocks, %4 muted text.
    return QStringLiteral(
               "<style>"
               "body { color: %1; }"
               "h3 { color: %2; font-size: 13px; margin-top: 10px; margin-bottom: 4px; }"
               "th { background-color: %3; color: %1; text-align: left; padding: 3px 8px; }"
               "td { padding: 2px 8px; }"
               "p { line-height: 125%; }"
               "td.num, th.num { text-align: right; }"
               ".muted { color: %4; }"
               ".limit { color: %2; font-weight: bold; }"
               "pre { background-color: %3; color: %1; white-space: pre-wrap; }"
               "</style>")
        .arg(look.text.name(), look.accentDark.name(), look.tint.name(), look.muted.name());
}

}  // namespace

// The panel becomes the page's parent, so the page is deleted with it and FitToPanel measures it.
TOxmirePageBase::TOxmirePageBase(QWidget* panel, const QString& title, const QString& subtitle)
    : QWidget(panel),
      FTitle(new QLabel(title, this)),
      FSubtitle(new QLabel(subtitle, this)),
      FBody(new QTextBrowser(this)) {
    // Own rules, so that a style sheet of the panel cannot paint over the band or the body.
    const QString onBand = QStringLiteral("color: white; background: transparent; border: none;");
    FTitle->setStyleSheet(onBand);
    FSubtitle->setStyleSheet(onBand);
    FBody->setStyleSheet(QStringLiteral("QTextBrowser { background: white; }"));
    FTitle->setFont(OxmireFont(16, true));
    FSubtitle->setFont(OxmireFont(12));
    FBody->setFont(OxmireFont(12));
    FBody->setFrameShape(QFrame::NoFrame);
    FBody->setOpenLinks(false);
    FBody->setReadOnly(true);
    FBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FBody->setAccessibleName(title);
    setAutoFillBackground(false);
    // With a null panel no filter is installed and FitToPanel only lays the children out again.
    if (panel) panel->installEventFilter(this);
}

// Restyling and laying out again right away makes a button added after construction match the skin
// and take its place in the band at once.
QPushButton* TOxmirePageBase::AddBandButton(const QString& caption, const QString& accessibleName) {
    auto* button = new QPushButton(caption, this);
    button->setAccessibleName(accessibleName);
    button->setFont(OxmireFont(12, true));
    button->setCursor(Qt::PointingHandCursor);
    FButtons << button;
    ApplySkin(FSkinIndex);
    LayOut();
    return button;
}

// The offset is kept so that FitToPanel can later size the page as the panel less that offset.
void TOxmirePageBase::Place(int x, int y, int width, int height) {
    FOffset = QPoint(x, y);
    setGeometry(x, y, qMax(0, width), qMax(0, height));
    LayOut();
    show();
}

// With offset (10, 20) in a 600×400 panel the page becomes 590×380; a panel smaller than the
// offset gives size 0, not a negative one.
void TOxmirePageBase::FitToPanel() {
    if (const QWidget* panel = parentWidget())
        setGeometry(FOffset.x(), FOffset.y(), qMax(0, panel->width() - FOffset.x()),
                    qMax(0, panel->height() - FOffset.y()));
    LayOut();
}

// Band buttons are placed from the right edge in the order they were added, 6 pixels apart. On a
// page 400 wide with buttons 60 and 80 wide, the first spans 328 to 388 and the second 242 to 322.
void TOxmirePageBase::LayOut() {
    FTitle->setGeometry(kMargin, 6, width() - 2 * kMargin, 20);
    FSubtitle->setGeometry(kMargin, 27, width() - 2 * kMargin, 16);
    int right = width() - kMargin;
    for (QPushButton* button : FButtons) {
        const QSize size = button->sizeHint();
        right -= size.width();
        button->setGeometry(right, (kBandHeight - size.height()) / 2, size.width(), size.height());
        right -= 6;
    }
    // The body is indented by half the margin on each side and fills the page below the band;
    // sizes are clamped at 0 for tiny pages.
    FBody->setGeometry(kMargin / 2, kBandHeight + 4, qMax(0, width() - kMargin), qMax(0, height() - kBandHeight - 4));
}

// The skin index is stored first, because Refresh and paintEvent read FSkinIndex rather than the
// argument.
void TOxmirePageBase::ApplySkin(int skinIndex) {
    FSkinIndex = skinIndex;
    const TOxmireLook look = OxmireLookOf(skinIndex);
    const QString buttonStyle =
        QStringLiteral(
            "QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 3px;"
            " padding: 3px 12px; }"
            "QPushButton:hover { background: %3; }"
            "QPushButton:pressed { background: %4; color: white; }")
            .arg(look.accentDark.name(), look.accentDark.name(), look.tint.name(), look.accentDark.name());
    for (QPushButton* button : FButtons) button->setStyleSheet(buttonStyle);
    Refresh();
    update();
}

void TOxmirePageBase::Refresh() {
    // Asking every volume can take a while (a network mount that does not answer), so a page that
    // nobody sees waits until it is shown.
    if (!isVisible()) return;
    const TOxmireLook look = OxmireLookOf(FSkinIndex);
    // setHtml moves the view back to the top, so the scroll position is saved and restored and a
    // refresh does not jump.
    const int scroll = FBody->verticalScrollBar() ? FBody->verticalScrollBar()->value() : 0;
    FBody->setHtml(BodyStyle(look) + BodyHtml());
    if (FBody->verticalScrollBar()) FBody->verticalScrollBar()->setValue(scroll);
}

// The event is passed on, so the panel still handles its own resize.
bool TOxmirePageBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) FitToPanel();
    return QWidget::eventFilter(watched, event);
}

// The whole page is filled white, then the band is drawn as a gradient from a lighter accent down
// to the accent, then a dark accent line under it.
void TOxmirePageBase::paintEvent(QPaintEvent*) {
    const TOxmireLook look = OxmireLookOf(FSkinIndex);
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QLinearGradient band(0, 0, 0, kBandHeight);
    band.setColorAt(0, look.accent.lighter(115));
    band.setColorAt(1, look.accent);
    p.fillRect(QRect(0, 0, width(), kBandHeight), band);
    p.fillRect(QRect(0, kBandHeight, width(), 1), look.accentDark);
}

void TOxmirePageBase::showEvent(QShowEvent* event) {
    // Volumes come and go; every show lists them as they are now.
    Refresh();
    QWidget::showEvent(event);
}

// Help is added first and so sits rightmost, with Refresh to its left.
TOxmirePage::TOxmirePage(QWidget* panel)
    : TOxmirePageBase(panel, QStringLiteral("System and volumes"),
                      QStringLiteral("Where a piece of a given size can be written")) {
    setObjectName(QStringLiteral("OxmirePage"));
    setAccessibleName(QStringLiteral("System and volumes"));
    connect(AddBandButton(QStringLiteral("Help"), QStringLiteral("Open the help page")), &QPushButton::clicked, this,
            [] { g_OxmireDLL_VisitHomePage(); });
    connect(AddBandButton(QStringLiteral("Refresh"), QStringLiteral("List the volumes again")), &QPushButton::clicked,
            this, &TOxmirePageBase::Refresh);
}

// The result of g_OxmireDLL_GetOSInfo is not checked; fields it leaves unfilled show as empty
// text, with 0 processors.
QString TOxmirePage::BodyHtml() const {
    TOxmireOSInfo os;
    g_OxmireDLL_GetOSInfo(os);
    const QLocale locale;
    QString html = QStringLiteral("<h3>This computer</h3><table cellspacing='0'>");
    // Both cells are HTML-escaped, so names and paths containing < or & show as written.
    auto row = [&html](const QString& name, const QString& value) {
        html += QStringLiteral("<tr><td class='muted'>%1</td><td>%2</td></tr>").arg(Escaped(name), Escaped(value));
    };
    row(QStringLiteral("Operating system"), os.osName);
    row(QStringLiteral("Kernel"), os.kernelName + QLatin1Char(' ') + os.kernelVersion);
    row(QStringLiteral("Machine"), QStringLiteral("%1, %2, %3 processors")
                                       .arg(os.machineName, os.architecture, QString::number(os.processorCount)));
    row(QStringLiteral("User"), os.userName);
    if (!os.programFolder.isEmpty()) row(QStringLiteral("Program folder"), os.programFolder);
    html += QStringLiteral("</table>");

    html += QStringLiteral(
        "<h3>Volumes</h3><table cellspacing='0' width='100%'>"
        "<tr><th>Volume</th><th>File system</th><th class='num'>Free</th>"
        "<th class='num'>Total</th><th class='num'>Largest file</th></tr>");
    const QList<TOxmireDiskInfo> volumes = OxmireVolumes();
    for (const TOxmireDiskInfo& v : volumes) {
        // The volume name is escaped before the label's span is appended, so only the label markup
        // stays live HTML.
        QString name = Escaped(QDir::toNativeSeparators(v.drive));
        // A label equal to the drive name is left out rather than shown twice.
        if (!v.label.isEmpty() && v.label != v.drive)
            name += QStringLiteral(" <span class='muted'>%1</span>").arg(Escaped(v.label));
        // Read-only wins over any size limit. A known limit such as 4294967295 is written with the
        // default locale's grouping ("4,294,967,295 bytes" in en_GB). Only -1 gives "beyond 4 GB".
        QString largest;
        if (v.readOnly)
            largest = QStringLiteral("<span class='muted'>read-only</span>");
        else if (v.largestFile >= 0)
            largest =
                QStringLiteral("<span class='limit'>%1 bytes</span>").arg(locale.toString(qlonglong(v.largestFile)));
        else
            largest = QStringLiteral("beyond 4 GB");
        // name and largest already hold HTML and are not escaped again; the file system and size
        // texts are.
        html += QStringLiteral(
                    "<tr><td>%1</td><td>%2</td><td class='num'>%3</td><td class='num'>%4</td>"
                    "<td class='num'>%5</td></tr>")
                    .arg(name, Escaped(v.fileSystem), Escaped(SizeText(v.freeBytes)), Escaped(SizeText(v.totalBytes)),
                         largest);
    }
    // An empty volume list still leaves a row spanning all five columns, so the table never ends
    // at its header alone.
    if (volumes.isEmpty())
        html += QStringLiteral("<tr><td colspan='5' class='muted'>No volume could be read.</td></tr>");
    html += QStringLiteral(
        "</table><p class='muted'>A FAT32 volume takes no file of 4 GB or more (at most "
        "4,294,967,295 bytes), a FAT volume none of 2 GB or more (at most 2,147,483,647 bytes). "
        "Choose a piece size below the limit of the volume the pieces go to, or another volume. "
        "Every piece also needs room: the free space must exceed the pieces by 400 KB.</p>");
    return html;
}

QString CommandLineUsageHtml() {
    // Lines in a <pre> break with <br>: a line break would start a block of its own, whose
    // background then covers the underscores and descenders of the line above.
    QStringList synopses;
    for (const std::string& line : quorzel::CommandLineSynopses()) synopses << Escaped(QString::fromStdString(line));
    // The exit-status text is a string_view, not necessarily null-terminated, so its length is
    // passed to fromUtf8 explicitly.
    const std::string_view exitStatus = quorzel::kExitStatusText;
    return QStringLiteral("<pre>%1</pre><p>%2</p>")
        .arg(synopses.join(QStringLiteral("<br>")),
             Escaped(QString::fromUtf8(exitStatus.data(), static_cast<qsizetype>(exitStatus.size()))));
}

// The title and version come from what g_OxmireDLL_InitDLL handed over, so they are fixed when the
// page is built.
TOurProductsPage::TOurProductsPage(QWidget* panel)
    : TOxmirePageBase(panel, OxmireProductName(), QStringLiteral("Version %1").arg(OxmireProductVersion())) {
    setObjectName(QStringLiteral("OurProductsPage"));
    setAccessibleName(QStringLiteral("Quorzel tools"));
    connect(AddBandButton(QStringLiteral("Help"), QStringLiteral("Open the help page")), &QPushButton::clicked, this,
            [] { g_OxmireDLL_VisitHomePage(); });
}

// The three values are substituted in one multi-argument arg call. Percent signs in the version or
// the product name are therefore not replaced again. The usage HTML goes in unescaped because
// CommandLineUsageHtml has already escaped its text.
QString TOurProductsPage::BodyHtml() const {
    const QString version = Escaped(OxmireProductVersion());
    return QStringLiteral(
               "<h3>%2 %1: this window</h3>"
               "<p>Cuts a file into numbered pieces (<i>name</i>.QuorzelSp0, .QuorzelSp1, &hellip;) by a number of "
               "pieces or by a piece size in MB, KB or bytes, and joins a set of pieces back into a file identical "
               "to the original. Every piece is checked against the source, and a missing or damaged piece stops "
               "a join. Beside the pieces it leaves a checksum list (<i>name</i>.sha256) and two join scripts, one "
               "for the Windows command interpreter and one for <code>sh</code>.</p>"
               "<h3>quorzel %1: the command line</h3>"
               "<p>The same engine for scripts and servers, without size caps:</p>"
               "%3"
               "<h3>Joining pieces without Quorzel</h3>"
               "<p>On Windows, run the batch file left beside the pieces, or join them in order yourself:</p>"
               "<pre>copy /b \"movie.avi.QuorzelSp0\"+\"movie.avi.QuorzelSp1\"+\"movie.avi.QuorzelSp2\" "
               "\"movie.avi\"</pre>"
               "<p>Elsewhere, run <code>sh movie.avi.sh</code>, also left beside the pieces: it joins them with "
               "<code>cat</code> and checks the result. Or join them yourself in order of their number (piece 10 "
               "follows piece 9, which a wildcard would not keep) and check them with the checksum list:</p>"
               "<pre>cat movie.avi.QuorzelSp0 movie.avi.QuorzelSp1 movie.avi.QuorzelSp2 &gt; movie.avi<br>"
               "sha256sum -c movie.avi.sha256</pre>")
        .arg(version, Escaped(OxmireProductName()), CommandLineUsageHtml());
}
