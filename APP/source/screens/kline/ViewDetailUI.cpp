// The K-line detail screen's life: opening a stock, the per-frame update with its request chain and
// the quote stream, the UI events, the rebuild of the series, showing, closing and going back.
#include "screens/kline/ViewDetailUI.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "data/StockListHolds.h"
#include "data/StockPreset.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/MainFrameHost.h"
#include "shell/BarIndicators.h"
#include "shell/BarWindow.h"
#include "shell/PresetDB.h"
#include "shell/PriceHundredths.h"
#include "shell/TextRoutines.h"
#include "shell/ShellEvents.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/ControlGeometry.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"
#include "ui/StockInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kArm = 0.001f;
constexpr float kMinuteRearm = 0.1f;
constexpr int kMinutePeriods[6] = { 1, 3, 5, 15, 30, 60 };

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

ViewDetailUI::ViewDetailUI() = default;

bool ViewDetailUI::RunsOut(float& countdown, float dt)
{
    if (countdown <= 0)
        return false;
    countdown -= dt;
    if (countdown > 0)
        return false;
    countdown = 0;
    return true;
}

ViewDetailUI::~ViewDetailUI() = default;

GameCenter* ViewDetailUI::Hub() const
{
    return CurrentHub();
}

void ViewDetailUI::OpenStock(const std::string& symbol, int period)
{
    const std::string leaving = quote ? quote->symbol : std::string();
    quote.reset();
    const auto* row = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
    if (!row) {
        // Nothing of the stock shown before stays under a symbol the table does not know: not its
        // stream, nor its name and price in the description line.
        Subscriptions().ChangeSymbol(symbol);
        streamId.clear();
        bars.clear();
        if (m_descriptionViewer) {
            m_descriptionViewer->documentText.clear();
            m_descriptionViewer->ApplyDocument(false, 0);
        }
        return;
    }
    quote = std::make_unique<StockInfo>();
    quote->symbol = symbol;
    quote->code = symbol;
    quote->name = row->Name;
    quote->SetMarket(row->Class);
    quote->classifyCode = row->ClassifyCode;
    quote->classification = row->Classification;
    quote->shares = row->NumberOfShares;
    if (GameCenter* hub = Hub()) {
        // The lists of the stock left go; a list of a stock another screen shows stays.
        const auto clear = [&](auto& list) { StockListHolds::Clear(hub, list, leaving); };
        clear(hub->dayKLineList);
        clear(hub->weekKLineList);
        clear(hub->monthKLineList);
        clear(hub->dayCandleList);
        clear(hub->weekCandleList);
        clear(hub->monthCandleList);
        clear(hub->corporateLists[0]);
        clear(hub->dayPriceVolumeList);
        for (auto& list : hub->minuteKLineLists)
            clear(list);
        clear(hub->sellBuyMinuteList);
        clear(hub->indicatorList);
        clear(hub->calendarList);
    }
    // The stream keys of the previous stock go; the next Update takes the new one's.
    Subscriptions().ChangeSymbol(symbol);
    streamId.clear();
    StartMinutePolls();
    ChainCountdown(NetFlowStep) = 0;
    periodIndex = period >= 0 && period < kPeriodCount ? period : Day;
    rebuildPending = false;
    detailsPending = quoteDirty = detailsLoaded = false;
    ticksConsumed = 0;
    tickVolumeByPrice.clear();
}

void ViewDetailUI::Update(float dt)
{
    CustomUI::Update(dt);
    m_frameTime = dt;
    if (UI_ScrollCtrl* scroller = GetStripScrollCtrl())
        scroller->Update(dt);
    if (quote) {
        if (streamId.empty()) {
            streamId = Subscriptions().Quote(quote->symbol);
            if (!streamId.empty()) {
                quote->UpdateFromStream();
                quoteDirty = true;
            }
            BuildDescription();
        } else {
            if (detailsPending) {
                SubscriptionHub::Instance().GetOrCreateStock(quote->symbol).LoadDetailsTicks();
                detailsPending = false;
                quoteDirty = true;
                detailsLoaded = true;
                ticksConsumed = 0;
                tickVolumeByPrice.clear();
            }
            if (quoteDirty)
                RefreshFromQuote();
            RunChain(dt);
            if (rebuildPending) {
                RebuildSeries();
                rebuildPending = false;
            }
            RefreshMinuteBars(quote->symbol, dt);
        }
    }
    BuildPendingCaptions();
}

void ViewDetailUI::BuildPendingCaptions()
{
    if (pendingCaptionBar >= 0) {
        const int bar = pendingCaptionBar;
        pendingCaptionBar = -1;
        BuildCaptions(bar);
    }
    FitPriceCaption();
}

void ViewDetailUI::FitPriceCaption()
{
    VC_HTMLViewer* caption = m_subDescriptions[0];
    if (!caption || !m_chartPanel)
        return;
    // A layout from the design put the chart back: the caption's room is the design's again.
    if (m_chartPanel->GetTop() != m_captionChartTop) {
        m_captionRoom = caption->GetHeight();
        m_captionGap = std::max(0, m_chartPanel->GetTop() - ControlBottom(caption));
    }
    const int height = std::max(m_captionRoom, caption->contentHeight);
    const int top = caption->GetTop() + height + m_captionGap;
    m_captionChartTop = top;
    if (caption->GetHeight() == height && m_chartPanel->GetTop() == top)
        return;
    caption->SetHeight(height);
    if (m_mousePanel)
        m_mousePanel->SetTop(m_mousePanel->GetTop() + top - m_chartPanel->GetTop());
    m_chartPanel->SetTop(top);
    FitToMainFrame();
    ComputeScales();
}

void ViewDetailUI::StartMinutePolls()
{
    for (SessionPoll& poll : minutePolls)
        poll.Start(kMinuteRearm);
}

void ViewDetailUI::RefreshMinuteBars(const std::string& symbol, float dt)
{
    if (periodIndex < 0 || periodIndex >= 6)
        return;
    // The shown period's history, every 15 s of the session.
    const GameCenter* main = MainHub();
    if (!minutePolls[static_cast<std::size_t>(periodIndex)].Tick(dt, main && main->TradesToday()))
        return;
    if (GameCenter* hub = Hub())
        hub->RequestMinuteKLineHistory(kMinutePeriods[periodIndex], symbol, false, false, GetClassName());
}

void ViewDetailUI::RefreshFromQuote()
{
    CountStreamTicks();
    MergeLiveQuote();
    if (!bars.empty()) {
        UpdateLastBarIndicators(bars);
        // The quote may have raised the newest bar past the axes or added a bar after the window.
        FitWindowToBars();
    }
    RefreshLastBarCaptions();
    BuildDescription();
    quoteDirty = false;
}

void ViewDetailUI::RunChain(float dt)
{
    GameCenter* hub = Hub();
    if (!hub || !quote)
        return;
    const std::string& symbol = quote->symbol;
    const std::string name = GetClassName();
    const float x = m_frameTime > 0 ? m_frameTime : kArm;
    // A step is spared only by a list held for this stock: a late reply for the stock shown before
    // fills the lists too.
    if (RunsOut(ChainCountdown(NetFlowStep), dt) && !bars.empty()) {
        // The bars' keys start "YYYY/MM/DD": the request takes the days as eight digits.
        const auto day = [](const std::string& key) {
            return key.size() >= 10 ? key.substr(0, 4) + key.substr(5, 2) + key.substr(8, 2) : std::string();
        };
        hub->RequestSellBuyMinutes(day(bars.front().dateLabel2), day(bars.back().dateLabel2), symbol, true, false, name);
    }
    if (RunsOut(ChainCountdown(DayKStep), dt)) {
        if (HeldFor(hub->dayKLineList, symbol, 31))
            ChainCountdown(DayCandleStep) = x;
        else
            hub->RequestDayKLine(symbol, 999, true, false, name);
    }
    if (RunsOut(ChainCountdown(DayCandleStep), dt)) {
        if (HeldFor(hub->dayCandleList, symbol, 1))
            ChainCountdown(CorporateStep) = x;
        else
            hub->RequestDayCandleData(symbol, 999, true, name);
    }
    if (RunsOut(ChainCountdown(CorporateStep), dt)) {
        if (HeldFor(hub->corporateLists[0], symbol, 1))
            ChainCountdown(IndicatorStep) = x;
        else
            hub->RequestCorporateData(symbol, 999, false, true, name);
    }
    if (RunsOut(ChainCountdown(IndicatorStep), dt)) {
        if (HeldFor(hub->indicatorList, symbol, 1))
            ChainCountdown(MatchAndPriceVolumeStep) = x;
        else
            hub->RequestIndicatorData(symbol, 999, true, name);
    }
    if (RunsOut(ChainCountdown(MatchAndPriceVolumeStep), dt)) {
        hub->RequestMatchDetails(symbol, quote->exchange, false, name);
        if (HeldFor(hub->dayPriceVolumeList, symbol, 1)) {
            ChainCountdown(CalendarStep) = x;
        } else {
            std::string date;
            const std::string& time = quote->matchTime;
            if (time.size() >= 10)
                date = time.substr(0, 4) + time.substr(5, 2) + time.substr(8, 2);
            else
                date = GetTaiwanDateString();
            hub->RequestDayPriceVolume(symbol, date, 239, name, true);
        }
    }
    if (RunsOut(ChainCountdown(CalendarStep), dt)) {
        if (HeldFor(hub->calendarList, symbol, 1))
            rebuildPending = true;
        else
            hub->RequestStockCalendar10036(symbol, true, name);
    }
    if (RunsOut(ChainCountdown(WeekKStep), dt)) {
        if (HeldFor(hub->weekKLineList, symbol, 1))
            ChainCountdown(WeekCandleStep) = x;
        else
            hub->RequestWeekKLine(symbol, 999, true, false, name);
    }
    if (RunsOut(ChainCountdown(WeekCandleStep), dt)) {
        if (HeldFor(hub->weekCandleList, symbol, 1))
            rebuildPending = true;
        else
            hub->RequestWeekCandleData(symbol, 999, true, name);
    }
    if (RunsOut(ChainCountdown(MonthKStep), dt)) {
        if (HeldFor(hub->monthKLineList, symbol, 1))
            ChainCountdown(MonthCandleStep) = x;
        else
            hub->RequestMonthKLine(symbol, 999, true, false, name);
    }
    if (RunsOut(ChainCountdown(MonthCandleStep), dt)) {
        if (HeldFor(hub->monthCandleList, symbol, 1))
            rebuildPending = true;
        else
            hub->RequestMonthCandleData(symbol, 999, true, name);
    }
}

void ViewDetailUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int a = static_cast<int>(message.param1);
    const int b = static_cast<int>(message.param2);
    const auto onError = [this](int code, bool requestAtOnce) { OnReplyError(code, requestAtOnce); };
    switch (message.id) {
    case EventGoBack:
        GoBack(m_backButton);
        handled = true;
        return;
    case EventStockStreamReady:
        if (quote && !streamId.empty() && message.text == streamId) {
            quote->UpdateFromStream();
            quoteDirty = true;
        }
        break;
    case EventMatchDetailsPending:
        if (quote && !streamId.empty() && message.text == streamId)
            detailsPending = true;
        break;
    case EventStockStreamError:
        streamId.clear();
        break;
    case EventDayPriceVolumeReady:
        if (a == 0)
            ChainCountdown(CalendarStep) = kArm;
        else
            onError(a, true);
        handled = true;
        return;
    case EventKLineReady:
        if (a == 0) {
            if (b == 1)
                ChainCountdown(DayCandleStep) = kArm;
            else if (b == 2)
                ChainCountdown(WeekCandleStep) = kArm;
            else if (b == 3)
                ChainCountdown(MonthCandleStep) = kArm;
        } else {
            onError(a, false);
        }
        handled = true;
        return;
    case EventCandleDataReady:
        if (a == 0) {
            if (b == 1)
                ChainCountdown(CorporateStep) = kArm;
            else
                rebuildPending = true;
        } else {
            onError(a, false);
        }
        handled = true;
        return;
    case EventCorporateDataReady:
        if (a == 0)
            ChainCountdown(IndicatorStep) = kArm;
        else
            onError(a, false);
        handled = true;
        return;
    case EventIndicatorDataReady:
        if (a == 0)
            ChainCountdown(MatchAndPriceVolumeStep) = kArm;
        else
            onError(a, true);
        handled = true;
        return;
    case EventCalendarReady:
        if (a == 0)
            rebuildPending = true;
        else
            onError(a, true);
        handled = true;
        return;
    case EventAuthTokenReady:
        // A failed token is the hub's to ask again: it raises no box.
        if (a == 0) {
            StartMinutePolls();
            SelectPeriod(PeriodButton(periodIndex));
        }
        break;
    case EventMinuteKLineHistoryReady:
        if (a == 0) {
            minuteRetry.Answered();
            rebuildPending = true;
        } else if (a == 401) {
            onError(a, false);
        } else {
            // The bars are refreshed in the background: refused, they are asked again quietly at
            // the pace of every refusal; a round already due sooner keeps its time.
            const float pause = minuteRetry.Refused();
            for (SessionPoll& poll : minutePolls)
                poll.StartWithin(pause);
        }
        break;
    case EventSellBuyMinutesReady:
        if (a == 0)
            ApplyNetFlow();
        else
            onError(a, false);
        break;
    case EventDailyReset:
        StartMinutePolls();
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void ViewDetailUI::OnReplyError(int code, bool requestAtOnce)
{
    if (code != 401) {
        ShowErrorCode(code);
        return;
    }
    // A foreground ask shows the busy notice while its token comes.
    if (GameCenter* hub = Hub())
        hub->RenewRefusedToken(requestAtOnce, {});
}

void ViewDetailUI::RebuildSeries()
{
    bool built = false;
    switch (periodIndex) {
    case Day:
        built = BuildDayBars();
        break;
    case Week:
        built = BuildWeekBars();
        break;
    case Month:
        built = BuildMonthBars();
        break;
    default:
        built = BuildMinuteBars();
        break;
    }
    const int n = static_cast<int>(bars.size());
    ShowNoData();
    if (n == 0)
        return;
    if (built) {
        ComputeBarIndicators(bars);
        RefreshLastBarCaptions();
    }
    FitWindowToBars();
    if (m_guideScrollBar)
        m_guideScrollBar->SetPosition(m_guideScrollBar->GetMax());
}

void ViewDetailUI::FitWindowToBars()
{
    const int n = static_cast<int>(bars.size());
    if (n == 0)
        return;
    guideTop = 0;
    guideBottom = 99999;
    for (const KBarRecord& bar : bars) {
        guideTop = std::max(guideTop, bar.high);
        guideBottom = std::min(guideBottom, bar.low);
    }
    visibleBars = std::max(1, BarsInWindow(windowSlots, n));
    if (m_chartPanel)
        barStep = BarSlotWidth(static_cast<float>(m_chartPanel->GetWidth()), windowSlots, visibleBars);
    const int max = std::max(0, n - visibleBars);
    if (m_scrollBar0) {
        m_scrollBar0->SetMax(max);
        if (!scrolledBack)
            m_scrollBar0->SetPosition(max);
        if (m_scrollBar0->GetPosition() > max)
            m_scrollBar0->SetPosition(max);
        if (m_scrollBar0->GetPosition() < 0)
            m_scrollBar0->SetPosition(0);
    }
    if (m_guideScrollBar) {
        m_guideScrollBar->SetMax(max);
        if (!scrolledBack)
            m_guideScrollBar->SetPosition(max);
    }
    ComputeScales();
}

void ViewDetailUI::RefreshLastBarCaptions()
{
    // The crosshair on an older bar keeps that bar's captions.
    if (cursorShown && FirstVisibleBar() + cursorSlot < static_cast<int>(bars.size()) - 1)
        return;
    if (!bars.empty())
        BuildCaptions(static_cast<int>(bars.size()) - 1);
}

void ViewDetailUI::BuildCaptions(int barIndex)
{
    if (barIndex < 0 || barIndex >= static_cast<int>(bars.size()))
        return;
    const KBarRecord& bar = bars[static_cast<std::size_t>(barIndex)];
    const KBarRecord* previous = barIndex > 0 ? &bars[static_cast<std::size_t>(barIndex - 1)] : nullptr;
    const IndicatorCaptions::Overlays on = OverlayStates();
    const auto write = [](VC_HTMLViewer* viewer, std::string text) {
        if (!viewer)
            return;
        viewer->documentText = { "<b>", std::move(text), "</b>" };
        viewer->ApplyDocument(false, 0);
    };
    write(m_subDescriptions[0], IndicatorCaptions::PriceCaption(bar, previous, on, SubChartStyle::Detail));
    write(m_subDescriptions[1], IndicatorCaptions::NetFlowCaption(bar.spareValue2));
    write(m_subDescriptions[2], IndicatorCaptions::KindCaption(subChartType, bar, previous, on, SubChartStyle::Detail));
}

void ViewDetailUI::CountStreamTicks()
{
    if (!quote || quote->matchTime.empty() || !detailsLoaded)
        return;
    DravelStock* stock = Subscriptions().Stock(quote->symbol);
    if (!stock || stock->IsEmpty())
        return;
    // Only the trades after those counted are read.
    std::vector<MatchTick> ticks;
    SubscriptionHub::Instance().CopyTicksFrom(quote->symbol, static_cast<std::size_t>(std::max(0, ticksConsumed)), ticks);
    for (const MatchTick& tick : ticks) {
        // The trade's level in whole hundredths (40.80 arrives as 40.7999...); a price no level can
        // hold is left out.
        if (!std::isfinite(tick.price) || std::fabs(tick.price) >= std::numeric_limits<int>::max() / 100.0)
            continue;
        tickVolumeByPrice[static_cast<int>(HundredthsOf(tick.price))] += tick.volume;
    }
    ticksConsumed += static_cast<int>(ticks.size());
}

void ViewDetailUI::BuildDescription()
{
    if (!m_descriptionViewer || !quote)
        return;
    std::vector<std::string> lines = { "<b>", IndicatorCaptions::DescriptionLine(*quote), "</b>" };
    if (lines == m_descriptionViewer->documentText)
        return;
    m_descriptionViewer->documentText = std::move(lines);
    m_descriptionViewer->ApplyDocument(false, 0);
}

void ViewDetailUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    if (IsEmbedded()) {
        if (MainFrameHost* frame = Frame()) {
            frame->ToolbarNoOp(1);
            frame->SetToolbarButtons(5);
            frame->ShowBottomBar(false);
            frame->SetTitle("");
        }
    }
    FitToMainFrame();
    detailsPending = false;
    quoteDirty = true;
    for (VC_Button* button : m_periodButtons)
        ShowControl(button, true);
    if (quote && quote->isEmerging) {
        periodIndex = Day;
        for (int i = 0; i < kPeriodCount; ++i)
            ShowControl(PeriodButton(i), i == Day);
    }
    SelectPeriod(PeriodButton(periodIndex));
}

void ViewDetailUI::OnClose()
{
    quote.reset();
    stripScroller.reset();
    CustomUI::OnClose();
}

void ViewDetailUI::GoBack(VC_Control*)
{
    if (MainFrameHost* frame = Frame())
        frame->GoBack(true);
}

void ViewDetailUI::OnLinkClicked(VC_Control*, const std::string& link)
{
    if (link.size() < 3 || !quote)
        return;
    MainFrameHost* frame = Frame();
    if (!frame)
        return;
    if (link[0] == '1')
        frame->OpenStock(quote->symbol, "", "", "");
    else if (link[0] == '2')
        frame->OpenIndustryPageForStock(quote->symbol);
}
