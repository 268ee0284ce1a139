// Every page whose stock list its poll, session poll or stream brings again (the same band, group or
// list, newer rows): the trader scrolled down and picked a row, the list comes again, and it stands
// where he left it with the same row picked, instead of at its top or at the picked row; another
// band, group or list of the page starts at its top. A page with such a list names itself in the
// table below, with the file where it tells its list so (ViewStockUI::KeepPlaceThroughNextLoad,
// PolledListPlace for a list that comes by an ask and its reply, KeptScrollPlace for a list of the
// screen's own rows): the last test finds every such file in the sources and fails for one the
// table does not name.
#include "tests/app/screens/KLineHubRows.h"
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/strategy/StripTaps.h"
#include "tests/support/UnconnectedPools.h"

#include "data/BrokerTables.h"
#include "data/DataHubEvents.h"
#include "data/IndustryRecords.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/ai/AIPageframeUI.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/marketlists/BrokerPageframeUI.h"
#include "screens/marketlists/ZPFuturesUI.h"
#include "screens/overview/RiseFallBands.h"
#include "screens/overview/RiseFallPageframeUI.h"
#include "screens/stock/TreasurePageframeUI.h"
#include "screens/stock/VolumePageframeUI.h"
#include "screens/strategy/ConbinePageframeUI.h"
#include "screens/strategy/PowerBrixPageframeUI.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/strategy/PowerTavPageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"
#include "shell/TacticsListText.h"
#include "stream/BrixwoldStomp.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Declared ahead because the callbacks of PolledList take the fixture by reference, while the
// fixture takes PolledList as its test parameter and so can only be defined after it.
class PolledStockLists;

// Where a list stands, and a move of it: the frame's stock list's scroll, or a list of the page's own.
struct ListPlace {
    // The three functions ask the live list or scroll bar when they are called, not when the place
    // is made, so get sees the scroll after a reload too. An offset is in the control's own units:
    // a row's top for a stock list, a bar position for the others.
    std::function<int()> get;
    std::function<void(int)> set;
    // The place to scroll to before the list comes again: well down the list, short of its end.
    std::function<int()> down;
};

// One row of the table is one test case. The test runs load, then place if there is one, then
// again, then other if there is one. The callbacks share nothing but the fixture they are handed,
// so a later one finds the open page again through Shown.
struct PolledList {
    // Also turned into the test's name, with punctuation and spaces made underscores, so two rows
    // must differ in more than those.
    const char* name;
    // The file where the page tells its list that a load is the same list again.
    const char* source;
    // Opens the page and loads its list, long enough to scroll.
    std::function<void(PolledStockLists&)> load;
    // The page's poll or stream brings the same list again, with newer rows.
    std::function<void(PolledStockLists&)> again;
    // Another band, group or list of the page (none: the page has that one list).
    std::function<void(PolledStockLists&)> other {};
    // The list's place when it is not the frame's stock list (which also keeps the picked row).
    std::function<ListPlace(PolledStockLists&)> place {};
};

// GoogleTest finds this by the argument's type when it prints a parameter. Without it a failing
// case would show the bytes of the struct instead of the page's name.
void PrintTo(const PolledList& list, std::ostream* out)
{
    *out << list.name;
}

// The helpers fall into two kinds: those that open a page or find it again, and those that fill
// the hub's lists as a server's reply would. They are public, and the inherited ones are made
// public, because the table's lambdas stand outside the class. Some fillers also post their ready
// event (StockSignals, SectorStocks, AnswerSpreadPage, ServeTactics); after the others the caller
// posts it or has the page load.
class PolledStockLists : public PageFrameFixture, public testing::WithParamInterface<PolledList> {
public:
    // What the table's rows do with the page.
    using ScreenFixture::ControlOf;
    using ScreenFixture::Frames;
    using ScreenFixture::hub;
    using ScreenFixture::PageTag;
    using ScreenFixture::Post;
    using ScreenFixture::TakeSent;
    template <typename Page>
    Page* OpenPage(int productType)
    {
        // The product type and both tokens are set before the frame is opened, so that the page
        // finds them while it opens and not only afterwards.
        hub().productType = productType;
        hub().ostrelToken.Set("ostrel-token");
        hub().lecturerLogicToken.Set("lecturer-token");
        auto* page = OpenFrame<Page>();
        Frames(2);
        return page;
    }
    template <typename Page>
    Page* Shown()
    {
        // Null when the open frame is of another type. The table's rows use the result unchecked,
        // so a row may ask only for the page type that its own load opened.
        return dynamic_cast<Page*>(frame);
    }
    // An analysis tab of the stock page, made by the page as it makes its tabs and shown in its place.
    template <typename Tab>
    Tab* ShowTab(const std::string& className)
    {
        OpenPage<ViewPageframeUI>(0);
        auto* tab = dynamic_cast<Tab*>(frame->GetTabScreen(className));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this method has to return a pointer. The null it returns is made fatal by the caller's
        // own ASSERT_NE.
        EXPECT_NE(tab, nullptr) << className;
        if (!tab)
            return nullptr;
        // A tab that is already open is not opened or added a second time. A new one joins the
        // frame's children only after Open succeeded, so a failed tab leaves the frame as it was.
        if (!tab->IsOpened()) {
            if (!tab->Open(false))
                return nullptr;
            frame->GetChildren().Add(tab);
        }
        ShowInFrame(*tab);
        Frames(2);
        // Kept for the row's place callback, which has to look for the scroll bar in the tab and
        // not in the frame.
        shownTab = tab;
        return tab;
    }
    // The stock's signals of its strategy history, one a minute from 09:00, as its reply leaves them.
    void StockSignals(const std::string& symbol, int count)
    {
        // The whole list is replaced, so a second call with a larger count stands for the same
        // history with newer signals, not for an addition to it.
        hub().symbolSignalHistoryList.Clear();
        for (int i = 0; i < count; ++i) {
            auto* record = new GameCenter::StrategyHistory();
            char key[16];
            // The minute carries into the hour: i = 49 gives 202503120949 and i = 60 gives
            // 202503121000, so the keys are distinct and rise with i. They are 12 characters and
            // the terminator, which fits the 16 bytes.
            std::snprintf(key, sizeof key, "20250312%02d%02d", 9 + i / 60, i % 60);
            record->key = key;
            record->symbol = symbol;
            record->id = i % 2 ? "S101" : "S201";
            record->name = "signal";
            record->price = 100;
            hub().symbolSignalHistoryList.PushBack(record);
        }
        // The list is marked with its stock before the event announces it, so that whoever handles
        // the event can tell whose signals these are.
        SetKey(hub().symbolSignalHistoryList, symbol);
        Post(EventOstrelHistoryReady, 0, 0);
    }
    // Listed stocks of the stock table, the first count of them.
    static std::vector<std::string> Stocks(std::size_t count)
    {
        std::vector<std::string> symbols;
        PresetDB::Cursor cursor;
        // The walk follows the table's own order from its start, so repeated calls over an
        // unchanged table give the same stocks in the same order. The tests rely on this to bring
        // the same list again.
        for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record && symbols.size() < count;
             record = GetStockTable().FindNextFrom(cursor)) {
            // Records that are not a StockPreset, and stocks whose IsListed is neither 1 nor 2,
            // are passed over and do not count towards the number asked for.
            if (auto* stock = dynamic_cast<StockPreset*>(record); stock && (stock->IsListed == 1 || stock->IsListed == 2))
                symbols.push_back(stock->StockNo);
        }
        // A table with too few such stocks fails here by name, instead of giving a list that later
        // proves too short to scroll.
        EXPECT_EQ(symbols.size(), count);
        return symbols;
    }
    // A stream body of the Brixwold topics that lists the stocks.
    static std::string StocksBody(const std::vector<std::string>& symbols, const char* extra = "")
    {
        // For 2330 and 2317 the body is an array of two objects that differ only in stockNo. The
        // extra text is put inside every object, just before its closing brace, so it has to begin
        // with a comma; nothing is escaped.
        std::string body = R"({"stocks":[)";
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            // The std::string in the middle is what makes the additions legal, as two plain
            // literals cannot be added. The comma goes before every object but the first, so none
            // trails.
            body += (i ? "," : "") + std::string(R"({"stockNo":")") + symbols[i]
                + R"(","time":"20250312093000","price":"100","power":"2.1")" + extra + "}";
        }
        return body + "]}";
    }
    void Signals(const std::vector<std::string>& symbols)
    {
        // The history records and the match text are built in one loop, so both name the same
        // stocks in the same order. A caller posts the history event first and the match event a
        // frame later.
        hub().signalHistoryList.Clear();
        std::string match = R"({"data":[)";
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            auto* record = new GameCenter::StrategyHistory();
            // The minute is the same for all records and the symbol behind it makes the key
            // unique: 2330 gives 2025031209302330.
            record->key = "202503120930" + symbols[i];
            record->symbol = symbols[i];
            record->id = "101";
            record->price = 10;
            record->current_match = true;
            hub().signalHistoryList.PushBack(record);
            match += (i ? "," : "") + std::string(R"({"symbol":")") + symbols[i]
                + R"(","attack_m":"4.5","volume_p":"80","volume":"500","price":"55","change_range":"1.5"})";
        }
        hub().cowbearMatchText.Set(match + "]}");
    }
    void Treasure(std::size_t list, const std::vector<std::string>& symbols)
    {
        // Fills the list at this index and tells nobody; the caller posts the matching event with
        // the page's tag when the reply is meant to arrive.
        hub().treasureStockLists[list].Clear();
        for (const std::string& symbol : symbols) {
            auto* stock = new GameCenter::TreasureStock;
            stock->symbol = symbol;
            stock->time = "2025-03-12 09:30:00";
            hub().treasureStockLists[list].PushBack(stock);
        }
    }
    void Broker(const std::string& branch, const std::vector<std::string>& symbols)
    {
        // The lists and their branch change inside one Update, so the new rows are not left
        // standing under the old branch's name.
        hub().brokerTopLists.Update([&](BrokerTopLists& lists) {
            lists.Clear();
            for (std::size_t i = 0; i < symbols.size(); ++i) {
                // Even indexes buy and odd ones sell, with sales negative: index 0 buys 10000,
                // index 1 sells -9900, index 49 sells -5100. Fifty stocks make 25 on each side,
                // and no two share an amount, so a ranking by size has no ties. Beyond 100 stocks
                // the signs would turn.
                const int32_t shares = static_cast<int32_t>(10000 - 100 * i);
                (i % 2 ? lists.pairs[0].sell : lists.pairs[0].buy).push_back({ symbols[i], i % 2 ? -shares : shares });
            }
            // Callers pass the branch that the page itself says it asked for, so the reply carries
            // the name of the request it answers.
            lists.latestBranch = branch;
        });
    }
    void SectorStocks(const std::vector<std::string>& symbols)
    {
        hub().sectorStockList.Clear();
        for (const std::string& symbol : symbols) {
            auto* stock = new GameCenter::IndustryStock;
            stock->symbol = symbol;
            hub().sectorStockList.PushBack(stock);
        }
        // The key is read from the caption of the open industry page, so that page has to be shown
        // before this is called.
        SetKey(hub().sectorStockList, Shown<IndustryPageframeUI>()->GetTopCaption());
        Post(EventSectorStocksReady, 0);
        Frames(2);
    }
    void SetQueue(GameCenter::SymbolQueue queue, const std::vector<std::string>& symbols)
    {
        // Replaces the one queue and leaves the others alone. The queue's enum value is used
        // directly as the index into the thirteen.
        hub().symbolQueues.Update([&](std::array<std::deque<std::string>, 13>& queues) {
            queues[queue] = std::deque<std::string>(symbols.begin(), symbols.end());
        });
    }
    // The pairs of the spread page listed in the premium (0) or discount (1) list: every pair up
    // to count in list 0, every other one in list 1.
    void ListPairs(std::size_t count)
    {
        // With 50, pairs 0 to 49 are in list 0 and the 25 even ones in list 1; with 49, only pair
        // 49 leaves list 0 and list 1 stays the same. Later pairs are taken out of both. Only the
        // flags change, so the caller still has to have the page lay itself out.
        std::size_t n = 0;
        for (const auto& pair : Shown<ZPFuturesUI>()->GetPairs()) {
            pair->inList[0] = n < count;
            pair->inList[1] = n < count && n % 2 == 0;
            ++n;
        }
    }
    // Sixty listed stocks with a stock future, made so for the test.
    void GiveStockFutures()
    {
        int n = 0;
        // Funds are skipped, so fewer than sixty stocks may remain. The rows that use this
        // therefore assert at least 50 pairs once the page is open.
        for (const std::string& symbol : Stocks(60)) {
            auto* stock = dynamic_cast<StockPreset*>(GetStockTable().FindByKey(symbol));
            if (!stock || stock->IsETF > 0)
                continue;
            // The old code is saved before it may be overwritten, since the change is made in the
            // stock table itself and TearDown has to put it back. A stock that already has a code
            // keeps it, and restoring it then changes nothing.
            commodityCodes.emplace_back(stock, stock->CommodityCode);
            if (stock->CommodityCode.empty())
                stock->CommodityCode = "Q" + std::to_string(n++);
        }
    }
    void AnswerSpreadPage()
    {
        // Both matches are in place before either event is posted, and the events come one at a
        // time with a frame between them, so the page takes the stock's answer before the
        // future's.
        PutMatch(hub().matchLists[0], "2330");
        PutMatch(hub().stockFuturesMatchList, "MUF");
        Post(EventMatchReady1, 0);
        Frames(1);
        Post(EventStockFuturesMatchReady, 0);
        Frames(1);
    }
    static void PutMatch(LockedRecordList<GameCenter::Match>& list, const std::string& symbol)
    {
        // The symbol stands both in the record and in its text, and the two have to agree. The
        // match is added to the list without clearing it.
        auto* match = new GameCenter::Match();
        match->symbol = symbol;
        match->matchText = "<data><symbol>" + symbol + "</symbol><match>600,3,40,100,20250312100000,600,600</match></data>";
        list.PushBack(match);
    }
    void ServeTactics(const std::string& text)
    {
        // Cleared first because the reader is handed the list to fill, and a board from an earlier
        // text should not stand beside the new one.
        hub().tacticsList.Clear();
        ReadTacticsListText(text, "MyTactics", hub().tacticsList);
        Post(EventBrixwoldTacticsReady, 0, 0);
        Frames(1);
    }
    // Returns nothing, despite its name: it drops the requests sent so far, so that a following
    // TakeSent sees only what the page asks for in the minute that the test then lets pass.
    void TakeSentAll() { connection.sent.clear(); }

    // Filled only by the rows of the spread page, which make it before they open the page.
    std::unique_ptr<UnconnectedPools> pools;
    std::vector<std::pair<StockPreset*, std::string>> commodityCodes;
    // Not owned, and null unless the row opened its page through ShowTab.
    CustomUI* shownTab { nullptr };

protected:
    // GoogleTest calls this after a fatal failure too, so the changes are undone in any case. The
    // commodity codes are put back before the base fixture tears down, while the saved stock
    // pointers are still good, and the pools go last because the page was opened with them in
    // place.
    void TearDown() override
    {
        shownTab = nullptr;
        for (auto& [stock, code] : commodityCodes)
            stock->CommodityCode = code;
        // Stored messages are not part of the fixture object, so without this they would still be
        // there when the next case starts.
        BrixwoldStomp::ClearLatestMessages();
        PageFrameFixture::TearDown();
        pools.reset();
    }
};

TEST_P(PolledStockLists, ComeAgainWhereTheTraderScrolledThemWithTheSameRowPicked)
{
    const PolledList& polled = GetParam();
    // An ASSERT inside a callback only leaves that callback. The wrapper turns it into the end of
    // the test, so that the steps below do not run on a page that failed to load.
    ASSERT_NO_FATAL_FAILURE(polled.load(*this));
    Frames(2);
    ListPlace place;
    // Null for a page with a list of its own; the checks of the picked row are then left out, and
    // only the scroll is compared.
    ViewStockUI* list = polled.place ? nullptr : List();
    if (polled.place) {
        place = polled.place(*this);
    } else {
        ASSERT_NE(list, nullptr);
        // Rows 20 and 22 are used below, and the rest gives the list enough length for row 20 to
        // be scrolled to the top.
        ASSERT_GE(list->GetRows().size(), 30u);
        place = { [list] { return list->GetScrollOffset(); }, [list](int offset) { list->SetScrollOffset(offset); },
            [list] { return list->GetRows()[20]->top; } };
    }
    std::string picked;
    if (list) {
        picked = list->GetRows()[22]->symbol;
        // Row 22 is picked while row 20 will stand at the top, so the three outcomes can be told
        // apart: kept is row 20's top, a jump to the picked row is row 22's top, and a jump to the
        // start is 0. The pick comes before the scroll, so any scrolling it causes cannot disturb
        // the place under test.
        list->SelectSymbol(picked);
        Frames(1);
        ASSERT_EQ(list->GetCurrentSymbol(), picked);
    }
    // Taken once, before the reload, so the place is compared with a fixed number and not with one
    // worked out from the new rows.
    const int down = place.down();
    // At 0 the test would prove nothing, as a list thrown back to its top would then look unmoved.
    ASSERT_GT(down, 0);
    place.set(down);
    Frames(1);
    // Confirms that the list accepted the offset and kept it over a frame. If it had been cut to
    // the list's end, the later comparison would blame the reload.
    ASSERT_EQ(place.get(), down);

    ASSERT_NO_FATAL_FAILURE(polled.again(*this));
    Frames(3);
    // Exact equality is fair because the rows above the place do not change: the newer stock lists
    // lose only their last stock.
    EXPECT_EQ(place.get(), down) << "the list jumped when it came again";
    if (list) {
        EXPECT_EQ(list->GetCurrentSymbol(), picked) << "the picked row";
        // The current symbol and the selected row are checked apart, since the symbol could be
        // remembered while no row of the new list is marked.
        const MyStockInfo* selected = list->FindSelectedRow();
        EXPECT_TRUE(selected && selected->symbol == picked) << "the picked row";
    }

    if (!polled.other)
        return;
    ASSERT_NO_FATAL_FAILURE(polled.other(*this));
    Frames(2);
    // At its top, or at the picked stock where it lists it.
    const MyStockInfo* selected = list ? list->FindSelectedRow() : nullptr;
    // The other list often holds the same fifty stocks, so the picked one may be in it, and then
    // its row's top is as good a start as 0. For a page's own list there is no selected row and
    // only 0 passes.
    EXPECT_TRUE(place.get() == 0 || (selected && selected->symbol == picked && place.get() == selected->top))
        << "another list starts at its top, not at " << place.get();
}

// Fifty stocks of the stock table (read once the fixture loaded it).
std::vector<std::string> Fifty()
{
    return PolledStockLists::Stocks(50);
}
// The newer rows of a list that comes again: one stock fewer at its end.
std::vector<std::string> Newer()
{
    // The last stock is the one dropped, so 49 remain and rows 20 and 22 keep both their index and
    // their stock. The list still differs from the old one, so it is a real reload.
    std::vector<std::string> symbols = Fifty();
    symbols.pop_back();
    return symbols;
}

// The pages, each with the file where it says that its list comes again.
const PolledList kPolledLists[] = {
        PolledList { "the rise/fall band every two minutes", "screens/overview/RiseFallPageframeUI.cpp",
            [](PolledStockLists& t) {
                // The counts start at 3 and rise by one, so no two bands have the same count.
                // Every band lists the same fifty stocks, and all are in the hub before the page
                // opens.
                int count = 3;
                for (const rise_fall::Band& entry : rise_fall::Bands()) {
                    auto* band = new GameCenter::UpDown;
                    band->key = band->name = entry.key;
                    band->count = count++;
                    band->symbols = Fifty();
                    t.hub().upDownList.PushBack(band);
                }
                t.OpenPage<RiseFallPageframeUI>(0);
            },
            [](PolledStockLists& t) { t.Post(EventUpDownListReady, 0); },
            [](PolledStockLists& t) {
                auto* page = t.Shown<RiseFallPageframeUI>();
                page->SelectBand(PolledStockLists::ControlOf(*page, "GroupButton1"));
            } },
        PolledList { "the treasure list every five minutes", "screens/stock/TreasurePageframeUI.cpp",
            [](PolledStockLists& t) {
                // Both lists are filled at once, but only the first is announced here; the second
                // waits for the event that the last callback posts.
                t.Treasure(0, Fifty());
                t.Treasure(1, Fifty());
                t.OpenPage<TreasurePageframeUI>(1);
                t.Post(EventBrixwoldTreasure120Ready, 0, 0, t.PageTag());
            },
            [](PolledStockLists& t) {
                // 301 steps of a second pass the five minutes by one, so the poll comes due within
                // them.
                t.Frames(301, 1000);
                ASSERT_FALSE(t.TakeSent("BW_O_120").empty() && t.PageTag().empty());
                t.Treasure(0, Newer());
                t.Post(EventBrixwoldTreasure120Ready, 0, 0, t.PageTag());
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<TreasurePageframeUI>();
                page->SelectFunction(PolledStockLists::ControlOf(*page, "FuncButton1"));
                t.Frames(2);
                t.Post(EventBrixwoldTreasure121Ready, 0, 0, t.PageTag());
            } },
        PolledList { "the logic strategy page's refreshing group every minute", "screens/strategy/PowerPageframeUI.h",
            [](PolledStockLists& t) {
                t.OpenPage<PowerPageframeUI>(0);
                t.Frames(8);
                t.hub().signalHistoryList.Clear();
                // Each stock goes into the history and into the strategy's stocks, and the two
                // events are then posted in that order with a frame between them, as two replies
                // that arrive one after the other.
                for (const std::string& symbol : Fifty()) {
                    auto* row = new GameCenter::StrategyHistory;
                    row->key = "20250312093000" + symbol;
                    row->symbol = symbol;
                    row->current_match = true;
                    t.hub().signalHistoryList.PushBack(row);
                    auto* pick = new GameCenter::StrategyStock();
                    pick->symbol = symbol;
                    pick->datetime = "20250312";
                    t.hub().strategyStockList.PushBack(pick);
                }
                t.Post(EventOstrelStrategyHistoryReady, 0, 0, t.PageTag());
                t.Frames(1);
                t.Post(EventOstrelStrategyReady, 0, 0, t.PageTag());
            },
            [](PolledStockLists& t) {
                t.TakeSentAll();
                t.Frames(61, 1000);
                // Exactly one request, since the earlier ones were dropped just before the 61
                // seconds: a page that did not poll, or polled twice, fails here. The same rows
                // are then announced again without being changed.
                ASSERT_EQ(t.TakeSent("api/logic/today/strategy/").size(), 1u);
                t.Post(EventOstrelStrategyHistoryReady, 0, 0, t.PageTag());
                t.Frames(1);
                t.Post(EventOstrelStrategyReady, 0, 0, t.PageTag());
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<PowerPageframeUI>();
                // The click handler is called directly, so the button has to be put into its
                // pressed state by hand first.
                PolledStockLists::ControlOf<VC_Button>(*page, "HistoryButton")->SetDown(true);
                page->OnHistoryClick();
                t.Frames(20);
                t.Post(EventOstrelStrategyHistoryReady, 0, 0, t.PageTag());
                t.Frames(1);
                t.Post(EventOstrelStrategyReady, 0, 0, t.PageTag());
            } },
        PolledList { "the cow-bear strategy page's group every minute", "screens/strategy/PowerTavPageframeUI.h",
            [](PolledStockLists& t) {
                // The clock is stopped before the page opens, so the page sees 9:30 from its start
                // on and the result does not depend on when the test is run.
                TaiwanClock::Freeze(TaiwanMoment(9, 30));
                t.OpenPage<PowerTavPageframeUI>(2);
                t.Frames(10);
                t.Signals(Fifty());
                t.Post(EventTavStrategyHistoryTodayReady, 0, 0, t.PageTag());
                t.Frames(1);
                t.Post(EventTavCowbearMatchReady, 0, 0, t.PageTag());
            },
            [](PolledStockLists& t) {
                t.TakeSentAll();
                t.Frames(61, 1000);
                ASSERT_EQ(t.TakeSent("api/strategy/historyToday/901").size(), 1u);
                t.Signals(Newer());
                t.Post(EventTavStrategyHistoryTodayReady, 0, 0, t.PageTag());
                t.Frames(1);
                t.Post(EventTavCowbearMatchReady, 0, 0, t.PageTag());
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<PowerTavPageframeUI>();
                // The other group is chosen by a tap on the strip, so the page switches as it
                // would for the trader, and its signals are filled only after the frames that
                // follow.
                striptest::Tap(page->Strip(), *striptest::Item(*page, 1));
                t.Frames(20);
                t.Signals(Fifty());
                t.Post(EventTavStrategyHistoryTodayReady, 0, 0, t.PageTag());
                t.Frames(1);
                t.Post(EventTavCowbearMatchReady, 0, 0, t.PageTag());
            } },
        PolledList { "the combined strategy's refresh every minute", "screens/strategy/CombinedTacticsPage.cpp",
            [](PolledStockLists& t) {
                TaiwanClock::Freeze(TaiwanMoment(10, 30));
                t.Treasure(0, Fifty());
                t.OpenPage<ConbinePageframeUI>(1);
                // The board has two conditions, so the page is given two answers: the treasure
                // list through its event, and for 6503 the symbols joined by commas, as in
                // 2330,2317, with the condition's number in the event.
                t.ServeTactics(R"([{"uid":"1","name":"A","tactics":"6591,6503"}])");
                t.Post(EventBrixwoldTreasure120Ready, 0, 0, t.PageTag());
                t.Frames(2);
                std::string joined;
                for (const std::string& symbol : Fifty())
                    joined += (joined.empty() ? "" : ",") + symbol;
                t.Post(EventBrixwoldStocksReady, 0, 6503, t.PageTag(), joined);
            },
            [](PolledStockLists& t) {
                t.TakeSentAll();
                t.Frames(70, 1000);
                ASSERT_FALSE(t.TakeSent("dataTransNoAes.do").empty()) << "the minute's refresh";
                // Only the treasure list comes anew, one stock shorter. The stocks of 6503 are not
                // sent a second time.
                t.Treasure(0, Newer());
                t.Post(EventBrixwoldTreasure120Ready, 0, 0, t.PageTag());
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<ConbinePageframeUI>();
                // The conditions are those of the first board again, but started afresh. This
                // checks that a new start is treated as another list, even where it leads to the
                // same stocks.
                page->StartStrategy(page->GetBoards().front().conditions);
                t.Frames(2);
                t.Post(EventBrixwoldTreasure120Ready, 0, 0, t.PageTag());
                t.Frames(2);
                std::string joined;
                for (const std::string& symbol : Fifty())
                    joined += (joined.empty() ? "" : ",") + symbol;
                t.Post(EventBrixwoldStocksReady, 0, 6503, t.PageTag(), joined);
            } },
        PolledList { "the Brixwold strategy page's live group with each message", "screens/strategy/PowerBrixPageframeUI.cpp",
            [](PolledStockLists& t) {
                auto* page = t.OpenPage<PowerBrixPageframeUI>(1);
                // The tag is given by hand and the message stored under the same one, so that it
                // belongs to the current group. No event is posted: the page takes the message
                // during the frames that the test runs next.
                page->CurrentItem()->tag = "sub-7";
                BrixwoldStomp::StoreLatestMessage("sub-7", page->CurrentItem()->id, PolledStockLists::StocksBody(Fifty()));
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<PowerBrixPageframeUI>();
                BrixwoldStomp::StoreLatestMessage("sub-7", page->CurrentItem()->id, PolledStockLists::StocksBody(Newer()));
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<PowerBrixPageframeUI>();
                striptest::Tap(page->Strip(), *striptest::Item(*page, 1));
                t.Frames(2);
                // Set after the tap and its frames, because CurrentItem is by then the newly
                // chosen group, which needs a tag of its own.
                page->CurrentItem()->tag = "sub-8";
                BrixwoldStomp::StoreLatestMessage("sub-8", page->CurrentItem()->id, PolledStockLists::StocksBody(Fifty()));
            } },
        PolledList { "the volume-energy page with each message", "screens/stock/VolumePageframeUI.cpp",
            // The topic's message, as the page takes each one that its subscription brings.
            [](PolledStockLists& t) {
                auto* page = t.OpenPage<VolumePageframeUI>(1);
                BrixwoldStomp::StoreLatestMessage("sub-0", page->GetTopic(), PolledStockLists::StocksBody(Fifty()));
                // The page is told directly to load, where the row above leaves that to the
                // frames. This row gives no other list, so its test ends after the reload.
                page->LoadLatestVolumeEnergy();
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<VolumePageframeUI>();
                BrixwoldStomp::StoreLatestMessage("sub-0", page->GetTopic(), PolledStockLists::StocksBody(Newer()));
                page->LoadLatestVolumeEnergy();
            } },
        PolledList { "the scout page's warnings with each message", "screens/strategy/ScoutPageframeUI.cpp",
            [](PolledStockLists& t) {
                t.OpenPage<ScoutPageframeUI>(1);
                // The extra fields begin with a comma, as StocksBody puts them behind each stock's
                // last field. Both messages carry the same type, so the second is the same list
                // with one stock fewer.
                BrixwoldStomp::StoreLatestMessage("sub-3", "/topic/longShortWarning",
                    PolledStockLists::StocksBody(Fifty(), R"(,"pxSpread":"1","pxSpreadRate":"0.2","type":"long15")"));
                t.Post(EventLongShortWarningFeed);
            },
            [](PolledStockLists& t) {
                BrixwoldStomp::StoreLatestMessage("sub-3", "/topic/longShortWarning",
                    PolledStockLists::StocksBody(Newer(), R"(,"pxSpread":"1","pxSpreadRate":"0.2","type":"long15")"));
                t.Post(EventLongShortWarningFeed);
            },
            [](PolledStockLists& t) {
                // History mode: the long pool's list.
                auto* page = t.Shown<ScoutPageframeUI>();
                auto* history = PolledStockLists::ControlOf<VC_Button>(*page, "HistoryButton");
                history->SetDown(!history->IsDown());
                page->OnHistoryClick();
            } },
        PolledList { "the AI page's side every minute", "screens/ai/AIPageframeUI.cpp",
            [](PolledStockLists& t) {
                auto* page = t.OpenPage<AIPageframeUI>(1);
                t.SetQueue(GameCenter::TaiexShortQueue, Fifty());
                // The queue is filled before the side is chosen, and the ready event follows a
                // frame later with the page's tag.
                page->OnSideButton(PolledStockLists::ControlOf(*page, "FuncButton1"));
                t.Frames(1);
                t.Post(EventVolumeKeltnerShortReady, 0, 0, t.PageTag());
            },
            [](PolledStockLists& t) {
                t.Frames(61, 1000);
                t.SetQueue(GameCenter::TaiexShortQueue, Newer());
                t.Post(EventVolumeKeltnerShortReady, 0, 0, t.PageTag());
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<AIPageframeUI>();
                page->OnSideButton(PolledStockLists::ControlOf(*page, "FuncButton0"));
                t.Frames(1);
                // The other side reads another queue, so this one is filled as well; the short
                // queue keeps its 49 stocks.
                t.SetQueue(GameCenter::SectorMoneyFlowLongQueue, Fifty());
                t.Post(EventVolumeKeltnerLongReady, 0, 0, t.PageTag());
            } },
        PolledList { "the broker branch's ranking every minute", "screens/marketlists/BrokerPageframeUI.cpp",
            [](PolledStockLists& t) {
                auto* page = t.OpenPage<BrokerPageframeUI>(0);
                // The category comes first, because it decides which branch the page asks for, and
                // the reply on the next line has to carry that branch.
                page->SelectCategory(PolledStockLists::ControlOf(*page, "FuncButton0"));
                t.Broker(page->GetRequestedBranch(), Fifty());
                t.Post(EventBrokerLatestTop10Ready, 0);
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<BrokerPageframeUI>();
                t.TakeSentAll();
                t.Frames(61, 1000);
                ASSERT_FALSE(t.TakeSent("api/broker/latestTop10").empty());
                t.Broker(page->GetRequestedBranch(), Newer());
                t.Post(EventBrokerLatestTop10Ready, 0);
            },
            [](PolledStockLists& t) {
                auto* page = t.Shown<BrokerPageframeUI>();
                page->SelectCategory(PolledStockLists::ControlOf(*page, "FuncButton1"));
                t.Broker(page->GetRequestedBranch(), Fifty());
                t.Post(EventBrokerLatestTop10Ready, 0);
            } },
        PolledList { "the industry page's sector with each ranking", "screens/industry/IndustryPageframeUIData.cpp",
            [](PolledStockLists& t) {
                // The page is opened before its stocks are filled, since SectorStocks reads the
                // list's key from the page's caption.
                t.OpenPage<IndustryPageframeUI>(0);
                t.SectorStocks(Fifty());
            },
            [](PolledStockLists& t) { t.SectorStocks(Newer()); } },
        PolledList { "the stock-futures spread page's list through the daily reset", "screens/marketlists/ZPFuturesUI.cpp",
            [](PolledStockLists& t) {
                t.pools = std::make_unique<UnconnectedPools>();
                // The order matters: the stocks get their futures before the page opens, the
                // assertion then finds the pairs made from them, and only after the answers are
                // the pairs flagged, so that the flags are the last word when the list is shown.
                t.GiveStockFutures();
                auto* page = t.OpenPage<ZPFuturesUI>(5);
                t.AnswerSpreadPage();
                ASSERT_GE(page->GetPairs().size(), 50u);
                t.ListPairs(50);
                page->ShowList(PolledStockLists::ControlOf(*page, "TypeButton0"));
            },
            [](PolledStockLists& t) { t.Post(EventDailyReset, 0); },
            [](PolledStockLists& t) {
                auto* page = t.Shown<ZPFuturesUI>();
                // The second list holds every other pair of the first, 25 of the 50, so it is a
                // shorter list with other neighbours and not the same rows under another button.
                page->ShowList(PolledStockLists::ControlOf(*page, "TypeButton1"));
            } },
        PolledList { "the stock page's induction tab's signals every minute", "screens/induction/AnalyseInductionUITriggers.cpp",
            [](PolledStockLists& t) {
                // ShowTab reports a missing tab but cannot stop the test, so the null is made
                // fatal here, before the signals are filled for a tab that is not there.
                ASSERT_NE(t.ShowTab<AnalyseInductionUI>("AnalyseInductionUI"), nullptr);
                t.StockSignals(t.Shown<ViewPageframeUI>()->GetCurrentSymbol(), 50);
            },
            [](PolledStockLists& t) {
                t.TakeSentAll();
                t.Frames(61, 1000);
                ASSERT_FALSE(t.TakeSent("api/logic/history/").empty()) << "the minute's history";
                // One signal more than before, that of 09:50, where the stock lists above come
                // back one shorter. The symbol is the same, so it is still the same list.
                t.StockSignals(t.Shown<ViewPageframeUI>()->GetCurrentSymbol(), 51);
            },
            [](PolledStockLists& t) {
                // Another stock takes the place of another group here: the list's key changes with
                // it, and the scroll has to start at the top.
                t.Shown<ViewPageframeUI>()->OpenSymbol("2317", {});
                t.Frames(2);
                t.StockSignals("2317", 50);
            },
            [](PolledStockLists& t) {
                // The bar is looked up once and its pointer kept in the three functions, so the
                // tab has to keep the same bar for the whole test. Half of its maximum is down the
                // list and short of its end, whatever the length.
                auto* bar = PolledStockLists::ControlOf<VC_Scrollbar>(*t.shownTab, "ScrollBar1");
                return ListPlace { [bar] { return bar->GetPosition(); }, [bar](int offset) { bar->SetPosition(offset); },
                    [bar] { return bar->GetMax() / 2; } };
            } },
        PolledList { "the stock-futures spread page's premium list with each quote", "screens/marketlists/ZPFuturesUI.cpp",
            [](PolledStockLists& t) {
                t.pools = std::make_unique<UnconnectedPools>();
                t.GiveStockFutures();
                auto* page = t.OpenPage<ZPFuturesUI>(5);
                t.AnswerSpreadPage();
                ASSERT_GE(page->GetPairs().size(), 50u);
                t.ListPairs(50);
                // Lays out the page's own lists without ShowList, so the frame's stock list, which
                // the earlier row of this page tests, is not involved.
                page->SortAndLayout();
            },
            [](PolledStockLists& t) {
                // One pair fewer: the pair at index 49 leaves the premium list and the 49 before
                // it stay. The quote's event then makes this an update of the same list.
                t.ListPairs(49);
                t.Post(EventStockFuturesMatchReady, 0);
                t.Frames(10);
            },
            {},
            [](PolledStockLists& t) {
                auto* bar = PolledStockLists::ControlOf<VC_Scrollbar>(*t.Shown<ZPFuturesUI>(), "ScrollBar0");
                return ListPlace { [bar] { return bar->GetPosition(); }, [bar](int offset) { bar->SetPosition(offset); },
                    [bar] { return bar->GetMax() / 2; } };
            } },
};

INSTANTIATE_TEST_SUITE_P(Pages, PolledStockLists, testing::ValuesIn(kPolledLists),
    [](const testing::TestParamInfo<PolledList>& info) {
        std::string name;
        // GoogleTest takes only letters, digits and underscores in a name, so "the rise/fall band"
        // becomes the_rise_fall_band. The cast is needed because isalnum is undefined for a
        // negative char.
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Every file of the sources that tells a stock list its load is the same list again is a page's
// row of the table above.
TEST(PolledStockListPages, EveryPageThatKeepsItsListsPlaceIsInTheTable)
{
    const std::filesystem::path root = std::filesystem::path(QUORVEX_SOURCE_DIR) / "APP" / "source";
    // Checked first because the directory iterator throws when the directory does not exist, which
    // would hide the cause.
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    // The rule's own files.
    const std::set<std::string> rule = { "screens/stock/ViewStockUI.h", "screens/stock/ViewStockUI.cpp",
        "screens/stock/PolledListPlace.h", "screens/stock/PolledListPlace.cpp", "ui/KeptScrollPlace.h",
        "ui/KeptScrollPlace.cpp" };
    std::set<std::string> users;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        // Forward slashes on every platform, so that the path can be compared with the table's
        // entries and with the rule's own files.
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        // A plain text search, so a page has to use these spellings to be found. The blank after
        // PolledListPlace matches a declaration but not the include of its header, and the last
        // pattern needs a variable called place. A comment that holds one of the texts counts as a
        // use too.
        if (rule.count(relative) == 0
            && (source.find("KeepPlaceThroughNextLoad()") != std::string::npos || source.find("PolledListPlace ") != std::string::npos
                || source.find("KeptScrollPlace place(") != std::string::npos))
            users.insert(relative);
    }
    std::set<std::string> named;
    // A set, so a file with two rows, such as the spread page's, counts once.
    for (const PolledList& list : kPolledLists)
        named.insert(list.source);
    // Equality works both ways: a file that keeps its place without a row fails, and so does a row
    // whose file no longer does so or was moved.
    EXPECT_EQ(users, named) << "a page that keeps its list's place names itself in the table, and only such a page";
}

} // namespace
