// Picture button: blending, stretching, captions, the colour application and the mouse.
#include "SkinTestSupport.h"
#include "Tahoma.h"
#include "XImageButtonColor.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A list whose pictures are Columns() tagged by colour and state (tag = 10 * colour + state + 1).
void FillColumns(TXImageButtonPicList& list, QSize size, std::initializer_list<TButtonColor> colours) {
    const char* names[] = {"Blue", "Green", "Black", "Yellow", "Red"};
    const char* states[] = {"Normal", "MouseOn", "MouseDown", "Disabled"};
    for (TButtonColor c : colours)
        for (int s = 0; s < 4; ++s)
            list.setProperty(QStringLiteral("Pic%1%2").arg(names[c], states[s]).toLatin1(),
                             Columns(size.width(), size.height(), 10 * c + s + 1));
}

// The picture with text drawn at a text cell's top left, the way a reader of the screen sees it.
QImage WithText(QImage picture, const QString& text, const TFont& font, QPoint topLeft) {
    picture = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setFont(font.font);
    painter.setPen(ColorToRGB(font.color));
    painter.drawText(topLeft.x(), topLeft.y() + CellAscent(font.font), text);
    painter.end();
    return picture.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// The expected values match each channel's two terms being truncated separately. For red at alpha
// 100, 200 * 155 / 255 truncates to 121 and 10 * 100 / 255 truncates to 3, giving 124. Alpha is
// clamped to 0..255 before blending.
TEST(XImageButtonBlend, UsesTheTruncatingIntegerFormulaPerByte) {
    struct Case {
        int alpha;
        QRgb expected;
    };
    // from (200, 100, 50, alpha 40), to (10, 250, 0, alpha 255)
    const Case cases[] = {
        {0, qRgba(200, 100, 50, 40)},   {100, qRgba(124, 158, 30, 124)},  // a rounding blend would give 125 and 159
        {255, qRgba(10, 250, 0, 255)},  {300, qRgba(10, 250, 0, 255)},    // limited to 255
        {-20, qRgba(200, 100, 50, 40)},                                   // limited to 0
    };
    // The target starts as (1, 1, 1, 1) so that any pixel the blend skips stays recognisable.
    for (const Case& c : cases) {
        QImage target = Solid(2, 2, qRgba(1, 1, 1, 1));
        TXImageButton::BlendFrame(Solid(2, 2, qRgba(200, 100, 50, 40)), Solid(2, 2, qRgba(10, 250, 0, 255)), 2, 2,
                                  c.alpha, target);
        EXPECT_EQ(target.pixel(1, 1), c.expected) << "alpha " << c.alpha;
    }

    // The area is what all three images hold; an image without alpha leaves the alpha bytes alone.
    QImage target = Solid(4, 2, qRgba(1, 1, 1, 77));
    // The from image is 2 by 2 while the width and height passed are 4 by 2, so only the overlap
    // of all three images is blended.
    QImage opaqueFrom(2, 2, QImage::Format_RGB32);
    opaqueFrom.fill(qRgb(200, 100, 50));
    TXImageButton::BlendFrame(opaqueFrom, Solid(4, 2, qRgba(10, 250, 0, 255)), 4, 2, 100, target);
    // The colour channels blend exactly as at alpha 100 above. The alpha stays 77 because an RGB32
    // source carries no alpha to blend.
    EXPECT_EQ(target.pixel(1, 1), qRgba(124, 158, 30, 77));
    // Column 2 lies outside the 2-pixel-wide from image, so it keeps the target's starting value.
    EXPECT_EQ(target.pixel(2, 1), qRgba(1, 1, 1, 77));
}

// Columns(8, 2, 0) writes each column's index into its red channel, so reading red back tells
// which source column was copied.
TEST(XImageButtonStretch, RepeatsOneColumnBetweenTheMargins) {
    struct Case {
        int width, left, right;
        std::vector<int> columns;  // source column of every result column
    };
    // With width 12 and margins of 2, columns 0 and 1 are copied, source column 2 fills result
    // columns 2 to 9, and source columns 6 and 7 close the right. With width 5 and margins of 4,
    // the right margin takes its 4 columns and the left keeps only column 0. Margins of 9 behave
    // as if clamped to the picture.
    const Case cases[] = {
        {12, 2, 2, {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 6, 7}},
        {8, 2, 2, {0, 1, 2, 2, 2, 2, 6, 7}},  // same width: the middle still repeats one column
        {5, 4, 4, {0, 4, 5, 6, 7}},           // narrower than the margins: the right part wins
        {3, 9, 9, {5, 6, 7}},                 // margins past the picture never read outside it
    };
    for (const Case& c : cases) {
        const QImage result = TXImageButton::StretchPicture(Columns(8, 2, 0), c.width, c.left, c.right);
        ASSERT_EQ(result.width(), c.width);
        std::vector<int> columns;
        for (int x = 0; x < c.width; ++x) columns.push_back(qRed(result.pixel(x, 1)));
        EXPECT_EQ(columns, c.columns) << "width " << c.width;
    }
}

TEST(XImageButtonColor, TabOf154StretchesThe128WideArtworkOnEverySkinChange) {
    TXImageButtonPicList list;
    FillColumns(list, QSize(128, 31), {fBlue, fGreen});
    Backdrop host(Qt::black, QSize(200, 40));
    TXImageButtonColor tab(&host);
    // Without animation, the state picture shows at once instead of fading in.
    tab.SetEnableAnimation(false);
    // The size is set before stretching is enabled and the list is given, so the copied pictures
    // are stretched to 154 pixels.
    tab.resize(154, 31);
    tab.SetNeedStretch(true);
    tab.SetPicImageList(&list);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    for (TButtonColor colour : {fBlue, fGreen}) {
        tab.SetButtonColor(colour);
        tab.move(tab.x() + 1, 0);  // a later move stretches again and changes nothing
        ASSERT_EQ(tab.size(), QSize(154, 31));
        const QImage shown = Shot(&tab);
        for (int x = 0; x < 154; ++x) {
            // Margins of 32 are assumed on each side. For example, x = 140 reads source column 140
            // - 122 + 96 = 114, and every x from 32 to 121 repeats column 32.
            const int source = x < 32 ? x : (x < 122 ? 32 : x - 122 + 96);
            ASSERT_EQ(qRed(shown.pixel(x, 5)), source) << "column " << x;
            // The green channel carries FillColumns' tag, 10 * colour + 1 for the Normal picture,
            // which shows which colour's artwork was applied.
            ASSERT_EQ(qGreen(shown.pixel(x, 5)), 10 * colour + 1) << "column " << x;
        }
        // Every state's picture is stretched, not only the one shown.
        for (const QImage* picture : {&tab.PicNormal(), &tab.PicMouseOn(), &tab.PicMouseDown(), &tab.PicDisabled()})
            EXPECT_EQ(picture->width(), 154);
    }

    // The button copied its pictures: a changed list shows only when the colour is set again.
    list.SetPicGreenNormal(Solid(128, 31, qRgba(0, 0, 0, 255)));
    // Replacing the list's picture alone does not change the display, because the green tag still
    // shows.
    tab.setEnabled(true);
    EXPECT_EQ(qGreen(Shot(&tab).pixel(5, 5)), 10 * fGreen + 1);
    // Setting the colour again copies the pictures again, so the new solid black Normal picture
    // appears.
    tab.SetButtonColor(fGreen);
    EXPECT_EQ(Shot(&tab).pixel(5, 5), qRgba(0, 0, 0, 255));
}

// No host and no show: the stretch happens when the list is set, whether or not the widget is
// visible.
TEST(XImageButtonColor, StretchesWhileHiddenToo) {
    TXImageButtonPicList list;
    FillColumns(list, QSize(128, 31), {fBlue});
    TXImageButtonColor tab;
    tab.resize(154, 31);
    tab.SetNeedStretch(true);
    tab.SetPicImageList(&list);
    EXPECT_EQ(tab.DisplayedPicture().width(), 154);
    // 140 - 122 + 96 = 114, the same mapping as for the shown tab.
    EXPECT_EQ(qRed(tab.DisplayedPicture().pixel(140, 0)), 140 - 122 + 96);
}

TEST(XImageButtonCaption, SitsWhereItsAlignmentPutsIt) {
    TXImageButtonPicList list;
    list.SetPicBlueNormal(Solid(120, 30, qRgba(255, 255, 255, 255)));
    TXImageButtonColor button;
    button.resize(120, 30);  // a colour button keeps its own size, whatever its pictures' size
    button.SetPicImageList(&list);
    // Fixing the caption's colour keeps later colour changes from recolouring it, so the expected
    // image can be drawn in black.
    TFont font = button.Font();
    font.color = clBlack;  // a fixed colour keeps the caption black
    button.SetFont(font);
    button.SetCaptionLeft(5);
    button.SetCaptionTop(3);
    button.SetCaption(QStringLiteral("Split"));
    const QFontMetrics metrics(font.font);
    const int tw = metrics.horizontalAdvance(QStringLiteral("Split"));
    // The text cell's height is what the vertical centring divides: (30 - th) / 2 + CaptionTop.
    const int th = CellHeight(font.font);
    struct Case {
        int align;
        QPoint at;  // null: no caption
    };
    // Left, centre and right add CaptionLeft and CaptionTop to their computed positions, with a
    // one-pixel inset at the left and right edges. Custom alignment uses the offsets alone. Values
    // 4 and 255 lie outside the named alignments and draw no caption, leaving the bare picture.
    const Case cases[] = {
        {taCustom, {5, 3}},
        {taLeft, {1 + 5, (30 - th) / 2 + 3}},
        {taCenter, {(120 - tw) / 2 + 5, (30 - th) / 2 + 3}},
        {taRight, {120 - 1 - tw + 5, (30 - th) / 2 + 3}},
        {4, {}},
        {255, {}},
    };
    for (const Case& c : cases) {
        button.SetCaptionAlign(TTextAlign(c.align));
        const QImage expected =
            c.at.isNull() ? list.PicBlueNormal() : WithText(list.PicBlueNormal(), QStringLiteral("Split"), font, c.at);
        // The displayed picture is converted to ARGB32 because WithText returns that format.
        EXPECT_EQ(button.DisplayedPicture().convertToFormat(QImage::Format_ARGB32), expected) << "align " << c.align;
    }
}

// A centred caption's text cell (13 rows for 8-point Tahoma) starts (30 - 13) / 2 = 8 rows down in a
// 30-pixel button: capitals hang 3 rows below the cell's top and end 10 rows below it.
TEST(XImageButtonCaption, SitsByTheTopOfItsCell) {
    TXImageButtonPicList list;
    list.SetPicBlueNormal(Solid(120, 30, qRgba(255, 255, 255, 255)));
    TXImageButtonColor button;
    button.resize(120, 30);
    button.SetPicImageList(&list);
    TFont font = button.Font();
    font.color = clBlack;
    button.SetFont(font);
    button.SetCaptionAlign(taCenter);
    // With a top offset of 0, only the centring places the cell.
    button.SetCaptionTop(0);
    button.SetCaption(QStringLiteral("SPLIT"));
    // The caption is black on a white picture, so a red channel under 128 marks the text's ink.
    const QRect ink = InkBox(button.DisplayedPicture(), [](QRgb p) { return qRed(p) < 128; });
    EXPECT_EQ(ink.top(), 8 + 3);
    EXPECT_EQ(ink.bottom(), 8 + 10);
}

TEST(XImageButtonCaption, ChangesColoursOnlyAndNeverShowsWhereThePictureIsTransparent) {
    QImage picture = Solid(80, 20, qRgba(200, 200, 200, 255));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgba(200, 200, 200, 0));
    TXImageButtonPicList list;
    list.SetPicBlueNormal(picture);
    TXImageButtonColor button;
    button.resize(80, 20);
    button.SetPicImageList(&list);
    button.SetCaptionAlign(taCenter);
    button.SetCaptionLeft(0);
    button.SetCaptionTop(0);
    // The wide caption is centred across both halves, so its glyphs fall on transparent and opaque
    // pixels alike.
    button.SetCaption(QStringLiteral("WWWWWWWWWW"));
    const QImage shown = button.DisplayedPicture();
    bool inked = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            // Every pixel's alpha equals the source picture's, so the caption changes colour
            // channels only and never makes a transparent pixel visible.
            ASSERT_EQ(qAlpha(shown.pixel(x, y)), qAlpha(picture.pixel(x, y)));
            // Changed colour is looked for only in the opaque right half. The check proves the
            // caption was really drawn there.
            inked |= x >= 40 && shown.pixel(x, y) != picture.pixel(x, y);
        }
    EXPECT_TRUE(inked);
}

TEST(XImageButtonColor, CaptionColourFollowsTheSkinOnlyFromTheSkinDefault) {
    TXImageButtonPicList list;
    FillColumns(list, QSize(20, 10), {fBlue, fGreen, fRed});
    TXImageButtonColor followsSkin, white;
    TFont font = white.Font();
    font.color = clWhite;
    white.SetFont(font);
    // The font colour before any skin colour is applied, which the button follows.
    EXPECT_EQ(followsSkin.Font().color, 0x9D4700);
    for (TXImageButtonColor* b : {&followsSkin, &white}) b->SetPicImageList(&list);
    // A string holding the enumerator's name is accepted by the property system, just as an int is
    // on the next line.
    followsSkin.setProperty("ButtonColor", "fGreen");  // by name, as a form description sets it
    white.setProperty("ButtonColor", int(fGreen));
    EXPECT_EQ(followsSkin.ButtonColor(), fGreen);
    // The caption colour moved to the green skin's value because it still held the skin default.
    EXPECT_EQ(followsSkin.Font().color, 0x116D0D);
    // A colour the caller set explicitly is kept across skin changes.
    EXPECT_EQ(white.Font().color, clWhite);
    followsSkin.SetButtonColor(fRed);
    EXPECT_EQ(followsSkin.Font().color, 0x0000B4);
}

TEST(XImageButtonColor, ColourWithoutPicturesShowsNothing) {
    TXImageButtonPicList list;
    FillColumns(list, QSize(20, 10), {fBlue});
    Backdrop host(QColor(1, 2, 3), QSize(60, 30));
    TXImageButtonColor button(&host);
    button.SetPicImageList(&list);
    button.SetCaption(QStringLiteral("x"));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The list holds blue pictures only. Green, black and the unnamed value 7 therefore find
    // nothing to copy.
    for (int c : {int(fGreen), int(fBlack), 7}) {
        button.SetButtonColor(TButtonColor(c));
        EXPECT_TRUE(button.PicNormal().isNull());
        EXPECT_TRUE(button.DisplayedPicture().isNull());
        QTest::mouseMove(&host, button.geometry().center());
        QTest::mousePress(&host, Qt::LeftButton, {}, button.geometry().center());
        QTest::mouseRelease(&host, Qt::LeftButton, {}, button.geometry().center());
        const QImage shot = Shot(&host);
        // An InkBox of pixels differing from the backdrop comes out empty. So neither the caption
        // nor the hover or press states paint anything when there is no picture.
        EXPECT_EQ(InkBox(shot, [](QRgb p) { return p != qRgb(1, 2, 3); }), QRect()) << c;
    }
    // Setting a colour without a list only stores it.
    TXImageButtonColor listless;
    // With no list set, the colour is only stored and drawing stays suspended.
    listless.SetButtonColor(fRed);
    EXPECT_EQ(listless.ButtonColor(), fRed);
    EXPECT_TRUE(listless.DrawSuspended());
}

TEST(XImageButtonDisabled, ShowsItsPictureOrTheBareNormalOne) {
    TXImageButtonPicList list;
    list.SetPicBlueNormal(Solid(60, 20, qRgba(255, 0, 0, 255)));
    TXImageButtonColor button;
    button.resize(60, 20);
    button.SetPicImageList(&list);
    button.SetCaption(QStringLiteral("Go"));
    button.SetCaptionLeft(2);
    button.SetCaptionTop(2);
    button.SetPicSmallNormal(Solid(3, 3, qRgba(0, 0, 255, 255)));
    button.SetPicSmallDisabled(Solid(3, 3, qRgba(0, 255, 0, 255)));
    button.SetPicSmallPosLeft(50);
    button.SetPicSmallPosTop(2);
    // The list holds no Disabled picture at this point.
    button.setEnabled(false);
    // No disabled picture: the bare normal picture, without icon and caption.
    EXPECT_EQ(button.DisplayedPicture(), list.PicBlueNormal());

    list.SetPicBlueDisabled(Solid(60, 20, qRgba(128, 128, 128, 255)));
    // The colour is set again so the button copies the newly added Disabled picture.
    button.SetButtonColor(fBlue);
    // The caption of a disabled button is drawn in FontDisable.
    TFont grey = button.FontDisable();
    const QImage expected = WithText(list.PicBlueDisabled(), "Go", grey, {2, 2});
    QImage shown = button.DisplayedPicture().convertToFormat(QImage::Format_ARGB32);
    // The icon at (50, 2) shows its disabled version. (51, 3) is one of its pixels.
    EXPECT_EQ(shown.pixel(51, 3), qRgba(0, 255, 0, 255));  // the disabled icon
    shown.setPixel(51, 3, expected.pixel(51, 3));
    // Pasting the expected pixels over the 3-by-3 icon area leaves only the picture and caption to
    // compare.
    for (int y = 2; y < 5; ++y)
        for (int x = 50; x < 53; ++x) shown.setPixel(x, y, expected.pixel(x, y));
    EXPECT_EQ(shown, expected);
}

TEST(XImageButtonMouse, FullClickSequenceThroughRealEvents) {
    TXImageButtonPicList list;
    list.SetPicBlueNormal(Solid(60, 24, qRgba(255, 0, 0, 255)));
    list.SetPicBlueMouseOn(Solid(60, 24, qRgba(0, 255, 0, 255)));
    list.SetPicBlueMouseDown(Solid(60, 24, qRgba(0, 0, 255, 255)));
    Backdrop host(Qt::white, QSize(120, 60));
    TXImageButtonColor button(&host);
    button.setGeometry(20, 10, 60, 24);
    button.SetEnableAnimation(false);
    button.SetPicImageList(&list);
    button.SetPicSmallNormal(Solid(4, 4, qRgba(255, 255, 0, 255)));
    button.SetPicSmallMouseOn(Solid(4, 4, qRgba(1, 1, 1, 255)));    // never drawn
    button.SetPicSmallMouseDown(Solid(4, 4, qRgba(2, 2, 2, 255)));  // never drawn
    QSignalSpy clicks(&button, &TXImageButton::OnClick);
    QSignalSpy downs(&button, &TXImageButton::OnMouseDown);
    QSignalSpy ups(&button, &TXImageButton::OnMouseUp);
    QSignalSpy enters(&button, &TXImageButton::OnMouseEnter);
    QSignalSpy leaves(&button, &TXImageButton::OnMouseLeave);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The pointer starts outside the button, so the move that follows counts as one enter.
    QTest::mouseMove(&host, QPoint(2, 2));

    const QPoint inside = button.geometry().center();
    const auto base = [&] { return button.DisplayedPicture().pixel(0, 0); };
    // The normal icon is the only yellow that is drawn. The pointer-over and pressed icons are
    // never used.
    const auto iconAt = [&](int x, int y) { return button.DisplayedPicture().pixel(x, y) == qRgba(255, 255, 0, 255); };

    QTest::mouseMove(&host, inside);
    EXPECT_EQ(enters.size(), 1);
    EXPECT_EQ(base(), qRgba(0, 255, 0, 255));
    EXPECT_TRUE(iconAt(10, 7));
    // An enabled button shows the pointing-hand cursor while the pointer is over it.
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);

    QTest::mousePress(&host, Qt::LeftButton, {}, inside);
    EXPECT_EQ(downs.size(), 1);
    EXPECT_EQ(base(), qRgba(0, 0, 255, 255));
    EXPECT_FALSE(iconAt(10, 7));  // the normal icon, one pixel right and down
    // The 4-by-4 icon covers (11, 8) to (14, 11) while pressed.
    EXPECT_TRUE(iconAt(11, 8) && iconAt(14, 11));

    QTest::mouseRelease(&host, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(ups.size(), 1);
    EXPECT_EQ(base(), qRgba(255, 0, 0, 255));  // normal after a click, not pointer-over
    EXPECT_TRUE(iconAt(10, 7));
    // Moving inside after a click keeps the normal picture. Pointer-over returns only after a
    // leave and a new enter.
    QTest::mouseMove(&host, inside + QPoint(3, 0));
    EXPECT_EQ(base(), qRgba(255, 0, 0, 255));

    // Leave and enter again: pointer-over. Release outside after a press: pointer-over, no click.
    QTest::mouseMove(&host, QPoint(2, 2));
    EXPECT_EQ(leaves.size(), 1);
    EXPECT_EQ(base(), qRgba(255, 0, 0, 255));
    QTest::mouseMove(&host, inside);
    EXPECT_EQ(base(), qRgba(0, 255, 0, 255));
    QTest::mousePress(&host, Qt::LeftButton, {}, inside);
    // The button was pressed inside and is released outside: this gives no click, and the picture
    // returns to pointer-over even though the pointer is out.
    QTest::mouseMove(&host, QPoint(2, 2));
    QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(base(), qRgba(0, 255, 0, 255));

    // Other buttons do nothing.
    QTest::mouseMove(&host, inside);
    const int downsBefore = int(downs.size());
    // A right button press and release raise no mouse-down and no click.
    QTest::mousePress(&host, Qt::RightButton, {}, inside);
    QTest::mouseRelease(&host, Qt::RightButton, {}, inside);
    EXPECT_EQ(downs.size(), downsBefore);
    EXPECT_EQ(clicks.size(), 1);

    // Disabled: no events, the arrow cursor on entry.
    button.setEnabled(false);
    QTest::mouseMove(&host, QPoint(2, 2));
    // The pointer leaves and re-enters so that entry is tested on the disabled button.
    QTest::mouseMove(&host, inside);
    QTest::mouseClick(&host, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
}

TEST(XImageButtonFade, EndsOnTheCompositionOrStaysBareForAnEmptyRange) {
    TXImageButtonPicList list;
    list.SetPicBlueNormal(Solid(30, 10, qRgba(200, 0, 0, 255)));
    list.SetPicBlueMouseOn(Solid(30, 10, qRgba(0, 200, 0, 255)));
    Backdrop host(Qt::white, QSize(60, 30));
    TXImageButtonColor button(&host);
    button.resize(30, 10);
    button.SetPicImageList(&list);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Moving from outside to inside starts the fade from the normal to the pointer-over picture.
    QTest::mouseMove(&host, QPoint(50, 25));
    QTest::mouseMove(&host, QPoint(5, 5));
    EXPECT_TRUE(button.Animating());
    EXPECT_EQ(button.DisplayedPicture().pixel(0, 0), qRgba(0, 200, 0, 255));  // 65 steps, the last at 255

    // A start above the end makes an empty range, so the fade never leaves the normal picture.
    button.SetAnimationStart(10);
    button.SetAnimationEnd(5);
    QTest::mouseMove(&host, QPoint(50, 25));
    QTest::mouseMove(&host, QPoint(5, 5));
    EXPECT_EQ(button.DisplayedPicture().pixel(0, 0), qRgba(200, 0, 0, 255));

    button.SetEnableAnimation(false);
    // Turning animation off stops any fade in progress.
    EXPECT_FALSE(button.Animating());
}

TEST(XImageButtonPlain, StaysOnItsNormalPicture) {
    Backdrop host(Qt::white, QSize(60, 30));
    TXImageButton button(&host);
    button.SetPicNormal(Solid(30, 10, qRgba(200, 0, 0, 255)));
    button.SetPicMouseOn(Solid(30, 10, qRgba(0, 200, 0, 255)));
    // A plain button takes its size from the normal picture it was given.
    EXPECT_EQ(button.size(), QSize(30, 10));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::mouseMove(&host, QPoint(50, 25));
    QTest::mouseMove(&host, QPoint(5, 5));
    QTest::mousePress(&host, Qt::LeftButton, {}, QPoint(5, 5));
    // Even while pressed, the plain button stays on its normal picture. The pointer-over picture
    // is never shown.
    EXPECT_EQ(Shot(&button).pixel(3, 3), qRgba(200, 0, 0, 255));
    QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(5, 5));
    button.SetPicNormal(Solid(30, 10, qRgba(0, 0, 200, 255)));
    // Replacing the normal picture redraws the button with the new one.
    EXPECT_EQ(Shot(&button).pixel(3, 3), qRgba(0, 0, 200, 255));
}
