/*
 * Adapts the index future's big-K chart to the after-hours session, which its hour axis runs from
 * 15:00 to 05:00. It supplies the session test, the hub requests and the hour labels, and merges
 * quotes by the after-hours rules, with minute bars taking a different path from day, week and
 * month bars.
 */
#include "screens/bigk/MarketFutureAfterHoursBigKUI.h"

#include "data/GameCenter.h"
#include "Plinth/ui/VC_Control.h"
#include "screens/bigk/BigKBarLoading.h"
#include "screens/bigk/BigKQuoteMerge.h"
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"

bool MarketFutureAfterHoursBigKUI::IsSameSession(const KBarRecord& bar, const KBarRecord& previous) const
{
    return IsSameAfterHoursSession(bar, previous);
}

void MarketFutureAfterHoursBigKUI::MergeQuoteIntoBars()
{
    if (periodType == BigKMinute) {
        QuoteStamp stamp;
        // Minute bars take quotes of hours 15 to 23 and 0 to 4: 04:59 is merged, 05:00 and 14:59
        // are not. The stamp is read before its hour is tested, and the merge runs last, once
        // there are bars and a positive minute length.
        if (!bars.empty() && ReadQuoteStamp(quoteTimeText, stamp) && !(stamp.hour >= 5 && stamp.hour <= 14)
            && MinutesOfButton(selectedMinuteButton) > 0
            && MergeQuoteIntoMinuteBars(MinutesOfButton(selectedMinuteButton), stamp.date, stamp.hour, stamp.minute,
                   stamp.second)
                == QuoteMerge::Gap)
            AskForMinuteBarsWithin(kGapAsk);
    } else {
        GameCenter* hub = Hub();
        // The merge gets the first live record's label, or an empty text without one, and a way to
        // ask for the next trading day, which yields an empty text when there is no hub.
        MergeAfterHoursQuote(bars, CurrentQuote(), periodType, 0, liveBars.empty() ? std::string() : liveBars.front().label,
            [hub](const std::string& date) {
                std::string next;
                if (hub)
                    hub->NextTradingDay(next, date);
                return next;
            });
    }
    if (crosshairActive && c.ChartPanel) {
        QuoteStamp stamp;
        if (ReadQuoteStamp(quoteTimeText, stamp) && !(stamp.hour >= 5 && stamp.hour <= 14))
            OnChartPointerMove(c.ChartPanel, pointerX, pointerY);
    }
}

QuoteMerge MarketFutureAfterHoursBigKUI::MergeQuoteIntoMinuteBars(int minutes, const std::string& date, int hour,
    int minute, int second)
{
    // The date's year, month and day as well: the after-hours merge places the quote's session
    // by them.
    QuoteStamp stamp;
    // Read before the time is set, so the caller's hour, minute and second are the ones that stay.
    ReadQuoteStamp(date, stamp);
    stamp.hour = hour;
    stamp.minute = minute;
    stamp.second = second;
    BigKQuote quote;
    quote.last = lastPrice;
    quote.count = quoteCount;
    return MergeAfterHoursMinuteQuote(bars, minutes, stamp, quote);
}

const MarketFutureBigKUI::SessionRequests& MarketFutureAfterHoursBigKUI::Requests() const
{
    // Built once, so the returned reference stays valid. The inner three stand in the order day,
    // week, month.
    static const SessionRequests requests { &GameCenter::RequestTxfAfterHoursMinuteKLine,
        { &GameCenter::RequestTxAfterHoursDayKLine, &GameCenter::RequestTxAfterHoursWeekKLine,
            &GameCenter::RequestTxAfterHoursMonthKLine },
        &GameCenter::RequestTxfAfterHoursDetails };
    return requests;
}

void MarketFutureAfterHoursBigKUI::BuildHourLabels()
{
    const int w = c.RealTimePanel ? c.RealTimePanel->GetWidth() : 0;
    realtimeTimeLabels.resize(15);
    // Fifteen labels span fourteen hours: j = 0 gives 15, j = 9 wraps to 00, j = 14 gives 05.
    // Multiplying before dividing keeps rounding from adding up: at a width of 600, label 1 stands
    // at 42 and label 13 at 557.
    for (int j = 0; j < 15; ++j) {
        AxisLabel& label = realtimeTimeLabels[static_cast<std::size_t>(j)];
        label.text = StringPrintf("%02d", (j + 15) % 24);
        label.position = j * w / 14;
    }
    realtimeTimeLabels.back().position = w;
}
