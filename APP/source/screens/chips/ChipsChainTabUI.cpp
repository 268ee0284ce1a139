// The shared part of the day-trade and margin tabs: binding, the request chain's frames and replies,
// the page frame's notices and the rebuild of rows and detail list.
#include "screens/chips/ChipsChainTabUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/chips/ChipsRows.h"
#include "screens/chips/ChipsTabSupport.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <cstdio>

// The rows belong to the derived tab and are constructed after this base, so nothing here may read
// them yet; the reference is just stored and handed to the chart. The chain calls RebuildRows
// through the callback.
ChipsChainTabUI::ChipsChainTabUI(StockPageHost& frame, ChipsRows& rows, ChipsChartSettings settings,
    ChipsDayChain::DataSet data)
    : pageFrame(&frame)
    , chart(rows, settings)
    , chain(*this, std::move(data), [this] { RebuildRows(); })
    , m_rows(rows)
{
}

ChipsChainTabUI::~ChipsChainTabUI() = default;

std::string ChipsChainTabUI::EmptyText() const
{
    return ChipsEmptyText(pageFrame->GetCurrentSymbol());
}

void ChipsChainTabUI::BindChartTab()
{
    bgPanel = BindControl(*this, "BgPanel");
    bigBasePanel = BindControl(*this, "BigBasePanel");
    detailBasePanel = BindControl(*this, "DetailBasePanel");
    detailListBox = BindControlAs<VC_Listbox>(*this, "DetailListBox");
    chart.Bind(*this);
}

void ChipsChainTabUI::OnClose()
{
    // Cleared here and not in the destructor, because a derived tab's rows are already destroyed
    // when the base destructor runs.
    m_rows.Clear();
    CustomUI::OnClose();
}

void ChipsChainTabUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown) {
        chain.Hide();
        return;
    }
    // Events are ignored while the tab is hidden, so the stock may have changed; the symbol is
    // read afresh and the chart emptied before the chain starts.
    Subscriptions().ChangeSymbol(pageFrame->GetCurrentSymbol());
    chart.Reset(EmptyText());
    chain.Show();
}

void ChipsChainTabUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    chain.Update(seconds, pageFrame->GetCurrentSymbol());
    chart.ConsumePendingInfo();
}

void ChipsChainTabUI::RebuildRows()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (detailListBox)
        detailListBox->SetItems({});
    CandleList none;
    // When the hub's candles belong to another stock, the rows are built from an empty list. That
    // list is local, so BuildRows must not keep a reference to it.
    BuildRows(*hub, symbol, HeldFor(hub->dayKLineList, symbol, 1) ? hub->dayKLineList : none);
    // The cells are derived from the rows, so they are fetched after BuildRows.
    if (detailListBox)
        detailListBox->SetItems(DetailCells());
    // The live quote goes in after the rows are rebuilt, which would otherwise replace it, and
    // before the window is reset.
    chart.UpdateLiveBar(TakeChipsLiveQuote(*this, symbol), ChipsChart::Day);
    chart.ResetWindow();
    std::printf("%s: %s with %d rows\n", GetClassName().c_str(), symbol.c_str(), m_rows.Count());
    std::fflush(stdout);
}

void ChipsChainTabUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    chart.OnWheel(region, x, y, steps);
}

void ChipsChainTabUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // The chain sees each message first, and the tab handles a new stock or quote just when the
    // chain declines it. A new stock restarts the loading, while a quote updates the live bar
    // without a rebuild.
    if (!chain.OnEvent(message, handled)) {
        if (message.id == EventStockOpened) {
            Subscriptions().ChangeSymbol(pageFrame->GetCurrentSymbol());
            chart.Reset(EmptyText());
            chain.Restart();
            ClearHtmlViewer(chart.descriptionViewer);
        } else if (message.id == EventQuoteRefreshed) {
            chart.UpdateLiveBar(TakeChipsLiveQuote(*this, pageFrame->GetCurrentSymbol()), ChipsChart::Day);
            chart.ShowLatestInfo();
        }
    }
    // Neither branch above sets handled, so both events still reach the base class unless they
    // were already marked.
    if (!handled)
        CustomUI::OnEvent(message, handled);
}
