#include "screens/dashboard/ViewExpUnitUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dashboard/ChartUnitSeries.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ChartPainter.h"
#include "ui/PanelBox.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"
#include "ui/AxisDateLabels.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kTitleText = 98;
constexpr int kBarCount = 999;

} // namespace

void ViewExpUnitUI::ResetFeed()
{
    RestartFeed();
}

void ViewExpUnitUI::SetIndex(int number)
{
    SelectUnit(number, number == 1 ? 3001 : number == 101 ? 3004 : 0);
}

void ViewExpUnitUI::SelectUnit(int number, int firstText)
{
    char code[16];
    std::snprintf(code, sizeof code, "%03d", number);
    indexCode = code;
    titleTextId = firstText;
    if (firstText) {
        barSymbol = GetString(firstText + 1);
        quoteKey = GetString(firstText + 2);
    }
    ResetFeed();
}

void ViewExpUnitUI::RefreshTitle()
{
    if (!nameViewer || titleTextId == 0)
        return;
    const int size = nameViewer->GetFont().size * 22 / 18;
    SetDocument(nameViewer, { "<b>", GetString(kTitleText, size, GetString(titleTextId), ""), "</b>" });
}

void ViewExpUnitUI::OnShow(bool shown)
{
    ViewUnitUI::OnShow(shown);
    if (!shown || !created)
        return;
    SetDocument(fundsViewer, {});
    ShowControl(searchButton, false);
    ShowControl(deleteButton, false);
}

bool ViewExpUnitUI::NamesBarSymbol(const UiMessage& message) const
{
    return !barSymbol.empty() && message.text.size() > 4 && message.text.compare(0, 4, "sub-") == 0
        && message.text.compare(4, std::string::npos, barSymbol) == 0;
}

std::string ViewExpUnitUI::RecordText() const
{
    if (barSymbol.empty())
        return {};
    DravelStock& record = SubscriptionHub::Instance().GetOrCreateStock(barSymbol);
    switch (period) {
    case unitbars::kPeriodDay:
        return record.GetDayKText();
    case unitbars::kPeriodWeek:
        return record.GetWeekKText();
    case unitbars::kPeriodMonth:
        return record.GetMonthKText();
    default:
        return record.GetKBarsText(unitbars::PeriodMinutes(period));
    }
}

void ViewExpUnitUI::RunPeriodRequests(float seconds)
{
    if (streamKey.empty())
        return;
    if (RunMinuteCountdown(seconds))
        RequestMinuteBars();
    if (RunCandleCountdown(seconds))
        RequestCandles();
}

void ViewExpUnitUI::RequestMinuteBars()
{
    if (GameCenter* hub = CurrentHub())
        hub->RequestMinuteKLineHistory(unitbars::PeriodMinutes(period), barSymbol, false, true, GetClassName());
}

void ViewExpUnitUI::RequestCandles()
{
    if (!RecordText().empty()) {
        RebuildBars();
        return;
    }
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    // Forwarded, the reply goes to the index's record, so the hub's market lists keep their key.
    if (period == unitbars::kPeriodDay)
        hub->RequestMarketDayKLine(barSymbol, kBarCount, false, true, GetClassName());
    else if (period == unitbars::kPeriodWeek)
        hub->RequestMarketWeekKLine(barSymbol, kBarCount, false, true, GetClassName());
    else
        hub->RequestMarketMonthKLine(barSymbol, kBarCount, false, true, GetClassName());
}

void ViewExpUnitUI::Update(float seconds)
{
    ViewUnitUI::Update(seconds);
    if (!streamKey.empty()) {
        RunPeriodRequests(seconds);
    } else if (!quoteKey.empty()) {
        streamKey = Subscriptions().Index(quoteKey);
        if (!streamKey.empty())
            ShowIndexQuote();
    }
}

void ViewExpUnitUI::BuildMinuteBars()
{
    if (unitbars::BuildMinuteBars(ReadRows(RecordText()), period, unitbars::UnitKind::Index, bars))
        UpdateLastBar();
}

void ViewExpUnitUI::BuildDayBars()
{
    const std::vector<KBar> rows = ReadRows(RecordText());
    unitbars::BuildCandleBars(rows, period, unitbars::UnitKind::Index, false, bars);
    if (!rows.empty())
        UpdateLastBar();
}

void ViewExpUnitUI::BuildWeekBars()
{
    BuildDayBars();
}

void ViewExpUnitUI::BuildMonthBars()
{
    BuildDayBars();
}

bool ViewExpUnitUI::ReadQuote(IndexQuote& quote) const
{
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(quoteKey);
    if (!record || record->IsEmpty() || !record->GetQuote(quote.price, quote.change, quote.percent, quote.integer, quote.value, quote.time))
        return false;
    record->GetOpenHighLowPrevClose(quote.open, quote.high, quote.low, quote.previousClose);
    if (!std::isfinite(quote.value))
        quote.value = 0;
    return true;
}

void ViewExpUnitUI::UpdateLastBar()
{
    IndexQuote quote;
    if (bars.empty() || !IsTaiwanTimeAtOrAfter(9, 0) || !ReadQuote(quote))
        return;
    unitbars::LiveTrade trade;
    if (!unitbars::TakeTrade(quote.time, quote.price, quote.open, quote.high, quote.low, quote.integer, trade))
        return;
    trade.amount = quote.value / 100000000.0;
    unitbars::UpdateLastBar(bars, period, unitbars::UnitKind::Index, trade);
}

void ViewExpUnitUI::ShowBarInfo(const KBarRecord& bar, const KBarRecord* previous)
{
    ShowPriceLine(bar, previous);
    const char* colour = ChangeText(previous ? bar.close - previous->close : 0.0f);
    ShowIndicatorLine(bar, previous, GetString(151) + GetString(115, colour, GetString(58, bar.amount)));
}

void ViewExpUnitUI::ComputeScales()
{
    if (!bars.empty())
        unitbars::ComputeIndexScales(bars, View(), scales);
}

void ViewExpUnitUI::ArrangePanels()
{
    ShowControl(fundsPanel, false);
    ShowControl(fundsViewer, false);
    ViewUnitUI::ArrangePanels();
}

void ViewExpUnitUI::DrawVolumePanel(VC_Control* panel)
{
    if (typeIndex != 0) {
        ViewUnitUI::DrawVolumePanel(panel);
        return;
    }
    if (!panel || bars.empty())
        return;
    ChartPainter& painter = Painter();
    const auto [left, top, width, height] = PanelBox::Of(*panel);
    painter.ClipOff();
    const int whole = static_cast<int>(height);
    for (int a = 0; a < 3; ++a) {
        const float y = static_cast<float>(a * whole / 2);
        painter.SetColor(GridColour(false));
        painter.Line(left, top + y, left + width, top + y, 1);
        const auto value = static_cast<int>(static_cast<float>(scales.volumeMax) - static_cast<float>(a * scales.volumeMax) * 0.5f);
        StampValue(painter, GetString(16, value) + GetString(36), top + y);
    }
    if (scales.volumeMax <= 0)
        return;
    const float labelWidth = dateLabel ? static_cast<float>(dateLabel->GetWidth()) : 0.0f;
    float run = labelWidth;
    const float chartWidth = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : width;
    AxisDateLabels dates(painter, dateLabel, left, left + chartWidth, static_cast<int>(top + height));
    const int first = GetFirstVisible();
    const int count = static_cast<int>(bars.size());
    for (int i = 0; i < visibleBars && first + i < count; ++i) {
        const float c = (static_cast<float>(i) + 0.5f) * barSpacing;
        if (c - barSpacing / 2 > chartWidth)
            break;
        const int index = first + i;
        const KBarRecord& bar = bars[static_cast<std::size_t>(index)];
        const ColorF colour = ChangeColour(index > 0 ? bar.close - bars[static_cast<std::size_t>(index - 1)].close : 0.0f);
        const float w = 0.75f * barSpacing;
        const float barTop = top + static_cast<float>((scales.volumeMax - bar.amount) * height / scales.volumeMax);
        painter.SetColor(colour);
        painter.FillRect(left + c - w / 2, barTop, w, top + height - barTop);
        run += barSpacing;
        if (!bar.periodLabel.empty() && run > labelWidth) {
            painter.SetColor(GridColour(true));
            painter.Line(left + c, top, left + c, top + height, 1);
            dates.Place(left + c, bar.periodLabel);
            run = 0;
        }
    }
}

void ViewExpUnitUI::ShowIndexQuote()
{
    IndexQuote quote;
    if (!ReadQuote(quote))
        return;
    std::tm now {};
    GetTaiwanLocalTime(now);
    if (chartunit::IndexPreOpen(now, TradingDay()) || !std::isfinite(quote.change))
        quote.change = 0;
    const std::string amount = GetString(58, quote.value / 100000000.0);
    SetDocument(realTimeViewer, { "<b>", GetString(114, ChangeText(quote.change), GetString(9, quote.price), amount), "</b>" });
}

void ViewExpUnitUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!created)
        return;
    switch (message.id) {
    case EventKBars1Ready:
    case EventKBars5Ready:
    case EventKBars15Ready:
    case EventKBars30Ready:
    case EventKBars60Ready:
    case EventDayKTextReady:
    case EventWeekKTextReady:
    case EventMonthKTextReady:
        if (NamesBarSymbol(message))
            RebuildBars();
        break;
    case EventMinuteKBarStreamError:
        for (SessionPoll& poll : minutePolls)
            poll.Start(0.1f);
        break;
    case EventIndexStreamReady:
        if (!streamKey.empty() && message.text == streamKey)
            ShowIndexQuote();
        break;
    case EventIndexStreamError:
        ResetFeed();
        break;
    case EventMarketKLineReady:
        TakeReplyOutcome(static_cast<int>(message.param1));
        break;
    default:
        break;
    }
    ViewUnitUI::OnEvent(message, handled);
}
