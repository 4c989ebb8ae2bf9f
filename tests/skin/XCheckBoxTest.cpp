// Picture check box and radio button: geometry, see-through background, clicks.
#include "SkinTestSupport.h"
#include "Tahoma.h"
#include "XCheckBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Bright reds, apart from the dark caption.
int BoxRed(int status, int state) { return 130 + 10 * (4 * status + state); }

// 9 x 9 box pictures of distinct colours per status and state, as the window's radio buttons have.
void FillBoxes(TXCheckBoxPicList& list) {
    // Red for status c and state s is 130 + 10 * (4c + s). Grayed MouseDown (1, 2) gives 190, and
    // the largest, (2, 3), gives 240. All are at least 130, so they never pass the caption's
    // dark-pixel test (below 128). The state order here must match TPicState for BoxColour to find
    // the right picture.
    const char* statuses[] = {"Checked", "Grayed", "UnChecked"};
    const char* states[] = {"Normal", "MouseOn", "MouseDown", "Disabled"};
    for (int c = 0; c < 3; ++c)
        for (int s = 0; s < 4; ++s)
            list.setProperty(QStringLiteral("Pic%1%2").arg(statuses[c], states[s]).toLatin1(),
                             Solid(9, 9, qRgba(BoxRed(c, s), 0, 0, 255)));
}

// Opaque form of the box colour, for comparison with grabbed pixels.
QRgb BoxColour(int status, int state) { return qRgb(BoxRed(status, state), 0, 0); }

// The caption of a box as drawn alone at a text cell position.
QRect CaptionInk(const QString& text, const TFont& font, QPoint at, QSize size) {
    // The reference is drawn black on white at the host's size, with the baseline one ascent below
    // the cell top. Its dark-pixel box is where the control's caption must land.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font.font);
    painter.setPen(Qt::black);
    painter.drawText(at.x(), at.y() + CellAscent(font.font), text);
    painter.end();
    return InkBox(image, [](QRgb p) { return qRed(p) < 128; });
}

}  // namespace

TEST(XCheckBoxGeometry, BoxAndCaptionPositions) {
    const QString caption = QStringLiteral("Specify number of blocks:");
    TXCheckBoxPicList list;
    FillBoxes(list);
    struct Case {
        bool withList;
        int captionLeft, captionTop;
    };
    // captionTop -100 means centred. The three cases are no list, a list, and a list with the
    // caption shifted 6 right and set 1 down.
    for (const Case& c : {Case{false, 0, -100}, Case{true, 0, -100}, Case{true, 6, 1}}) {
        Backdrop host(Qt::white, QSize(260, 30));
        TXCheckBox box(&host);
        // The 10 x 14 size is replaced by the autosized width checked below.
        box.resize(10, 14);
        box.SetCaption(caption);
        box.SetCaptionLeft(c.captionLeft);
        box.SetCaptionTop(c.captionTop);
        if (c.withList) box.SetPicImageList(&list);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        const QFontMetrics metrics(box.Font().font);
        const int tw = metrics.horizontalAdvance(caption);
        const int th = CellHeight(box.Font().font);
        // The box is 14 x 14 (9 x 9 pictures sit at (2, 2)); the caption starts 4 pixels after it.
        EXPECT_EQ(box.width(), tw + 18 + c.captionLeft);
        EXPECT_EQ(box.height(), 14);
        // Centred row: (max(th, 14) - th) / 2. A 13-row cell gives (14 - 13) / 2 = 0.
        const QPoint at(c.captionLeft + 18, c.captionTop == -100 ? (std::max(th, 14) - th) / 2 : c.captionTop);
        const QImage shot = Shot(&host);
        // Pixels dark in every channel are caption ink; the backdrop is white and the box pictures
        // are pure red.
        const QRect ink = InkBox(shot, [](QRgb p) { return qGreen(p) < 128 && qBlue(p) < 128 && qRed(p) < 128; });
        EXPECT_EQ(ink, CaptionInk(caption, box.Font(), at, host.size())) << c.withList << c.captionLeft;
        const QRect boxInk = InkBox(shot, [](QRgb p) { return qRed(p) >= 130 && qGreen(p) == 0 && qBlue(p) == 0; });
        // Without a list, no box picture is drawn at all.
        EXPECT_EQ(boxInk, c.withList ? QRect(2, 2, 9, 9) : QRect());
    }
}

TEST(XCheckBoxGeometry, LargerPicturesWidenTheBoxAndAutosizeCanBeOff) {
    TXCheckBoxPicList list;
    list.SetPicUnCheckedNormal(Solid(20, 16, qRgba(9, 9, 9, 255)));
    Backdrop host(Qt::white, QSize(200, 30));
    TXCheckBox box(&host);
    box.SetCaption(QString());
    box.SetPicImageList(&list);
    // With no caption, the 20-pixel picture sets the width: 20 + 4.
    EXPECT_EQ(box.width(), 20 + 4);
    // With autosize off, a later caption change keeps the width of 77, and the caption starts at
    // 24, just after the wider box.
    box.Setautosize(false);
    box.resize(77, 16);
    box.SetCaption(QStringLiteral("longer"));
    EXPECT_EQ(box.width(), 77);
    EXPECT_EQ(box.CurrentLayout().captionPos.x(), 24);
}

TEST(XCheckBoxLook, SeesThroughToTheParentAndShowsTheStatePicture) {
    TXCheckBoxPicList list;
    FillBoxes(list);
    Backdrop host(QColor(0, 90, 200), QSize(200, 40));
    TXCheckBox box(&host);
    box.move(10, 10);
    box.resize(10, 14);
    box.SetPicImageList(&list);
    box.SetStatus(csChecked);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The pointer starts outside, so the first shot is in the normal state.
    QTest::mouseMove(&host, QPoint(150, 35));
    // The mask compares red, green and blue only. (14, 14) in host coordinates lies inside the 9 x
    // 9 picture, which starts at (12, 12).
    const auto boxPixel = [&] { return Shot(&host).pixel(10 + 4, 10 + 4) & 0xFFFFFF; };
    EXPECT_EQ(Shot(&host).pixel(10, 10), qRgb(0, 90, 200));  // around the 9 x 9 picture: the parent
    EXPECT_EQ(boxPixel(), BoxColour(csChecked, psNormal) & 0xFFFFFF);
    QTest::mouseMove(&host, QPoint(14, 14));
    EXPECT_EQ(boxPixel(), BoxColour(csChecked, psMouseOn) & 0xFFFFFF);
    box.setEnabled(false);  // while the pointer is over it
    EXPECT_EQ(boxPixel(), BoxColour(csChecked, psDisabled) & 0xFFFFFF);
    // The pointer leaves before the button is enabled again, then comes back, so the hover is
    // entered anew.
    QTest::mouseMove(&host, QPoint(150, 35));
    box.setEnabled(true);
    QTest::mouseMove(&host, QPoint(14, 14));
    EXPECT_EQ(box.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(boxPixel(), BoxColour(csChecked, psMouseOn) & 0xFFFFFF);
}

TEST(XCheckBoxClick, RadioStaysCheckedCheckBoxCycles) {
    Backdrop host(Qt::white, QSize(200, 40));
    TXCheckBox radio(&host), check(&host);
    radio.SetRadioButton(true);
    check.move(0, 20);
    QSignalSpy radioClicks(&radio, &TXCheckBox::Onclick);
    QSignalSpy checkClicks(&check, &TXCheckBox::Onclick);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Centres are in host coordinates, because the clicks are sent to the host.
    const QPoint r = radio.geometry().center();
    const QPoint c = check.geometry().center();

    QTest::mouseClick(&host, Qt::LeftButton, {}, r);
    EXPECT_EQ(radio.Status(), csChecked);
    QTest::mouseClick(&host, Qt::LeftButton, {}, r);
    EXPECT_EQ(radio.Status(), csChecked);  // a radio button never unchecks itself
    // The second click on the already-checked radio emitted no click event, so only one was
    // counted.
    EXPECT_EQ(radioClicks.size(), 1);

    check.SetStatus(csGrayed);  // from code: no click event
    EXPECT_EQ(checkClicks.size(), 0);
    const TXCheckBoxStatus expected[] = {csChecked, csUnChecked, csChecked};
    // From grayed, each click goes to checked, then unchecked, then checked, and each emits one
    // click event.
    for (TXCheckBoxStatus e : expected) {
        QTest::mouseClick(&host, Qt::LeftButton, {}, c);
        EXPECT_EQ(check.Status(), e);
    }
    EXPECT_EQ(checkClicks.size(), 3);

    check.setEnabled(false);
    // While disabled, a click changes neither the status nor the count.
    QTest::mouseClick(&host, Qt::LeftButton, {}, c);
    EXPECT_EQ(check.Status(), csChecked);
    EXPECT_EQ(checkClicks.size(), 3);
}

// A centred caption's text cell (13 rows for 8-point Tahoma) starts (14 - 13) / 2 = 0 rows down in a
// 14-pixel box: capitals and digits hang 3 rows below the cell's top and end 10 rows below it.
TEST(XCheckBoxGeometry, CaptionSitsByTheTopOfItsCell) {
    Backdrop host(Qt::white, QSize(200, 30));
    TXCheckBox box(&host);
    // At y 5 the caption's rows shift by 5: ink from row 3 to row 10 of the cell lands on rows 8
    // to 15 of the host.
    box.move(0, 5);
    box.resize(10, 14);
    box.SetCaption(QStringLiteral("SPLIT 100"));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QRect ink = InkBox(Shot(&host), [](QRgb p) { return qRed(p) < 128; });
    EXPECT_EQ(ink.top(), 5 + 3);
    EXPECT_EQ(ink.bottom(), 5 + 10);
}
