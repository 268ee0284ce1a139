// Minute bar series: both document forms, every member of a bar, and adding to held bars.
#include "stream/DravelKBars.h"
#include "stream/StreamText.h"

#include <gtest/gtest.h>

namespace {

// The first bar fills all its members and the second only its date, minute and close, so the tests
// can tell a value that was read from one that was left out. Numbers come as quoted text.
const std::string BarArray = R"([{"date":"20250312","hhmm":"0901","open":"100","high":"101.5","low":"99.5",)"
                             R"("close":"101","volume":"1200","avgPrice":"100.4","price":"101","mainForce":"-30",)"
                             R"("foreign":"12","investment":"3","selfEmploy":"1","selfHedge":"-2","equivalent":"7"},)"
                             R"({"date":"20250312","hhmm":"0902","close":"102"}])";

} // namespace

TEST(DravelKBars, ABareArrayAndTheWrappedDocumentGiveTheSameBars)
{
    DravelKBars bare;
    DravelKBars wrapped;
    EXPECT_TRUE(bare.ParseContent(BarArray));
    // The same text goes under the kbars key, so a difference between the two results can only
    // come from the wrapping.
    EXPECT_TRUE(wrapped.ParseContent("{\"kbars\":" + BarArray + "}"));
    ASSERT_EQ(bare.bars.size(), 2u);
    ASSERT_EQ(wrapped.bars.size(), 2u);
    const KBar& bar = bare.bars[0];
    EXPECT_EQ(std::make_tuple(bar.date, bar.hhmm, bar.open, bar.high, bar.low, bar.close, bar.volume),
              std::make_tuple("20250312", "0901", 100.0, 101.5, 99.5, 101.0, 1200));
    EXPECT_EQ(std::make_tuple(bar.avgPrice, bar.price, bar.mainForce, bar.foreign, bar.investment, bar.selfEmploy,
                              bar.selfHedge, bar.equivalent),
              std::make_tuple(100.4, 101.0, -30, 12, 3, 1, -2, 7));
    // The time is built from date and hhmm together with zero seconds, so the 0902 bar lies
    // exactly 60 after this one.
    EXPECT_EQ(bar.timeValue, TaiwanCalendarSeconds(2025, 3, 12, 9, 1, 0));
    EXPECT_EQ(wrapped.bars[1].close, bare.bars[1].close);
    EXPECT_EQ(wrapped.bars[1].timeValue, bar.timeValue + 60);
    // A member missing from the document reads as 0.
    EXPECT_EQ(bare.bars[1].volume, 0);
}

TEST(DravelKBars, EveryContentAddsItsMinutesOnceAndOnlyTheEmptyOneIsRefused)
{
    DravelKBars record;
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_FALSE(record.ParseContent(""));
    // Text that is not JSON is still accepted but adds nothing, so a true result does not prove
    // that bars arrived.
    EXPECT_TRUE(record.ParseContent("not json"));
    EXPECT_TRUE(record.IsEmpty());
    auto bar = [](const char* hhmm, const char* close) {
        return std::string(R"({"date":"20250312","hhmm":")") + hhmm + R"(","close":")" + close + "\"}";
    };
    record.ParseContent("[" + bar("0901", "1") + "," + bar("0903", "3") + "]");
    // A restored subscription sends every bar again; a grown bar replaces its minute; a missing
    // minute goes in its place; bars without a time come last, as they came.
    record.ParseContent("[" + bar("0901", "1") + "," + bar("0902", "2") + "," + bar("0903", "3.5") + "," + bar("0904", "4") + "]");
    // Two equal bars without a minute both stay: the rule of one bar per minute does not merge
    // them.
    record.ParseContent(R"([{"close":"9"},{"close":"9"}])");
    // An earlier minute sent last still goes to the front, ahead of 0901, so order follows the
    // time and not the arrival. With 0901 to 0904 and the two untimed bars that makes seven.
    record.ParseContent("[" + bar("0900", "0") + "]");
    std::vector<std::pair<std::string, double>> bars;
    for (const KBar& kbar : record.bars)
        bars.emplace_back(kbar.hhmm, kbar.close);
    EXPECT_EQ(bars, (std::vector<std::pair<std::string, double>> {
                        { "0900", 0 }, { "0901", 1 }, { "0902", 2 }, { "0903", 3.5 }, { "0904", 4 }, { "", 9 }, { "", 9 } }));
    EXPECT_FALSE(record.IsEmpty());
}
