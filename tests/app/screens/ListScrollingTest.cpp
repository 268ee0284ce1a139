// The lists that the screens bind to the wheel as their own targets, beside a stock page frame on the
// headless host: a list with more rows than its box holds moves by the wheel, by a drag and by Page
// Down, its last row can be brought into the box, and a wheel that moves nothing is left to others.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/ai/AnalyseBrixKamaUI.h"
#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "screens/chips/AnalyseChipsUI.h"
#include "screens/chips/AnalyseDaytradeUI.h"
#include "screens/chips/AnalyseLegalUI.h"
#include "screens/chips/AnalyseMainforceUI.h"
#include "screens/chips/AnalyseMarginUI.h"
#include "screens/dashboard/ViewNewUI.h"
#include "screens/finance/AnalyseCalculateUI.h"
#include "screens/holders/AnalysePriceUI.h"
#include "screens/holders/AnalyseShareholderUI.h"
#include "screens/kestrin/AnalyseKNInductionUI.h"
#include "screens/klinetab/AnalyseKlineUI.h"
#include "screens/klinetab/AnalyseTavWavebandUI.h"
#include "screens/report/AnalyseReportUI.h"

#include <functional>
#include <string>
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

} // namespace
