// The ETF page inside the main frame on the headless host: the functions and their requests, the
// countdowns a switch drops, the card grid, the composition's drawing and its header and rows, the
// change list of two snapshots and the holders of a stock.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "data/HolderRecords.h"
#include "data/IndustryRecords.h"
#include "data/StockListRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "net/HTTPRequest.h"
#include "screens/dialogs/Manual2UI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/marketlists/EtfPageframeUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include <functional>
#include <utility>

namespace {

class EtfPage : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        hub().SelectProduct(0);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        connection.sent.clear();
        frame->SelectMenuButton(frame->GetMenuButton(32));
        Frames(2);
        page = dynamic_cast<EtfPageframeUI*>(frame->GetCurrentPage());
        ASSERT_NE(page, nullptr);
        page->SetPainter(painter);
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    VC_Button* Function(int i) { return ControlOf<VC_Button>(*page, "FuncButton" + std::to_string(i)); }
    VC_Button* Element(int i) { return ControlOf<VC_Button>(*page, "ElementButton" + std::to_string(i)); }
    void AddEtf(const std::string& id, const std::string& name, bool hot, bool picked)
    {
        auto* etf = new GameCenter::EtfStock;
        etf->etf_id = id;
        etf->etf_name = name;
        etf->is_hot = hot;
        etf->is_captain_choose = picked;
        hub().etfStockList.PushBack(etf);
    }
    // Presses the second card of the first row (0056) on the card grid; where it pressed, in the grid.
    std::pair<int, int> PressSecondCard()
    {
        const VC_Control* card = ControlOf(*page, "HLineButton");
        VC_Control* grid = ControlOf(*page, "BrokerListPanel");
        const int x = card->GetLeft() - grid->GetLeft() + card->GetWidth() + card->GetWidth() / 2;
        const int y = card->GetTop() - grid->GetTop() + card->GetHeight() / 2;
        page->OnCardPressed(grid, x, y);
        return { x, y };
    }
    void FillEtfs()
    {
        AddEtf("0050", "元大台灣50", true, true);
        AddEtf("0056", "元大高股息", true, false);
        AddEtf("006208", "富邦台50", false, true);
        AddEtf("00878", "國泰永續高股息", true, false);
        AddEtf("00881", "國泰台灣5G+", true, false);
    }
    // Holdings of the opened ETF: code, name, industry, weight, change.
    void Holding(const std::string& code, const std::string& industry, float weight, float change)
    {
        auto* row = new GameCenter::ETF_ShareHolding;
        row->column1 = page->GetCurrentSymbol();
        row->column2 = code;
        row->column3 = "股" + code;
        row->column4 = industry;
        row->column6 = weight * 1000;
        row->column7 = weight;
        row->column8 = change;
        hub().etfHoldingList.PushBack(row);
        CS_AutoLock guard(hub().etfHoldingList.lock);
        hub().etfHoldingList.key = page->GetCurrentSymbol();
    }
    // A snapshot of the ETF's holdings as the reply for the ETF (the open one unless named) leaves it.
    void Snapshot(const std::string& day, const std::vector<std::string>& codes, const std::string& of = {})
    {
        auto* snapshot = new GameCenter::EtfEquity;
        snapshot->key = day;
        for (const std::string& code : codes) {
            auto* stock = new GameCenter::Stock;
            stock->symbol = code;
            snapshot->holdings.PushBack(stock);
        }
        hub().etfEquityList.PushBack(snapshot);
        CS_AutoLock guard(hub().etfEquityList.lock);
        hub().etfEquityList.key = of.empty() ? page->GetCurrentSymbol() : of;
    }
    int Sent(const std::string& path) { return static_cast<int>(TakeSent(path).size()); }

    MainFrameUI* frame { nullptr };
    EtfPageframeUI* page { nullptr };
    RecordingChartPainter painter;
};

TEST_F(EtfPage, TheFirstShowingAsksForTheEtfsAndAFunctionSwitchDropsItsCountdowns)
{
    EXPECT_EQ(page->GetFunction(), 0);
    EXPECT_TRUE(Function(0)->IsDown());
    auto* title = ControlOf<VC_Label>(*page, "TitleLabel");
    EXPECT_EQ(title->GetCaption(), Function(0)->GetHint());
    EXPECT_TRUE(title->IsVisible());
    EXPECT_EQ(Sent("api/sc/etf"), 1);

    FillEtfs();
    // The reply's fill arms the holdings and the snapshots for the next frame.
    page->FillFunctionView();
    ASSERT_EQ(page->GetCards().size(), 4u) << "the hot ones";
    EXPECT_TRUE(page->GetCards()[0].selected);
    EXPECT_EQ(page->GetCurrentSymbol(), "0050");
    // Four cards make two rows.
    const VC_Control* card = ControlOf(*page, "HLineButton");
    const VC_Control* grid = ControlOf(*page, "BrokerListPanel");
    EXPECT_EQ(ControlOf<VC_Scrollbar>(*page, "ScrollBar3")->GetMax(), std::max(0, 2 * card->GetHeight() - grid->GetHeight()));
    EXPECT_GT(page->GetHoldingsCountdown(), 0);
    EXPECT_GT(page->GetEquityCountdown(), 0);

    // Switching before the next frame: nothing of the old function goes out.
    Function(1)->SetDown(true);
    page->OnFunctionButton(Function(1));
    EXPECT_EQ(page->GetHoldingsCountdown(), 0);
    EXPECT_EQ(page->GetEquityCountdown(), 0);
    Frames(3);
    EXPECT_EQ(Sent("BU1-10010a"), 0);
    EXPECT_EQ(Sent("api/sc/etf/equity"), 0);
    EXPECT_EQ(Sent("TUKS-10030b"), 1);
    EXPECT_EQ(title->GetCaption(), Function(1)->GetHint());

    // The picked ones in function 3, with the composition shown at once.
    page->OnFunctionButton(Function(3));
    ASSERT_EQ(page->GetCards().size(), 2u);
    EXPECT_TRUE(ControlOf(*page, "EtfPanel")->IsVisible());
    Frames(2);
    EXPECT_EQ(Sent("BU1-10010a/0050/1"), 1);
    EXPECT_EQ(Sent("api/sc/etf/equity/0050"), 1);
}

TEST_F(EtfPage, TheHelpButtonOpensTheEtfManualOnceMadeAndThenAgain)
{
    VC_Control* help = ControlOf(*page, "StateButton");
    ASSERT_NE(help, nullptr) << "the layout's help button";
    EXPECT_TRUE(help->IsVisible());
    ASSERT_EQ(Find<Manual2UI>(), nullptr);
    Click(help);
    Manual2UI* manual = Find<Manual2UI>();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->IsVisible());
    EXPECT_TRUE(manual->IsModal());
    Click(ControlOf(*manual, "OkButton"));
    EXPECT_FALSE(manual->IsVisible());
    // The second press shows the same dialog again.
    Click(help);
    EXPECT_EQ(Find<Manual2UI>(), manual);
    EXPECT_TRUE(manual->IsVisible());
}

TEST_F(EtfPage, ACardClickOpensItsEtfAndArmsItsDetail)
{
    FillEtfs();
    page->OnFunctionButton(Function(0));
    Frames(2);
    TakeSent("");
    const VC_Control* card = ControlOf(*page, "HLineButton");
    VC_Control* grid = ControlOf(*page, "BrokerListPanel");
    const auto [x, y] = PressSecondCard();
    page->OnCardReleased(grid, x, y + card->GetHeight());
    EXPECT_EQ(page->GetCurrentSymbol(), "0050") << "released over another card";
    page->OnCardReleased(grid, x, y);
    EXPECT_EQ(page->GetCurrentSymbol(), "0056");
    EXPECT_TRUE(page->GetCards()[1].selected);
    EXPECT_FALSE(page->GetCards()[0].selected);
    Frames(2);
    EXPECT_EQ(Sent("BU1-10010a/0056/1"), 1);
    EXPECT_EQ(Sent("api/sc/etf/equity/0056"), 1);

    painter.Clear();
    page->DrawCards(grid);
    const auto stamps = painter.StampsOf(card);
    ASSERT_EQ(stamps.size(), 4u);
    EXPECT_EQ(stamps[1]->caption, "0056\n元大高股息");
    EXPECT_EQ(stamps[3]->top, card->GetTop() + card->GetHeight());
}

// A reply for the ETF opened before lands in the hub after the click and before the new ETF's
// countdown runs out: it is neither drawn for the new ETF nor taken as its own, whose request goes.
TEST_F(EtfPage, ALateReplyForThePreviousEtfDoesNotStandInForTheNewOnes)
{
    struct Case {
        const char* name;
        std::function<void()> late; // the hub as the reply for 0050 leaves it
        int event;
        const char* request;
        std::function<bool()> drawn; // whether anything of it shows
    };
    const Case cases[] = {
        { "holdings",
            [&] {
                auto* late = new GameCenter::ETF_ShareHolding;
                late->column2 = "2330";
                late->column4 = "半導體";
                late->column7 = 50;
                hub().etfHoldingList.PushBack(late);
                CS_AutoLock guard(hub().etfHoldingList.lock);
                hub().etfHoldingList.key = "0050";
            },
            EventEtfHoldingsReady, "BU1-10010a/0056/1", [&] { return !page->GetConstituents().empty(); } },
        { "changes",
            [&] {
                Snapshot("20250311", { "2330" }, "0050");
                Snapshot("20250312", { "2317" }, "0050");
            },
            EventEtfEquityReady, "api/sc/etf/equity/0056",
            [&] { return !ControlOf<VC_Listbox>(*page, "ChangeListBox")->GetItems().empty(); } },
    };
    FillEtfs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub().etfHoldingList.Clear();
        hub().etfEquityList.Clear();
        page->OnFunctionButton(Function(0));
        Frames(2);
        TakeSent("");
        VC_Control* grid = ControlOf(*page, "BrokerListPanel");
        const auto [x, y] = PressSecondCard();
        page->OnCardReleased(grid, x, y);
        ASSERT_EQ(page->GetCurrentSymbol(), "0056");
        c.late();
        Post(c.event, 0);
        Frames(2);
        EXPECT_EQ(Sent(c.request), 1) << "the new ETF's own request";
        EXPECT_FALSE(c.drawn()) << "0050's are not 0056's";
    }
}

// A card pressed shows none of the ETF before's pie, industry legend, constituents or changes under
// it while its own replies are awaited, and none when they are refused. The strategy cards'
// constituents stand in the stock list until the new ETF's holdings replace them.
TEST_F(EtfPage, ACardPressedShowsNoneOfTheEtfBeforeWhileItsRepliesAreAwaitedOrRefused)
{
    FillEtfs();
    page->OnFunctionButton(Function(0));
    Frames(2);
    ASSERT_EQ(page->GetCurrentSymbol(), "0050");
    Holding("2330", "半導體業", 40, 0.5f);
    Holding("2317", "電子零組件業", 30, -0.5f);
    Post(EventEtfHoldingsReady, 0);
    Snapshot("20250311", { "2330", "2317" });
    Snapshot("20250312", { "2317", "2454" });
    Post(EventEtfEquityReady, 0);
    Frames(1);
    auto* changes = ControlOf<VC_Listbox>(*page, "ChangeListBox");
    ASSERT_EQ(page->GetSlices().size(), 2u);
    ASSERT_FALSE(changes->GetItems().empty());
    TakeSent("");

    const auto showsNothingOf0050 = [&](const char* when) {
        EXPECT_TRUE(page->GetSlices().empty()) << when;
        EXPECT_TRUE(page->GetConstituents().empty()) << when;
        EXPECT_TRUE(changes->GetItems().empty()) << when;
        painter.Clear();
        page->DrawComposition();
        EXPECT_TRUE(painter.StampsOf(ControlOf(*page, "EtfLabel")).empty()) << when;
    };
    VC_Control* grid = ControlOf(*page, "BrokerListPanel");
    const auto [x, y] = PressSecondCard();
    page->OnCardReleased(grid, x, y);
    ASSERT_EQ(page->GetCurrentSymbol(), "0056");
    showsNothingOf0050("awaited");
    Frames(2);
    EXPECT_EQ(Sent("BU1-10010a/0056/1"), 1);
    Post(EventEtfHoldingsReady, 500);
    Post(EventEtfEquityReady, 500);
    Frames(1);
    showsNothingOf0050("refused");

    // The strategy cards: the first ETF's constituents listed, kept while the second's are asked,
    // then replaced by them.
    for (const char* code : { "0050", "0056" }) {
        auto* etf = new GameCenter::Stock;
        etf->symbol = code;
        hub().strategyList10031.PushBack(etf);
    }
    page->OnFunctionButton(Function(2));
    ASSERT_EQ(page->GetCards().size(), 2u);
    Frames(2);
    EXPECT_EQ(Sent("BU1-10010a/0050/1"), 1);
    Holding("2330", "半導體業", 40, 0.5f);
    Holding("2317", "電子零組件業", 30, -0.5f);
    Post(EventEtfHoldingsReady, 0);
    Frames(2);
    ViewStockUI* list = page->GetStockList();
    ASSERT_NE(list, nullptr);
    const auto listed = [&] {
        std::vector<std::string> symbols;
        for (const auto& row : list->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    };
    ASSERT_EQ(listed(), (std::vector<std::string> { "2330", "2317" }));
    VC_Control* strategyGrid = ControlOf(*page, "CreditListPanel");
    const VC_Control* card = ControlOf(*page, "HLineButton");
    const int cardX = card->GetLeft() - strategyGrid->GetLeft() + card->GetWidth() + card->GetWidth() / 2;
    const int cardY = card->GetTop() - strategyGrid->GetTop() + card->GetHeight() / 2;
    page->OnCardPressed(strategyGrid, cardX, cardY);
    page->OnCardReleased(strategyGrid, cardX, cardY);
    ASSERT_EQ(page->GetCurrentSymbol(), "0056");
    EXPECT_EQ(listed(), (std::vector<std::string> { "2330", "2317" })) << "kept while asked";
    Frames(2);
    EXPECT_EQ(Sent("BU1-10010a/0056/1"), 1);
    hub().etfHoldingList.Clear();
    Holding("2303", "半導體業", 20, 0.1f);
    Post(EventEtfHoldingsReady, 0);
    Frames(2);
    EXPECT_EQ(listed(), (std::vector<std::string> { "2303" }));
}

// A stock opened on the page (the main frame's search) right after a card, before the card's
// requests went: the composition and the changes beside the cards are still the card's ETF's.
TEST_F(EtfPage, AStockOpenedOnThePageLeavesTheCardsEtfBesideTheCards)
{
    FillEtfs();
    page->OnFunctionButton(Function(0));
    ASSERT_TRUE(page->GetCards()[0].selected);
    TakeSent("");
    page->OpenSymbolFromMainFrame("2330");
    ASSERT_EQ(page->GetCurrentSymbol(), "2330");
    Frames(2);
    EXPECT_EQ(Sent("BU1-10010a/0050/1"), 1);
    EXPECT_EQ(Sent("api/sc/etf/equity/0050"), 1);
    Holding("2330", "半導體業", 40, 0.5f);
    Holding("2317", "電子零組件業", 30, -0.5f);
    Snapshot("20250311", { "2330", "2317" }, "0050");
    Snapshot("20250312", { "2317", "2454" }, "0050");
    {
        CS_AutoLock guard(hub().etfHoldingList.lock);
        hub().etfHoldingList.key = "0050";
    }
    Post(EventEtfHoldingsReady, 0);
    Post(EventEtfEquityReady, 0);
    Frames(1);
    EXPECT_EQ(page->GetSlices().size(), 2u);
    EXPECT_FALSE(ControlOf<VC_Listbox>(*page, "ChangeListBox")->GetItems().empty());
    EXPECT_EQ(page->GetCurrentSymbol(), "2330") << "the tabs keep the stock opened";
}

// A refused reply renews the token; the new token asks again for what was refused, so that the
// page does not stay empty. Another token asks for nothing more.
TEST_F(EtfPage, TheNewTokenAsksAgainForARefusedReply)
{
    struct Case {
        const char* name;
        bool etfsHeld; // the list of ETFs already there: the opened ETF's lists were asked
        int event;
        const char* request;
    };
    const Case cases[] = {
        { "the ETF list", false, EventEtfStocksReady, "api/sc/etf" },
        { "holdings", true, EventEtfHoldingsReady, "BU1-10010a/0050/1" },
        { "changes", true, EventEtfEquityReady, "api/sc/etf/equity/0050" },
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub().etfStockList.Clear();
        hub().etfHoldingList.Clear();
        hub().etfEquityList.Clear();
        if (c.etfsHeld)
            FillEtfs();
        page->OnFunctionButton(Function(0));
        Frames(2);
        TakeSent("");
        Post(c.event, 401);
        Frames(2);
        // The hub asks for one token at a time: the later rows find it on its way.
        if (std::exchange(first, false)) {
            EXPECT_EQ(Sent("auth"), 1) << "a new token";
        }
        TakeSent("");
        Post(EventAuthTokenReady, 0);
        Frames(2);
        EXPECT_EQ(Sent(c.request), 1) << "asked again with the new token";
        TakeSent("");
        Post(EventAuthTokenReady, 0);
        Frames(2);
        EXPECT_EQ(Sent(c.request), 0) << "once";
    }
}

// The function's list is the day's: the page shown across the daily reset asks for it again (and
// the new day's first card comes with its own composition), as a page opened then does.
TEST_F(EtfPage, TheDailyResetAsksTheShownFunctionsListAgain)
{
    struct Case {
        int function;
        const char* request;
    };
    const Case cases[] = { { 0, "api/sc/etf" }, { 1, "TUKS-10030b" }, { 2, "TUKS-10031b" }, { 3, "api/sc/etf" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        hub().etfStockList.Clear();
        FillEtfs();
        page->OnFunctionButton(Function(c.function));
        Frames(2);
        TakeSent("");
        Post(EventDailyReset, 0);
        Frames(2);
        EXPECT_EQ(Sent(c.request), 1) << "the day's list asked again";
    }

    // The new day's hot list opens its own first card, whose composition is asked, not the day
    // before's held one.
    page->OnFunctionButton(Function(0));
    Frames(2);
    Holding("2330", "半導體業", 50, 0);
    TakeSent("");
    Post(EventDailyReset, 0);
    Frames(2);
    EXPECT_EQ(hub().etfHoldingList.Count(), 0) << "the opened ETF's composition goes with the day";
    hub().etfStockList.Clear();
    AddEtf("0056", "元大高股息", true, false);
    AddEtf("0050", "元大台灣50", false, true);
    Post(EventEtfStocksReady, 0);
    Frames(3);
    EXPECT_EQ(page->GetCurrentSymbol(), "0056");
    EXPECT_EQ(Sent("BU1-10010a/0056/1"), 1);
}

TEST_F(EtfPage, TheCompositionDrawsItsRowsAndSortsByItsHeader)
{
    FillEtfs();
    page->OnFunctionButton(Function(3));
    Holding("2330", "半導體業", 40, 0.5f);
    Holding("2317", "電子零組件業", 30, -0.5f);
    Holding("2454", "半導體業", 20, 0);
    Holding("1101", "", 10, 0.25f);
    Post(EventEtfHoldingsReady, 0);
    Frames(1);
    ASSERT_EQ(page->GetSlices().size(), 2u);
    ASSERT_EQ(page->GetConstituents().size(), 4u);
    EXPECT_EQ(page->GetConstituents()[0].code, "2330") << "by weight, descending";

    // The change column in the colour of its sign.
    painter.Clear();
    page->DrawComposition();
    const VC_Control* label = ControlOf(*page, "EtfLabel");
    std::map<std::string, ColorF> changeColour;
    for (const auto* stamp : painter.StampsOf(label)) {
        if (stamp->caption == GetString(9, 0.5) || stamp->caption == GetString(9, -0.5) || stamp->caption == GetString(9, 0.0))
            changeColour[stamp->caption] = stamp->textColor;
    }
    EXPECT_EQ(changeColour[GetString(9, 0.5)], (ColorF { 0.88235f, 0.23137f, 0.23137f, 1 }));
    EXPECT_EQ(changeColour[GetString(9, -0.5)], (ColorF { 0.19216f, 0.66275f, 0.19216f, 1 }));
    EXPECT_EQ(changeColour[GetString(9, 0.0)], (ColorF { 1, 1, 1, 1 }));
    // The legend's swatches in their industries' colours.
    ASSERT_EQ(painter.fills.size(), 2u);
    EXPECT_EQ(painter.fills[0].colour, page->GetSlices()[0].colour);

    auto* header = ControlOf<VC_Listbox>(*page, "EtfCompanyListBox");
    const int top = page->ConstituentHeaderTop() + header->GetHeight() / 2;
    const int w0 = header->GetColumnWidth(0);
    const int w1 = header->GetColumnWidth(1);
    const int w2 = header->GetColumnWidth(2);
    page->OnCompositionPressed(w0 / 2, top);
    EXPECT_EQ(page->GetSortColumn(), 1) << "the name column sorts nothing";
    page->OnCompositionPressed(w0, top);
    EXPECT_FALSE(page->IsSortAscending()) << "a border sorts nothing";
    page->OnCompositionPressed(w0 + w1 + w2 / 2, top);
    EXPECT_TRUE(page->IsSortAscending());
    EXPECT_EQ(page->GetConstituents()[0].code, "1101");
    page->OnCompositionPressed(w0 + w1 + w2 + 10, top);
    EXPECT_EQ(page->GetSortColumn(), 2);
    EXPECT_FALSE(page->IsSortAscending());
    EXPECT_EQ(page->GetConstituents()[0].code, "2330");
}

TEST_F(EtfPage, WithoutIndustriesTheConstituentHeaderFollowsThePieInDrawingAndHitting)
{
    FillEtfs();
    page->OnFunctionButton(Function(3));
    Holding("2330", "", 60, 0);
    Holding("2317", "", 40, 0);
    page->BuildComposition();
    ASSERT_TRUE(page->GetSlices().empty());
    const VC_Control* pie = ControlOf(*page, "CircleBasePanel");
    EXPECT_EQ(page->ConstituentHeaderTop(), pie->GetHeight());
    EXPECT_TRUE(ControlOf(*page, "NoIndustryLabel")->IsVisible());
    painter.Clear();
    page->DrawComposition();
    const VC_Control* panel = ControlOf(*page, "EtfPanel");
    const auto headers = painter.StampsOf(ControlOf(*page, "EtfCompanyListBox"));
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0]->top, panel->GetTop() + pie->GetHeight());
    EXPECT_TRUE(painter.StampsOf(ControlOf(*page, "EtfIndustryListBox")).empty());
    // The first row below the header opens its stock; below the last row nothing happens.
    const int rowTop = pie->GetHeight() + ControlOf(*page, "EtfCompanyListBox")->GetHeight();
    const int h = ControlOf(*page, "EtfLabel")->GetHeight();
    page->OnCompositionPressed(20, rowTop + 2 * h + h / 2);
    EXPECT_EQ(page->GetSortColumn(), 1);
}

TEST_F(EtfPage, TheChangeListShowsTheNewcomersThenTheLeavers)
{
    FillEtfs();
    page->OnFunctionButton(Function(0));
    page->OnElementButton(Element(1));
    auto* list = ControlOf<VC_Listbox>(*page, "ChangeListBox");
    EXPECT_TRUE(list->IsVisible());
    EXPECT_FALSE(ControlOf(*page, "NoChangeLabel")->IsVisible()) << "before the snapshots came";
    Snapshot("20250311", { "2330", "2317", "2454" });
    Snapshot("20250312", { "2317", "2454", "2303" });
    Post(EventEtfEquityReady, 0);
    Frames(1);
    const auto& items = list->GetItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0].ends_with(" 2303"));
    EXPECT_EQ(items[1], GetString(8227));
    EXPECT_TRUE(items[2].ends_with(" 2330"));
    EXPECT_EQ(items[3], GetString(8226));
    EXPECT_FALSE(ControlOf(*page, "NoChangeLabel")->IsVisible());

    hub().etfEquityList.Clear();
    Snapshot("20250311", { "2330" });
    Snapshot("20250312", { "2330" });
    page->BuildChangeList();
    EXPECT_TRUE(list->GetItems().empty());
    EXPECT_TRUE(ControlOf(*page, "NoChangeLabel")->IsVisible());
}

TEST_F(EtfPage, TheHoldersOfAStockAreTheEtfsOfTheTableCountedInTheTitle)
{
    page->OnFunctionButton(Function(1));
    Frames(1);
    TakeSent("");
    page->OpenSymbol("2330", {});
    Frames(2);
    EXPECT_EQ(Sent("BU1-10032a/2330/1"), 1) << "message 20 arms the holders in function 1";
    const auto holder = [this](const std::string& name, int shares, float percent) {
        auto* row = new GameCenter::StockFundHoldings;
        row->column0 = "202502";
        row->column1 = name;
        row->column2 = shares;
        row->column4 = percent;
        hub().fundHoldingList.PushBack(row);
        CS_AutoLock guard(hub().fundHoldingList.lock);
        hub().fundHoldingList.key = "2330";
    };
    holder("元大台灣50", 1000, 48.5f);
    holder("某某成長基金", 500, 2.0f);
    holder("元大高股息", 800, 3.25f);
    Post(EventFundHoldingsReady, 0);
    Frames(1);
    const auto& items = ControlOf<VC_Listbox>(*page, "FundsListBox")->GetItems();
    ASSERT_EQ(items.size(), 8u) << "the fund outside the ETF table is left out";
    EXPECT_EQ(items[0], "元大台灣50");
    EXPECT_EQ(items[1], GetString(16, 1000));
    EXPECT_EQ(items[2], GetString(9, 48.5));
    EXPECT_EQ(items[4], "元大高股息");
    EXPECT_EQ(ControlOf<VC_Label>(*page, "TitleLabel")->GetCaption(), Function(1)->GetHint() + "(" + GetString(10, 2) + ")");

    // In another function an opened stock arms nothing.
    page->OnFunctionButton(Function(0));
    page->OpenSymbol("2317", {});
    EXPECT_EQ(page->GetFundsCountdown(), 0);
}

} // namespace
