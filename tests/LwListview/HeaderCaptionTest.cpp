// A header caption too wide for its column is shortened to the first "Fi..." form that reaches the
// room it has (so it may be a letter wider than that room and is cut at its edge). Each column width
// is drawn and compared with the expected text drawn in a column wide enough for it.
#include "ListTestSupport.h"
#include "LwVclListView.h"
#include "Tahoma.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HeaderCaption : public ::testing::Test {
protected:
    TLwVclScrollbarPicList pics;
    QWidget page;
    TLwVclListView* list = new TLwVclListView(&page);
    QStandardItemModel* model = new QStandardItemModel(0, 2, list);

    void SetUp() override {
        pics.setProperty("PicHeaderBGNormal4", Filled(5, 20, qRgb(220, 230, 240)));
        pics.setProperty("MyFont4", QVariant::fromValue(TahomaTFont(-11, false, clBlack)));
        page.resize(420, 160);
        list->setGeometry(10, 10, 400, 120);
        list->setModel(model);
        list->SetPicList(&pics);
        list->SetPicstyle(4);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    // The header as drawn with caption in a column of width.
    QImage Drawn(const QString& caption, int width) {
        model->setHorizontalHeaderLabels({caption, QStringLiteral("File Size")});
        list->setColumnWidth(0, width);
        return list->header()->viewport()->grab().toImage();
    }
};

// Largest difference of one colour channel between a and b over the columns [0, width).
int Difference(const QImage& a, const QImage& b, int width) {
    int most = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max(
                {most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

}  // namespace

TEST_F(HeaderCaption, TooWideIsShortenedToTheFirstFormThatReachesTheRoom) {
    // The caption has the column less 4 pixels on the right and 8 on the left. In Tahoma 11 px,
    // "File Name" is 48 pixels wide; "F..." 14, "Fi..." 18, "File ..." 30, "File N..." 37,
    // "File Na..." 43, "File Nam..." 52.
    struct Case {
        int column;
        const char* drawn;
    } cases[] = {
        {80, "File Name"}, {60, "File Name"}, {59, "File Nam..."}, {52, "File Na..."},
        {43, "File N..."}, {42, "File ..."},  {27, "Fi..."},       {17, "F..."},
    };
    constexpr int kTolerance = 8;  // per colour channel
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column);
        const QImage drawn = Drawn(QStringLiteral("File Name"), c.column);
        const QImage expected = Drawn(QString::fromLatin1(c.drawn), 300);
        // Up to the caption's right limit; the separator and the next column lie beyond it.
        EXPECT_LE(Difference(drawn, expected, c.column - 4), kTolerance) << c.drawn;
    }
}
