// The listing-stage bond pages and the broker strategy page on the headless host, inside the main
// frame of product 3: the strategy request of the chosen list, the rows the first quote reply
// builds, the parity screens with their delayed re-sort, the sort buttons, the strategy
// buttons' stock lists, and the analysis tabs of the bond pages kept to their stock tab.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/SilentStreamMoments.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/TaiwanMoment.h"
#include "tests/support/UnconnectedPools.h"

#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "net/HTTPRequest.h"
#include "screens/convertible/ConvertibleBondASUI.h"
#include "screens/convertible/ConvertibleBondAfterUI.h"
#include "screens/convertible/ConvertibleBondBeforeUI.h"
#include "screens/convertible/ConvertibleBondUI.h"
#include "screens/convertible/PowerCBPageframeUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/DravelStock.h"
#include "stream/DravelStockStomp.h"
#include "stream/MatchTick.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace {

class ListingPages : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pools = std::make_unique<UnconnectedPools>();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        OpenFrameAt(1920, 1024);
    }
    // The window at the size with the main frame of product 3 in it, signed in.
    void OpenFrameAt(int width, int height)
    {
        Host(width, height);
        hub().SelectProduct(3);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        hub().cbLogicToken.Set("cb-token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        connection.sent.clear();
    }
    void TearDown() override
    {
        SubscriptionHub::Instance().Clear();
        Release();
        pools.reset();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    template <typename Page>
    Page* Open(int menu)
    {
        frame->SelectMenuButton(frame->GetMenuButton(menu));
        Frames(2);
        return dynamic_cast<Page*>(frame->GetCurrentPage());
    }
    // A bond of the strategy list whose stock trades at `stockPrice`, at parity `parity`; a bond
    // price gives the record's figures of that moment as the service makes them: the conversion
    // value (10017), the bond's premium over it (10015) and the premium's rate (10018).
    void AddBond(const std::string& code, const std::string& stock, double stockPrice, float parity, float bondPrice = 0)
    {
        auto* record = new GameCenter::ConvertibleBondStrategy();
        record->key = code;
        record->text3 = "債" + code;
        record->text4 = stock;
        record->text5 = "股" + stock;
        record->value16 = static_cast<float>(stockPrice * 100 / parity);
        record->text13 = "2024/01/02";
        if (bondPrice > 0) {
            record->value18 = parity;
            record->value19 = bondPrice - parity;
            record->value20 = bondPrice;
            record->value21 = (bondPrice / parity - 1) * 100;
        }
        hub().cbStrategyList.PushBack(record);
        SetStockPrice(stock, stockPrice);
    }
    // The strategy list as the reply for the code labels it.
    void SetListCode(const std::string& code)
    {
        CS_AutoLock guard(hub().cbStrategyList.lock);
        hub().cbStrategyList.key = code;
    }
    void SetStockPrice(const std::string& stock, double price)
    {
        DravelStock& record = SubscriptionHub::Instance().GetOrCreateStock(stock);
        record.match = std::to_string(price) + ",1,10," + std::to_string(price) + ",20250312100000,0,0";
        record.dayHighLow = std::to_string(price) + "," + std::to_string(price);
    }
    // The match requests that carry the first bond of the list, taken out of the log.
    std::size_t BondRequests()
    {
        std::size_t count = 0;
        for (const auto& request : TakeSent("api/stock/match")) {
            const std::string body(request->body.begin(), request->body.end());
            count += body.find("\"24201\"") != std::string::npos ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> Paths(const std::string& part)
    {
        std::vector<std::string> paths;
        for (const auto& request : TakeSent(part))
            paths.push_back(request->url.substr(request->url.find(part)));
        return paths;
    }
    // The strategy reply for the list's code and then the first quote reply.
    void AnswerStrategyAndQuotes(const std::string& code)
    {
        SetListCode(code);
        Post(EventCbStrategyReady, 0, 0, PageTag());
        Frames(10, 20);
        ASSERT_EQ(BondRequests(), 1u);
        Post(EventMatchReady4, 0);
        Frames(2);
    }

    std::unique_ptr<UnconnectedPools> pools;
    MainFrameUI* frame { nullptr };
};

TEST_F(ListingPages, TheChosenListIsAskedForAndItsBondsQuotedAtOnce)
{
    auto* page = Open<ConvertibleBondBeforeUI>(16);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTypeCode(), "A101") << "the first function button's hint";
    EXPECT_EQ(Paths("api/logic/strategy/"), std::vector<std::string> { "api/logic/strategy/A101" });
    AddBond("24201", "2420", 30, 90);
    AddBond("46971", "4697", 20, 110);
    AnswerStrategyAndQuotes(page->GetTypeCode());
    ASSERT_EQ(page->GetRows().size(), 2u);
    EXPECT_EQ(page->GetSortColumn(), 1);
    EXPECT_EQ(page->GetSortState(), 0);
    for (const auto& row : page->GetRows()) {
        EXPECT_TRUE(row->shown);
        EXPECT_TRUE(row->dateReached);
        EXPECT_EQ(row->BondPriceText(), "-") << "listed but not quoted";
    }
    EXPECT_FALSE(ControlOf(*page, "NoDataLabel")->IsVisible());

    // Another function clears the rows and asks for its own list in the next frame.
    page->OnFuncButton(ControlOf(*page, "FuncButton2"));
    EXPECT_TRUE(page->GetRows().empty());
    Frames(1);
    EXPECT_EQ(Paths("api/logic/strategy/"), std::vector<std::string> { "api/logic/strategy/A103" });
}

// The first quotes refused for want of a token leave the list without rows, which no row asks again
// for: the new token asks for the list's quotes again; once the rows stand a token asks nothing.
TEST_F(ListingPages, TheNewTokenAsksAgainForRefusedFirstQuotes)
{
    auto* page = Open<ConvertibleBondBeforeUI>(16);
    ASSERT_NE(page, nullptr);
    AddBond("24201", "2420", 30, 90);
    SetListCode(page->GetTypeCode());
    Post(EventCbStrategyReady, 0, 0, PageTag());
    Frames(10, 20);
    ASSERT_EQ(BondRequests(), 1u);
    Post(EventMatchReady4, 401);
    Frames(10, 20);
    EXPECT_EQ(BondRequests(), 0u);
    Post(EventAuthTokenReady, 0);
    Frames(10, 20);
    EXPECT_EQ(BondRequests(), 1u) << "asked again with the new token";
    Post(EventMatchReady4, 0);
    Frames(2);
    ASSERT_FALSE(page->GetRows().empty());
    Post(EventAuthTokenReady, 0);
    Frames(10, 20);
    EXPECT_EQ(BondRequests(), 0u);
}

// Kept over the daily reset, the page asks its list again and the new day's list, which names
// other bonds, makes the rows, as on a page opened then.
TEST_F(ListingPages, KeptOverTheDailyResetTheRowsAreTheNewDaysList)
{
    auto* page = Open<ConvertibleBondBeforeUI>(16);
    ASSERT_NE(page, nullptr);
    AddBond("24201", "2420", 30, 90);
    AddBond("46971", "4697", 20, 110);
    AnswerStrategyAndQuotes(page->GetTypeCode());
    ASSERT_EQ(page->GetRows().size(), 2u);
    Paths("api/logic/strategy/");

    hub().cbStrategyList.Clear();
    Post(EventDailyReset, 0);
    Frames(2);
    EXPECT_EQ(Paths("api/logic/strategy/"), std::vector<std::string> { "api/logic/strategy/A101" });
    AddBond("24201", "2420", 30, 95);
    AddBond("11281", "1128", 25, 100);
    AnswerStrategyAndQuotes(page->GetTypeCode());
    std::vector<std::string> codes;
    for (const auto& row : page->GetRows())
        codes.push_back(row->code);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string> { "11281", "24201" })) << "none of the day before's list";
}

// A refused list, or refused first quotes of a list, leave the page without rows: the list is asked
// again at the pace of every refusal.
TEST_F(ListingPages, ARefusedListOrItsRefusedFirstQuotesAreAskedAgainAtThePace)
{
    auto* page = Open<ConvertibleBondBeforeUI>(16);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Paths("api/logic/strategy/").size(), 1u);
    Post(EventCbStrategyReady, 500, 0, PageTag());
    Frames(6, 200);
    EXPECT_EQ(Paths("api/logic/strategy/"), std::vector<std::string> { "api/logic/strategy/A101" }) << "a second later";
    AddBond("24201", "2420", 30, 90);
    SetListCode(page->GetTypeCode());
    Post(EventCbStrategyReady, 0, 0, PageTag());
    Frames(10, 20);
    ASSERT_EQ(BondRequests(), 1u);
    Post(EventMatchReady4, 500);
    Frames(6, 200);
    EXPECT_EQ(Paths("api/logic/strategy/").size(), 1u) << "the list and its quotes asked again";
    AnswerStrategyAndQuotes(page->GetTypeCode());
    EXPECT_EQ(page->GetRows().size(), 1u);
}

// The list chosen before answers after the next one was asked for: its bonds are neither quoted nor
// listed under the new list, which waits for its own reply.
TEST_F(ListingPages, ALateReplyForTheListChosenBeforeListsNothing)
{
    auto* page = Open<ConvertibleBondBeforeUI>(16);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Paths("api/logic/strategy/"), std::vector<std::string> { "api/logic/strategy/A101" });
    page->OnFuncButton(ControlOf(*page, "FuncButton2"));
    Frames(1);
    ASSERT_EQ(Paths("api/logic/strategy/"), std::vector<std::string> { "api/logic/strategy/A103" });
    AddBond("24201", "2420", 30, 90);
    SetListCode("A101");
    Post(EventCbStrategyReady, 0, 0, PageTag());
    Frames(10, 20);
    EXPECT_EQ(BondRequests(), 0u) << "the bonds of the list before are not quoted";
    Post(EventMatchReady4, 0);
    Frames(2);
    EXPECT_TRUE(page->GetRows().empty());
}

// The bond list pages quote the stocks of the rows they draw through their own subscription set:
// held while the page shows, given back when another page of the menu takes its place, and taken
// again when it comes back.
TEST_F(ListingPages, TheRowsStockQuotesGoWithThePage)
{
    struct Case {
        const char* name;
        int menu;
        std::function<std::vector<std::string>()> build; // the stocks of the rows drawn
    };
    const Case cases[] = {
        { "every bond", 15,
            [&] {
                auto* match = new GameCenter::Match();
                match->symbol = "24201";
                hub().matchLists[1].PushBack(match);
                Post(EventMatchReady4, 0);
                Frames(3);
                std::vector<std::string> stocks;
                if (auto* page = dynamic_cast<ConvertibleBondUI*>(frame->GetCurrentPage())) {
                    for (const auto& row : page->GetRows()) {
                        if (row->drawn)
                            stocks.push_back(row->stockId);
                    }
                }
                return stocks;
            } },
        { "a listing stage", 16,
            [&] {
                AddBond("24201", "2420", 30, 90);
                AnswerStrategyAndQuotes("A101");
                Frames(2);
                std::vector<std::string> stocks;
                if (auto* page = dynamic_cast<ConvertibleBondBeforeUI*>(frame->GetCurrentPage())) {
                    for (const auto& row : page->GetRows()) {
                        if (row->onScreen)
                            stocks.push_back(row->stockSymbol);
                    }
                }
                return stocks;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open<CustomUI>(c.menu), nullptr);
        connection.sent.clear();
        const std::vector<std::string> stocks = c.build();
        ASSERT_FALSE(stocks.empty()) << "rows drawn";
        const std::string& stock = stocks.front();
        EXPECT_EQ(DravelStockStomp::HolderCount(stock), 1) << stock << " held while the page shows";
        Open<CustomUI>(3);
        EXPECT_EQ(DravelStockStomp::HolderCount(stock), 0) << stock << " given back when the page hides";
        // A showing builds its rows again from its replies.
        Open<CustomUI>(c.menu);
        connection.sent.clear();
        c.build();
        EXPECT_EQ(DravelStockStomp::HolderCount(stock), 1) << stock << " taken again when it shows";
        Open<CustomUI>(3);
        hub().cbStrategyList.Clear();
        hub().matchLists[1].Clear();
    }
}

// A row whose stock stays silent is given back and taken again after 10 s in the session only:
// outside it the stock stays taken through the night.
TEST_F(ListingPages, ASilentRowsStockIsTakenAgainOnlyInTheSession)
{
    ASSERT_NE(Open<CustomUI>(16), nullptr);
    AddBond("24201", "2420", 30, 90);
    AnswerStrategyAndQuotes("A101");
    Frames(2);
    auto* page = dynamic_cast<ConvertibleBondBeforeUI*>(frame->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->GetRows().empty());
    CBListingRow& row = const_cast<CBListingRow&>(*page->GetRows().front());
    ASSERT_TRUE(row.onScreen);
    for (const silent_stream::Moment& c : silent_stream::kMoments) {
        SCOPED_TRACE(c.label);
        silent_stream::MoveTo(c, hub());
        row.hasQuote = false;
        row.noQuoteSeconds = 0;
        int given = 0;
        for (int i = 0; i < 601; ++i) {
            Frames(1, 100);
            given += DravelStockStomp::HolderCount(row.stockSymbol) == 0 ? 1 : 0;
        }
        if (c.inSession)
            EXPECT_GE(given, 1);
        else
            EXPECT_EQ(given, 0);
    }
}

// The analysis tabs belong to the stock tab: the list, shown first, when the stock table is
// refreshed (it comes after login on its own time) and when the list is taken again, has none,
// where they would be drawn under its rows and take their presses. Opening a stock on the stock
// tab shows them.
TEST_F(ListingPages, TheAnalysisTabsShowOnlyOnTheStockTab)
{
    const struct {
        const char* name;
        int menu;
    } cases[] = { { "every bond", 15 }, { "a listing stage", 16 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = Open<BondListPage>(c.menu);
        ASSERT_NE(page, nullptr);
        const auto tabsShown = [&] {
            int shown = 0;
            for (int i = 0; i <= 13; ++i) {
                const VC_Control* tab = page->GetTabButton(i);
                shown += tab && tab->IsVisible() ? 1 : 0;
            }
            return shown;
        };
        EXPECT_EQ(tabsShown(), 0) << "the list";
        Post(EventStockPresetsRefreshed, 0);
        Frames(1);
        EXPECT_EQ(tabsShown(), 0) << "the list after the stock table's refresh";
        page->SelectTypeTab(ControlOf(*page, "TypeButton1"));
        Frames(1);
        EXPECT_GT(tabsShown(), 0) << "the stock tab";
        Post(EventStockPresetsRefreshed, 0);
        Frames(1);
        EXPECT_GT(tabsShown(), 0) << "the stock tab after the refresh";
        page->SelectTypeTab(ControlOf(*page, "TypeButton0"));
        Frames(1);
        EXPECT_EQ(tabsShown(), 0) << "back to the list";
        page->SelectTypeTab(ControlOf(*page, "TypeButton1"));
        page->OpenSymbol("2420", "24201");
        Frames(1);
        EXPECT_GT(tabsShown(), 0) << "a stock opened on the stock tab";
        EXPECT_EQ(page->GetCurrentSymbol(), "2420");
        Open<CustomUI>(3);
    }
}

TEST_F(ListingPages, WithoutATokenTheListWaitsForItAndAnEmptyListSaysSo)
{
    hub().cbLogicToken.Set("");
    auto* page = Open<ConvertibleBondBeforeUI>(16);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Paths("api/logic/strategy/").empty());
    EXPECT_EQ(page->GetTypeCode(), "") << "no function pressed before the token";
    hub().cbLogicToken.Set("cb-token");
    Post(EventCbLogicTokenReady, 0);
    Frames(3);
    EXPECT_EQ(Paths("api/logic/strategy/"), std::vector<std::string> { "api/logic/strategy/A101" })
        << "the current function's list, never an empty code";

    SetListCode("A101");
    Post(EventCbStrategyReady, 0, 0, PageTag());
    Frames(10, 20);
    EXPECT_EQ(BondRequests(), 0u) << "no bond to quote";
    EXPECT_TRUE(ControlOf(*page, "NoDataLabel")->IsVisible());
}

TEST_F(ListingPages, ARowLeavingItsParityBandGoesAtOnceAndTheListClosesUpLater)
{
    auto* page = Open<ConvertibleBondASUI>(18);
    ASSERT_NE(page, nullptr);
    page->OnFuncButton(ControlOf(*page, "FuncButton4"));
    ASSERT_EQ(page->GetTypeCode(), "A104_2");
    Frames(1);
    AddBond("24201", "2420", 30, 95);
    AddBond("46971", "4697", 20, 80);
    AddBond("14461", "1446", 40, 100);
    AddBond("15451", "1545", 50, 79);
    AddBond("23701", "2370", 60, 101);
    AnswerStrategyAndQuotes(page->GetTypeCode());
    ASSERT_EQ(page->GetRows().size(), 5u);
    std::map<std::string, const CBListingRow*> byCode;
    for (const auto& row : page->GetRows())
        byCode[row->code] = row.get();
    EXPECT_TRUE(byCode["24201"]->shown);
    EXPECT_TRUE(byCode["46971"]->shown) << "parity 80 is inside";
    EXPECT_TRUE(byCode["14461"]->shown) << "parity 100 is inside";
    EXPECT_FALSE(byCode["15451"]->shown);
    EXPECT_FALSE(byCode["23701"]->shown);
    Frames(2);

    // The stock of the first bond rises: parity 95 becomes 101.
    CBListingRow& rising = const_cast<CBListingRow&>(*byCode["24201"]);
    const int oldTop = rising.top;
    const VC_Control* panel = ControlOf(*page, "ItemListPanel");
    const int x = panel->GetLeft() + panel->GetWidth() / 2;
    const int y = panel->GetTop() + rising.top + rising.height / 2;
    ASSERT_EQ(page->RowAt(x, y), &rising);
    rising.subscriptionId = "sub-2420";
    SetStockPrice("2420", 30 * 101.0 / 95);
    Post(EventStockStreamReady, 0, 1, "sub-2420");
    Frames(1);
    EXPECT_FALSE(rising.shown);
    EXPECT_EQ(rising.top, oldTop) << "its place stays empty until the re-sort";
    EXPECT_EQ(page->RowAt(x, y), nullptr) << "a hidden row is never hit";
    EXPECT_GT(page->GetResortDelay(), 0);
    Frames(8, 20);
    EXPECT_LE(page->GetResortDelay(), 0);
    int top = 0;
    for (const auto& row : page->GetRows()) {
        if (!row->shown)
            continue;
        EXPECT_EQ(row->top, top) << row->code;
        top += row->height;
    }
    EXPECT_EQ(top, 2 * rising.height) << "two rows stay";
}

// The listed page's theoretical price is the conversion value at the stock price its row shows,
// and so are the premium and its rate beside it: the record's were made at an older stock price.
// A row whose stock has no price yet shows the record's. The column sorts by what it shows.
TEST_F(ListingPages, TheListedBondsTheoreticalPriceIsOfTheStockPriceItsRowShows)
{
    auto* page = Open<ConvertibleBondAfterUI>(17);
    ASSERT_NE(page, nullptr);
    // Conversion price 30 * 100 / 95: at the record's 30.00 a conversion value of 95.00 against a
    // bond of 110, at 33.00 one of 104.50. The second bond's stock has not traded since.
    AddBond("24201", "2420", 30, 95, 110);
    AddBond("46971", "4697", 20, 100, 103);
    SetStockPrice("2420", 33);
    AnswerStrategyAndQuotes(page->GetTypeCode());
    ASSERT_EQ(page->GetRows().size(), 2u);
    const auto rowTexts = [&](const std::string& code) {
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        int top = -1;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && drawing.text == "債" + code && record.ClassOf(drawing.screen) == "ConvertibleBondAfterUI")
                top = drawing.box.top;
        }
        std::vector<std::string> texts;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && drawing.owner == "ItemListPanel" && drawing.box.top == top
                && record.ClassOf(drawing.screen) == "ConvertibleBondAfterUI")
                texts.push_back(drawing.text);
        }
        return texts;
    };
    struct Case {
        const char* code;
        const char* stock;
        const char* premium;
        const char* value;
        const char* rate;
    };
    const auto check = [&](const Case& c) {
        const std::vector<std::string> texts = rowTexts(c.code);
        // The bond's name, the stock's price, the bond's, then (after the conversion start, none
        // here) the three figures.
        ASSERT_EQ(texts.size(), 6u) << c.code;
        EXPECT_EQ(texts[1], c.stock) << c.code;
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.end()), (std::vector<std::string> { c.premium, c.value, c.rate }))
            << c.code;
    };
    check({ "24201", "33.00", "5.50", "104.50", "5.3%" });
    check({ "46971", "20.00", "3.00", "100.00", "3.0%" });

    // The theoretical price's column in descending order: the first bond's live value first.
    page->OnSortButton(ControlOf(*page, "SortButton3"));
    ASSERT_EQ(page->GetSortColumn(), 3);
    EXPECT_EQ(page->GetRows().front()->code, "24201");

    // The stock moves on: the row's figures with it.
    CBListingRow& row = const_cast<CBListingRow&>(*page->GetRows().front());
    row.subscriptionId = "sub-2420";
    SetStockPrice("2420", 31.5);
    Post(EventStockStreamReady, 0, 1, "sub-2420");
    Frames(1);
    check({ "24201", "31.50", "10.25", "99.75", "10.3%" });

    // A stock without a price yet: the record's figures.
    CBListingRow unpriced;
    unpriced.conversionPrice = 50;
    unpriced.number10015 = 4;
    unpriced.number10016 = 100;
    unpriced.number10017 = 96;
    unpriced.number10018 = 4.17f;
    EXPECT_EQ(std::make_tuple(unpriced.ConversionPremium(), unpriced.ConversionValue(), unpriced.PremiumRate()),
        std::make_tuple(4.0, 96.0, static_cast<double>(4.17f)));
}

TEST_F(ListingPages, SortButtonsCycleDescendingAscendingAndAnotherStartsDescending)
{
    auto* page = Open<ConvertibleBondASUI>(18);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSortState(), 2) << "unsorted before any list";
    AddBond("24201", "2420", 30, 95);
    AddBond("46971", "4697", 20, 85);
    AddBond("14461", "1446", 40, 120);
    AnswerStrategyAndQuotes(page->GetTypeCode());
    const auto order = [&] {
        std::vector<std::string> codes;
        for (const auto& row : page->GetRows())
            codes.push_back(row->code);
        return codes;
    };
    VC_Control* parity = ControlOf(*page, "SortButton2");
    page->OnSortButton(parity);
    EXPECT_EQ(page->GetSortColumn(), 2);
    EXPECT_EQ(page->GetSortState(), 0);
    EXPECT_EQ(order(), (std::vector<std::string> { "14461", "24201", "46971" }));
    page->OnSortButton(parity);
    EXPECT_EQ(order(), (std::vector<std::string> { "46971", "24201", "14461" }));
    page->OnSortButton(parity);
    EXPECT_EQ(page->GetSortState(), 0);
    EXPECT_EQ(order().front(), "14461");
    page->OnSortButton(ControlOf(*page, "SortButton1"));
    EXPECT_EQ(page->GetSortColumn(), 1);
    EXPECT_EQ(page->GetSortState(), 0);
    // Conversion prices 2500/85, 4000/120 and 3000/95, descending.
    EXPECT_EQ(order(), (std::vector<std::string> { "14461", "24201", "46971" }));
}

TEST_F(ListingPages, TheStockTabListsTheShownRowsStocks)
{
    auto* page = Open<ConvertibleBondASUI>(18);
    ASSERT_NE(page, nullptr);
    page->OnFuncButton(ControlOf(*page, "FuncButton3"));
    Frames(1);
    AddBond("24201", "2420", 30, 95);
    AddBond("15451", "1545", 50, 70);
    AnswerStrategyAndQuotes(page->GetTypeCode());
    page->SelectTypeTab(ControlOf(*page, "TypeButton1"));
    Frames(1);
    ViewStockUI* list = Find<ViewStockUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_NE(list->FindRow("2420"), nullptr);
    EXPECT_EQ(list->FindRow("1545"), nullptr) << "below parity 80 on A104_1";
}

TEST_F(ListingPages, AStrategyButtonAsksForItsCodeAndItsStocksFillTheList)
{
    auto* page = Open<PowerCBPageframeUI>(19);
    ASSERT_NE(page, nullptr);
    Frames(2);
    EXPECT_EQ(Paths("api/logic/broker/strategy/"), std::vector<std::string> { "api/logic/broker/strategy/B01" })
        << "showing asks for the current strategy";
    const std::string first = PageTag();
    auto* pressed = ControlOf<VC_Button>(*page, "FuncButton3");
    page->SelectStrategy(pressed);
    EXPECT_EQ(Paths("api/logic/broker/strategy/"), std::vector<std::string> { "api/logic/broker/strategy/B04" });
    for (int i = 0; i < PowerCBPageframeUI::kStrategyCount; ++i)
        EXPECT_EQ(ControlOf<VC_Button>(*page, "FuncButton" + std::to_string(i))->IsDown(), i == 3) << i;

    // The replies come in the order asked: the first strategy's, left since, is not listed.
    Post(EventCbStrategyReady, 0, 0, first, "1101");
    Frames(1);
    Post(EventCbStrategyReady, 0, 0, PageTag(), "2330,,2317,");
    Frames(1);
    ViewStockUI* list = Find<ViewStockUI>();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> symbols;
    list->CollectSymbols(symbols);
    EXPECT_EQ(symbols, (std::vector<std::string> { "2330", "2317" })) << "no empty rows";

    Post(EventCbStrategyReady, 401, 0, PageTag());
    Frames(1);
    EXPECT_EQ(TakeSent("auth").size(), 1u);
    EXPECT_TRUE(Paths("api/logic/broker/strategy/").empty()) << "nothing before the new token";
    Post(EventCbLogicTokenReady, 0);
    Frames(1);
    EXPECT_EQ(Paths("api/logic/broker/strategy/"), std::vector<std::string> { "api/logic/broker/strategy/B04" })
        << "the new token asks the strategy again";
    Post(EventCbLogicTokenReady, 0);
    Frames(1);
    EXPECT_TRUE(Paths("api/logic/broker/strategy/").empty()) << "once";
}

// Kept over the daily reset, the bond strategy page asks for the strategy's stocks of the new day
// and lists them, as a page opened then does, instead of the day before's.
TEST_F(ListingPages, TheBondStrategyPageKeptOverTheDailyResetListsTheNewDaysStocks)
{
    auto* page = Open<PowerCBPageframeUI>(19);
    ASSERT_NE(page, nullptr);
    Frames(2);
    page->SelectStrategy(ControlOf<VC_Button>(*page, "FuncButton3"));
    ASSERT_EQ(Paths("api/logic/broker/strategy/").size(), 2u);
    Post(EventCbStrategyReady, 0, 0, PageTag(), "2330,2317");
    Frames(2);
    Post(EventDailyReset, 0);
    Frames(2);
    EXPECT_EQ(Paths("api/logic/broker/strategy/"), std::vector<std::string> { "api/logic/broker/strategy/B04" })
        << "the pressed strategy asked again";
    Post(EventCbStrategyReady, 0, 0, PageTag(), "2317");
    Frames(2);
    std::vector<std::string> symbols;
    page->GetStockList()->CollectSymbols(symbols);
    EXPECT_EQ(symbols, (std::vector<std::string> { "2317" }));
}

// The bond strategy page shown, left and shown again, its strategies pressed and a group chosen
// through the frame while another screen holds a stock's record: the record keeps its quote and its
// tick list.
TEST_F(ListingPages, ShowingThePageAndPressingAStrategyKeepAnotherScreensStock)
{
    SubscriptionHub& records = SubscriptionHub::Instance();
    std::shared_ptr<DravelStock> held = records.HoldStock("2330");
    {
        CS_AutoLock lock(records.Lock());
        held->match = "101,3,1500,100,20250312095959,101,101,7";
        MatchTick tick;
        tick.Parse("101,3,1500,100,20250312095959,101,101,7");
        held->ticks.push_back(tick);
        held->detailsLoaded = true;
    }
    auto* page = Open<PowerCBPageframeUI>(19);
    ASSERT_NE(page, nullptr);
    Frames(2);
    page->SelectStrategy(ControlOf<VC_Button>(*page, "FuncButton3"));
    // A group chosen through the frame, which the page has none of.
    page->SelectGroup(nullptr);
    page->SetVisible(false);
    page->SetVisible(true);
    Frames(2);
    {
        CS_AutoLock lock(records.Lock());
        EXPECT_EQ(held->match, "101,3,1500,100,20250312095959,101,101,7");
        EXPECT_EQ(held->ticks.size(), 1u);
        EXPECT_TRUE(held->detailsLoaded);
    }
    records.ReleaseStock("2330", held);
}

// A strategy pressed while another's reply is out shows its own bonds or that they load, never
// those of the strategy left: the list empties, no bond stays open in the tabs, and the late reply
// of the strategy left lists nothing.
TEST_F(ListingPages, AStrategySwitchedToShowsItsOwnStocksOrThatTheyLoad)
{
    auto* page = Open<PowerCBPageframeUI>(19);
    ASSERT_NE(page, nullptr);
    Frames(2);
    Post(EventCbStrategyReady, 0, 0, PageTag(), "2330,2317");
    Frames(2);
    ViewStockUI* list = page->GetStockList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRows().size(), 2u);
    ASSERT_EQ(page->GetCurrentSymbol(), "2330");
    auto* notice = ControlOf<VC_Label>(*list, "NoDataLabel");
    ASSERT_NE(notice, nullptr);

    page->SelectStrategy(ControlOf(*page, "FuncButton3"));
    const std::string left = PageTag();
    Frames(2);
    const auto loading = [&](const char* when) {
        EXPECT_TRUE(list->GetRows().empty()) << when;
        EXPECT_EQ(page->GetCurrentSymbol(), "") << when;
        EXPECT_TRUE(notice->IsVisible()) << when;
        EXPECT_EQ(notice->GetCaption(), GetString(86)) << when;
        EXPECT_FALSE(ControlOf(*list, "NoDataPanel")->IsVisible()) << "the no-data picture " << when;
    };
    loading("after the press");
    page->SelectStrategy(ControlOf(*page, "FuncButton4"));
    Frames(2);
    Post(EventCbStrategyReady, 0, 0, left, "1101");
    Frames(2);
    loading("after the reply of the strategy left");

    Post(EventCbStrategyReady, 0, 0, PageTag(), "2303");
    Frames(2);
    ASSERT_EQ(list->GetRows().size(), 1u);
    EXPECT_EQ(page->GetCurrentSymbol(), "2303");
    EXPECT_FALSE(notice->IsVisible());
}

// The loading notice at the smallest and the largest window: inside the list, whole, over nothing.
TEST_F(ListingPages, TheLoadingListLaysOutAtTheSmallestAndLargestWindow)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        OpenFrameAt(width, height);
        auto* page = Open<PowerCBPageframeUI>(19);
        ASSERT_NE(page, nullptr);
        ViewStockUI* list = page->GetStockList();
        ASSERT_NE(list, nullptr);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        EXPECT_EQ(screentest::FindingsOf(record, "ViewStockUI"), "");
        EXPECT_TRUE(ControlOf(*list, "NoDataLabel")->IsVisible());
        Save("cb_strategy_loading_" + size);
    }
}

// The edition asks for the service's token at its start: a page shown before it comes asks then.
TEST_F(ListingPages, TheStrategyPageShownBeforeTheTokenAsksWhenItComes)
{
    hub().cbLogicToken.Set("");
    auto* page = Open<PowerCBPageframeUI>(19);
    ASSERT_NE(page, nullptr);
    Frames(2);
    EXPECT_TRUE(Paths("api/logic/broker/strategy/").empty());
    hub().cbLogicToken.Set("cb-token");
    Post(EventCbLogicTokenReady, 0);
    Frames(2);
    EXPECT_EQ(Paths("api/logic/broker/strategy/"), std::vector<std::string> { "api/logic/broker/strategy/B01" });
}

TEST_F(ListingPages, TheStrategyStocksShowAsRowsOfTheStockList)
{
    auto* page = Open<PowerCBPageframeUI>(19);
    ASSERT_NE(page, nullptr);
    Post(EventCbStrategyReady, 0, 0, PageTag(), "");
    Frames(3);
    // The light pixels of the list below its header: the page starts at 140 in the window and the
    // list's rows 40 below the list's top (96 on the page).
    const auto rowPixels = [this] {
        const testsupport::RgbaImage image = Save("cb_strategy_rows");
        int light = 0;
        for (int y = 140 + 96 + 44; y < 140 + 96 + 40 + 220; ++y) {
            for (int x = 0; x < 552; ++x) {
                const auto c = image.At(x, y);
                light += c[0] > 150 && c[1] > 150 && c[2] > 150 ? 1 : 0;
            }
        }
        return light;
    };
    const int empty = rowPixels();
    Post(EventCbStrategyReady, 0, 0, PageTag(), "2330,2317");
    Frames(3);
    ViewStockUI* list = Find<ViewStockUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsVisible());
    ASSERT_EQ(list->GetRows().size(), 2u);
    EXPECT_GT(rowPixels(), empty + 500) << "the two stocks are drawn as rows under the header";
}

} // namespace
