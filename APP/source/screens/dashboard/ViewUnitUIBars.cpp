// The stock unit's bars: built from the stock's hub record, the newest kept live from its latest
// trade, the one-minute net flow joined in, and the lines of text about a bar.
#include "screens/dashboard/ViewUnitUI.h"

#include "Plinth/base/cslock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/kline/IndicatorCaptions.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"
#include "ui/MarketColours.h"
#include "ui/StockInfo.h"

// Rebuilds the series from the hub record's text for the selected minute period. Without a stock
// or a filled record, or when the builder turns the rows down, it returns before the live update
// and before net flow is asked for again.
void ViewUnitUI::BuildMinuteBars()
{
    const DravelStock* record = stock ? Subscriptions().Stock(stock->symbol) : nullptr;
    if (!record || record->IsEmpty())
        return;
    const std::vector<KBar> rows = ReadRows(record->GetKBarsText(unitbars::PeriodMinutes(period)));
    if (!unitbars::BuildMinuteBars(rows, period, unitbars::UnitKind::Stock, bars))
        return;
    UpdateLastBar();
    AfterStockBuild();
}

void ViewUnitUI::AfterStockBuild()
{
    // New 1-minute bars carry no net flow: it is asked for again at once.
    if (period == 0 && !bars.empty())
        fundsCountdown = 0.1f;
}

void ViewUnitUI::BuildDayBars()
{
    const DravelStock* record = stock ? Subscriptions().Stock(stock->symbol) : nullptr;
    if (!record || record->IsEmpty())
        return;
    // One method serves day, week and month bars: the text follows the period, so the period has
    // to be set before the call, and anything but week or month reads the day text. The net flow
    // countdown is not touched here, since ApplyNetFlow joins into 1-minute bars alone.
    const std::string text = period == unitbars::kPeriodWeek ? record->GetWeekKText()
        : period == unitbars::kPeriodMonth                  ? record->GetMonthKText()
                                                            : record->GetDayKText();
    unitbars::BuildCandleBars(ReadRows(text), period, unitbars::UnitKind::Stock, stock->isEmerging, bars);
    if (!bars.empty())
        UpdateLastBar();
}

void ViewUnitUI::BuildWeekBars()
{
    BuildDayBars();
}

void ViewUnitUI::BuildMonthBars()
{
    BuildDayBars();
}

void ViewUnitUI::UpdateLastBar()
{
    if (bars.empty() || !stock || !IsTaiwanTimeAtOrAfter(9, 0))
        return;
    if (const DravelStock* record = Subscriptions().Stock(stock->symbol)) {
        bool inSession = false;
        {
            // The three conditions are read together under the hub's lock; the braces end the hold
            // before the record's getters are called below.
            CS_AutoLock guard(SubscriptionHub::Instance().Lock());
            inSession = !record->IsEmpty() && record->todayMatch && !record->preOpenMatch;
        }
        unitbars::LiveTrade trade;
        double price = 0, value4 = 0, bid = 0, ask = 0, high = 0, low = 0, open = 0;
        int volume = 0, total = 0;
        std::string timeText;
        if (inSession && record->GetLastTick(price, volume, total, value4, timeText, bid, ask)
            && record->GetDayHighLow(high, low)) {
            {
                // The day's open is the price of the first tick in the record's list, read under
                // the lock because it reaches into the list itself. With no ticks the open stays 0
                // and is passed on as such.
                CS_AutoLock guard(SubscriptionHub::Instance().Lock());
                if (!record->ticks.empty())
                    open = record->ticks.front().price;
            }
            trade.inShares = stock->isEmerging;
            // The share flag is set before this call, which fills the rest of the same trade. A
            // trade that is not taken leaves the newest bar as it was.
            if (unitbars::TakeTrade(timeText, price, open, high, low, total, trade))
                unitbars::UpdateLastBar(bars, period, unitbars::UnitKind::Stock, trade);
        }
    }
    // The pointer may be still while the bar under it has new figures: tracking it again queues
    // that bar's information for the next frame.
    if (crosshairOn)
        TrackPointer();
}

void ViewUnitUI::ApplyNetFlow()
{
    if (period != 0 || !stock)
        return;
    const DravelStock* record = Subscriptions().Stock(stock->symbol);
    if (record)
        unitbars::JoinNetFlow(bars, unitbars::ReadNetFlow(record->GetFundsFlowText()));
    // The funds line prints a figure held on the bar, so the lines are written again after the
    // join.
    ShowLatestBarInfo();
}

void ViewUnitUI::ShowPriceLine(const KBarRecord& bar, const KBarRecord* previous)
{
    std::string price = GetString(111, static_cast<double>(bar.close));
    for (int j = 0; j < 4; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // An average needs as many bars as it spans: without them it has no figure and is left out,
        // and a bar before without one is nothing to compare with.
        if (!(bar.ma[k] > 0))
            continue;
        const float* before = previous && previous->ma[k] > 0 ? &previous->ma[k] : nullptr;
        // Each average picks its preset strings by index: for j = 2, the third average, the
        // pattern is 7103 and the label 7003. The strings have to keep the order of the averages
        // in the bar.
        price += GetString(7101 + j, GetString(7001 + j), static_cast<double>(bar.ma[k]),
            IndicatorCaptions::ChangeMark(bar.ma[k], before));
    }
    SetDocument(priceViewer, { "<b>", price, "</b>" });
}

void ViewUnitUI::ShowIndicatorLine(const KBarRecord& bar, const KBarRecord* previous, const std::string& volumeLine)
{
    std::string line;
    if (typeIndex == 0) {
        line = volumeLine;
    } else if (typeIndex == 1) {
        // The unit's KD line: the three marked values after the line's own label, without letters.
        const auto j = [](const KBarRecord& b) { return 3 * b.kValue - 2 * b.dValue; };
        // J is worked out here from K and D: K 80 and D 70 give 240 - 140 = 100. The earlier J
        // needs a variable of its own because the mark is made from a pointer to it.
        const float previousJ = previous ? j(*previous) : 0;
        line = GetString(126, IndicatorCaptions::Marked(bar.kValue, previous ? &previous->kValue : nullptr),
            IndicatorCaptions::Marked(bar.dValue, previous ? &previous->dValue : nullptr),
            IndicatorCaptions::Marked(j(bar), previous ? &previousJ : nullptr));
    } else if (typeIndex <= 4) {
        line = IndicatorCaptions::KindCaption(typeIndex, bar, previous, {}, SubChartStyle::Detail);
    }
    SetDocument(volumeViewer, { "<b>", line, "</b>" });
}

void ViewUnitUI::ShowBarInfo(const KBarRecord& bar, const KBarRecord* previous)
{
    ShowPriceLine(bar, previous);
    SetDocument(fundsViewer, { IndicatorCaptions::NetFlowCaption(bar.spareValue2) });
    // The volume takes its colour from the bar's own open and close, as the candle does: open 50
    // and close 51 counts as a rise even if the bar before closed at 52.
    const char* colour = ChangeText(bar.close - bar.open);
    ShowIndicatorLine(bar, previous,
        GetString(151) + GetString(113, colour, IndicatorCaptions::VolumeText(bar.volume, bar.volumeInShares)));
}

void ViewUnitUI::ShowLatestBarInfo()
{
    if (bars.empty())
        return;
    const int last = static_cast<int>(bars.size()) - 1;
    // While the crosshair is on an older bar, its lines stay: with first visible bar 40, hover 10
    // and last bar 79, bar 50 is kept. On the newest bar the text is still refreshed.
    if (crosshairOn && GetFirstVisible() + hoverIndex < last)
        return;
    ShowBarInfo(bars.back(), last > 0 ? &bars[static_cast<std::size_t>(last - 1)] : nullptr);
}

void ViewUnitUI::ShowStockQuote()
{
    if (!stock)
        return;
    const char* colour = Looks().Hex(StreamSource::Quote(stock->symbol), ChangeText(stock->changePercent));
    // Text that came with the quote is shown as it is; the number is formatted only when that text
    // is empty.
    const std::string price = stock->priceText.empty() ? GetString(9, stock->price) : stock->priceText;
    const std::string volume = stock->volumeText.empty() ? GetString(16, stock->totalVolume) : stock->volumeText;
    SetDocument(realTimeViewer, { "<b>", GetString(114, colour, price, volume), "</b>" });
}
