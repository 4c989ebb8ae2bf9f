// The frame's zones and rectangles, without a window.
#include "MainFrame.h"

#include <gtest/gtest.h>

namespace {

struct ZoneCase {
    QPoint p;
    THitZone zone;
};

TEST(FrameHitTest, ZonesInTheirOrder) {
    const QSize size(700, 524);
    const ZoneCase cases[] = {
        {{0, 0}, htTopLeft},         {{7, 7}, htTopLeft},         {{8, 7}, htNone},  // below the 3-pixel top edge
        {{699, 523}, htBottomRight}, {{692, 516}, htBottomRight}, {{691, 516}, htBottom},   {{699, 0}, htTopRight},
        {{692, 7}, htTopRight},      {{0, 523}, htBottomLeft},    {{7, 516}, htBottomLeft}, {{300, 0}, htTop},
        {{300, 2}, htTop},           {{300, 3}, htNone},          {{0, 8}, htLeft},         {{7, 300}, htLeft},
        {{8, 300}, htNone},          {{699, 300}, htRight},       {{692, 300}, htRight},    {{691, 300}, htNone},
        {{300, 523}, htBottom},      {{300, 516}, htBottom},      {{300, 515}, htNone},     {{350, 260}, htNone},
        {{700, 300}, htNone},  // right edge excluded
    };
    for (const ZoneCase& c : cases) {
        EXPECT_EQ(FrameHitTest(c.p, size, true), c.zone) << c.p.x() << "," << c.p.y();
        // Maximised, nothing resizes.
        EXPECT_EQ(FrameHitTest(c.p, size, false), htNone) << c.p.x() << "," << c.p.y();
    }
}

TEST(FrameHitTest, ZonesFollowTheSize) {
    EXPECT_EQ(FrameHitTest({1199, 899}, {1200, 900}, true), htBottomRight);
    EXPECT_EQ(FrameHitTest({1195, 450}, {1200, 900}, true), htRight);
    EXPECT_EQ(FrameHitTest({699, 523}, {1200, 900}, true), htNone);
}

TEST(FrameResize, NeverBelowTheSmallestWindow) {
    const QRect start(100, 100, 800, 600);
    // Dragging the bottom right corner up and left stops at 700 x 524.
    EXPECT_EQ(ResizedRect(start, htBottomRight, {-500, -500}), QRect(100, 100, 700, 524));
    // Dragging the top left corner down and right moves the top left, the bottom right stays.
    EXPECT_EQ(ResizedRect(start, htTopLeft, {500, 500}), QRect(200, 176, 700, 524));
    EXPECT_EQ(ResizedRect(start, htTopLeft, {-10, -20}), QRect(90, 80, 810, 620));
    // An edge moves one side only.
    EXPECT_EQ(ResizedRect(start, htRight, {40, 40}), QRect(100, 100, 840, 600));
    EXPECT_EQ(ResizedRect(start, htTop, {40, 30}), QRect(100, 130, 800, 570));
    EXPECT_EQ(ResizedRect(start, htBottomLeft, {-30, 25}), QRect(70, 100, 830, 625));
}

TEST(FrameMaximise, WorkAreaTwoPixelsOutAndOnePixelInAtTheBottom) {
    EXPECT_EQ(MaximisedRect(QRect(0, 0, 1920, 1040)), QRect(-2, -2, 1924, 1041));
    // A second screen to the right with a panel at its top.
    EXPECT_EQ(MaximisedRect(QRect(1920, 32, 1280, 992)), QRect(1918, 30, 1284, 993));
}

}  // namespace
