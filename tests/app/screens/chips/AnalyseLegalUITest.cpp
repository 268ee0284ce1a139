// The institutional-investors tab: its request stages by period, the held lists it uses as they are,
// the rows, lists and summary of a rebuild, the replies' errors and the live quote.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/chips/AnalyseLegalUI.h"

#include <functional>
#include <vector>

namespace {

class AnalyseLegalUITest : public ChipsTabFixture {
protected:
    ChipsTabProbe<AnalyseLegalUI>* Open()
    {
        tab = OpenTab<AnalyseLegalUI>();
        return tab;
    }
    ChipsTabProbe<AnalyseLegalUI>* tab { nullptr };
};

TEST_F(AnalyseLegalUITest, ThirtyDayCandlesAreAskedForAgainAndThirtyOneAreKept)
{
    Open();
    FillDays(30);
    tab->OnDateButtonClick(tab->DateButton(0));
    Frames(3);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("api/data/BU1-10001a/2330/999"), std::string::npos) << sent[0];

    FillDays(31);
    tab->OnDateButtonClick(tab->DateButton(0));
    Frames(3);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("api/data/BU1-10002a/2330/999"), std::string::npos) << sent[0];
    // The replies arm the next stage: the fund holdings of the last month.
    tab->Event(EventCorporateDataReady);
    Frames(1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("api/data/BU1-10032a/2330/1"), std::string::npos) << sent[0];
}

TEST_F(AnalyseLegalUITest, TheWeekPeriodWithItsCandlesHeldGoesStraightToTheFunds)
{
    Open();
    Frames(2);
    Sent();
    auto& weeks = hub().weekKLineList;
    for (int i = 0; i < 8; ++i)
        weeks.PushBack(Candle("202501" + std::to_string(10 + i * 2), 10, 11, 9, 10, 100));
    SetKey(weeks, "2330");
    tab->OnDateButtonClick(tab->DateButton(1));
    Frames(2);
    EXPECT_TRUE(tab->DateButton(1)->IsDown());
    EXPECT_FALSE(tab->DateButton(0)->IsDown());
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << ::testing::PrintToString(sent);
    EXPECT_NE(sent[0].find("BU1-10032a"), std::string::npos) << sent[0];
    // Without week candles the week set is asked for.
    weeks.Clear();
    tab->OnDateButtonClick(tab->DateButton(1));
    Frames(2);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("BU1-12181a/2330/999"), std::string::npos) << sent[0];
}

TEST_F(AnalyseLegalUITest, HeldListsRebuildTheRowsTheListsAndTheSummaryWithoutARequest)
{
    Open();
    FillDays(80);
    HoldInstitutional(80);
    HoldFunds();
    tab->OnDateButtonClick(tab->DateButton(0));
    Frames(3);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(tab->rows.Count(), 80);
    EXPECT_EQ(tab->chart.window.visibleCount, 60);
    EXPECT_EQ(tab->chart.window.first, 20);
    EXPECT_EQ(tab->rows.rows[79].bands, (std::array<int32_t, 3> { 0, 790, -79 }));
    // The detail list has the 80 days with chips, newest first.
    ASSERT_EQ(tab->DetailList()->GetItems().size(), 400u);
    EXPECT_EQ(tab->DetailList()->GetItems()[0], tab->rows.rows[79].shortDate);
    EXPECT_EQ(tab->DetailList()->GetItems()[4], "711");
    EXPECT_EQ(tab->FundsList()->GetItems().size(), 15u);
    ASSERT_FALSE(tab->Summary()->documentText.empty());
    EXPECT_NE(tab->Summary()->documentText[0].find(GetString(1921, 2, "Fund 2")), std::string::npos);
    // The fund list shows with its summary.
    tab->OnFuncButtonClick(tab->FuncButton(1));
    EXPECT_TRUE(tab->FundsList()->IsVisible());
    EXPECT_TRUE(tab->Summary()->IsVisible());
    EXPECT_FALSE(tab->DetailList()->IsVisible());
    EXPECT_GE(tab->FundsList()->GetTop(), tab->Summary()->GetTop() + tab->Summary()->GetHeight());
    Frames(2);
    Save("chips_legal_funds");
}

TEST_F(AnalyseLegalUITest, ListsOfAnotherStockGiveNoRows)
{
    Open();
    FillDays(40, "2317");
    HoldInstitutional(40, "2317");
    HoldFunds("2317");
    tab->OnDateButtonClick(tab->DateButton(0));
    Frames(3);
    // The lists are not the shown stock's: each is asked for, and nothing is built from them.
    EXPECT_TRUE(Holds(Sent(), "BU1-10001a/2330"));
    tab->RebuildLists();
    EXPECT_TRUE(tab->rows.Empty());
}

TEST_F(AnalyseLegalUITest, AnExpiredTokenIsRenewedAndOtherErrorsAreShownAndAskedAgain)
{
    Open();
    Frames(2);
    Sent();
    tab->Event(EventKLineReady, 401, 1);
    EXPECT_TRUE(Holds(Sent(), "auth"));
    // The token's reply starts again at the day stage.
    tab->Event(EventAuthTokenReady, 0);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "BU1-10001a/2330"));
    tab->Event(EventCorporateDataReady, 500);
    Frames(2);
    auto* box = dynamic_cast<MessageBoxUI*>(tab->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_TRUE(Sent().empty()) << "nothing at once";
    // The refused stage is asked for again at the refusals' pace, the next refusal not told again,
    // rather than leaving the tab without its lists until another stock is opened.
    box->SetVisible(false);
    Frames(70);
    EXPECT_TRUE(Holds(Sent(), "BU1-10002a/2330")) << "asked again after a second";
    tab->Event(EventCorporateDataReady, 500);
    EXPECT_FALSE(box->IsVisible());
    Frames(70);
    EXPECT_TRUE(Sent().empty()) << "the second pause is longer";
    Frames(70);
    EXPECT_TRUE(Holds(Sent(), "BU1-10002a/2330"));
}

TEST_F(AnalyseLegalUITest, TheLiveQuoteAppendsTodayAndTheInfoLineFollowsIt)
{
    Open();
    FillDays(40);
    HoldInstitutional(40);
    HoldFunds();
    tab->OnDateButtonClick(tab->DateButton(0));
    Frames(3);
    ASSERT_GE(tab->rows.Count(), 40);
    PutTrade("2330", "150", "20250312100000", 4200);
    tab->Event(EventQuoteRefreshed);
    ASSERT_EQ(tab->rows.Count(), 41);
    const LegalRow& today = tab->rows.rows.back();
    EXPECT_FLOAT_EQ(today.close, 150.0f);
    EXPECT_EQ(today.volume, 4200);
    EXPECT_FALSE(today.hasChips);
    EXPECT_EQ(today.fullDate, GetString(107, 2025, 3, 12));
    ASSERT_FALSE(tab->chart.descriptionViewer->documentText.empty());
    EXPECT_NE(tab->chart.descriptionViewer->documentText[0].find(today.shortDate), std::string::npos);
    EXPECT_EQ(tab->chart.BandTitleText(0), GetString(192)) << "today has no values yet";
}

// Another period pressed, or another stock opened, while its replies are awaited (or refused): the
// chart, the band titles, the info line and the detail list show nothing of the one before.
TEST_F(AnalyseLegalUITest, AnotherPeriodOrStockAwaitingItsRowsShowsNoneOfTheOneBefore)
{
    struct Case {
        const char* name;
        std::function<void()> switchOver;
    };
    const std::vector<Case> cases {
        { "the week pressed", [&] { tab->OnDateButtonClick(tab->DateButton(1)); } },
        { "another stock",
            [&] {
                frame->OpenSymbol("2317", "");
                tab->Event(EventStockOpened);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        FillDays(40);
        HoldInstitutional(40);
        HoldFunds();
        hub().weekKLineList.Clear();
        tab->OnDateButtonClick(tab->DateButton(0));
        Frames(3);
        ASSERT_EQ(tab->rows.Count(), 40);
        ASSERT_NE(tab->chart.BandTitleText(1), GetString(193)) << "the day's net buying is in the title";
        c.switchOver();
        Frames(3);
        EXPECT_TRUE(tab->rows.Empty());
        EXPECT_TRUE(tab->DetailList()->GetItems().empty());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(tab->chart.BandTitleText(k), GetString(192 + k)) << "band " << k;
        const auto& info = tab->chart.descriptionViewer->documentText;
        EXPECT_TRUE(info.empty() || info[0].empty()) << ::testing::PrintToString(info);
        // A refused reply leaves it so.
        tab->Event(EventKLineReady, 500, 1);
        Frames(2);
        EXPECT_TRUE(tab->rows.Empty());
        EXPECT_EQ(tab->chart.BandTitleText(1), GetString(193));
    }
}

} // namespace
