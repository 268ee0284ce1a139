// The margin tab: its data set, binding, rows and layout.
#include "screens/chips/AnalyseMarginUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsListCells.h"
#include "screens/chips/ChipsTabSupport.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"

namespace {

constexpr int kRequestCount = 999;

const SignedCellStyle kDetailCells { 5, 0b11110, 0, true, true };

} // namespace

// The three parts of the data set are the test whether the institutional rows of a symbol are held
// (at least 1 in corporateLists[0]), the request that fetches them under this class's name, and
// the event that announces them.
AnalyseMarginUI::AnalyseMarginUI(StockPageHost& frame)
    : ChipsChainTabUI(frame, rows, ChipsChartSettings::Margin(),
          { [](GameCenter& hub, const std::string& symbol) { return HeldFor(hub.corporateLists[0], symbol, 1); },
              [this](GameCenter& hub, const std::string& symbol) {
                  hub.RequestCorporateData(symbol, kRequestCount, false, true, GetClassName());
              },
              EventCorporateDataReady })
{
}

AnalyseMarginUI::~AnalyseMarginUI() = default;

void AnalyseMarginUI::OnCreate(UICreateContext& context)
{
    // The controls must be bound before the handlers go in, since detailListBox is set by
    // BindChartTab. The draw handler reads the member again at each draw.
    CustomUI::OnCreate(context);
    BindChartTab();
    InstallHandlers(detailListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawSignedCell(*detailListBox, cell, rect, kDetailCells); };
    });
    FinishChipsTabBinding(*this, chart, context, { detailListBox });
}

void AnalyseMarginUI::BuildRows(GameCenter& hub, const std::string& symbol, CandleList& candles)
{
    // The hub's list may hold another stock's rows, so it is passed on just when it is held for
    // this symbol; otherwise the margin rows are built from the candles with a null list.
    auto* institutional = HeldFor(hub.corporateLists[0], symbol, 1) ? &hub.corporateLists[0] : nullptr;
    BuildMarginRows(candles, institutional, rows);
}

std::vector<std::string> AnalyseMarginUI::DetailCells() const
{
    return MarginDetailCells(rows);
}

void AnalyseMarginUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    // The bar is placed first because the chart panel ends at its top: with bgPanel ending at 600
    // and a bar 20 high, the bar starts at 580 and bigPanel is stretched to 580.
    if (VC_Scrollbar* bar = chart.scrollBar) {
        bar->SetTop(ControlBottom(bgPanel) - bar->GetHeight());
        StretchDownTo({ chart.bigPanel }, bar->GetTop());
    }
    StretchDownTo({ bigBasePanel, detailBasePanel, detailListBox }, ControlBottom(bgPanel));
    ShareListColumns(detailListBox, { 1.1f, 1, 1, 1, 1 });
    if (chart.descriptionViewer)
        chart.descriptionViewer->Tick();
    // Comes last, after the panels have their new sizes.
    chart.Resize();
}
