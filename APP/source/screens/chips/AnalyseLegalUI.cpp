// The institutional-investors tab: binding, the request stages, the replies and the page frame's
// notices, the rows and lists, and the layout.
#include "screens/chips/AnalyseLegalUI.h"

#include "data/DataHubEvents.h"
#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsListCells.h"
#include "screens/chips/ChipsTabSupport.h"
#include "ui/StockPageHost.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

// Runs the institutional-investors tab as a chain of stages, each with its own countdown: the
// period's start, day candles, net buying and fund holdings. Update drives RunStages, where a
// stage that runs out either finds its list in the hub and arms the next one, or sends a request
// whose reply comes back through OnEvent and moves the chain on. RebuildLists ends the chain and
// fills the rows, both lists and the chart. The reloadDue flag makes the stages ask again despite
// held lists until that rebuild.
constexpr float kNextFrame = 0.001f;
constexpr int kRequestCount = 999;
// The day candles already held are used when there are more than this many.
constexpr int kFewestDays = 31;

// Bit n of the mask colours column n, so the four columns after the first are coloured here.
const SignedCellStyle kDetailCells { 5, 0b11110, 0, true, true };
// The change (an integer) and the share of the company (a float) are coloured.
const SignedCellStyle kFundCells { 5, 0b10100, 0b10000, true, true, true };

} // namespace

AnalyseLegalUI::AnalyseLegalUI(StockPageHost& frame)
    : pageFrame(&frame)
    , chart(rows, ChipsChartSettings::Institutional())
{
}

AnalyseLegalUI::~AnalyseLegalUI() = default;

GameCenter* AnalyseLegalUI::Hub() const
{
    // The hub is looked up at each use and may be null, which RunStages and RebuildLists test for.
    return CurrentHub();
}

void AnalyseLegalUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    bigBasePanel = BindControl(*this, "BigBasePanel");
    detailBasePanel = BindControl(*this, "DetailBasePanel");
    detailListBox = BindControlAs<VC_Listbox>(*this, "DetailListBox");
    fundsListBox = BindControlAs<VC_Listbox>(*this, "FundsListBox");
    description = BindControlAs<VC_HTMLViewer>(*this, "Description");
    chart.Bind(*this);
    // The index in the control's name becomes the period when the button is clicked, so the
    // layout's button order has to match the chart's period values.
    for (std::size_t k = 0; k < dateButtons.size(); ++k) {
        dateButtons[k] = BindControlAs<VC_Button>(*this, "DateButton" + std::to_string(k));
        OnControlClick(dateButtons[k], [this](VC_Control* button) { OnDateButtonClick(button); });
    }
    for (std::size_t k = 0; k < funcButtons.size(); ++k) {
        funcButtons[k] = BindControlAs<VC_Button>(*this, "FuncButton" + std::to_string(k));
        OnControlClick(funcButtons[k], [this](VC_Control* button) { OnFuncButtonClick(button); });
    }
    InstallHandlers(detailListBox, [this](ControlHandlers& h) {
        // The handler hangs on the list itself, so the member can be dereferenced here without a
        // test.
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawSignedCell(*detailListBox, cell, rect, kDetailCells); };
    });
    InstallHandlers(fundsListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawSignedCell(*fundsListBox, cell, rect, kFundCells); };
        h.OnDrawHeader = [this](VC_Control*, int column, const Rect* rect, const char*) {
            if (rect)
                DrawTwoLineHeader(*fundsListBox, column, *rect);
        };
    });
    FinishChipsTabBinding(*this, chart, context, { detailListBox, fundsListBox });
}

void AnalyseLegalUI::OnClose()
{
    rows.Clear();
    CustomUI::OnClose();
}

void AnalyseLegalUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown) {
        // Notes the state of the held lists on hiding; the next show compares against it to learn
        // of a reset that OnEvent ignored meanwhile.
        heldLists.Take();
        return;
    }
    // Hidden through a reset, the tab asks afresh whatever the hub holds from the day before.
    if (heldLists.ResetSince())
        reloadDue = true;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    Subscriptions().ChangeSymbol(symbol);
    chart.Reset(ChipsEmptyText(symbol));
    // Stops whatever an earlier showing left half done. This has to come before the click below,
    // which arms the period's stage.
    periodCountdown = dayCountdown = chipsCountdown = fundsCountdown = 0;
    // Acts as a click on the current period's button. If the layout lacks that button the period
    // stays as it is and the chain still starts.
    OnDateButtonClick(DateButton(period));
}

void AnalyseLegalUI::OnDateButtonClick(VC_Control* button)
{
    const int before = period;
    for (std::size_t k = 0; k < dateButtons.size(); ++k) {
        // Without this skip, a null button passed in would match a missing slot and change the
        // period.
        if (!dateButtons[k])
            continue;
        dateButtons[k]->SetDown(dateButtons[k] == button);
        if (dateButtons[k] == button)
            period = static_cast<int>(k);
    }
    // The rows of the same period stay until they are built again; another period's button shows
    // none of the period before's candles and net buying while its rows are awaited or refused.
    if (period != before) {
        chart.Reset(ChipsEmptyText(pageFrame->GetCurrentSymbol()));
        if (detailListBox)
            detailListBox->SetItems({});
    }
    // Every click restores the initial zoom and restarts the chain, even a click on the period
    // already chosen.
    chart.window.visibleCount = ChipsWindow::kInitialCount;
    periodCountdown = kNextFrame;
}

void AnalyseLegalUI::OnFuncButtonClick(VC_Control* button)
{
    for (VC_Button* func : funcButtons) {
        if (func)
            func->SetDown(func == button);
    }
    // Any other button, or none, selects the detail list. The description belongs to the fund page
    // and is shown and hidden with the fund list.
    const bool funds = button && button == FuncButton(1);
    ShowControl(detailListBox, !funds);
    ShowControl(fundsListBox, funds);
    ShowControl(description, funds);
}

void AnalyseLegalUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!pageFrame->GetCurrentSymbol().empty())
        RunStages(seconds);
    // Runs after the stages, so a period stage that ran out in this update no longer holds the
    // chart's pending info back.
    if (periodCountdown <= 0)
        chart.ConsumePendingInfo();
}

void AnalyseLegalUI::RunStages(float seconds)
{
    GameCenter* hub = Hub();
    // The countdowns are left untouched without a hub, so the chain carries on once there is one.
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    const std::string tag = GetClassName();
    if (periodCountdown > 0) {
        // While the period's stage is still counting, none of the later stages advance.
        if (!RunsOut(periodCountdown, seconds))
            return;
        if (period == ChipsChart::Day) {
            ArmWithin(dayCountdown, seconds);
            // Drops later stages still armed from an earlier run, which would otherwise rebuild
            // before the day candles have been checked.
            chipsCountdown = fundsCountdown = 0;
        } else {
            // Week and month rows carry their own net buying: the day chain has nothing to add.
            dayCountdown = chipsCountdown = 0;
            auto& list = period == ChipsChart::Week ? hub->weekKLineList : hub->monthKLineList;
            if (!reloadDue && HeldFor(list, symbol, 1))
                ArmWithin(fundsCountdown, seconds);
            else if (period == ChipsChart::Week)
                hub->RequestWeekKLine(symbol, kRequestCount, true, false, tag);
            else
                hub->RequestMonthKLine(symbol, kRequestCount, true, false, tag);
        }
        // The stages after the period's wait for a later update.
        return;
    }
    // The three tests stand in chain order, so a stage armed by one of them is looked at by the
    // next in the same update. After a request nothing further is armed here; the reply does that.
    if (RunsOut(dayCountdown, seconds)) {
        if (!reloadDue && HeldFor(hub->dayKLineList, symbol, kFewestDays))
            ArmWithin(chipsCountdown, seconds);
        else
            hub->RequestDayKLine(symbol, kRequestCount, true, false, tag);
    }
    if (RunsOut(chipsCountdown, seconds)) {
        if (!reloadDue && HeldFor(hub->corporateLists[0], symbol, 1))
            ArmWithin(fundsCountdown, seconds);
        else
            hub->RequestCorporateData(symbol, kRequestCount, false, true, tag);
    }
    if (RunsOut(fundsCountdown, seconds)) {
        // The end of the chain: held holdings lead straight to the rebuild, and otherwise the
        // reply calls it.
        if (!reloadDue && HeldFor(hub->fundHoldingList, symbol, 1))
            RebuildLists();
        else
            hub->RequestFundHoldings(symbol, 1, tag, true);
    }
}

void AnalyseLegalUI::RebuildLists()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // Cleared only here, at the end of the chain, so that after a reset every stage on the way has
    // asked for new data.
    reloadDue = false;
    // Emptied before the rows are built, because the return on empty rows below would otherwise
    // leave the old cells standing.
    if (detailListBox)
        detailListBox->SetItems({});
    // Lists of another stock (a late reply for the one shown before) give no rows.
    LockedRecordList<GameCenter::CandleChartData> none;
    auto& candles = period == ChipsChart::Week ? hub->weekKLineList
        : period == ChipsChart::Month          ? hub->monthKLineList
                                               : hub->dayKLineList;
    // Net buying held for another stock is passed on as null rather than mixed into these candles.
    auto* institutional = HeldFor(hub->corporateLists[0], symbol, 1) ? &hub->corporateLists[0] : nullptr;
    BuildLegalRows(period, HeldFor(candles, symbol, 1) ? candles : none, institutional, rows);
    if (rows.Empty())
        return;
    if (detailListBox)
        detailListBox->SetItems(LegalDetailCells(rows));
    LockedRecordList<GameCenter::StockFundHoldings> noFunds;
    LegalFundList funds = BuildLegalFundList(HeldFor(hub->fundHoldingList, symbol, 1) ? hub->fundHoldingList : noFunds);
    // Only the cells are moved out; the summary is a separate member and is still read below.
    if (fundsListBox)
        fundsListBox->SetItems(std::move(funds.cells));
    if (description) {
        description->documentText.assign(1, funds.summary);
        // Applied before PlaceFundList, which sizes the viewer from the content height of the
        // document.
        description->ApplyDocument(false, 0);
        PlaceFundList();
    }
    // The live quote goes in before the window is reset, so that the window is set over the rows
    // including the current bar.
    chart.UpdateLiveBar(TakeChipsLiveQuote(*this, symbol), period);
    chart.ResetWindow();
    // The list holds five cells a fund, so 40 items are reported as 8 funds.
    std::printf("%s: %s with %d rows of period %d and %d funds\n", GetClassName().c_str(), symbol.c_str(), rows.Count(),
        period, fundsListBox ? static_cast<int>(fundsListBox->GetItems().size() / 5) : 0);
    std::fflush(stdout);
}

void AnalyseLegalUI::PlaceFundList()
{
    if (!description)
        return;
    description->SetHeight(description->contentHeight);
    if (!fundsListBox || !bgPanel)
        return;
    fundsListBox->SetTop(ControlBottom(description));
    // The list gets what the summary leaves of the panel: with the panel ending at 600 and the
    // summary at 140 it is 460 high. A summary reaching past the panel gives 0 instead of a
    // negative height.
    fundsListBox->SetHeight(std::max(0, ControlBottom(bgPanel) - fundsListBox->GetTop()));
}

void AnalyseLegalUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    chart.OnWheel(region, x, y, steps);
}

void AnalyseLegalUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab drops every message, replies included; OnShow starts the chain again and makes
    // up for a missed reset.
    if (!IsVisible())
        return;
    constexpr int kUnauthorised = 401;
    const int error = static_cast<int>(message.param1);
    // A reply of a stage: on success the next one; a refused token is asked for again (its reply
    // starts the chain again); another refusal runs the stage again at the pace, the first of a
    // run told.
    const auto reply = [&](float& stage, auto onSuccess) {
        // A reply counts as handled whatever its result, so it does not go on to the base class at
        // the end.
        handled = true;
        if (error == 0) {
            refusalPause.Answered();
            onSuccess();
        } else if (error == kUnauthorised) {
            // No stage is armed here; EventAuthTokenReady does that once the new token has
            // arrived.
            ChipsStageSucceeded(*this, error);
        } else {
            // Asked before the stage is armed again, so that a series of refusals shows one error
            // and not one for each attempt.
            if (refusalPause.Fresh())
                ShowErrorCode(error);
            refusalPause.Arm(stage);
        }
    };
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    switch (message.id) {
    case EventStockOpened:
        Subscriptions().ChangeSymbol(symbol);
        chart.Reset(ChipsEmptyText(symbol));
        periodCountdown = kNextFrame;
        // Ends the previous stock's run of refusals, so the first refusal for the new one is
        // shown.
        refusalPause.Answered();
        // The old stock's cells and texts go at once, since the rebuild may have to wait for
        // several replies.
        if (detailListBox)
            detailListBox->SetItems({});
        if (fundsListBox)
            fundsListBox->SetItems({});
        ClearHtmlViewer(description);
        ClearHtmlViewer(chart.descriptionViewer);
        break;
    case EventQuoteRefreshed:
        // A quote changes only the live bar and the info line; the lists are not rebuilt for it.
        chart.UpdateLiveBar(TakeChipsLiveQuote(*this, symbol), period);
        chart.ShowLatestInfo();
        break;
    case EventKLineReady:
        // The week and month bars are asked for by the period's stage.
        reply(period == ChipsChart::Day ? dayCountdown : periodCountdown, [this] { chipsCountdown = kNextFrame; });
        break;
    case EventCorporateDataReady:
        reply(chipsCountdown, [this] { fundsCountdown = kNextFrame; });
        break;
    case EventFundHoldingsReady:
        reply(fundsCountdown, [this] { RebuildLists(); });
        break;
    case EventAuthTokenReady:
        if (error == 0) {
            dayCountdown = kNextFrame;
            chipsCountdown = fundsCountdown = 0;
        }
        break;
    case EventDailyReset:
        periodCountdown = kNextFrame;
        // The hub may still hold the lists of the day before, and without this flag the stages
        // would accept them as they are.
        reloadDue = true;
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalyseLegalUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    if (VC_Scrollbar* bar = chart.scrollBar) {
        // The scrollbar is placed first because the panels above it are stretched down to its top.
        bar->SetTop(ControlBottom(bgPanel) - bar->GetHeight());
        StretchDownTo({ bigBasePanel, chart.bigPanel }, bar->GetTop());
    }
    StretchDownTo({ detailBasePanel, detailListBox }, ControlBottom(bgPanel));
    // The text is laid out again for the new size before PlaceFundList reads its height.
    if (description)
        description->ApplyDocument(false, 0);
    PlaceFundList();
    ShareListColumns(detailListBox, { 1.1f, 1, 1, 1, 1.1f });
    // The fund's name, eight-digit share counts and changes, two short percentages.
    ShareListColumns(fundsListBox, { 1.3f, 0.8f, 0.8f, 0.55f, 0.55f });
    // Comes last, when the panels the chart draws in have their final sizes.
    chart.Resize();
}
