// The day-trade tab: binding, the request stages, the replies and the page frame's notices, the rows
// and the detail list, and the layout.
#include "screens/chips/AnalyseDaytradeUI.h"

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
#include "screens/chips/ChipsTabSupport.h"
#include "ui/StockPageHost.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kReportCount = 99;


} // namespace

AnalyseDaytradeUI::AnalyseDaytradeUI(StockPageHost& frame)
    : ChipsChainTabUI(frame, rows, ChipsChartSettings::DayTrade(),
          { [](GameCenter& hub, const std::string& symbol) { return HeldFor(hub.performanceList, symbol, 1); },
              [](GameCenter& hub, const std::string& symbol) {
                  hub.RequestPerformance(symbol, kReportCount, true, std::string());
                  // An ETF's dividend history goes to the hub for the pages that read it.
                  if (symbol.front() == '0')
                      hub.RequestEtfDividends(symbol, kReportCount, std::string(), true);
              },
              EventPerformanceReady })
{
    chart.onInfoBuilt = [this](int row) { BuildHeadline(row); };
    chart.onScalesComputed = [this] { ComputeRatioScale(); };
}

AnalyseDaytradeUI::~AnalyseDaytradeUI() = default;

std::string AnalyseDaytradeUI::EmptyText() const
{
    return ChipsEmptyText(pageFrame->quoteInvalid ? std::string() : pageFrame->GetCurrentSymbol());
}

void AnalyseDaytradeUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindChartTab();
    seperatePanel = BindControl(*this, "SeperatePanel");
    InstallHandlers(chart.bigPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawRatioPanel(panel); }; });
    InstallHandlers(detailListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawDetailCell(cell, rect); };
    });
    FinishChipsTabBinding(*this, chart, context, { detailListBox });
}

void AnalyseDaytradeUI::BuildRows(GameCenter& hub, const std::string& symbol, CandleList& candles)
{
    // Another stock's reports give no turnover.
    auto* performance = HeldFor(hub.performanceList, symbol, 1) ? &hub.performanceList : nullptr;
    BuildDaytradeRows(candles, performance, rows);
}

std::vector<std::string> AnalyseDaytradeUI::DetailCells() const
{
    return DaytradeDetailCells(rows);
}

void AnalyseDaytradeUI::ComputeRatioScale()
{
    float largest = 0;
    for (int i = 0; i < chart.window.visibleCount; ++i) {
        const int index = chart.RowOfSlot(i);
        if (!chart.SlotShown(i) || !rows.Has(index))
            continue;
        const DaytradeRow& row = rows.rows[static_cast<std::size_t>(index)];
        if (row.hasRatio && std::isfinite(row.dayTradeRatio))
            largest = std::max(largest, std::min(row.dayTradeRatio, 1.0e6f));
    }
    // The whole number at or above the largest ratio, so that its line stays inside the panel (a
    // ratio under 1 % still gets an axis), made even so that the middle label is exact.
    const int whole = static_cast<int>(std::ceil(largest));
    ratioBottom = 0;
    ratioTop = whole + whole % 2;
}

void AnalyseDaytradeUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    if (VC_Scrollbar* bar = chart.scrollBar) {
        bar->SetTop(ControlBottom(bgPanel) - bar->GetHeight());
        StretchDownTo({ bigBasePanel }, bar->GetTop());
    }
    // The price chart takes two thirds of the area under the info line, the ratio panel one, each
    // with its date strip under it.
    const int base = ControlHeight(bigBasePanel);
    const int strip = ControlHeight(chart.xPanel);
    if (chart.chartPanel)
        chart.chartPanel->SetHeight(std::max(0, 2 * base / 3 - ControlHeight(chart.descriptionViewer) - strip));
    if (chart.bigPanel)
        chart.bigPanel->SetHeight(std::max(0, base / 3 - strip));
    if (seperatePanel) {
        seperatePanel->SetTop(ControlBottom(chart.chartPanel) + strip);
        for (VC_Control* control : { chart.bigPanel, static_cast<VC_Control*>(chart.largeNameLabel) }) {
            if (control)
                control->SetTop(ControlBottom(seperatePanel));
        }
    }
    StretchDownTo({ detailBasePanel, detailListBox }, ControlBottom(bgPanel));
    ShareListColumns(detailListBox, { 1.1f, 1, 1, 1, 1 });
    if (chart.descriptionViewer)
        chart.descriptionViewer->Tick();
    chart.Resize();
}
