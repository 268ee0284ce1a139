// The margin tab: binding, the request stages, the replies and the page frame's notices, the rows and
// the detail list, and the layout.
#include "screens/chips/AnalyseMarginUI.h"

#include "data/DataHubEvents.h"
#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsListCells.h"
#include "screens/chips/ChipsTabSupport.h"
#include "ui/StockPageHost.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kRequestCount = 999;

const SignedCellStyle kDetailCells { 5, 0b11110, 0, true, true };

} // namespace

AnalyseMarginUI::AnalyseMarginUI(StockPageHost& frame)
    : pageFrame(&frame)
    , chart(rows, ChipsChartSettings::Margin())
    , chain(*this,
          { [](GameCenter& hub, const std::string& symbol) { return HeldFor(hub.corporateLists[0], symbol, 1); },
              [this](GameCenter& hub, const std::string& symbol) {
                  hub.RequestCorporateData(symbol, kRequestCount, false, true, GetClassName());
              },
              EventCorporateDataReady },
          [this] { RebuildLists(); })
{
}

AnalyseMarginUI::~AnalyseMarginUI() = default;

void AnalyseMarginUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    bigBasePanel = BindControl(*this, "BigBasePanel");
    detailBasePanel = BindControl(*this, "DetailBasePanel");
    detailListBox = BindControlAs<VC_Listbox>(*this, "DetailListBox");
    chart.Bind(*this);
    InstallHandlers(detailListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawSignedCell(*detailListBox, cell, rect, kDetailCells); };
    });
    FinishChipsTabBinding(*this, chart, context, { detailListBox });
}

void AnalyseMarginUI::OnClose()
{
    rows.Clear();
    CustomUI::OnClose();
}

void AnalyseMarginUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    Subscriptions().ChangeSymbol(symbol);
    chart.Reset(ChipsEmptyText(symbol));
    chain.Restart();
}

void AnalyseMarginUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    chain.Update(seconds, pageFrame->GetCurrentSymbol());
    chart.ConsumePendingInfo();
}

void AnalyseMarginUI::RebuildLists()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (detailListBox)
        detailListBox->SetItems({});
    // Lists of another stock (a late reply for the one shown before) give no rows.
    LockedRecordList<GameCenter::CandleChartData> none;
    auto* institutional = HeldFor(hub->corporateLists[0], symbol, 1) ? &hub->corporateLists[0] : nullptr;
    BuildMarginRows(HeldFor(hub->dayKLineList, symbol, 1) ? hub->dayKLineList : none, institutional, rows);
    if (detailListBox)
        detailListBox->SetItems(MarginDetailCells(rows));
    chart.UpdateLiveBar(TakeChipsLiveQuote(*this, symbol), ChipsChart::Day);
    chart.ResetWindow();
    std::printf("%s: %s with %d rows\n", GetClassName().c_str(), symbol.c_str(), rows.Count());
    std::fflush(stdout);
}

void AnalyseMarginUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    chart.OnWheel(region, x, y, steps);
}

void AnalyseMarginUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (!chain.OnEvent(message, handled)) {
        if (message.id == EventStockOpened) {
            Subscriptions().ChangeSymbol(symbol);
            chart.Reset(ChipsEmptyText(symbol));
            chain.Restart();
            ClearHtmlViewer(chart.descriptionViewer);
        } else if (message.id == EventQuoteRefreshed) {
            chart.UpdateLiveBar(TakeChipsLiveQuote(*this, symbol), ChipsChart::Day);
            chart.ShowLatestInfo();
        }
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalyseMarginUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    if (VC_Scrollbar* bar = chart.scrollBar) {
        bar->SetTop(ControlBottom(bgPanel) - bar->GetHeight());
        StretchDownTo({ chart.bigPanel }, bar->GetTop());
    }
    StretchDownTo({ bigBasePanel, detailBasePanel, detailListBox }, ControlBottom(bgPanel));
    ShareListColumns(detailListBox, { 1.1f, 1, 1, 1, 1 });
    if (chart.descriptionViewer)
        chart.descriptionViewer->Tick();
    chart.Resize();
}
