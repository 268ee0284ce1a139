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
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsListCells.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "ui/StockPageHost.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr float kNextFrame = 0.001f;
constexpr int kRequestCount = 999;
constexpr int kUnauthorised = 401;
constexpr int kFewestDays = 31;

const SignedCellStyle kDetailCells { 5, 0b11110, 0, true, true };

} // namespace

AnalyseMarginUI::AnalyseMarginUI(StockPageHost& frame)
    : pageFrame(&frame)
    , chart(rows, ChipsChartSettings::Margin())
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
    InstallListDragScroll(*this, detailListBox);
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (detailListBox)
        AddWheelScroll(detailListBox, detailListBox);
    AddWheelHandler(chart.chartPanel, chart.scrollBar);
    AddWheelHandler(chart.bigPanel, chart.scrollBar);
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
    reloadCountdown = 0;
    dayCountdown = kNextFrame;
    chipsCountdown = 0;
}

void AnalyseMarginUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (reloadCountdown > 0) {
        if (RunsOut(reloadCountdown, seconds)) {
            dayCountdown = kNextFrame;
            chipsCountdown = 0;
        }
        return;
    }
    GameCenter* hub = CurrentHub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    const std::string tag = GetClassName();
    if (hub && RunsOut(dayCountdown, seconds)) {
        if (!symbol.empty() && !HeldFor(hub->dayKLineList, symbol, kFewestDays))
            hub->RequestDayKLine(symbol, kRequestCount, true, false, tag);
        else
            ArmWithin(chipsCountdown, seconds);
    }
    if (hub && RunsOut(chipsCountdown, seconds)) {
        if (!symbol.empty() && !HeldFor(hub->corporateLists[0], symbol, 1))
            hub->RequestCorporateData(symbol, kRequestCount, false, true, tag);
        else
            RebuildLists();
    }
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
    const int error = static_cast<int>(message.param1);
    const auto reply = [&](auto onSuccess) {
        handled = true;
        if (error == 0)
            onSuccess();
        else if (error == kUnauthorised) {
            if (GameCenter* hub = CurrentHub())
                hub->RequestAuthToken(true, GetClassName());
        } else
            ShowErrorCode(error);
    };
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    switch (message.id) {
    case EventDailyReset:
        reloadCountdown = kNextFrame;
        break;
    case EventStockOpened:
        Subscriptions().ChangeSymbol(symbol);
        chart.Reset(ChipsEmptyText(symbol));
        dayCountdown = kNextFrame;
        chipsCountdown = 0;
        ClearHtmlViewer(chart.descriptionViewer);
        break;
    case EventQuoteRefreshed:
        chart.UpdateLiveBar(TakeChipsLiveQuote(*this, symbol), ChipsChart::Day);
        chart.ShowLatestInfo();
        break;
    case EventKLineReady:
        reply([this] { chipsCountdown = kNextFrame; });
        break;
    case EventCorporateDataReady:
        reply([this] { RebuildLists(); });
        break;
    case EventAuthTokenReady:
        if (error == 0) {
            dayCountdown = kNextFrame;
            chipsCountdown = 0;
        }
        break;
    default:
        break;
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
