// The index contribution popup on the headless host: the lists of a destination's content in
// stream order with their colours, the numbers read from the texts, the sort buttons, the lists of
// the other market, the stream's resubscription, and its rows' columns apart at every window size.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "net/TukStompClient.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/overview/ContributionUI.h"
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "stream/TukExponentStompClient.h"

#include <algorithm>

namespace {

// Rows of the up list are expected in red and rows of the down list in green. The first test
// compares these with the text colour of each drawn point label.
const ColorF kRise { 0.8824f, 0.2314f, 0.2314f, 1.0f };
const ColorF kFall { 0.1922f, 0.6627f, 0.1922f, 1.0f };

// The figures stay as text because the stream delivers them as JSON strings. The point needs at
// least one character, since Element reads its first one as the sign.
struct Stock {
    const char* symbol;
    const char* point;
    const char* percentage;
};

// Builds one row of the stream's JSON. The sign of upDown follows the point, so "+12.34" gives
// "+1.50" and "-4" gives "-1.50", while the price is the same for every row. The fields are
// inserted without escaping, so they must not hold quotes or backslashes.
std::string Element(const Stock& stock)
{
    return std::string(R"({"symbol":")") + stock.symbol + R"(","name":"名)" + stock.symbol + R"(","point":")" + stock.point
        + R"(","price":"101.50","upDown":")" + (stock.point[0] == '-' ? "-1.50" : "+1.50") + R"(","upDownPercentage":")"
        + stock.percentage + "\"}";
}

// A comma goes before every element except the first. Two empty vectors still give well-formed
// JSON with two empty lists, which is a different case from the truncated text one test publishes.
std::string Content(const std::vector<Stock>& up, const std::vector<Stock>& down)
{
    std::string text = R"({"upList":[)";
    for (std::size_t i = 0; i < up.size(); ++i)
        text += (i ? "," : "") + Element(up[i]);
    text += R"(],"downList":[)";
    for (std::size_t i = 0; i < down.size(); ++i)
        text += (i ? "," : "") + Element(down[i]);
    return text + "]}";
}

// Keeps the order of the rows, so comparing the result checks sorting as well as membership.
std::vector<std::string> Symbols(const std::vector<ContributionRow>& rows)
{
    std::vector<std::string> symbols;
    for (const ContributionRow& row : rows)
        symbols.push_back(row.symbol);
    return symbols;
}

using Strings = std::vector<std::string>;

class ContributionPopup : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        // The third service reports success but drops the function it is handed, so nothing passed
        // to it ever runs.
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
        Host(1920, 1024);
        popup = new ContributionUI();
        ASSERT_TRUE(popup->Open(false));
        popup->SetPainter(painter);
    }
    // The stream instance, the services and the clock are static state that outlives a test. They
    // are put back here so that one test's subscriptions or frozen time do not reach the next.
    void TearDown() override
    {
        Release();
        TukExponentStompClient::DisconnectInstance(false);
        TukStompClient::SetServices({});
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // The content of a market's destination as the index stream keeps it.
    static void Publish(int market, const std::string& content)
    {
        const std::string destination = GetString(market == 0 ? 3021 : 3022);
        // A record that already exists gets new content in place, so whatever else it holds about
        // the subscription survives. Publishing posts no event: a popup already showing learns of
        // the change through a later Post.
        if (SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(destination)) {
            record->content = content;
            return;
        }
        auto record = std::make_unique<SubscribedExponent>();
        record->content = content;
        TukExponentStompClient::Instance().AddSubscription(destination, std::move(record));
    }
    // Content published beforehand is read during this show and its frame, with no ready event
    // needed.
    void Show()
    {
        popup->SetVisible(true);
        Frames(1);
    }
    VC_Button* Button(const std::string& name) { return ControlOf<VC_Button>(*popup, name); }
    bool Down(const std::string& name) { return Button(name)->IsDown(); }

    ContributionUI* popup { nullptr };
    RecordingChartPainter painter;
};

TEST_F(ContributionPopup, ListsFollowTheStreamInOrderRisingRedAndFallingGreen)
{
    // Neither the points nor the percentages are in order here: 12.34, 0.5, 3.1 and 1.52, 3.00,
    // 0.80. Sorting by either figure, in either direction, would therefore change the sequence and
    // be noticed.
    Publish(0, Content({ { "1101", "+12.34", "1.52%" }, { "2330", "+0.5", "3.00%" }, { "2317", "+3.1", "0.80%" } },
                   { { "2303", "-0.5", "-1.20%" }, { "2382", "-4", "-2.50%" } }));
    Show();
    ASSERT_EQ(popup->SelectedMarket(), 0) << "a show selects the first market";
    EXPECT_EQ(Symbols(popup->UpRows(0)), (Strings { "1101", "2330", "2317" })) << "no indicator down: stream order";
    EXPECT_EQ(Symbols(popup->DownRows(0)), (Strings { "2303", "2382" }));

    const ContributionRow& first = popup->UpRows(0)[0];
    EXPECT_EQ(first.pointText, "+12.34");
    EXPECT_FLOAT_EQ(first.point, 12.34f);
    EXPECT_FLOAT_EQ(first.changePercent, 1.52f);
    // The change text joins upDown with the percentage in brackets: "+1.50" and "1.52%".
    EXPECT_EQ(first.changeText, "+1.50(1.52%)");
    // The point text is brought to two decimals, so the stream's "-0.5" reads "-0.50".
    EXPECT_EQ(popup->DownRows(0)[0].pointText, "-0.50");
    EXPECT_FLOAT_EQ(popup->DownRows(0)[0].point, -0.5f);

    // Clearing removes what the frame in Show recorded, so the count covers these two calls alone.
    // The long panel draws the three rising rows and the short panel the two falling ones. The
    // colour check by index relies on this order.
    painter.Clear();
    popup->DrawContributionRows(*ControlOf(*popup, "LongPanel"));
    popup->DrawContributionRows(*ControlOf(*popup, "ShortPanel"));
    const auto points = painter.StampsOf(ControlOf(*popup, "PointLabel"));
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i]->textColor, i < 3 ? kRise : kFall) << i;
    const auto names = painter.StampsOf(ControlOf(*popup, "NameLabel"));
    // The caption is the name followed directly by the symbol: "名1101" and then "1101".
    EXPECT_EQ(names[0]->caption, "名11011101");

    // The saved picture needs a frame drawn by the default painter instead of the recording one.
    popup->SetPainter(DefaultChartPainter());
    Frames(1);
    Save("contribution_popup");
}

TEST_F(ContributionPopup, SortButtonsToggleTheirDirectionAndClearEachOther)
{
    // The two figures rank the rows differently, so a sort by the wrong one shows. By percentage
    // the up list runs C, A, B and by point B, C, A; the down list runs F, D, E and E, F, D.
    Publish(0, Content({ { "A", "+1", "2.00%" }, { "B", "+3", "1.00%" }, { "C", "+2", "3.00%" } },
                   { { "D", "-1", "-2.00%" }, { "E", "-3", "-1.00%" }, { "F", "-2", "-3.00%" } }));
    Show();
    struct Step {
        const char* button;
        Strings up;
        Strings down;
        const char* upIndicator;
        const char* downIndicator;
    };
    // The steps build on one another and cannot be reordered. Buttons 0 and 1 sort the up list by
    // percentage and by point, buttons 2 and 3 the down list likewise. The second click on button
    // 0 reverses C, A, B to B, A, C; button 1 then starts again with the largest.
    const Step steps[] = {
        // The first click on a toggling button puts it down: largest change first.
        { "SortButton0", { "C", "A", "B" }, { "D", "E", "F" }, "DnButton0", nullptr },
        { "SortButton0", { "B", "A", "C" }, { "D", "E", "F" }, "UpButton0", nullptr },
        { "SortButton1", { "B", "C", "A" }, { "D", "E", "F" }, "DnButton1", nullptr },
        // The down list puts its largest fall first.
        { "SortButton2", { "B", "C", "A" }, { "F", "D", "E" }, "DnButton1", "DnButton2" },
        { "SortButton3", { "B", "C", "A" }, { "E", "F", "D" }, "DnButton1", "DnButton3" },
    };
    for (const Step& step : steps) {
        Click(Button(step.button));
        EXPECT_EQ(Symbols(popup->UpRows(0)), step.up) << step.button;
        // Index 10 is the digit after "SortButton". The down order is compared for buttons 2 and
        // 3, which sort that list.
        if (step.button[10] >= '2') {
            EXPECT_EQ(Symbols(popup->DownRows(0)), step.down) << step.button;
        }
        for (int i = 0; i < 4; ++i) {
            for (const char* kind : { "UpButton", "DnButton" }) {
                const std::string name = kind + std::to_string(i);
                // All eight indicators are checked, so one left down by an earlier step fails. The
                // up indicator must never be null because it is compared unguarded, while a null
                // down indicator means that the down list has not been sorted yet.
                const bool expected = name == step.upIndicator || (step.downIndicator && name == step.downIndicator);
                EXPECT_EQ(Down(name), expected) << step.button << " " << name;
            }
        }
    }
}

TEST_F(ContributionPopup, TheOtherMarketRebuildsOnlyItsListsAndAStrangeIdChangesNothing)
{
    Publish(0, Content({ { "A", "+1", "2.00%" }, { "B", "+3", "1.00%" } }, {}));
    Show();
    Click(Button("SortButton1"));
    ASSERT_EQ(Symbols(popup->UpRows(0)), (Strings { "B", "A" }));

    Publish(1, Content({ { "X", "+1", "1.00%" }, { "Y", "+5", "2.00%" } }, { { "Z", "-1", "-1.00%" } }));
    // The subscription id carried by the event tells the popup which market to rebuild. Sorted by
    // point, market 1 would read Y, X.
    Post(EventIndexStreamReady, 0, 0, popup->SubscriptionId(1));
    Frames(1);
    EXPECT_EQ(Symbols(popup->UpRows(1)), (Strings { "X", "Y" })) << "the shown market's sort is not applied to it";
    EXPECT_EQ(Symbols(popup->DownRows(1)), (Strings { "Z" }));
    EXPECT_EQ(Symbols(popup->UpRows(0)), (Strings { "B", "A" }));

    // Both contents are emptied before the strange id arrives. Had the popup reread either market,
    // its two rows would be gone.
    Publish(0, Content({}, {}));
    Publish(1, Content({}, {}));
    Post(EventIndexStreamReady, 0, 0, "sub-999");
    Frames(1);
    EXPECT_EQ(popup->UpRows(0).size(), 2u);
    EXPECT_EQ(popup->UpRows(1).size(), 2u);

    // Unreadable content empties the market's lists.
    Publish(0, "{\"upList\":[");
    Post(EventIndexStreamReady, 0, 0, popup->SubscriptionId(0));
    Frames(1);
    EXPECT_TRUE(popup->UpRows(0).empty());

    // Switching tabs shows the other market's lists as they were parsed.
    Click(Button("FuncButton1"));
    EXPECT_EQ(popup->SelectedMarket(), 1);
    painter.Clear();
    popup->DrawContributionRows(*ControlOf(*popup, "LongPanel"));
    // The stream's content for market 1 is empty by now, so the two rows X and Y come from the
    // earlier parse.
    EXPECT_EQ(painter.StampsOf(ControlOf(*popup, "PointLabel")).size(), 2u);
}

// The other market's lists come in the stream's order while the first is shown; chosen, they stand in
// the order its indicators show, also when no message of the market follows (after the close).
TEST_F(ContributionPopup, AMarketChosenStandsInTheOrderOfTheIndicatorsDown)
{
    Publish(0, Content({ { "A", "+1", "2.00%" }, { "B", "+3", "1.00%" } }, { { "D", "-1", "-2.00%" }, { "E", "-3", "-1.00%" } }));
    Show();
    Click(Button("SortButton1"));
    Click(Button("SortButton3"));
    Publish(1, Content({ { "X", "+1", "1.00%" }, { "Y", "+5", "2.00%" } }, { { "Z", "-1", "-1.00%" }, { "W", "-4", "-2.00%" } }));
    Post(EventIndexStreamReady, 0, 0, popup->SubscriptionId(1));
    Frames(1);
    // No event follows this click, so the click itself must apply the sort. By point, X with 1 and
    // Y with 5 become Y, X, and Z with -1 and W with -4 become W, Z.
    Click(Button("FuncButton1"));
    EXPECT_EQ(Symbols(popup->UpRows(1)), (Strings { "Y", "X" }));
    EXPECT_EQ(Symbols(popup->DownRows(1)), (Strings { "W", "Z" }));
    painter.Clear();
    popup->DrawContributionRows(*ControlOf(*popup, "LongPanel"));
    const auto names = painter.StampsOf(ControlOf(*popup, "NameLabel"));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0]->caption, "名YY") << "drawn in that order";
}

// Kept open through the daily reset, which empties the stream's contents, the popup shows none of
// the day before's lists, as one opened then does; the new content fills them again. A stream
// failure alone keeps them (the next test).
TEST_F(ContributionPopup, KeptOverTheDailyResetItListsNoneOfTheDayBefore)
{
    Publish(0, Content({ { "A", "+1", "2.00%" } }, { { "D", "-1", "-2.00%" } }));
    Publish(1, Content({ { "X", "+1", "1.00%" } }, {}));
    Show();
    Frames(2);
    ASSERT_EQ(popup->UpRows(0).size(), 1u);
    ASSERT_EQ(popup->UpRows(1).size(), 1u);
    // The contents are cleared before the reset is posted, so a popup that rereads on the event
    // finds nothing of the old day.
    TukExponentStompClient::ClearInstance();
    Post(EventDailyReset);
    Frames(2);
    EXPECT_TRUE(popup->UpRows(0).empty());
    EXPECT_TRUE(popup->DownRows(0).empty());
    EXPECT_TRUE(popup->UpRows(1).empty());
    Publish(0, Content({ { "B", "+2", "1.00%" } }, {}));
    // The id is asked for again here, not kept from before the reset.
    Post(EventIndexStreamReady, 0, 0, popup->SubscriptionId(0));
    Frames(1);
    EXPECT_EQ(Symbols(popup->UpRows(0)), (Strings { "B" })) << "the new day's content";
}

TEST_F(ContributionPopup, AStreamFailureDropsTheIdsAndTheNextFrameTakesThemAgain)
{
    Publish(0, Content({ { "A", "+1", "2.00%" } }, {}));
    Show();
    const std::string id = popup->SubscriptionId(0);
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(TukExponentStompClient::HolderCount(GetString(3021)), 1);
    popup->SetVisible(false);
    EXPECT_EQ(TukExponentStompClient::HolderCount(GetString(3021)), 0) << "a hidden popup holds nothing";
    popup->SetVisible(true);
    // Published after the popup is visible again and without a ready event. The second row can
    // appear in the lists only if the content is reread after the failure.
    Publish(0, Content({ { "A", "+1", "2.00%" }, { "B", "+1", "2.00%" } }, {}));
    Post(EventIndexStreamError);
    Frames(2);
    // Taking the same destination again gives back the same id.
    EXPECT_EQ(popup->SubscriptionId(0), id);
    EXPECT_EQ(popup->UpRows(0).size(), 2u) << "the content held is read on taking the stream again";
}

// A row's price, change with its percentage and points stand apart in their columns at the smallest
// and the largest window, the widest figures of a trading day included: the change never runs into
// the points and hides their sign.
TEST_F(ContributionPopup, ARowsColumnsStandApartAtEveryWindowSize)
{
    // Written out by hand because Element's fixed price and change are too narrow to test the
    // columns.
    const std::string up = R"({"symbol":"2330","name":"台積電","point":"+121.83","price":"1,085.00","upDown":"+95.00","upDownPercentage":"+9.60%"})";
    const std::string down = R"({"symbol":"2454","name":"聯發科","point":"-121.83","price":"1,195.00","upDown":"-124.00","upDownPercentage":"-9.94%"})";
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Each size gets its own host and popup, and this popup is not given the recording
        // painter.
        Host(width, height);
        popup = new ContributionUI();
        ASSERT_TRUE(popup->Open(false));
        Publish(0, "{\"upList\":[" + up + "],\"downList\":[" + down + "]}");
        Show();
        // Makes sure there is a row to lay out, as an empty list has no columns that could
        // collide.
        ASSERT_EQ(popup->DownRows(0).size(), 1u);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        // Confirms that the popup was in the checked frame, so that an absence of findings speaks
        // for its layout.
        ASSERT_TRUE(record.Shows("ContributionUI"));
        EXPECT_EQ(screentest::FindingsOf(record, "ContributionUI"), "");
        Save("contribution_popup_" + std::to_string(width));
    }
}

} // namespace
