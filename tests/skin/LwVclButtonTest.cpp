// Drop button: the picture per mouse state, ObjActive, and lists without the colour.
#include "LwVclButton.h"
#include "SkinTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// One colour per mouse state, compared directly with the grabbed pixels at the button's centre.
const QRgb kNormal = qRgb(200, 0, 0), kOn = qRgb(0, 200, 0), kDown = qRgb(0, 0, 200), kOff = qRgb(90, 90, 90);

class DropFixture : public ::testing::Test {
protected:
    TXImageButtonPicList list;
    Backdrop host{QColor(1, 2, 3), QSize(100, 60)};
    TLwVclButton* button = new TLwVclButton(&host);

    void SetUp() override {
        // The Blue and Black sets are filled by property name, so a later switch to fBlack still
        // finds the same four pictures.
        for (TButtonColor c : {fBlue, fBlack}) {
            const char* name = c == fBlue ? "Blue" : "Black";
            list.setProperty(QStringLiteral("Pic%1Normal").arg(name).toLatin1(), Solid(17, 17, kNormal | 0xFF000000));
            list.setProperty(QStringLiteral("Pic%1MouseOn").arg(name).toLatin1(), Solid(17, 17, kOn | 0xFF000000));
            list.setProperty(QStringLiteral("Pic%1MouseDown").arg(name).toLatin1(), Solid(17, 17, kDown | 0xFF000000));
            list.setProperty(QStringLiteral("Pic%1Disabled").arg(name).toLatin1(), Solid(17, 17, kOff | 0xFF000000));
        }
        // The 17 x 17 button matches the picture size, so the host pixel (28, 28) lies inside it.
        button->setGeometry(20, 20, 17, 17);
        button->SetXPicList(&list);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // The pointer starts at (90, 50), outside the button, so each test begins in the normal
        // state.
        QTest::mouseMove(&host, QPoint(90, 50));
    }
    // Shots are taken of the host, so the pixel read shows what the button paints over the
    // backdrop.
    QRgb Centre() { return Shot(&host).pixel(28, 28); }
    QPoint Inside() const { return QPoint(28, 28); }
};

}  // namespace

// State 2 while the pointer is over the button, 0 once it has left.
TEST_F(DropFixture, ShowsThePictureOfEachMouseState) {
    EXPECT_EQ(Centre(), kNormal);
    QTest::mouseMove(&host, Inside());
    EXPECT_EQ(button->nMousestatue(), 2);
    EXPECT_EQ(Centre(), kOn);
    QTest::mousePress(&host, Qt::LeftButton, {}, Inside());
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(Centre(), kDown);
    QTest::mouseRelease(&host, Qt::LeftButton, {}, Inside());
    EXPECT_FALSE(button->isDown());
    // After the release the normal picture is shown even with the pointer still inside. Only the
    // next move brings back the mouse-on picture.
    EXPECT_EQ(Centre(), kNormal);
    QTest::mouseMove(&host, Inside() + QPoint(1, 0));
    EXPECT_EQ(Centre(), kOn);
    QTest::mouseMove(&host, QPoint(90, 50));
    EXPECT_EQ(button->nMousestatue(), 0);
    EXPECT_EQ(Centre(), kNormal);
    button->setEnabled(false);
    EXPECT_EQ(Centre(), kOff);
}

// A button set down from code shows the pressed picture even while hovered, until the first press
// and release return it to normal.
TEST_F(DropFixture, LoadedDownShowsPressedUntilTheFirstRelease) {
    button->SetisDown(true);
    QTest::mouseMove(&host, Inside());
    EXPECT_EQ(Centre(), kDown);
    QTest::mousePress(&host, Qt::LeftButton, {}, Inside());
    QTest::mouseRelease(&host, Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Centre(), kNormal);
}

// With ObjActive false, a move inside is not tracked: the state stays 0 and the last pointer stays
// at (-1, -1).
TEST_F(DropFixture, ObjActiveFalseSuspendsTrackingUntilReleaseOrLeave) {
    button->SetObjActive(false);
    QTest::mouseMove(&host, Inside());
    EXPECT_EQ(button->nMousestatue(), 0);
    EXPECT_EQ(button->LastPointer(), QPoint(-1, -1));
    QTest::mouseMove(&host, QPoint(90, 50));  // the leave only re-arms it
    EXPECT_TRUE(button->ObjActive());
    EXPECT_EQ(button->nMousestatue(), 0);

    // The state is forced to 1 here. The click re-enables ObjActive but leaves isDown true.
    button->SetObjActive(false);
    button->SetnMousestatue(1);
    QTest::mouseMove(&host, Inside());
    QTest::mousePress(&host, Qt::LeftButton, {}, Inside());
    QTest::mouseRelease(&host, Qt::LeftButton, {}, Inside());
    EXPECT_TRUE(button->ObjActive());
    EXPECT_TRUE(button->isDown());  // the release only re-armed the button
}

// Green, yellow, red and the out-of-range value 9 have no pictures in this list. The box of pixels
// that differ from the backdrop is then an empty QRect, so nothing at all is painted.
TEST_F(DropFixture, ColoursTheListDoesNotHoldShowNothing) {
    for (TButtonColor c : {fGreen, fYellow, fRed, TButtonColor(9)}) {
        button->SetButtonColor(c);
        EXPECT_EQ(InkBox(Shot(&host), [](QRgb p) { return p != qRgb(1, 2, 3); }), QRect()) << int(c);
    }
    button->SetButtonColor(fBlack);
    EXPECT_EQ(Centre(), kNormal);
    // With no list, the centre shows the backdrop colour.
    button->SetXPicList(nullptr);
    EXPECT_EQ(Centre(), qRgb(1, 2, 3));
}

// Transparent 17 x 17 picture with an opaque blue square from 4 to 12. In a 34 x 34 button it is
// drawn at twice the size: pixel (1, 1) comes from the transparent corner and shows white, and
// (17, 17) comes from about (8, 8) and shows the blue.
TEST_F(DropFixture, TransparentPixelsShowWhiteAndTheSizeStretches) {
    QImage ring = Solid(17, 17, qRgba(0, 0, 0, 0));
    for (int y = 4; y < 13; ++y)
        for (int x = 4; x < 13; ++x) ring.setPixel(x, y, qRgba(0, 0, 200, 255));
    list.SetPicBlueNormal(ring);
    TXImageButtonPicList fresh;
    fresh.SetPicBlueNormal(ring);
    TLwVclButton other(&host);
    other.setGeometry(50, 0, 34, 34);
    other.SetXPicList(&fresh);
    other.show();
    const QImage shot = Shot(&other);
    EXPECT_EQ(shot.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(17, 17), qRgb(0, 0, 200));
    // SetChecked(true) has no effect: Checked still answers false.
    EXPECT_FALSE(other.Checked());
    other.SetChecked(true);
    EXPECT_FALSE(other.Checked());
    // Style 7 is refused and the initial 1 stays; style 5 is taken.
    other.SetPicstyle(7);
    EXPECT_EQ(other.Picstyle(), 1);
    other.SetPicstyle(5);
    EXPECT_EQ(other.Picstyle(), 5);
}
