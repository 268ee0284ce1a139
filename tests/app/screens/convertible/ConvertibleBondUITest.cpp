// The page of every bond on the headless host, inside the main frame of product 3: the rows built
// from the bond table by the first quote reply, their cells, the sort titles, the search box, the
// batched quote requests and the stock tab.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/app/screens/SilentStreamMoments.h"
#include "tests/support/TaiwanMoment.h"

#include "data/ConvertibleBondPreset.h"
#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "net/HTTPRequest.h"
#include "screens/convertible/BondPageTabs.h"
#include "screens/convertible/ConvertibleBondUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include <map>
#include <sstream>

namespace {

constexpr int kUp = 38;
constexpr int kDown = 40;
constexpr int kEnter = 13;

std::string BodyOf(const HTTPRequest& request)
{
    return std::string(request.body.begin(), request.body.end());
}

class BondPage : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        hub().SelectProduct(3);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        hub().cbLogicToken.Set("cb-token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        frame->SelectMenuButton(frame->GetMenuButton(15));
        Frames(2);
        page = dynamic_cast<ConvertibleBondUI*>(frame->GetCurrentPage());
        ASSERT_NE(page, nullptr);
    }
    // The match requests that carry the bond, taken out of the log (the main frame asks for others).
    std::vector<std::string> BondRequests(const std::string& code = "24201")
    {
        std::vector<std::string> bodies;
        for (const auto& request : TakeSent("api/stock/match")) {
            const std::string body = BodyOf(*request);
            if (body.find('"' + code + '"') != std::string::npos)
                bodies.push_back(body);
        }
        return bodies;
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // One bond's quote as the hub keeps a mode-4 match reply element.
    void AddMatch(const std::string& symbol, double price)
    {
        TreeNode element;
        std::ostringstream json;
        json << R"({"symbol":")" << symbol << R"(","match":")" << price << R"(,3,40,100,20250312100000,)" << price
             << "," << price << R"(","bullBearRefPx":"110,90,100","tradingSession":"0"})";
        ASSERT_TRUE(JsonDocument(&element).ParseObject(json.str()));
        element.name = "data";
        std::ostringstream xml;
        element.WriteXml(xml, 0);
        auto* match = new GameCenter::Match();
        match->symbol = symbol;
        match->matchText = xml.str();
        hub().matchLists[1].PushBack(match);
    }
    // The first quote reply: the rows are built.
    void BuildRows()
    {
        AddMatch("24201", 104.5);
        Post(EventMatchReady4, 0);
        Frames(2);
        ASSERT_FALSE(page->GetRows().empty());
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        for (const auto& row : page->GetRows())
            codes.push_back(row->code);
        return codes;
    }
    VC_Label* Title(int column) { return ControlOf<VC_Label>(*page, "TitleLabel" + std::to_string(column)); }
    void PressTitle(int column)
    {
        VC_Label* title = Title(column);
        ASSERT_NE(title, nullptr);
        page->OnListPressed(title->GetLeft() + title->GetWidth() / 2, title->GetTop() + title->GetHeight() / 2);
    }
    VC_Edit* Edit() { return ControlOf<VC_Edit>(*page, "SearchEdit"); }
    VC_Listbox* Suggestions() { return ControlOf<VC_Listbox>(*page, "SearchListBox"); }

    MainFrameUI* frame { nullptr };
    ConvertibleBondUI* page { nullptr };
};

TEST_F(BondPage, EachShowingQueuesEveryBondAndTheFirstReplyBuildsTheRows)
{
    // 0.001 s after showing every code of the bond table is queued, and 0.1 s later one request
    // carries them all.
    Frames(10, 20);
    const std::vector<std::string> sent = BondRequests();
    ASSERT_EQ(sent.size(), 1u);
    const std::string& body = sent.front();
    EXPECT_NE(body.find("\"11281\""), std::string::npos) << body;
    EXPECT_EQ(std::count(body.begin(), body.end(), ','), 12) << body;
    EXPECT_EQ(body.find(' '), std::string::npos) << body;

    BuildRows();
    // Every bond of the table has its stock listed and none has expired by 2025-03-12.
    EXPECT_EQ(page->GetRows().size(), 13u);
    EXPECT_EQ(page->GetSortColumn(), 10) << "the default order is by receive date, latest first";
    for (std::size_t i = 1; i < page->GetRows().size(); ++i)
        EXPECT_GE(page->GetRows()[i - 1]->receiveDate, page->GetRows()[i]->receiveDate);
    for (std::size_t i = 0; i < page->GetRows().size(); ++i)
        EXPECT_EQ(page->GetRows()[i]->showNewBadge, i < 10) << i;
    const auto bond = std::find_if(page->GetRows().begin(), page->GetRows().end(),
        [](const auto& row) { return row->code == "24201"; });
    ASSERT_NE(bond, page->GetRows().end());
    EXPECT_DOUBLE_EQ((*bond)->bondPrice, 104.5);
    EXPECT_EQ((*bond)->BondPriceText(), GetString(9, 104.5));

    // A second reply only refreshes the rows it names.
    hub().matchLists[1].Clear();
    AddMatch("24201", 106);
    Post(EventMatchReady4, 0);
    Frames(1);
    EXPECT_EQ(page->GetRows().size(), 13u);
    EXPECT_DOUBLE_EQ((*bond)->bondPrice, 106);
}

TEST_F(BondPage, TheColumnTitlesShowOnTheirBandAboveTheRows)
{
    BuildRows();
    Frames(3);
    const testsupport::RgbaImage frame = Save("cb_all_titles");
    // The page's controls stand in window points (the window has the design's size).
    const auto lightIn = [&](const VC_Control* box) {
        int count = 0;
        for (int y = box->GetTop(); y < box->GetTop() + box->GetHeight(); ++y) {
            for (int x = box->GetLeft(); x < box->GetLeft() + box->GetWidth(); ++x) {
                const auto p = frame.At(x, y);
                count += p[0] > 120 && p[1] > 110 && p[2] > 100 ? 1 : 0;
            }
        }
        return count;
    };
    // Each title's own text on the band (the band's colour is far darker than the titles').
    for (int column : { 0, 1, 7, 10, 17 }) {
        const VC_Label* title = Title(column);
        ASSERT_NE(title, nullptr);
        EXPECT_GT(lightIn(title), 40) << "title " << column << " is not drawn";
    }
}

TEST_F(BondPage, TitlesSortTheirColumnsAndTheOthersAreInert)
{
    BuildRows();
    const std::vector<std::string> byReceiveDate = Codes();
    for (int inert : { 0, 2, 3 }) {
        PressTitle(inert);
        EXPECT_EQ(page->GetSortColumn(), 10) << inert;
        EXPECT_EQ(Codes(), byReceiveDate) << inert;
    }
    PressTitle(1);
    EXPECT_EQ(page->GetSortColumn(), 1);
    std::vector<std::string> ascending = Codes();
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end())) << "a code title sorts ascending first";
    PressTitle(1);
    const std::vector<std::string> descending = Codes();
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
    PressTitle(1);
    EXPECT_EQ(Codes(), ascending) << "the two states alternate";

    PressTitle(10);
    PressTitle(10);
    EXPECT_EQ(page->GetSortState(), 1);
    for (std::size_t i = 1; i < page->GetRows().size(); ++i)
        EXPECT_LE(page->GetRows()[i - 1]->receiveDate, page->GetRows()[i]->receiveDate);

    const std::vector<std::string> before = Codes();
    PressTitle(18);
    EXPECT_EQ(page->GetSortColumn(), 18) << "marked as sorted";
    EXPECT_EQ(Codes(), before) << "but the order stays";
}

TEST_F(BondPage, SearchSuggestsByCodePrefixOrNameAndScrollsToThePickedBond)
{
    BuildRows();
    ASSERT_NE(Edit(), nullptr);
    Edit()->SetText("24");
    ASSERT_EQ(Suggestions()->GetItems().size(), 1u);
    EXPECT_EQ(Suggestions()->GetItems().front(), "24201 建能一");
    EXPECT_TRUE(Suggestions()->IsVisible());

    Edit()->SetText("1");
    const std::vector<std::string> ones = Suggestions()->GetItems();
    ASSERT_GE(ones.size(), 3u);
    for (const std::string& item : ones)
        EXPECT_EQ(item.front(), '1') << item;
    Edit()->SetText("2420199");
    EXPECT_TRUE(Suggestions()->GetItems().empty()) << "longer than every code";
    Edit()->SetText("信");
    EXPECT_EQ(Suggestions()->GetItems().size(), 2u) << "by name";

    // Up from no selection wraps to the last item, Down from the last to the first; the edit
    // takes the selected item.
    Edit()->SetText("1");
    page->OnSearchKeyDown(kUp);
    EXPECT_EQ(Suggestions()->GetRowIndex(), static_cast<int>(ones.size()) - 1);
    EXPECT_EQ(Edit()->GetText(), ones.back());
    EXPECT_EQ(Suggestions()->GetItems(), ones) << "taking the item runs no new search";
    page->OnSearchKeyDown(kDown);
    EXPECT_EQ(Suggestions()->GetRowIndex(), 0);

    // Enter without a selection takes the first suggestion and scrolls its row to the top.
    Edit()->SetText("64");
    page->OnSearchKeyDown(kEnter);
    EXPECT_FALSE(Suggestions()->IsVisible());
    EXPECT_EQ(Edit()->GetText(), "64221 永隆一");
    const auto row = std::find_if(page->GetRows().begin(), page->GetRows().end(),
        [](const auto& r) { return r->code == "64221"; });
    ASSERT_NE(row, page->GetRows().end());
    EXPECT_EQ(page->GetScrollPosition(), (*row)->y);

    // A press in the edit empties it and hides the suggestions.
    Edit()->SetText("1");
    page->OnSearchEditPressed();
    EXPECT_TRUE(Edit()->GetText().empty());
    EXPECT_FALSE(Suggestions()->IsVisible());
}

TEST_F(BondPage, QuotedRowsQueueTheirBondsAndSilentStocksSubscribeAgain)
{
    BuildRows();
    // Just after a once-a-second look.
    for (int i = 0; i < 200 && page->GetQuoteBatch().Countdown() < 0.9f; ++i)
        Frames(1, 20);
    ASSERT_GE(page->GetQuoteBatch().Countdown(), 0.9f);
    BondRequests();
    // Rows on screen that carry a stock subscription: each stock quote queues the row's bond 0.1 s
    // later; fewer than 20 codes wait for the next look.
    const CBRow& shown = *page->GetRows().front();
    for (const auto& row : page->GetRows()) {
        row->stockSubscriptionId = "sub-" + row->stockId;
        row->stockQuoted = true;
        row->matchDelay = ConvertibleBondUI::kMatchDelay;
    }
    Frames(8, 20);
    std::set<std::string> drawn;
    for (const auto& row : page->GetRows()) {
        if (row->drawn)
            drawn.insert(row->code);
    }
    EXPECT_TRUE(drawn.contains(shown.code));
    EXPECT_EQ(page->GetQuoteBatch().Pending(), drawn) << "the drawn rows queue";
    EXPECT_TRUE(BondRequests(shown.code).empty());
    Frames(50, 20);
    EXPECT_TRUE(page->GetQuoteBatch().Pending().empty());
    EXPECT_EQ(BondRequests(shown.code).size(), 1u);

    // A subscription without any stock quote for more than 10 s is given back and taken again.
    CBRow& silent = *page->GetRows().front();
    silent.stockQuoted = false;
    silent.staleTime = 0;
    Frames(5, 100);
    EXPECT_FALSE(silent.stockSubscriptionId.empty());
    bool takenAgain = false;
    for (int i = 0; i < 110 && !takenAgain; ++i) {
        const float silentFor = silent.staleTime;
        Frames(1, 100);
        takenAgain = silent.staleTime < silentFor;
    }
    EXPECT_TRUE(takenAgain);
    EXPECT_FALSE(silent.stockSubscriptionId.empty());

    // Outside the session a silent stock stays taken through the night.
    for (const silent_stream::Moment& c : silent_stream::kMoments) {
        if (c.inSession)
            continue;
        SCOPED_TRACE(c.label);
        silent_stream::MoveTo(c, hub());
        int given = 0;
        for (int i = 0; i < 601; ++i) {
            Frames(1, 100);
            given += silent.stockSubscriptionId.empty() ? 1 : 0;
        }
        EXPECT_EQ(given, 0);
    }
}

TEST_F(BondPage, TheStockTabListsTheBondsStocksAndARowClickOpensItsStock)
{
    BuildRows();
    page->SelectTypeTab(ControlOf<VC_Button>(*page, "TypeButton1"));
    Frames(1);
    EXPECT_EQ(page->GetTypeTab(), 1);
    ViewStockUI* list = Find<ViewStockUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_FALSE(ControlOf(*page, "ItemListPanel")->IsVisible());
    EXPECT_NE(list->FindRow("2420"), nullptr);
    EXPECT_NE(list->FindRow("1128"), nullptr);

    page->SelectTypeTab(ControlOf<VC_Button>(*page, "TypeButton0"));
    Frames(1);
    // A press and a release on the same row, away from its classification, open its stock.
    const CBRow& row = *page->GetRows()[2];
    const VC_Control* panel = ControlOf(*page, "ItemListPanel");
    const VC_Control* title = ControlOf(*page, "TitlePanel");
    const int x = panel->GetLeft() + panel->GetWidth() / 2;
    const int y = title->GetTop() + title->GetHeight() + row.y + row.height / 2;
    EXPECT_EQ(page->RowAt(x, y), &row);
    page->OnListPressed(x, y);
    page->OnRowClicked(x, y);
    Frames(2);
    EXPECT_EQ(page->GetTypeTab(), 1);
    EXPECT_EQ(list->GetCurrentSymbol(), row.stockId);
}

TEST_F(BondPage, TheStockTabsAnalysisButtonsStandSideBySide)
{
    BuildRows();
    page->SelectTypeTab(ControlOf<VC_Button>(*page, "TypeButton1"));
    Frames(2);
    std::vector<const VC_Control*> shown;
    std::map<const VC_Control*, int> numbers;
    for (int i = 0; i <= 13; ++i) {
        const VC_Control* tab = ControlOf(*page, "PageButton" + std::to_string(i));
        ASSERT_NE(tab, nullptr) << i;
        numbers[tab] = i;
        if (tab->IsVisible())
            shown.push_back(tab);
    }
    EXPECT_EQ(ControlOf(*page, "PageButton14"), nullptr) << "the strip ends at the bond chart tab";
    ASSERT_GE(shown.size(), 13u);
    std::sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) { return a->GetLeft() < b->GetLeft(); });
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i]->GetLeft(), shown[i - 1]->GetLeft() + shown[i - 1]->GetWidth())
            << "tabs " << numbers[shown[i - 1]] << " and " << numbers[shown[i]] << " overlap";
    // The bond chart tab stands second, after the intraday tab, and is the one chosen.
    EXPECT_EQ(shown[0], ControlOf(*page, "PageButton0"));
    EXPECT_EQ(shown[1], ControlOf(*page, "PageButton13"));
    EXPECT_TRUE(ControlOf<VC_Button>(*page, "PageButton13")->IsDown());
}

// The first quotes refused for want of a token leave the page without rows, which no row asks again
// for: the new token asks for them as the showing did, and once the rows stand a token asks nothing.
TEST_F(BondPage, TheNewTokenAsksAgainForRefusedFirstQuotes)
{
    Frames(10, 20);
    ASSERT_EQ(BondRequests().size(), 1u);
    Post(EventMatchReady4, 401);
    Frames(10, 20);
    EXPECT_TRUE(BondRequests().empty());
    Post(EventAuthTokenReady, 0);
    Frames(10, 20);
    EXPECT_EQ(BondRequests().size(), 1u) << "asked again with the new token";
    BuildRows();
    TakeSent("api/stock/match");
    Post(EventAuthTokenReady, 0);
    Frames(10, 20);
    EXPECT_TRUE(BondRequests().empty());
}

// Kept over the daily reset, the page lists the bond table as a page opened then does: a bond listed
// since shows its price instead of "not listed"; a bond the refreshed table no longer holds goes.
TEST_F(BondPage, KeptOverTheDailyResetOrATableRefreshTheRowsAreTheTablesOfNow)
{
    const auto row = [this](const std::string& code) -> const CBRow* {
        for (const auto& r : page->GetRows()) {
            if (r->code == code)
                return r.get();
        }
        return nullptr;
    };
    Frames(10, 20);
    BuildRows();
    ASSERT_NE(row("23701"), nullptr);
    EXPECT_FALSE(row("23701")->listed) << "listed on 2025-03-16";
    AddMatch("23701", 101.5);
    BondRequests();

    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 17, 9, 30));
    Post(EventDailyReset, 0);
    Frames(10, 20);
    ASSERT_EQ(BondRequests("23701").size(), 1u);
    Post(EventMatchReady4, 0);
    Frames(2);
    ASSERT_NE(row("23701"), nullptr);
    EXPECT_TRUE(row("23701")->listed);
    EXPECT_EQ(row("23701")->BondPriceText(), GetString(9, 101.5));

    // The table as another day's reference lists leave it, given back as it was at the end.
    struct Restore {
        PresetDB& table;
        RefPtr<BasePreset> bond;
        ~Restore()
        {
            if (bond)
                table.Add(bond);
        }
    } gone { GetConvertibleBondTable(), GetConvertibleBondTable().Remove(GetConvertibleBondTable().FindByKey("46971")) };
    ASSERT_TRUE(gone.bond);
    Post(EventStockPresetsRefreshed, 0);
    Frames(10, 20);
    EXPECT_EQ(BondRequests().size(), 1u);
    Post(EventMatchReady4, 0);
    Frames(2);
    EXPECT_EQ(row("46971"), nullptr) << "the refreshed table's bonds only";
    EXPECT_EQ(page->GetRows().size(), 12u);
}

// Refused first quotes leave no row whose stock would ask again: every bond is asked again at the
// pace of every refusal.
TEST_F(BondPage, RefusedFirstQuotesAreAskedAgainAtThePace)
{
    Frames(10, 20);
    ASSERT_EQ(BondRequests().size(), 1u);
    Post(EventMatchReady4, 500);
    Frames(6, 200);
    EXPECT_EQ(BondRequests().size(), 1u) << "a second later";
    Post(EventMatchReady4, 500);
    Frames(6, 200);
    EXPECT_TRUE(BondRequests().empty()) << "the pause doubles";
    Frames(6, 200);
    EXPECT_EQ(BondRequests().size(), 1u);
    BuildRows();
}

TEST_F(BondPage, AHiddenPageIgnoresRepliesAndAShowWithoutTokenAsksForOne)
{
    frame->SelectMenuButton(frame->GetMenuButton(0));
    Frames(2);
    AddMatch("24201", 104.5);
    Post(EventMatchReady4, 0);
    Frames(2);
    EXPECT_TRUE(page->GetRows().empty());

    hub().cbLogicToken.Set("");
    connection.sent.clear();
    frame->SelectMenuButton(frame->GetMenuButton(15));
    Frames(10, 20);
    EXPECT_TRUE(BondRequests().empty()) << "nothing before the token";
    // The token's arrival lets the page go on as if it had been there.
    hub().cbLogicToken.Set("cb-token");
    Post(EventCbLogicTokenReady, 0);
    Frames(10, 20);
    EXPECT_EQ(BondRequests().size(), 1u);
}

TEST(BondPageTabStrip, TheHeadStandsLeftOfTheFourteenthButtonOnlyWhereOneShows)
{
    // Every button authored at 1704, 72 wide, as the lecturer strategy page's layout has them.
    const struct {
        const char* layout;
        bool withThirteen;
        bool thirteenShown;
        int headLeft;
    } cases[] = {
        { "with button 13", true, true, 1704 - 12 * 72 },
        { "button 13 hidden", true, false, 1704 - 11 * 72 },
        { "no button 13", false, false, 1704 - 11 * 72 },
    };
    for (const auto& c : cases) {
        std::array<VC_Button, 14> buttons;
        std::array<VC_Button*, 14> tabs {};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i].SetBounds(1704, 96, 72, 44);
            buttons[i].Show();
            tabs[i] = &buttons[i];
        }
        if (!c.thirteenShown)
            buttons[13].Hide();
        if (!c.withThirteen)
            tabs[13] = nullptr;
        VC_Button plus;
        plus.SetBounds(569, 98, 40, 40);
        PackBondPageTabs(tabs, &plus);
        EXPECT_EQ(buttons[1].GetLeft(), 1704 - 10 * 72) << c.layout;
        EXPECT_EQ(buttons[0].GetLeft(), c.headLeft) << c.layout;
        EXPECT_EQ(buttons[11].GetLeft(), 1704) << c.layout;
        EXPECT_EQ(plus.GetLeft(), c.headLeft - 60) << c.layout;
    }
}

} // namespace
