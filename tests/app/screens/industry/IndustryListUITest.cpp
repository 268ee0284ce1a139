// The industry list inside the main frame on the headless host: its request chain of today's
// rankings, the summaries of the other periods, the six ranked lists and a pressed row opening its
// sector's industry page; the six lists side by side at every window size.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/app/screens/industry/SectorReplyBodies.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "data/IndustryRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/IndustryListUI.h"
#include "shell/ShellEvents.h"

#include <algorithm>

namespace {

class IndustryList : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        hub().SelectProduct(0);
        hub().loginState.Set(3);
        hub().isTradingDay.Set(true);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        frame->SelectMenuButton(frame->GetMenuButton(1));
        Frames(1);
        frame->OpenPageByClassName("IndustryListUI", true, "MarketPageframeUI");
        page = dynamic_cast<IndustryListUI*>(frame->GetCurrentPage());
        connection.sent.clear();
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    std::vector<std::string> Sent()
    {
        std::vector<std::string> paths;
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            const std::size_t api = request->url.rfind("/api/");
            // The sector requests; the frame and the hub send their own.
            if (api != std::string::npos && request->url.find("/api/realtime/") != std::string::npos)
                paths.push_back(request->url.substr(api + 1));
        }
        connection.sent.clear();
        return paths;
    }
    void Sector(LockedRecordList<GameCenter::Industry>& list, const std::string& name, float amount, float ratio, float percent,
        float change = 1.25f)
    {
        auto* row = new GameCenter::Industry;
        row->name = row->key = name;
        row->amount = amount;
        row->value68 = ratio;
        row->value152 = change;
        row->value160 = percent;
        list.PushBack(row);
    }
    std::vector<std::string> Names(int list)
    {
        std::vector<std::string> names;
        for (const IndustryListRow& row : page->GetRows(list))
            names.push_back(row.name);
        return names;
    }

    MainFrameUI* frame { nullptr };
    IndustryListUI* page { nullptr };
};

TEST_F(IndustryList, TodaysRankingsComeAsAChainAndFillTheSixLists)
{
    ASSERT_NE(page, nullptr);
    Frames(2);
    std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "api/realtime/mainSectorLongRanking"), 1);
    Sector(hub().SectorListsOf("IndustryListUI").longRanking, "甲", 2e8f, 3, 1.5f);
    Sector(hub().SectorListsOf("IndustryListUI").longRanking, "乙", 5e8f, 1, 0.5f);
    Post(EventSectorLongRankingReady, 0, 0, "IndustryListUI");
    Frames(2);
    sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "api/realtime/mainSectorShortRanking"), 1);
    Post(EventSectorShortRankingReady, 0, 0, "IndustryListUI");
    Frames(1);
    EXPECT_EQ(Names(IndustryListUI::Spread0), (std::vector<std::string> { "乙", "甲" }));
    EXPECT_EQ(Names(IndustryListUI::Ratio0), (std::vector<std::string> { "甲", "乙" }));
    EXPECT_TRUE(page->GetRows(IndustryListUI::Dif1).empty()) << "no short ranking";
    const std::vector<std::string>& cells = page->GetListBox(IndustryListUI::Spread0)->GetItems();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[1], "+5.00億 乙");
    EXPECT_EQ(cells[2], "+1.25");
    EXPECT_EQ(page->GetListBox(IndustryListUI::Spread1)->GetItems().size(), 0u);

    // Outside the session the half-minute refresh sends nothing.
    TaiwanClock::Freeze(TaiwanMoment(13, 31));
    Frames(1, 31000);
    EXPECT_TRUE(Sent().empty());
}

// The market overview asks the same main-sector services under its own tag. Its replies, coming
// in the frame of the list's own, neither fill the list's rankings nor its summaries.
TEST_F(IndustryList, AnotherPagesSectorRepliesInTheSameFrameLeaveTheListsItsOwn)
{
    using sectortest::RankingBody;
    using sectortest::TakeRequest;
    using Listed = std::vector<std::string>;
    ASSERT_NE(page, nullptr);
    Frames(2);
    const RefPtr<HTTPRequest> ownLong = TakeRequest(connection, "api/realtime/mainSectorLongRanking");
    ASSERT_NE(ownLong, nullptr);
    connection.Answer(*ownLong, RankingBody({ "水泥工業" }));
    Frames(2);
    const RefPtr<HTTPRequest> ownShort = TakeRequest(connection, "api/realtime/mainSectorShortRanking");
    ASSERT_NE(ownShort, nullptr);
    ASSERT_TRUE(hub().RequestMainSectorLongRanking(false, "MarketUI"));
    ASSERT_TRUE(hub().RequestMainSectorShortRanking(false, "MarketUI"));
    const RefPtr<HTTPRequest> otherLong = TakeRequest(connection, "api/realtime/mainSectorLongRanking");
    const RefPtr<HTTPRequest> otherShort = TakeRequest(connection, "api/realtime/mainSectorShortRanking");
    ASSERT_NE(otherLong, nullptr);
    ASSERT_NE(otherShort, nullptr);
    connection.Answer(*ownShort, RankingBody({ "食品工業" }));
    connection.Answer(*otherLong, RankingBody({ "貨櫃航運" }));
    connection.Answer(*otherShort, RankingBody({ "IC通路" }));
    Frames(2);
    EXPECT_EQ(Names(IndustryListUI::Spread0), Listed { "水泥工業" });
    EXPECT_EQ(Names(IndustryListUI::Spread1), Listed { "食品工業" });

    page->SelectDate(ControlOf(*page, "DateButton2"));
    const RefPtr<HTTPRequest> ownSummary = TakeRequest(connection, "api/realtime/mainSectorSummary");
    ASSERT_NE(ownSummary, nullptr);
    ASSERT_TRUE(hub().RequestMainSectorSummary(false, "IndustryPageframeUI/0"));
    const RefPtr<HTTPRequest> otherSummary = TakeRequest(connection, "api/realtime/mainSectorSummary");
    ASSERT_NE(otherSummary, nullptr);
    connection.Answer(*ownSummary, sectortest::SummaryBody({ "塑膠工業" }));
    connection.Answer(*otherSummary, sectortest::SummaryBody({ "航運業", "IC設計" }));
    Frames(2);
    EXPECT_EQ(Names(IndustryListUI::Spread0), Listed { "塑膠工業" }) << "another page's summaries listed";
}

TEST_F(IndustryList, PeriodsShowTheSummariesInBothOrdersAndAPressOpensTheSector)
{
    ASSERT_NE(page, nullptr);
    page->SelectDate(ControlOf(*page, "DateButton2"));
    std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "api/realtime/mainSectorSummary"), 1);
    for (auto& summary : hub().SectorListsOf("IndustryListUI").summaries) {
        Sector(summary, "甲", 1e8f, 2, -1.0f);
        Sector(summary, "乙", 3e8f, 1, 2.0f);
        Sector(summary, "丙", -2e8f, 3, 0.5f);
    }
    Post(EventSectorSummaryReady, 0, 0, "IndustryListUI");
    Frames(1);
    EXPECT_EQ(page->GetPeriod(), 2);
    EXPECT_EQ(Names(IndustryListUI::Dif0), (std::vector<std::string> { "乙", "丙", "甲" }));
    EXPECT_EQ(Names(IndustryListUI::Dif1), (std::vector<std::string> { "甲", "丙", "乙" }));

    // With all four summaries present a period is rebuilt at once; after the daily reset it asks,
    // the period kept open at once.
    page->SelectDate(ControlOf(*page, "DateButton4"));
    EXPECT_TRUE(Sent().empty());
    Post(EventDailyReset);
    Frames(1);
    sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "api/realtime/mainSectorSummary"), 1);
    page->SelectDate(ControlOf(*page, "DateButton1"));
    sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "api/realtime/mainSectorSummary"), 1);
    for (auto& summary : hub().SectorListsOf("IndustryListUI").summaries)
        Sector(summary, "丁", 1e8f, 2, -1.0f);
    page->RebuildLists();

    // A press on a row of the right-hand list opens that list's sector; no row, nothing.
    VC_Listbox* list = page->GetListBox(IndustryListUI::Dif1);
    list->SetRowIndex(-1);
    page->OnRowPressed(list);
    EXPECT_EQ(frame->GetCurrentPage()->GetClassName(), "IndustryListUI");
    list->SetRowIndex(0);
    page->OnRowPressed(list);
    EXPECT_EQ(frame->GetCurrentPage()->GetClassName(), "IndustryPageframeUI");
}

// A period of several days kept open across the daily reset lists neither the day before's five
// days nor today's rankings and asks for its summary again; a refused summary is asked again at
// the pace; the lists end with the summary that came.
TEST_F(IndustryList, APeriodKeptOpenOrRefusedEndsWithItsOwnSummary)
{
    ASSERT_NE(page, nullptr);
    const auto summaries = [&] {
        const std::vector<std::string> sent = Sent();
        return std::count(sent.begin(), sent.end(), "api/realtime/mainSectorSummary");
    };
    const auto fill = [&](const char* name) {
        for (auto& summary : hub().SectorListsOf("IndustryListUI").summaries)
            Sector(summary, name, 1e8f, 2, 1.0f);
        Post(EventSectorSummaryReady, 0, 0, "IndustryListUI");
        Frames(1);
    };
    page->SelectDate(ControlOf(*page, "DateButton2"));
    EXPECT_EQ(summaries(), 1);
    fill("甲");
    ASSERT_EQ(Names(IndustryListUI::Dif0), (std::vector<std::string> { "甲" }));

    hub().ClearSectorSummaries();
    Post(EventDailyReset);
    Frames(1);
    EXPECT_EQ(summaries(), 1) << "the finished day's five days asked for again";
    EXPECT_TRUE(Names(IndustryListUI::Dif0).empty()) << "the day before's five days, as a page opened now lists none";
    Sector(hub().SectorListsOf("IndustryListUI").shortRanking, "今日", 1e8f, 2, 1.0f);
    Post(EventSectorShortRankingReady, 0, 0, "IndustryListUI");
    Frames(1);
    EXPECT_TRUE(Names(IndustryListUI::Dif0).empty()) << "today's rankings listed under the five days";

    Post(EventSectorSummaryReady, 500, 0, "IndustryListUI");
    Frames(1);
    for (const int pauseMs : { 1000, 2000 }) {
        SCOPED_TRACE(pauseMs);
        Frames(pauseMs / 50 - 4, 50);
        EXPECT_EQ(summaries(), 0) << "not before the pause";
        Frames(8, 50);
        EXPECT_EQ(summaries(), 1) << "asked again after it";
        if (pauseMs == 1000) {
            Post(EventSectorSummaryReady, 500, 0, "IndustryListUI");
            Frames(1);
        }
    }
    fill("乙");
    EXPECT_EQ(Names(IndustryListUI::Dif0), (std::vector<std::string> { "乙" }));
    Frames(200, 50);
    EXPECT_EQ(summaries(), 0) << "a good reply asks nothing more";
}

// A period whose summary is still on its way, or was refused, lists none of the period chosen
// before under its button: today's sectors are not the five days' ranking.
TEST_F(IndustryList, AChosenPeriodListsNothingOfThePeriodBeforeWhileItsSummaryIsOnItsWay)
{
    using sectortest::TakeRequest;
    ASSERT_NE(page, nullptr);
    Sector(hub().SectorListsOf("IndustryListUI").longRanking, "半導體業", 3e8f, 2, 1.5f);
    Sector(hub().SectorListsOf("IndustryListUI").shortRanking, "航運業", -1e8f, -1, -0.5f);
    Post(EventSectorShortRankingReady, 0, 0, "IndustryListUI");
    Frames(2);
    ASSERT_EQ(page->GetListBox(IndustryListUI::Spread0)->GetItems().size(), 3u);
    page->SelectDate(ControlOf(*page, "DateButton2"));
    const RefPtr<HTTPRequest> summary = TakeRequest(connection, "api/realtime/mainSectorSummary");
    ASSERT_NE(summary, nullptr);
    for (int k = 0; k < IndustryListUI::kListCount; ++k) {
        EXPECT_TRUE(page->GetRows(k).empty()) << "list " << k << " while the summary is on its way";
        EXPECT_TRUE(page->GetListBox(k)->GetItems().empty()) << "list " << k;
    }
    connection.Answer(*summary, "", 500);
    Frames(2);
    for (int k = 0; k < IndustryListUI::kListCount; ++k)
        EXPECT_TRUE(page->GetListBox(k)->GetItems().empty()) << "list " << k << " after a refused summary";
    // Today's button lists today's sectors again.
    page->SelectDate(ControlOf(*page, "DateButton0"));
    EXPECT_EQ(page->GetListBox(IndustryListUI::Spread0)->GetItems().size(), 3u);
}

// A period kept shown through the daily reset asks for the new day's summary, as a period chosen
// then does, instead of keeping the day before's rows and then none.
TEST_F(IndustryList, APeriodKeptThroughTheDailyResetAsksForTheNewDaysSummary)
{
    ASSERT_NE(page, nullptr);
    for (auto& summary : hub().SectorListsOf("IndustryListUI").summaries)
        Sector(summary, "昨日", 1e8f, 2, 1.0f);
    page->SelectDate(ControlOf(*page, "DateButton2"));
    ASSERT_EQ(page->GetRows(IndustryListUI::Spread0).size(), 1u);
    Sent();
    Post(EventDailyReset);
    Frames(1);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "api/realtime/mainSectorSummary"), 1);
    EXPECT_TRUE(page->GetRows(IndustryListUI::Spread0).empty()) << "the day before's summary";
    EXPECT_EQ(page->GetPeriod(), 2);
}

// A list refused for want of a token is asked for again once the new token comes, instead of the
// period staying empty; another token asks nothing more.
TEST_F(IndustryList, TheNewTokenAsksAgainForARefusedList)
{
    struct Case {
        const char* dateButton; // nullptr: today's rankings
        const char* request;
    } const cases[] = {
        { nullptr, "api/realtime/mainSectorLongRanking" },
        { nullptr, "api/realtime/mainSectorShortRanking" },
        { "DateButton2", "api/realtime/mainSectorSummary" },
    };
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        if (c.dateButton)
            page->SelectDate(ControlOf(*page, c.dateButton));
        Frames(2);
        const RefPtr<HTTPRequest> refused = sectortest::TakeRequest(connection, c.request);
        ASSERT_NE(refused, nullptr);
        connection.Answer(*refused, "", 401);
        Frames(2);
        EXPECT_EQ(sectortest::TakeRequest(connection, c.request), nullptr);
        EXPECT_TRUE(hub().authInFlight.Get()) << "a new token asked for";
        hub().marketDataToken.Set("token-2");
        Post(EventAuthTokenReady, 0);
        Frames(2);
        const RefPtr<HTTPRequest> again = sectortest::TakeRequest(connection, c.request);
        ASSERT_NE(again, nullptr) << "asked again with the new token";
        connection.Answer(*again, c.dateButton ? sectortest::SummaryBody({ "水泥工業" }) : sectortest::RankingBody({ "水泥工業" }));
        Frames(2);
        Post(EventAuthTokenReady, 0);
        Frames(2);
        EXPECT_EQ(sectortest::TakeRequest(connection, c.request), nullptr) << "once";
    }
}

// Each list's scroll bar stands right of it: at every window size it keeps clear of the list beside
// it, and the longest sector name with the largest amounts stands whole in its columns.
TEST_F(IndustryList, TheSixListsKeepClearOfTheirNeighboursAtEveryWindowSize)
{
    ASSERT_NE(page, nullptr);
    Frames(2);
    const char* names[] = { "電腦及週邊設備業", "電子零組件業", "半導體業", "其他電子業", "航運業", "光電業", "金融保險業", "生技醫療業" };
    float step = 1;
    for (const char* name : names) {
        for (auto* list : { &hub().SectorListsOf("IndustryListUI").longRanking, &hub().SectorListsOf("IndustryListUI").shortRanking }) {
            const float sign = list == &hub().SectorListsOf("IndustryListUI").longRanking ? 1.0f : -1.0f;
            Sector(*list, name, sign * 1.2345e10f / step, sign * 12.34f / step, sign * 9.87f / step, -123.45f / step);
        }
        step += 1.37f;
    }
    // A sector of a few million beside those of billions: its amount in the others' unit.
    Sector(hub().SectorListsOf("IndustryListUI").longRanking, "塑膠工業", 6.5e6f, 0.5f, 0.2f, 1.0f);
    Sector(hub().SectorListsOf("IndustryListUI").shortRanking, "食品工業", -6.5e6f, -0.5f, -0.2f, -1.0f);
    Post(EventSectorShortRankingReady, 0, 0, "IndustryListUI");
    Frames(2);
    EXPECT_EQ(page->GetListBox(IndustryListUI::Spread1)->GetItems()[1], "-123.45億 電腦及週邊設備業");
    EXPECT_EQ(page->GetListBox(IndustryListUI::Spread1)->GetItems()[2], "-123.45");
    const std::vector<std::string>& rising = page->GetListBox(IndustryListUI::Spread0)->GetItems();
    ASSERT_GE(rising.size(), 3u);
    EXPECT_EQ(rising[rising.size() - 2], "+0.07億 塑膠工業") << "one unit down the column";
    for (const auto& [width, height] : { std::pair { 1280, 720 }, { 1536, 864 }, { 1920, 1080 }, { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        context->Resize(width, height, true);
        Frames(2);
        for (int k = 0; k + 1 < IndustryListUI::kListCount; ++k) {
            const VC_Listbox* list = page->GetListBox(k);
            const AttachedVScrollBar& bar = list->GetVScrollBar();
            ASSERT_TRUE(bar.IsVisible());
            // The lists stand in the order Spread 0, Spread 1, Ratio 0 ... from left to right.
            EXPECT_LE(bar.GetLeft() + bar.GetWidth(), page->GetListBox(k + 1)->GetLeft()) << "list " << k;
        }
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        ASSERT_TRUE(record.Shows("IndustryListUI"));
        EXPECT_EQ(screentest::FindingsOf(record, "IndustryListUI"), "");
    }
}

} // namespace
