#include "shell/KBarRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string kLongText(200, 'x'); // beyond any short-string buffer

KBarRecord LabelledBar()
{
    KBarRecord bar;
    bar.date = "202406111330" + kLongText;
    bar.label = "06/11" + kLongText;
    bar.periodLabel = "2024/06" + kLongText;
    bar.dateLabel = "2024/06/11 13:30" + kLongText;
    bar.dateLabel2 = "13:30:00" + kLongText;
    bar.close = 21000.5f;
    bar.totalAmount = 3456.75;
    bar.timeKey = 16200;
    bar.sar = 20900.25;
    bar.sarDirection = -1;
    bar.pairs = { { 1.5f, 2.5f } };
    return bar;
}

} // namespace

TEST(KBarRecord, DefaultBarIsEmptyAndZero)
{
    BarSeries series;
    series.push_back(KBarRecord {});
    const KBarRecord& bar = series.back();
    for (const std::string* text : { &bar.date, &bar.label, &bar.periodLabel, &bar.dateLabel, &bar.dateLabel2 })
        EXPECT_TRUE(text->empty());
    EXPECT_EQ(bar.ma, (std::array<float, 6> {}));
    EXPECT_EQ(bar.rsiShort, (std::array<float, 3> {}));
    EXPECT_EQ(bar.sar, 0.0);
    EXPECT_EQ(bar.sarDirection, 0);
    EXPECT_FALSE(bar.sarFlipped);
    EXPECT_EQ(bar.totalAmount, 0.0);
    EXPECT_EQ(bar.foreignNet, 0.0);
    EXPECT_EQ(bar.averagePrice, 0.0f);
    EXPECT_TRUE(bar.pairs.empty());
}

TEST(KBarRecord, CopiesAreIndependentAndMovesTakeTheTexts)
{
    auto copy = std::make_unique<KBarRecord>(LabelledBar());
    KBarRecord second = *copy;
    copy->label[0] = 'Z';
    copy->pairs[0].first = 9;
    copy.reset();
    EXPECT_EQ(second.label, "06/11" + kLongText);
    EXPECT_EQ(second.pairs[0].first, 1.5f);

    KBarRecord assigned;
    assigned = second;
    EXPECT_EQ(assigned.dateLabel2, second.dateLabel2);

    KBarRecord moved = std::move(second);
    EXPECT_EQ(moved.dateLabel, "2024/06/11 13:30" + kLongText);
    EXPECT_EQ(moved.totalAmount, 3456.75);
    // NOLINTBEGIN(bugprone-use-after-move): the moved-from bar's state is what is checked
    for (const std::string* text : { &second.date, &second.label, &second.periodLabel, &second.dateLabel, &second.dateLabel2 })
        EXPECT_TRUE(text->empty());
    EXPECT_EQ(second.close, 21000.5f);
    EXPECT_EQ(second.sar, 20900.25);
    EXPECT_EQ(second.sarDirection, -1);
    EXPECT_EQ(second.timeKey, 16200);
    // NOLINTEND(bugprone-use-after-move)
}

TEST(KBarRecord, FindsAOneMinuteBarByItsTimeKey)
{
    BarSeries bars(4);
    bars[0].timeKey = 60;
    bars[1].timeKey = 120;
    bars[2].timeKey = 120;
    bars[3].timeKey = 16200;
    EXPECT_EQ(FindBarByTimeKey(bars, 120), &bars[1]); // the first match
    EXPECT_EQ(FindBarByTimeKey(bars, 16200), &bars[3]);
    EXPECT_EQ(FindBarByTimeKey(bars, 180), nullptr);
    BarSeries none;
    EXPECT_EQ(FindBarByTimeKey(none, 0), nullptr);
}
