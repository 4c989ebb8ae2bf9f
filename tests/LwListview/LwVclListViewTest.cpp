// Skinned list view: published properties, the skinned header and border, the owner's row painting,
// the header check box, and skinned scroll bars attached to the list.
#include "ListTestSupport.h"
#include "LwVclListView.h"
#include "LwVclScrollBar.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Each skin picture gets its own colour, and each has one channel of 120 or more, so reading one
// pixel tells which strip was drawn, and none of them counts as caption ink in CaptionInk.
const QRgb kNormal = qRgb(10, 200, 10), kOver = qRgb(10, 10, 200), kDown = qRgb(200, 10, 10),
           kDisable = qRgb(120, 120, 120), kSplit = qRgb(250, 250, 0);

// Returns a solid picture of one colour. The default 5 x 20 serves the header strips; separators
// and check-box pictures pass their own sizes.
QImage Strip(QRgb colour, int w = 5, int h = 20) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Stores each picture under its family name followed by n, for example "PicHeaderBGNormal4" when n
// is 4. It then adds the border colour and the scroll-bar sheets under the same number.
void FillHeaderList(TLwVclScrollbarPicList& list, int n) {
    const auto set = [&](const char* family, const QImage& image) {
        list.setProperty(QStringLiteral("%1%2").arg(QLatin1String(family)).arg(n).toLatin1(), image);
    };
    set("PicHeaderBGNormal", Strip(kNormal));
    set("PicHeaderBGOver", Strip(kOver));
    set("PicHeaderBGDown", Strip(kDown));
    set("PicHeaderBGDisable", Strip(kDisable));
    set("PicSplit", Strip(kSplit, 2, 13));
    // The border test expects this value to show as pure red, so its low byte is read as red.
    list.setProperty(QStringLiteral("BorderColor%1").arg(n).toLatin1(), 0x0000FF);
    FillScrollList(list, n);
}

// A 360 x 260 page holds a 300 x 200 list at (10, 10), with two columns of 100 and 80 pixels,
// skinned from pics. pics is declared before page, so it is destroyed after it; the list, a child
// of page, never holds a pointer to a destroyed picture list.
class ListFixture : public ::testing::Test {
protected:
    TLwVclScrollbarPicList pics;
    QWidget page;
    TLwVclListView* list = new TLwVclListView(&page);
    QStandardItemModel* model = new QStandardItemModel(0, 2, list);

    void SetUp() override {
        // The pictures go under number 4, the same number passed to SetPicstyle below.
        FillHeaderList(pics, 4);
        page.resize(360, 260);
        list->setGeometry(10, 10, 300, 200);
        model->setHorizontalHeaderLabels({QStringLiteral("File name"), QStringLiteral("File size")});
        list->setModel(model);
        list->setColumnWidth(0, 100);
        list->setColumnWidth(1, 80);
        list->SetPicList(&pics);
        list->SetPicstyle(4);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // Parks the pointer outside the list, which covers 10..310 by 10..210 on the page, so no
        // header item starts out hot.
        QTest::mouseMove(&page, QPoint(350, 250));
    }
    QHeaderView* Header() const { return list->header(); }
    // Only the header's viewport is grabbed, so x in the image is the section position: column 0
    // covers 0..99 and column 1 covers 100..179.
    QImage HeaderShot() const { return Header()->viewport()->grab().toImage(); }
    void AddRows(int n) {
        for (int i = 0; i < n; ++i)
            model->appendRow({new QStandardItem(QStringLiteral("piece.QuorzelSp%1").arg(i)),
                              new QStandardItem(QStringLiteral("4 MB"))});
    }
    // The rectangle is in viewport coordinates, matching a grab of the list's viewport.
    QRect RowRect(int row) const { return list->visualRect(model->index(row, 0)); }
};

// Lets the list finish its delayed layout and the scroll area show or hide its bars.
void Settle() {
    // Several short waits, each of which runs the event loop again, because one layout pass can
    // queue the next.
    for (int i = 0; i < 3; ++i) QTest::qWait(1);
}

// Bounding box of the near-black pixels (every channel below 60) inside area. None of the skin
// colours qualifies, so only caption text counts. The box stays empty when nothing is found,
// because or-ing an empty rectangle with a 1 x 1 one gives the 1 x 1.
QRect CaptionInk(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qRed(image.pixel(x, y)) < 60 && qGreen(image.pixel(x, y)) < 60 && qBlue(image.pixel(x, y)) < 60)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(LwVclListViewProperties, PublishedUnderTheirNamesWithTheirInitialValues) {
    TLwVclListView list;  // a parent widget alone is enough
    const std::pair<const char*, QVariant> expected[] = {
        {"BorderColor", 0},
        {"Picstyle", 1},
        {"CheckboxLeft", 0},
        {"StatueInterval", 4},
        {"TextInterval", 4},
        {"SortInterval", 4},
        {"nInterval", 4},
        {"HeaderupIntervar", 0},
        {"HeaderDownX", 1},
        {"HeaderDownY", 1},
        {"UserPaint", false},
        {"MyVisible", true},
        {"IsHeaderEarsebkgnd", false},
        {"isPosheader", true},
        {"HaveAngle", false},
    };
    // Each property is compared by name and the name is printed on failure.
    for (const auto& [name, value] : expected) EXPECT_EQ(list.property(name), value) << name;
    EXPECT_EQ(list.property("PicList").value<TLwVclScrollbarPicList*>(), nullptr);
    EXPECT_EQ(list.property("StatueCheckbox").value<TLwVclListCheckbox*>(), nullptr);
    EXPECT_TRUE(list.property("HeadImgSort").value<QList<QImage>>().isEmpty());
    // Both 6 and 0 lie outside the accepted styles, so neither changes the initial 1.
    list.setProperty("Picstyle", 6);
    list.setProperty("Picstyle", 0);
    EXPECT_EQ(list.Picstyle(), 1);
    // With no model, every column, even one that does not exist, reports no sort image.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(list.SortImageIndex(c), -1);
}

TEST_F(ListFixture, HeaderStripsSeparatorsAndTheFillRightOfTheLastColumn) {
    const QImage shot = HeaderShot();
    const int h = shot.height();
    // The row just above the bottom lies below both the caption and the 13-pixel separator, so it
    // shows only the background strip.
    EXPECT_EQ(shot.pixel(3, h - 2), kNormal);    // column 0
    EXPECT_EQ(shot.pixel(150, h - 2), kNormal);  // column 1
    EXPECT_EQ(shot.pixel(250, h - 2), kNormal);  // the fill after the last column
    // The 2-pixel separator takes the last two pixels of column 0, x 98 and 99. Pixel 97 keeps the
    // background.
    EXPECT_EQ(shot.pixel(98, h / 2), kSplit);    // separator at the right edge of column 0
    EXPECT_EQ(shot.pixel(99, h / 2), kSplit);
    EXPECT_EQ(shot.pixel(97, h / 2), kNormal);

    // A sort image sits at the right of its column, nInterval from the edge.
    list->SetHeadImgSort({Strip(qRgb(255, 0, 255), 8, 8)});
    list->SetSortImageIndex(0, 0);
    const QImage sorted = HeaderShot();
    // The 8 x 8 image ends nInterval (4) before the column's right edge at 100, so it spans x
    // 88..95 and is centred vertically at (h - 8) / 2. Sampling 4 rows down hits its middle.
    EXPECT_EQ(sorted.pixel(100 - 4 - 1, (h - 8) / 2 + 4), qRgb(255, 0, 255));
    EXPECT_EQ(sorted.pixel(100 - 4 - 8, (h - 8) / 2 + 4), qRgb(255, 0, 255));
    // x 87 is one pixel left of the image.
    EXPECT_NE(sorted.pixel(100 - 4 - 9, (h - 8) / 2 + 4), qRgb(255, 0, 255));

    // Disabling swaps every strip, the fill after the last column included, for the disabled one.
    list->setEnabled(false);
    const QImage disabled = HeaderShot();
    EXPECT_EQ(disabled.pixel(3, h - 2), kDisable);
    EXPECT_EQ(disabled.pixel(250, h - 2), kDisable);
}

TEST_F(ListFixture, HotAndPressedItemsShowTheirStripsWithoutSeparator) {
    const int h = Header()->height();
    // x 150 falls in column 1 (100..179).
    QTest::mouseMove(Header()->viewport(), QPoint(150, h / 2));
    EXPECT_EQ(list->HotColumn(), 1);
    QImage shot = HeaderShot();
    EXPECT_EQ(shot.pixel(150, h - 2), kOver);
    // x 179 is where column 1's separator would be. The hot item keeps its over strip there
    // instead.
    EXPECT_EQ(shot.pixel(179, h / 2), kOver);  // no separator on the hot item
    EXPECT_EQ(shot.pixel(3, h - 2), kNormal);

    // The press is in column 0 while column 1 is still hot.
    QTest::mousePress(Header()->viewport(), Qt::LeftButton, {}, QPoint(50, h / 2));
    EXPECT_EQ(list->PressedColumn(), 0);
    shot = HeaderShot();
    EXPECT_EQ(shot.pixel(3, h - 2), kDown);
    // The pressed item also has no separator at x 99.
    EXPECT_EQ(shot.pixel(99, h / 2), kDown);
    EXPECT_EQ(shot.pixel(150, h - 2), kNormal);
    // Dragged off the item it shows normal until the pointer returns.
    QTest::mouseMove(Header()->viewport(), QPoint(150, h / 2));
    EXPECT_EQ(HeaderShot().pixel(3, h - 2), kNormal);
    QTest::mouseMove(Header()->viewport(), QPoint(50, h / 2));
    EXPECT_EQ(HeaderShot().pixel(3, h - 2), kDown);
    // After release nothing is pressed, and column 0 goes back to normal even though the pointer
    // is over it.
    QTest::mouseRelease(Header()->viewport(), Qt::LeftButton, {}, QPoint(50, h / 2));
    EXPECT_EQ(list->PressedColumn(), -1);
    EXPECT_EQ(HeaderShot().pixel(3, h - 2), kNormal);
}

TEST_F(ListFixture, PressedCaptionMovesByTheDownOffsetsInEveryAlignment) {
    list->SetHeaderDownX(3);
    list->SetHeaderDownY(2);
    const int h = Header()->height();
    for (const Qt::Alignment align : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
        // The alignment comes from the model's header data, combined with vertical centring.
        model->setHeaderData(0, Qt::Horizontal, int(align | Qt::AlignVCenter), Qt::TextAlignmentRole);
        const QRect area(0, 0, 100, h);
        // The caption's ink box at rest, within column 0 only.
        const QRect rest = CaptionInk(HeaderShot(), area);
        ASSERT_FALSE(rest.isEmpty());
        QTest::mousePress(Header()->viewport(), Qt::LeftButton, {}, QPoint(50, h / 2));
        const QRect pressed = CaptionInk(HeaderShot(), area);
        QTest::mouseRelease(Header()->viewport(), Qt::LeftButton, {}, QPoint(50, h / 2));
        // Whatever the alignment, the pressed caption moves by exactly (HeaderDownX, HeaderDownY)
        // = (3, 2).
        EXPECT_EQ(pressed.topLeft() - rest.topLeft(), QPoint(3, 2)) << int(align);
        if (align == Qt::AlignLeft) {
            EXPECT_EQ(rest.left(), 4 + 4 + 1);  // nInterval + TextInterval + the F's bearing
        }
        if (align == Qt::AlignRight) {
            // Right limit: column edge 100 minus nInterval 4, last pixel 95.
            EXPECT_LE(pressed.right(), 100 - 4 - 1);  // on the right limit
        }
    }
    // The caption is the model's: without one nothing is written.
    model->setHeaderData(0, Qt::Horizontal, QString(), Qt::DisplayRole);
    EXPECT_TRUE(CaptionInk(HeaderShot(), QRect(0, 0, 100, h)).isEmpty());
}

// On a screen of twice the resolution the captions are drawn at that resolution, not drawn at the
// header's size and enlarged: glyph edges finer than the header's pixels, in the same place.
TEST_F(ListFixture, CaptionsAreDrawnAtTheResolutionTheyAreShownAt) {
    QWidget* viewport = Header()->viewport();
    const int h = Header()->height();
    // A logical-size render into an image with a device pixel ratio of 2: every header pixel
    // becomes a 2 x 2 block of device pixels.
    QImage twice(viewport->size() * 2, QImage::Format_RGB32);
    twice.setDevicePixelRatio(2);
    twice.fill(Qt::white);
    viewport->render(&twice);
    int detailed = 0;  // 2 x 2 blocks of device pixels not of one colour, none in an enlarged picture
    // Walks the 2 x 2 blocks across column 0's 200 device pixels over the full height. An image
    // drawn at header size and enlarged would have every block uniform.
    for (int y = 0; y + 1 < 2 * h; y += 2)
        for (int x = 0; x + 1 < 200; x += 2) {
            const QRgb p = twice.pixel(x, y);
            if (twice.pixel(x + 1, y) != p || twice.pixel(x, y + 1) != p || twice.pixel(x + 1, y + 1) != p) ++detailed;
        }
    EXPECT_GE(detailed, 20);
    const QRect once = CaptionInk(HeaderShot(), QRect(0, 0, 100, h));
    const QRect fine = CaptionInk(twice, QRect(0, 0, 200, 2 * h));
    ASSERT_FALSE(fine.isEmpty());
    // The fine ink box, halved back to header pixels, must lie within one pixel of the
    // normal-resolution box on every side.
    EXPECT_NEAR(fine.left() / 2.0, once.left(), 1.0);
    EXPECT_NEAR(fine.top() / 2.0, once.top(), 1.0);
    EXPECT_NEAR((fine.right() + 1) / 2.0, once.right() + 1, 1.0);
    EXPECT_NEAR((fine.bottom() + 1) / 2.0, once.bottom() + 1, 1.0);
}

TEST_F(ListFixture, BorderInTheSkinColourWithTheBackgroundInside) {
    const QImage shot = list->grab().toImage();
    // Both corners of the 300 x 200 list show the border colour 0x0000FF as red.
    EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(299, 199), qRgb(255, 0, 0));
    // One pixel in from the left edge the list's base colour already shows, so the border there is
    // one pixel wide.
    EXPECT_EQ(shot.pixel(1, 100), list->palette().color(QPalette::Base).rgb());
    // Without a picture list the colour comes from SetBorderColor, and FrameColour reports the
    // same value.
    list->SetPicList(nullptr);
    list->SetBorderColor(0x00FF00);
    EXPECT_EQ(list->grab().toImage().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(list->FrameColour(), 0x00FF00);
}

TEST_F(ListFixture, TheOwnerPaintsTheRows) {
    AddRows(3);
    int calls = 0;
    // The handler runs once per cell painted. Clearing defaultDraw for row 1 leaves that cell with
    // only the handler's fill.
    list->SetOnCustomDrawSubItem([&](TLwVclListView* sender, QPainter& painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index, bool& defaultDraw) {
        EXPECT_EQ(sender, list);
        ++calls;
        if (index.row() == 1) {
            painter.fillRect(option.rect, QColor(1, 2, 3));
            defaultDraw = false;
        }
    });
    const QImage shot = list->viewport()->grab().toImage();
    // 3 rows times 2 columns give at least 6 calls; repaints can add more.
    EXPECT_GE(calls, 6);
    // The centre of row 1's column-0 cell has the handler's colour, and row 0 does not.
    EXPECT_EQ(shot.pixel(RowRect(1).center()), qRgb(1, 2, 3));
    EXPECT_NE(shot.pixel(RowRect(0).center()), qRgb(1, 2, 3));
}

TEST_F(ListFixture, MyVisibleHidesTheListAndItsCheckBox) {
    TXCheckBoxPicList boxes;
    boxes.SetPicUnCheckedNormal(Strip(qRgb(1, 1, 1), 13, 13));
    TLwVclListCheckbox box;
    box.SetXPicList(&boxes);
    list->SetStatueCheckbox(&box);
    // The box is moved onto the list's parent, so it can sit above the list's header.
    EXPECT_EQ(box.parentWidget(), &page);
    EXPECT_TRUE(box.isVisible());
    // Over column 0 of the header: nInterval from its left, centred in the header's height.
    EXPECT_EQ(box.geometry().left(), list->x() + list->frameWidth() + 4);
    // Hiding through MyVisible hides the attached box as well, and showing brings it back.
    list->SetMyVisible(false);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(box.isVisible());
    list->SetMyVisible(true);
    EXPECT_TRUE(box.isVisible());
    list->SetStatueCheckbox(nullptr);
    // Detaching clears the box's link back to the list.
    EXPECT_EQ(box.parentdc(), nullptr);
}

TEST_F(ListFixture, ScrolledHeaderCutsTheCheckBoxAtTheInnerEdge) {
    TXCheckBoxPicList boxes;
    boxes.SetPicUnCheckedNormal(Strip(qRgb(1, 1, 1), 13, 13));
    TLwVclListCheckbox box;
    box.SetXPicList(&boxes);
    list->SetStatueCheckbox(&box);
    // A 900-pixel column is wider than the viewport, so the list can scroll horizontally.
    list->setColumnWidth(0, 900);
    Settle();
    list->horizontalScrollBar()->setValue(10);  // column 0 starts 10 pixels left of the inner edge
    const int inner = list->x() + list->frameWidth();
    // The box's nominal left is nInterval (4) inside column 0, which now starts 10 pixels left of
    // the inner edge: 10 - 4 = 6 pixels are cut off.
    EXPECT_EQ(box.Offset(), 10 - 4);
    EXPECT_EQ(box.geometry().left(), inner);
    // The box starts at the inner edge and keeps 13 - 6 = 7 of its 13 pixels.
    EXPECT_EQ(box.width(), 13 - 6);
}

TEST(LwVclListCheckbox, ClickReportsIndexAndStatusOnlyWhenTheLastMoveWasInside) {
    TXCheckBoxPicList boxes;
    boxes.SetPicUnCheckedNormal(Strip(qRgb(1, 1, 1), 13, 13));
    boxes.SetPicUnCheckedMouseOn(Strip(qRgb(2, 2, 2), 13, 13));
    boxes.SetPicUnCheckedMouseDown(Strip(qRgb(3, 3, 3), 13, 13));
    boxes.SetPicUnCheckedDisabled(Strip(qRgb(4, 4, 4), 13, 13));
    QWidget host;
    host.resize(100, 50);
    auto* box = new TLwVclListCheckbox(&host);
    box->move(10, 10);
    box->SetXPicList(&boxes);
    box->SetnIndex(7);
    EXPECT_EQ(box->size(), QSize(10, 10));  // the widget keeps its size; the picture size is known
    EXPECT_EQ(box->PictureSize(), QSize(13, 13));
    box->resize(13, 13);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QSignalSpy clicks(box, &TLwVclListCheckbox::OnLwclick);
    // Hovering shows the mouse-on picture (2, 2, 2), and pressing shows the mouse-down picture (3,
    // 3, 3).
    QTest::mouseMove(box, QPoint(5, 5));
    EXPECT_EQ(box->grab().toImage().pixel(5, 5), qRgb(2, 2, 2));
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(box->grab().toImage().pixel(5, 5), qRgb(3, 3, 3));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 5));
    // The click carries the index set by SetnIndex (7) as its second argument and a status of 3 as
    // its third.
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(1).toInt(), 7);
    EXPECT_EQ(clicks.at(0).at(2).toInt(), 3);
    EXPECT_EQ(box->CheckStatue(), 3);  // the handler decides
    // This press is released after a move outside the box, so no second click is reported.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(box, QPoint(40, 30));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_EQ(clicks.count(), 1);
    // 9 is not accepted, and the status stays at 3.
    box->SetCheckStatue(9);
    EXPECT_EQ(box->CheckStatue(), 3);
    // Disabling the host is enough for the box to paint its disabled picture.
    host.setEnabled(false);
    EXPECT_EQ(box->grab().toImage().pixel(5, 5), qRgb(4, 4, 4));
}

// Skinned bars attached to a list: they are the list's own scroll bars and mirror it.
class AttachedList : public ListFixture {
protected:
    // Both bars are children of the page, not of the list, and start hidden until attached.
    TLwVclScrollBar* vbar = new TLwVclScrollBar(Qt::Vertical, &page);
    TLwVclScrollBar* hbar = new TLwVclScrollBar(Qt::Horizontal, &page);
    void SetUp() override {
        ListFixture::SetUp();
        for (TLwVclScrollBar* bar : {vbar, hbar}) {
            bar->hide();
            bar->SetPicList(&pics);
            bar->SetPicstyle(4);
        }
        // Only hbar is attached explicitly; with vbar as its partner, the vertical bar is attached
        // too.
        hbar->SetPartner(vbar);
        ASSERT_TRUE(hbar->AttachTo(list, list));
        Settle();
    }
    // The page is shown, so being visible relative to it means the widget would be on screen.
    bool Shown(QWidget* w) const { return w && w->isVisibleTo(&page); }
};

TEST_F(AttachedList, VerticalBarFollowsRowsWheelAndKeys) {
    EXPECT_TRUE(hbar->Attached());
    EXPECT_TRUE(vbar->Attached());
    EXPECT_TRUE(vbar->ListViewMode());
    // With no rows there is nothing to scroll and the skinned bar stays hidden.
    EXPECT_FALSE(Shown(vbar));
    AddRows(100);
    Settle();
    ASSERT_TRUE(Shown(vbar));
    EXPECT_FALSE(Shown(hbar));
    EXPECT_FALSE(Shown(hbar->CornerBox()));
    // The skinned bar copies the list's own range, and its width is the skin's 17.
    EXPECT_EQ(vbar->maximum(), list->verticalScrollBar()->maximum());
    EXPECT_GT(vbar->maximum(), 0);
    EXPECT_EQ(vbar->width(), 17);

    // One notch of wheel down (-120) sent to the viewport scrolls the list. The skinned bar
    // follows to the same value.
    QWheelEvent wheel(QPointF(50, 50), list->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_GT(vbar->value(), 0);
    EXPECT_EQ(vbar->value(), list->verticalScrollBar()->value());
    // The current row is set to 0 first, so End has a current index to move from down to the last
    // row.
    list->selectionModel()->setCurrentIndex(model->index(0, 0), QItemSelectionModel::NoUpdate);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &end);
    Settle();
    EXPECT_EQ(vbar->value(), vbar->maximum());
    // The state reported by ScrollState agrees with value().
    EXPECT_EQ(vbar->ScrollState().nPos, vbar->maximum());

    // The bar's own requests scroll the list.
    QTest::mouseClick(vbar, Qt::LeftButton, {}, QPoint(8, 5));
    // A click on the first arrow at (8, 5) steps the list up by one from the end.
    EXPECT_EQ(list->verticalScrollBar()->value(), vbar->maximum() - 1);

    // Removing every row removes the range, and the bar hides again.
    model->removeRows(0, model->rowCount());
    Settle();
    EXPECT_FALSE(Shown(vbar));
}

TEST_F(AttachedList, WideColumnBringsTheHorizontalBarAndTheCornerBox) {
    AddRows(100);
    // Rows bring the vertical bar and the 900-pixel column brings the horizontal one, so the
    // corner square is needed.
    list->setColumnWidth(0, 900);
    Settle();
    ASSERT_TRUE(Shown(hbar));
    ASSERT_TRUE(Shown(vbar));
    QWidget* corner = hbar->CornerBox();
    ASSERT_TRUE(Shown(corner));
    // The corner cell (column 8, row 0) of the sheet covers the square between the bars.
    EXPECT_TRUE(FromCell(corner->grab().toImage().pixel(corner->width() / 2, corner->height() / 2), ArrowCell(8, 0)));
    EXPECT_EQ(hbar->CornerRow(), 0);

    // The header follows horizontal scrolling.
    hbar->setValue(50);
    EXPECT_EQ(list->horizontalScrollBar()->value(), 50);
    EXPECT_EQ(list->header()->offset(), 50);

    // Right to left the vertical bar sits on the left and the corner takes its second cell.
    list->setLayoutDirection(Qt::RightToLeft);
    Settle();
    EXPECT_EQ(hbar->CornerRow(), 1);
    // In right-to-left the corner lines up with the widget two levels above the vertical bar and
    // sits in the list's left half.
    EXPECT_EQ(corner->x(), vbar->parentWidget()->parentWidget()->x());
    EXPECT_LT(corner->x(), list->width() / 2);
    EXPECT_TRUE(FromCell(corner->grab().toImage().pixel(corner->width() / 2, corner->height() / 2), ArrowCell(8, 1)));
    // Restores the direction before shrinking the column and removing the rows, after which every
    // bar and the corner hide.
    list->setLayoutDirection(Qt::LeftToRight);

    list->setColumnWidth(0, 100);
    model->removeRows(0, model->rowCount());
    Settle();
    EXPECT_FALSE(Shown(hbar));
    EXPECT_FALSE(Shown(vbar));
    EXPECT_FALSE(Shown(corner));
}

TEST_F(AttachedList, PresentButNothingToScrollIsDisabledAndHidingTheListHidesTheBars) {
    // Forcing the list's bar on shows the skinned bar even with no rows, but disabled, as there is
    // nothing to scroll.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Settle();
    ASSERT_TRUE(Shown(vbar));
    EXPECT_FALSE(vbar->isEnabled());
    AddRows(100);
    Settle();
    EXPECT_TRUE(vbar->isEnabled());
    // Hiding the list hides the bar, and showing the list brings it back.
    list->hide();
    EXPECT_FALSE(vbar->isVisible());
    list->show();
    EXPECT_TRUE(vbar->isVisible());
}

TEST_F(AttachedList, EitherSideCanBeDestroyedFirst) {
    AddRows(100);
    Settle();
    // QPointer turns null when its object is deleted, so the test can tell whether hbar survived
    // the list.
    QPointer<TLwVclScrollBar> vertical(vbar), horizontal(hbar);
    delete vbar;  // the list keeps a working scroll bar of its own
    // With vbar gone, setting the value and then pressing Home still works on the list's own bar:
    // the value ends at 0.
    list->verticalScrollBar()->setValue(20);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &home);
    list->setColumnWidth(0, 900);
    Settle();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    delete list;  // the horizontal bar outlives the list
    ASSERT_TRUE(horizontal);
    // The bar reports that its list is gone and is no longer attached.
    EXPECT_TRUE(horizontal->TargetDestroyed());
    EXPECT_FALSE(horizontal->Attached());
    // Sets a value with no list left to mirror.
    horizontal->setValue(3);
    // The page that owned it still deletes it (a leak shows in the sanitizer build).
}
