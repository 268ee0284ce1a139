// The lists that the screens bind to the wheel as their own targets, beside a stock page frame on the
// headless host: a list with more rows than its box holds moves by the wheel, by a drag and by Page
// Down, its last row can be brought into the box, and a wheel that moves nothing is left to others.
// The lists the pages paint themselves, on their pages in the main frame, move a row at least by a
// notch of the wheel and a box by the page keys.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/ai/AnalyseBrixKamaUI.h"
#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "screens/chips/AnalyseChipsUI.h"
#include "screens/chips/AnalyseDaytradeUI.h"
#include "screens/chips/AnalyseLegalUI.h"
#include "screens/chips/AnalyseMainforceUI.h"
#include "screens/chips/AnalyseMarginUI.h"
#include "screens/convertible/ConvertibleBondUI.h"
#include "screens/dashboard/ViewNewUI.h"
#include "screens/finance/AnalyseCalculateUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/holders/AnalysePriceUI.h"
#include "screens/holders/AnalyseShareholderUI.h"
#include "screens/kestrin/AnalyseKNInductionUI.h"
#include "screens/klinetab/AnalyseKlineUI.h"
#include "screens/klinetab/AnalyseTavWavebandUI.h"
#include "screens/report/AnalyseReportUI.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;

struct ListScreen {
    const char* what;
    std::function<CustomUI*(StockPageHost&)> make;
    std::vector<const char*> lists;
};

template <typename Screen>
std::function<CustomUI*(StockPageHost&)> Tab()
{
    return [](StockPageHost& page) { return new Screen(page); };
}

const std::vector<ListScreen>& Screens()
{
    static const std::vector<ListScreen> screens {
        { "price-volume", Tab<AnalysePriceUI>(), { "DistribListBox", "DetailListBox" } },
        { "intraday", Tab<AnalyseRealtimeChartUI>(), { "DetailListBox" } },
        { "candles", Tab<AnalyseKlineUI>(), { "DetailListBox" } },
        { "swing band", Tab<AnalyseTavWavebandUI>(), { "DetailListBox" } },
        { "KAMA", Tab<AnalyseBrixKamaUI>(), { "DetailListBox" } },
        { "main force", Tab<AnalyseMainforceUI>(), { "DataListBox" } },
        { "chips", Tab<AnalyseChipsUI>(), { "Top15BuyListBox", "Top15SellListBox", "PkBuyListBox", "PkSellListBox", "DetailListBox" } },
        { "institutions", Tab<AnalyseLegalUI>(), { "DetailListBox", "FundsListBox" } },
        { "margin", Tab<AnalyseMarginUI>(), { "DetailListBox" } },
        { "day trade", Tab<AnalyseDaytradeUI>(), { "DetailListBox" } },
        { "shareholders", Tab<AnalyseShareholderUI>(), { "DistribListBox", "SupervisorListBox" } },
        { "statements", Tab<AnalyseReportUI>(), { "IncomeListBox", "EpsListBox", "CashListBox" } },
        { "savings plan", Tab<AnalyseCalculateUI>(), { "ExcelListBox" } },
        { "diagnosis", Tab<AnalyseKNInductionUI>(), { "EtfCompanyListBox", "EtfIndustryListBox" } },
        { "dashboard search", [](StockPageHost&) { return new ViewNewUI; }, { "StockListBox" } },
    };
    return screens;
}

class ListScrollingTest : public PageFrameFixture {
protected:
    // The list shown with rows enough for four boxes; its bars take the range at once (no frame is
    // drawn: the screens' cell painters would look for rows of their own).
    VC_Listbox* Fill(CustomUI& screen, const std::string& name)
    {
        auto* list = ControlOf<VC_Listbox>(screen, name);
        if (!list)
            return nullptr;
        list->Show();
        list->Tick();
        const int rows = 4 * list->GetHeight() / std::max(1, list->GetItemHeight()) + 3;
        list->SetItems(std::vector<std::string>(static_cast<std::size_t>(rows * list->ColumnCount()), "8"));
        list->Tick();
        return list;
    }
    bool Wheel(int x, int y, int delta)
    {
        manager().TakeHandledFlag(true);
        context->OnMouseWheel(x, y, delta);
        return manager().TakeHandledFlag(true);
    }
    void Press(int key)
    {
        context->OnKeyDown(key);
        context->OnKeyUp(key);
    }
};

TEST_F(ListScrollingTest, ListsLongerThanTheirBoxMoveByWheelDragAndKeysToTheirLastRow)
{
    OpenFrame();
    for (const ListScreen& entry : Screens()) {
        SCOPED_TRACE(entry.what);
        CustomUI* screen = entry.make(*frame);
        ASSERT_TRUE(screen->Open(true));
        Frames(2);
        for (const char* name : entry.lists) {
            SCOPED_TRACE(name);
            VC_Listbox* list = Fill(*screen, name);
            ASSERT_NE(list, nullptr);
            AttachedVScrollBar& bar = list->GetVScrollBar();
            ASSERT_GT(bar.GetMax(), list->GetItemHeight()) << "more rows than the box holds";
            const int x = list->GetLeft() + list->GetWidth() / 2;
            const int y = list->GetTop() + (list->GetHeight() + list->GetHeaderBand()) / 2;
            context->OnMouseMove(0, x, y);

            // The wheel: towards the top at the top moves nothing and is not taken; a notch down
            // moves the list by 1.2 of its steps.
            bar.SetPosition(0);
            EXPECT_FALSE(Wheel(x, y, 120)) << "a wheel that moved nothing";
            EXPECT_EQ(bar.GetPosition(), 0);
            EXPECT_TRUE(Wheel(x, y, -120));
            EXPECT_GT(bar.GetPosition(), 0);
            EXPECT_LE(bar.GetPosition(), 2 * list->GetItemHeight());

            // A drag up by 60 pixels brings 60 pixels of later rows in.
            bar.SetPosition(0);
            list->Tick();
            context->OnMouseMove(0, x, y);
            context->OnMouseDown(0, x, y);
            for (int dy = 15; dy <= 60; dy += 15)
                context->OnMouseMove(0, x, y - dy);
            context->OnMouseUp(0, x, y - 60);
            EXPECT_EQ(bar.GetPosition(), 60);
            context->OnMouseMove(0, x, y);

            // Page Down a box at a time down to the end, where the last row lies inside the box.
            bar.SetPosition(0);
            list->Tick();
            Press(kPageDown);
            const int page = bar.GetPosition();
            EXPECT_GE(page, list->GetItemHeight());
            EXPECT_LE(page, list->GetHeight() - list->GetHeaderBand());
            for (int i = 0; i < 20 && bar.GetPosition() < bar.GetMax(); ++i) {
                Press(kPageDown);
                list->Tick();
            }
            EXPECT_EQ(bar.GetPosition(), bar.GetMax());
            Rect last;
            ASSERT_TRUE(list->CellRect(static_cast<int>(list->CellCount()) - 1, last));
            EXPECT_GE(last.top, list->GetHeaderBand());
            EXPECT_LE(last.bottom, list->GetHeight()) << "the last row shows whole";
            EXPECT_FALSE(Wheel(x, y, -120)) << "nothing below the last row";
            Press(kPageUp);
            EXPECT_EQ(bar.GetPosition(), bar.GetMax() - page);
            Press(kHome);
            EXPECT_EQ(bar.GetPosition(), 0);
            Press(kEnd);
            EXPECT_EQ(bar.GetPosition(), bar.GetMax());
            // Out of the way of the next list, which may lie over it.
            bar.SetPosition(0);
            list->SetItems({});
            list->Hide();
        }
        screen->Close();
        Frames(1);
    }
}

// The lists that the main frame's pages paint themselves, each page as its menu shows it with every
// screen of the window around it (the frame, the page's tabs, the index bar): the watch list of the
// stock page and the bond list of the bond overview.
class PageListScrollingTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // The main frame of the product at the window size, its menu's page shown.
    CustomUI* PageAt(int width, int height, int product, int menu)
    {
        Host(width, height);
        hub().SelectProduct(product);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        hub().cbLogicToken.Set("cb-token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        std::string stocks;
        for (const char* code : kWatched)
            stocks += std::string(stocks.empty() ? "" : ",") + R"({"stock_no":")" + code + R"("})";
        hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1","stockList":[)" + stocks + R"(],"sort":"1"}]})");
        auto* frame = new MainFrameUI();
        EXPECT_TRUE(frame->Open(true));
        Frames(2);
        frame->SelectMenuButton(frame->GetMenuButton(menu));
        Frames(4);
        return frame->GetCurrentPage();
    }
    // A turn of the wheel by one notch, as the window system gives it (three lines of 100).
    bool Notch(int x, int y, int notches)
    {
        manager().TakeHandledFlag(true);
        context->OnMouseWheel(x, y, -300 * notches);
        Frames(1);
        return manager().TakeHandledFlag(true);
    }

    static constexpr const char* kWatched[] = { "2330", "2317", "2303", "2382", "2244", "3079", "2002", "2370",
        "1562", "1221", "2856", "2220", "2699", "1260", "1339", "2450", "1365", "2882", "2420", "4114", "1137",
        "3055", "2451", "2667", "2037", "1433", "2574", "1743" };
};

TEST_F(PageListScrollingTest, PaintedListsPageByTheKeysAndMoveARowANotchAtEverySize)
{
    // A page's list: its scroll bar, the box its rows show in and its first row's height, once the
    // page has its rows.
    struct PaintedList {
        VC_Scrollbar* bar { nullptr };
        VC_Control* box { nullptr };
        int row { 0 };
    };
    struct Case {
        const char* what;
        int product;
        int menu;
        std::function<PaintedList(CustomUI&)> rows;
        // Whether the list ends on a whole row: at its end its top row stands whole under the titles.
        bool endsOnWholeRow { false };
    };
    const Case cases[] = {
        { "watch list", 2, 0, [](CustomUI& page) {
             auto* frame = dynamic_cast<ViewPageframeUI*>(&page);
             ViewStockUI* list = frame ? frame->GetStockList() : nullptr;
             if (!list || list->GetRows().empty())
                 return PaintedList {};
             return PaintedList { ControlOf<VC_Scrollbar>(*list, "ScrollBar"), list->GetListPanel(), list->GetRows().front()->height };
         } },
        { "bond overview", 3, 15, [this](CustomUI& page) {
             auto* bonds = dynamic_cast<ConvertibleBondUI*>(&page);
             if (!bonds)
                 return PaintedList {};
             // The first quote reply builds the rows from the bond table.
             Post(EventMatchReady4, 0);
             Frames(2);
             if (bonds->GetRows().empty())
                 return PaintedList {};
             return PaintedList { ControlOf<VC_Scrollbar>(page, "ScrollBar"), ControlOf(page, "ItemListPanel"), bonds->GetRows().front()->height };
         },
            true },
    };
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width) + "x" + std::to_string(height));
            CustomUI* page = PageAt(width, height, c.product, c.menu);
            ASSERT_NE(page, nullptr);
            const PaintedList list = c.rows(*page);
            ASSERT_NE(list.bar, nullptr);
            ASSERT_NE(list.box, nullptr);
            ASSERT_GT(list.row, 0);
            VC_Scrollbar& bar = *list.bar;
            ASSERT_GT(bar.GetMax(), list.row) << "more rows than the box holds";
            const int x = list.box->GetLeft() + list.box->GetWidth() / 2;
            const int y = list.box->GetTop() + list.box->GetHeight() / 2;
            context->OnMouseMove(0, x, y);
            Frames(1);

            // A notch of the wheel brings a row in at least; back at the top one more is not taken.
            EXPECT_TRUE(Notch(x, y, 1));
            EXPECT_GE(bar.GetPosition(), list.row);
            EXPECT_TRUE(Notch(x, y, -1));
            EXPECT_EQ(bar.GetPosition(), 0);
            EXPECT_FALSE(Notch(x, y, -1)) << "a wheel that moved nothing";

            // Page Down a box of rows at a time to the end, Page Up a box back, Home and End.
            Key(kPageDown);
            const int box = bar.GetPosition();
            EXPECT_GE(box, list.row);
            EXPECT_LE(box, list.box->GetHeight());
            for (int i = 0; i < 20 && bar.GetPosition() < bar.GetMax(); ++i)
                Key(kPageDown);
            EXPECT_EQ(bar.GetPosition(), bar.GetMax());
            Key(kPageUp);
            EXPECT_EQ(bar.GetPosition(), bar.GetMax() - box);
            Key(kHome);
            EXPECT_EQ(bar.GetPosition(), 0);
            Key(kEnd);
            EXPECT_EQ(bar.GetPosition(), bar.GetMax());
            if (c.endsOnWholeRow) {
                EXPECT_EQ(bar.GetPosition() % list.row, 0) << "the top row at the end is cut by the titles";
            }
            if (width == 1280)
                Save(std::string("list_keys_end_") + (c.product == 2 ? "watch" : "bonds"));
        }
    }
}

} // namespace
