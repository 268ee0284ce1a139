// The index bar on the headless host: the exchange and OTC indices from the index client's records,
// the index future from its records, the no-change windows before the open, the estimate of the
// day's trade value, the day / after-hours switch, the sub-pages its buttons open, and a hidden bar
// that takes no message.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "data/EstimatePreset.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/browse/ViewExponentUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/SubscribedFuture.h"
#include "stream/TukExponentStompClient.h"

#include <ctime>

namespace {

// Builds 12 March 2025 at the given time (years count from 1900, months from 0). The weekday field
// stays 0, which reads as Sunday, so a moment from here says nothing reliable about the weekday;
// the tests pass the trading-day flag separately.
std::tm At(int hour, int minute)
{
    std::tm t {};
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 12;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// Opens one bar per test at a frozen 10:30 on a trading day, a time when no change is hidden. The
// index client and the clock are shared by the whole process, so both are reset before and after
// each test.
class IndexBar : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Emptied before the bar opens, so that records left by another test cannot fill its
        // labels.
        TukExponentStompClient::Instance().ClearInstance();
        TaiwanClock::Freeze(TaiwanMoment(10, 30));
        hub().isTradingDay.Set(true);
        bar = new ViewExponentUI;
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // the bar without checking the pointer.
        ASSERT_TRUE(bar->Open(true));
        Frames(1);
    }
    void TearDown() override
    {
        TukExponentStompClient::Instance().ClearInstance();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    std::string Text(const char* name) { return ControlOf<VC_Label>(*bar, name)->GetCaption(); }
    // Colours are compared in packed form, as whole integers, which avoids comparing floats.
    uint32_t Colour(const char* name) { return ColorF::ToPackedRGBA(ControlOf<VC_Label>(*bar, name)->GetFont().textColor); }

    // An index record with its data text: price, change, a count, the value traded so far, time,
    // previous close.
    SubscribedExponent* AddIndex(int textId, const std::string& data)
    {
        auto record = std::make_unique<SubscribedExponent>();
        record->data = data;
        // The pointer is taken before the move, because the client owns the record afterwards.
        // Tests use it to change the data in place, and must not touch it once ClearInstance() has
        // run.
        SubscribedExponent* raw = record.get();
        TukExponentStompClient::Instance().AddSubscription(GetString(textId), std::move(record));
        return raw;
    }
    // The reference price is the third entry of bullBearRefPx, and the traded price opens the
    // match text. The 08:40 stamp inside the match text is fixed; the tests choose the moment
    // through the time they pass to ShowFutureRecord.
    static SubscribedFuture Future(const std::string& price, const std::string& reference)
    {
        SubscribedFuture record;
        record.bullBearRefPx = "24000,19600," + reference;
        record.match = price + ",3,52000,0,20250312084000," + price + "," + price;
        return record;
    }

    // Red marks a rise and green a fall, the custom of the Taiwan market and the reverse of
    // Western charts.
    static inline const uint32_t kRise = ColorF::ToPackedRGBA(ColorF(0.882f, 0.231f, 0.231f, 1));
    static inline const uint32_t kFall = ColorF::ToPackedRGBA(ColorF(0.192f, 0.663f, 0.192f, 1));
    static inline const uint32_t kWhite = ColorF::ToPackedRGBA(ColorF(1, 1, 1, 1));

    ViewExponentUI* bar { nullptr };
};

TEST_F(IndexBar, TheIndicesFillOnceTheirRecordsHoldDataAndFollowTheirMessages)
{
    // The client is still empty here, so the bar has found no subscription to follow.
    EXPECT_TRUE(bar->TseSubscriptionId().empty());
    SubscribedExponent* taiex = AddIndex(3003, "21040,140,0,0.67,20250312103000,20900");
    AddIndex(3006, "245.5,-1.25,0,-0.51,20250312103000,246.75");
    Frames(1);
    ASSERT_FALSE(bar->TseSubscriptionId().empty());
    ASSERT_FALSE(bar->OtcSubscriptionId().empty());
    EXPECT_EQ(Text("TSELabel"), "21040.00");
    // GetString(1) is the prefix of a rise and GetString(2) that of a fall; an unchanged figure
    // has neither. The percentages agree with the previous close: 140 / 20900 = 0.67% and -1.25 /
    // 246.75 = -0.51%.
    EXPECT_EQ(Text("TSEDecLabel"), GetString(1) + "+140.00(+0.67%)");
    EXPECT_EQ(Colour("TSEDecLabel"), kRise);
    EXPECT_EQ(Colour("TSELabel"), kRise);
    EXPECT_EQ(Text("TWOLabel"), "245.50");
    EXPECT_EQ(Text("TWODecLabel"), GetString(2) + "-1.25(-0.51%)");
    EXPECT_EQ(Colour("TWODecLabel"), kFall);

    // A message of the exchange index shows its new figures; one for another id changes nothing.
    taiex->data = "20900,0,0,0,20250312103100,20900";
    // The record already holds 20900 at this point, so a bar that reread it on a foreign id would
    // fail the next check.
    Post(EventIndexStreamReady, 0, 0, "sub-unknown");
    Frames(1);
    EXPECT_EQ(Text("TSELabel"), "21040.00");
    Post(EventIndexStreamReady, 0, 0, bar->TseSubscriptionId());
    Frames(1);
    EXPECT_EQ(Text("TSELabel"), "20900.00");
    EXPECT_EQ(Text("TSEDecLabel"), "0.00(0.00%)");
    EXPECT_EQ(Colour("TSEDecLabel"), kWhite);

    // A dropped index stream empties both ids; the labels keep their texts until data is found again.
    TukExponentStompClient::Instance().ClearInstance();
    // The client was emptied first; with the records still there, a later frame could find them
    // again and fill the ids.
    Post(EventIndexStreamError);
    Frames(1);
    EXPECT_TRUE(bar->TseSubscriptionId().empty());
    EXPECT_TRUE(bar->OtcSubscriptionId().empty());
    EXPECT_EQ(Text("TSELabel"), "20900.00");
    EXPECT_EQ(Text("TWOLabel"), "245.50");

    // The daily reset shows dashes everywhere.
    Post(EventDailyReset);
    Frames(1);
    for (const char* name : { "TSELabel", "TSEDecLabel", "TWOLabel", "TWODecLabel", "TXFLabel", "TXFDecLabel" }) {
        EXPECT_EQ(Text(name), "- -") << name;
        EXPECT_EQ(Colour(name), kWhite) << name;
    }
}

TEST_F(IndexBar, BeforeTheOpenTheFiguresShowNoChange)
{
    // Each row gives a time, the trading-day flag and whether the change is hidden for the
    // indices, the day future and the after-hours future. Neighbouring rows pin the edges: the
    // after-hours change is hidden at 14:49 and back at 14:50.
    struct Case {
        int hour, minute;
        bool tradingDay;
        bool indexHidden, dayHidden, nightHidden;
    };
    // On a day without a session (a weekend, a holiday) the last session's changes stand at every
    // hour, on both indices alike.
    const Case cases[] = {
        { 8, 40, true, true, true, false },
        { 8, 50, true, true, false, false },
        { 8, 25, false, false, false, false },
        { 8, 40, false, false, false, false },
        { 8, 59, false, false, false, false },
        { 8, 24, true, false, false, false },
        { 9, 0, true, false, false, false },
        { 14, 45, true, false, false, true },
        { 14, 49, true, false, false, true },
        { 14, 50, true, false, false, false },
        { 14, 47, false, false, false, false },
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the same three checks.
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << (c.tradingDay ? " trading" : " closed"));
        const std::tm now = At(c.hour, c.minute);
        EXPECT_EQ(ViewExponentUI::IndexChangeHidden(now, c.tradingDay), c.indexHidden);
        EXPECT_EQ(ViewExponentUI::FutureChangeHidden(now, c.tradingDay, false), c.dayHidden);
        EXPECT_EQ(ViewExponentUI::FutureChangeHidden(now, c.tradingDay, true), c.nightHidden);
    }

    // On the bar at 08:40 of a trading day: no change on any figure, in white.
    hub().isTradingDay.Set(true);
    SubscribedExponent taiex;
    taiex.data = "21040,140,0,0.67,20250312084000,20900";
    // The time is an argument, so the clock frozen at 10:30 plays no part. The flag true selects
    // the exchange index, and the record need not be registered with the client.
    ASSERT_TRUE(bar->ShowIndexRecord(taiex, true, At(8, 40)));
    EXPECT_EQ(Text("TSELabel"), "21040.00");
    EXPECT_EQ(Text("TSEDecLabel"), "0.00(0.00%)");
    EXPECT_EQ(Colour("TSELabel"), kWhite);
    const SubscribedFuture future = Future("21100", "21000");
    ASSERT_TRUE(bar->ShowFutureRecord(future, false, At(8, 40)));
    EXPECT_EQ(Text("TXFDecLabel"), "0.00(0.00%)");
    // The same record ten minutes later shows its change: 21100 - 21000 = 100, and 100 / 21000 =
    // 0.48%. At 08:50 the indices are still hidden but the day future is not.
    ASSERT_TRUE(bar->ShowFutureRecord(future, false, At(8, 50)));
    EXPECT_EQ(Text("TXFLabel"), "21100.00");
    EXPECT_EQ(Text("TXFDecLabel"), GetString(1) + "+100.00(+0.48%)");
    EXPECT_EQ(Colour("TXFLabel"), kRise);
}

TEST_F(IndexBar, AFutureWithoutAReferenceOrAnUnreadableQuoteShowsNoInventedChange)
{
    SubscribedFuture noReference = Future("21100", "0");
    // A reference of 0 would be the divisor of the percentage. The record still counts as shown:
    // the price appears, with an unchanged figure in white.
    ASSERT_TRUE(bar->ShowFutureRecord(noReference, false, At(10, 0)));
    EXPECT_EQ(Text("TXFLabel"), "21100.00");
    EXPECT_EQ(Text("TXFDecLabel"), "0.00(0.00%)");
    EXPECT_EQ(Colour("TXFDecLabel"), kWhite);

    SubscribedFuture unreadable;
    // Only two fields, with a price different from the one on display, so a partial update would
    // be visible in the label.
    unreadable.match = "21200,1";
    EXPECT_FALSE(bar->ShowFutureRecord(unreadable, false, At(10, 0)));
    EXPECT_EQ(Text("TXFLabel"), "21100.00") << "an unreadable quote leaves the labels";
    SubscribedExponent shortData;
    shortData.data = "21040,140";
    EXPECT_FALSE(bar->ShowIndexRecord(shortData, true, At(10, 0)));
}

TEST_F(IndexBar, TheEstimateShowsOnlyWhenItExceedsTheValueTradedSoFar)
{
    const EstimatePreset* factor = EstimatePreset::Find(10, 30);
    ASSERT_NE(factor, nullptr) << "estimate.txt has 10:30";
    // With a factor above 1 the estimate must exceed the 150000000000 traded so far, which is the
    // condition for showing it.
    ASSERT_GT(factor->Multiple, 1.0f);
    auto* label = ControlOf<VC_Label>(*bar, "TSEstimateLabel");
    SubscribedExponent taiex;
    taiex.data = "21040,140,0,150000000000,20250312103000,20900";
    ASSERT_TRUE(bar->ShowIndexRecord(taiex, true, At(10, 30)));
    const std::string shown = label->GetCaption();
    // rfind with position 0 matches only at the start, so this checks that the caption begins with
    // the hint and a line break. The next check asks for text after them, without fixing a figure
    // that depends on the factor table.
    EXPECT_EQ(shown.rfind(label->GetHint() + "\n", 0), 0u) << shown;
    EXPECT_GT(shown.size(), label->GetHint().size() + 1);

    // No factor for the minute (before 09:01): empty.
    taiex.data = "21040,140,0,150000000000,20250312085900,20900";
    // The traded value is the same as before and the label was filled, so the empty caption shows
    // that the old estimate is removed.
    ASSERT_TRUE(bar->ShowIndexRecord(taiex, true, At(8, 59)));
    EXPECT_EQ(label->GetCaption(), "");
}

TEST_F(IndexBar, TheTitleButtonSwitchesBetweenDayAndAfterHoursTrading)
{
    auto* title = ControlOf<VC_Button>(*bar, "TXFTitleButton");
    EXPECT_FALSE(bar->IsAfterHoursShown());
    EXPECT_EQ(Text("TXFTitleLabel"), GetString(3007));
    // The first click must lead to after-hours and the second back to day trading, which proves a
    // toggle and not a one-way switch.
    Click(title);
    Frames(1);
    EXPECT_TRUE(bar->IsAfterHoursShown());
    EXPECT_EQ(Text("TXFTitleLabel"), GetString(3014));
    Click(title);
    Frames(1);
    EXPECT_FALSE(bar->IsAfterHoursShown());
    EXPECT_EQ(Text("TXFTitleLabel"), GetString(3007));
}

TEST_F(IndexBar, AHiddenBarTakesNoMessage)
{
    AddIndex(3003, "21040,140,0,0.67,20250312103000,20900");
    Frames(1);
    // The id must be present before hiding, or the later checks could not tell an ignored message
    // from a bar that never had data.
    ASSERT_FALSE(bar->TseSubscriptionId().empty());
    bar->SetVisible(false);
    Frames(1);
    // On a visible bar these two messages would empty the ids and put dashes in the labels.
    Post(EventIndexStreamError);
    Post(EventDailyReset);
    Frames(1);
    EXPECT_EQ(Text("TSELabel"), "21040.00");
    EXPECT_FALSE(bar->TseSubscriptionId().empty());
    // Shown again, it empties its ids and finds its data again.
    bar->SetVisible(true);
    // The record was never removed from the client, so the bar can find it again without a new
    // message.
    Frames(2);
    EXPECT_FALSE(bar->TseSubscriptionId().empty());
    EXPECT_EQ(Text("TSELabel"), "21040.00");
}

} // namespace
