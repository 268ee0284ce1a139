// The long/short warning scout page on the headless host: the filter keys, rows kept by side and
// warning count (a fifth warning hides its row), the shortcuts, history mode and the filters it
// gives back, and the busy sign until the first warning body.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "app/DailyReset.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/strategy/ScoutPageframeUI.h"
#include "stream/BrixwoldStomp.h"
#include "data/StockPreset.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "ui/ScreenEvents.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// 2330 warned once (long), 2317 twice (the last short), 2303 five times.
constexpr const char* kWarnings = R"({"stocks":[)"
                                  R"({"stockNo":"2330","time":"2025-03-12 09:30:00","price":"600","pxSpread":"1","pxSpreadRate":"0.2","type":"long15"},)"
                                  R"({"stockNo":"2317","time":"2025-03-12 09:31:00","price":"100","pxSpread":"1","pxSpreadRate":"1","type":"long30"},)"
                                  R"({"stockNo":"2317","time":"2025-03-12 09:32:00","price":"99","pxSpread":"-1","pxSpreadRate":"-1","type":"short60"},)"
                                  R"({"stockNo":"2303","time":"2025-03-12 09:33:00","price":"900","pxSpread":"1","pxSpreadRate":"0.1","type":"long15"},)"
                                  R"({"stockNo":"2303","time":"2025-03-12 09:34:00","price":"901","pxSpread":"1","pxSpreadRate":"0.1","type":"long30"},)"
                                  R"({"stockNo":"2303","time":"2025-03-12 09:35:00","price":"902","pxSpread":"1","pxSpreadRate":"0.1","type":"long60"},)"
                                  R"({"stockNo":"2303","time":"2025-03-12 09:36:00","price":"903","pxSpread":"1","pxSpreadRate":"0.1","type":"long120"},)"
                                  R"({"stockNo":"2303","time":"2025-03-12 09:37:00","price":"904","pxSpread":"1","pxSpreadRate":"0.1","type":"long15"}]})";

class ScoutPage : public PageFrameFixture {
protected:
    void TearDown() override
    {
        BrixwoldStomp::ClearLatestMessages();
        PageFrameFixture::TearDown();
    }
    ScoutPageframeUI* OpenPage()
    {
        hub().productType = 1;
        auto* page = OpenFrame<ScoutPageframeUI>();
        Frames(2);
        return page;
    }
    void Warn(const std::string& body)
    {
        BrixwoldStomp::StoreLatestMessage("sub-3", "/topic/longShortWarning", body);
        Post(EventLongShortWarningFeed);
        Frames(2);
    }
    VC_Button* Button(ScoutPageframeUI& page, const std::string& name) { return ControlOf<VC_Button>(page, name); }
    // A click on a toggle flips it first, as the layout's "Selectable" does.
    void Toggle(ScoutPageframeUI& page, const std::string& name)
    {
        VC_Button* button = Button(page, name);
        button->SetDown(!button->IsDown());
    }
    std::set<std::string> Shown()
    {
        std::set<std::string> symbols;
        for (const auto& row : List()->GetRows()) {
            if (row->visible)
                symbols.insert(row->symbol);
        }
        return symbols;
    }
    std::vector<bool> Filters(ScoutPageframeUI& page)
    {
        std::vector<bool> down;
        for (const char* side : { "FilterLongButton", "FilterShortButton" }) {
            for (int i = 0; i < 4; ++i)
                down.push_back(Button(page, side + std::to_string(i))->IsDown());
        }
        return down;
    }
};

TEST_F(ScoutPage, TheShowAppliesEveryFilterAndAFifthWarningHidesItsRow)
{
    ScoutPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetKeys(), (std::set<int32_t> { 17, 18, 20, 24, 33, 34, 36, 40 }));
    EXPECT_FALSE(ControlOf(*page, "OkButton")->IsVisible());
    Warn(kWarnings);
    EXPECT_EQ(List()->GetRows().size(), 3u);
    EXPECT_EQ(Shown(), (std::set<std::string> { "2330", "2317" }));

    // Long: the four long filters; nothing changes until OK.
    page->OnLongClick();
    EXPECT_TRUE(ControlOf(*page, "OkButton")->IsVisible());
    EXPECT_EQ(Shown().size(), 2u);
    page->OnOkClick();
    EXPECT_EQ(page->GetKeys(), (std::set<int32_t> { 17, 18, 20, 24 }));
    EXPECT_EQ(Shown(), (std::set<std::string> { "2330" }));

    // No filter at all hides every row.
    Toggle(*page, "AllButton");
    page->OnAllClick();
    EXPECT_TRUE(Button(*page, "AllButton")->IsDown());
    Toggle(*page, "AllButton");
    page->OnAllClick();
    page->OnOkClick();
    EXPECT_TRUE(page->GetKeys().empty());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ScoutPage, HistoryModeDisablesTheFiltersAndGivesBackTheOnesLastApplied)
{
    ScoutPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Warn(kWarnings);
    // Short filters 0 and 1 applied, then filter 3 of the long side pressed without OK.
    page->OnShortClick();
    Toggle(*page, "FilterShortButton2");
    Toggle(*page, "FilterShortButton3");
    page->OnFilterClick();
    page->OnOkClick();
    ASSERT_EQ(page->GetKeys(), (std::set<int32_t> { 33, 34 }));
    Toggle(*page, "FilterLongButton3");
    page->OnFilterClick();

    Toggle(*page, "HistoryButton");
    page->OnHistoryClick();
    EXPECT_TRUE(page->IsHistoryMode());
    EXPECT_EQ(Filters(*page), std::vector<bool>(8, false));
    EXPECT_FALSE(Button(*page, "FilterLongButton0")->IsEnabled());
    EXPECT_FALSE(Button(*page, "AllButton")->IsEnabled());
    EXPECT_FALSE(ControlOf(*page, "OkButton")->IsVisible());
    EXPECT_TRUE(Button(*page, "LongButton")->IsDown());
    // A warning in history mode is kept, not shown.
    Warn(R"({"stocks":[{"stockNo":"2382","time":"2025-03-12 09:40:00","type":"short15"}]})");
    page->OnShortClick();
    EXPECT_TRUE(Button(*page, "ShortButton")->IsDown());

    Toggle(*page, "HistoryButton");
    page->OnHistoryClick();
    EXPECT_TRUE(Button(*page, "FilterLongButton0")->IsEnabled());
    EXPECT_EQ(Filters(*page), (std::vector<bool> { false, false, false, false, true, true, false, false }));
    EXPECT_FALSE(Button(*page, "LongButton")->IsDown());
    EXPECT_FALSE(Button(*page, "ShortButton")->IsDown());
    EXPECT_FALSE(Button(*page, "AllButton")->IsDown());
    EXPECT_EQ(Shown(), (std::set<std::string> { "2382" }));
}

TEST_F(ScoutPage, TheBusySignComesDownWithTheFirstWarningsOnHideOrAfterItsLimit)
{
    ScoutPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsBusyShown());
    EXPECT_TRUE(List()->GetRows().empty());
    Warn(kWarnings);
    EXPECT_FALSE(page->IsBusyShown());

    // With a body already read a new show raises nothing.
    page->SetVisible(false);
    page->SetVisible(true);
    Frames(1);
    EXPECT_FALSE(page->IsBusyShown());
}

TEST_F(ScoutPage, WithoutWarningsTheBusySignGoesAfterItsLimitOrWithThePage)
{
    ScoutPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsBusyShown());
    Frames(static_cast<int>(ScoutPageframeUI::kBusyLimit) + 1, 1000);
    EXPECT_FALSE(page->IsBusyShown());

    page->SetVisible(false);
    page->SetVisible(true);
    Frames(1);
    ASSERT_TRUE(page->IsBusyShown());
    page->SetVisible(false);
    EXPECT_FALSE(page->IsBusyShown());
}

// Kept, or hidden, through the next morning's reset into a new market day, the page shows none of
// the day before's warnings while nothing new has come, as the page opened then does; the reset
// before the market day turns keeps them.
TEST_F(ScoutPage, TheNextMorningsResetLeavesNoneOfTheDayBeforesWarnings)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    ScoutPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const std::set<std::string> warned { "2330", "2317" };
    Warn(kWarnings);
    ASSERT_EQ(Shown(), warned);
    // The next morning at 08:25:30: still the market day of the warnings.
    TaiwanClock::Advance(22 * 3600 + 25 * 60 + 30);
    DailyReset();
    Frames(2);
    EXPECT_EQ(Shown(), warned) << "the same market day";
    TaiwanClock::Advance(4 * 60 + 30);
    DailyReset();
    Frames(2);
    EXPECT_TRUE(Shown().empty()) << "a new market day";

    // Hidden through the next one.
    TaiwanClock::Advance(90 * 60);
    Warn(kWarnings);
    ASSERT_EQ(Shown(), warned);
    page->SetVisible(false);
    TaiwanClock::Advance(22 * 3600 + 30 * 60);
    DailyReset();
    Frames(2);
    page->SetVisible(true);
    Frames(2);
    EXPECT_TRUE(Shown().empty()) << "shown on a new market day";
}

} // namespace

namespace {

// Each warning message loads the list again: the trader's place in it stays where he scrolled it;
// history mode, another list, starts at its top.
TEST_F(ScoutPage, ANewWarningBodyKeepsTheListWhereTheTraderScrolledIt)
{
    ScoutPageframeUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    std::string body = R"({"stocks":[)";
    PresetDB::Cursor cursor;
    int listed = 0;
    for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record && listed < 40;
         record = GetStockTable().FindNextFrom(cursor)) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock || stock->IsListed < 1 || stock->IsListed > 2)
            continue;
        body += std::string(listed ? "," : "") + R"({"stockNo":")" + stock->StockNo
            + R"(","time":"2025-03-12 09:30:00","price":"100","pxSpread":"1","pxSpreadRate":"1","type":"long15"})";
        ++listed;
    }
    Warn(body + "]}");
    ViewStockUI* list = List();
    ASSERT_GE(list->GetRows().size(), 30u);
    const int place = list->GetRows()[25]->top;
    ASSERT_GT(place, 0);
    list->SetScrollOffset(place);
    Warn(body + R"(,{"stockNo":"2330","time":"2025-03-12 09:45:00","price":"600","pxSpread":"1","pxSpreadRate":"0.2","type":"short15"}]})");
    EXPECT_EQ(list->GetScrollOffset(), place) << "the new warnings threw the list back";

    BrixwoldStomp::StoreLatestMessage("sub-4", "/topic/poolFilter", body + "]}");
    Button(*page, "HistoryButton")->SetDown(true);
    page->OnHistoryClick();
    Frames(2);
    EXPECT_EQ(list->GetScrollOffset(), 0) << "the pool list starts at its top";
}

} // namespace
