// What the picture controls share: the widget's own enabled state (so a disabled page disables every
// control on it) and a double click that counts as one click.
#include "LwVclButton.h"
#include "SkinTestSupport.h"
#include "XCheckBox.h"
#include "XImageButtonColor.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pictures are built opaque with `| 0xFF000000`, and every check masks with 0xFFFFFF, so only the
// red, green and blue channels are compared.
const QRgb kNormal = qRgb(200, 0, 0), kOff = qRgb(90, 90, 90);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;
    // Returning false lets each paint event still reach the control; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

}  // namespace

// Only the page is disabled; each control must take the disabled state from its parent and repaint
// with its disabled picture.
TEST(SkinEnabled, DisablingTheParentDisablesAndRepaintsEveryControl) {
    TXImageButtonPicList buttons;
    buttons.SetPicBlueNormal(Solid(30, 20, kNormal | 0xFF000000));
    buttons.SetPicBlueDisabled(Solid(30, 20, kOff | 0xFF000000));
    TXCheckBoxPicList boxes;
    boxes.SetPicUnCheckedNormal(Solid(9, 9, kNormal | 0xFF000000));
    boxes.SetPicUnCheckedDisabled(Solid(9, 9, kOff | 0xFF000000));

    Backdrop page(Qt::white, QSize(200, 100));
    auto* button = new TXImageButtonColor(&page);
    button->SetEnableAnimation(false);
    button->setGeometry(10, 10, 30, 20);
    button->SetPicImageList(&buttons);
    auto* drop = new TLwVclButton(&page);
    drop->setGeometry(60, 10, 30, 20);
    drop->SetXPicList(&buttons);
    auto* box = new TXCheckBox(&page);
    box->move(10, 50);
    box->resize(box->width(), 14);
    box->SetPicImageList(&boxes);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    struct Probe {
        QWidget* control;
        QPoint at;  // a pixel of its picture, in page coordinates
    };
    // Button at (10,10) sized 30x20 has its centre at (25,20); the drop button at (60,10) has its
    // centre at (75,20).
    const Probe probes[] = {{button, {25, 20}}, {drop, {75, 20}}, {box, {16, 56}}};
    // Filters are installed after the first shot, so the counts hold only repaints caused by the
    // state change.
    PaintCounter counters[3];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shot(&page).pixel(probes[i].at) & 0xFFFFFF, kNormal & 0xFFFFFF) << i;
        probes[i].control->installEventFilter(&counters[i]);
    }

    page.setEnabled(false);
    // Pending paint events are delivered here, before the counts are read.
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(probes[i].control->isEnabled()) << i;
        EXPECT_GE(counters[i].count, 1) << i;
    }
    const QImage disabled = Shot(&page);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(disabled.pixel(probes[i].at) & 0xFFFFFF, kOff & 0xFFFFFF) << i;
    // (15,10) is the centre of the 30x20 picture the button reports as shown, checked apart from
    // the screen.
    EXPECT_EQ(button->DisplayedPicture().pixel(15, 10) & 0xFFFFFF, kOff & 0xFFFFFF);

    page.setEnabled(true);
    const QImage enabled = Shot(&page);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(enabled.pixel(probes[i].at) & 0xFFFFFF, kNormal & 0xFFFFFF) << i;

    // The form's name reaches the same state.
    box->setProperty("Enabled", false);
    EXPECT_FALSE(box->isEnabled());
}

// A double click's second press must not give a second click.
TEST(SkinDoubleClick, CountsAsOneClickOnCheckBoxAndPictureButton) {
    TXImageButtonPicList buttons;
    buttons.SetPicBlueNormal(Solid(30, 20, kNormal | 0xFF000000));
    Backdrop page(Qt::white, QSize(200, 100));
    auto* button = new TXImageButtonColor(&page);
    button->SetEnableAnimation(false);
    button->setGeometry(10, 10, 30, 20);
    button->SetPicImageList(&buttons);
    auto* box = new TXCheckBox(&page);
    box->move(10, 50);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QSignalSpy buttonClicks(button, &TXImageButton::OnClick);
    QSignalSpy boxClicks(box, &TXCheckBox::Onclick);

    QTest::mouseDClick(&page, Qt::LeftButton, {}, button->geometry().center());
    EXPECT_EQ(buttonClicks.count(), 1);
    QTest::mouseDClick(&page, Qt::LeftButton, {}, box->geometry().center());
    EXPECT_EQ(boxClicks.count(), 1);
    // The single counted click is expected to have checked the box.
    EXPECT_EQ(box->Status(), csChecked);
}
