// A header caption too wide for its column is shortened to the first "Fi..." form that reaches the
// room it has (so it may be a letter wider than that room and is cut at its edge). Each column width
// is drawn and compared with the expected text drawn in a column wide enough for it.
#include "ListTestSupport.h"
#include "LwVclListView.h"
#include "Tahoma.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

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
    // The caption has the column less 4 pixels on the right and 8 on the left: its room. Each form
    // is looked for where it just reaches the room and where the form before it falls a pixel
    // short. The widths come from the font as this platform measures it (in Tahoma 11 px here,
    // "File Name" is 48 pixels wide, "F..." 14, "File N..." 37, "File Nam..." 52).
    const QString caption = QStringLiteral("File Name");
    const QFontMetrics metrics(TahomaFont(-11), list->header()->viewport());
    const int full = metrics.horizontalAdvance(caption);
    struct Case {
        int room;
        QString drawn;
    };
    std::vector<Case> cases{{full, caption}, {300, caption}};
    int before = 0;  // the width of the form one letter shorter
    for (qsizetype i = 1; i < caption.size(); ++i) {
        const QString form = caption.left(i) + QStringLiteral("...");
        const int width = metrics.horizontalAdvance(form);
        for (const int room : {width, before + 1})
            if (room < full) cases.push_back({room, form});
        before = width;
    }
    constexpr int kTolerance = 8;  // per colour channel
    for (const Case& c : cases) {
        const int column = c.room + 12;
        SCOPED_TRACE(testing::Message() << "column " << column << ", expected " << c.drawn.toStdString());
        const QImage drawn = Drawn(caption, column);
        const QImage expected = Drawn(c.drawn, 300);
        // Up to the caption's right limit; the separator and the next column lie beyond it.
        EXPECT_LE(Difference(drawn, expected, column - 4), kTolerance);
    }
}
