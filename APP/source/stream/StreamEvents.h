#pragma once
// UI messages of the streams. The "ready" messages carry the name of the record they concern as an
// owned text (the subscription id: "sub-" and the symbol, or the id the client made) and go to the
// window that asked (all windows for stream messages); the error messages carry nothing and go to
// every window, which drop their subscription ids and subscribe again.

constexpr int EventFutureMessageReady = 39;
constexpr int EventFuture3012Ready = 40;
constexpr int EventFutureDetailsReady = 41;
constexpr int EventFuture3112Ready = 42;
constexpr int EventFutureHistoryReady = 43;         // b: the period after the destination's last "."
constexpr int EventFutureStreamError = 44;
constexpr int EventStockStreamReady = 45;           // b: 1 for quote content, else 0
constexpr int EventMatchDetailsPending = 46;
constexpr int EventSellBuyStreamReady = 47;
constexpr int EventStockStreamError = 48;
constexpr int EventMinuteKBarsReady = 49;           // b: the K-bar client's period, 0 from the hub
constexpr int EventKBars1Ready = 50;
constexpr int EventFundsFlowReady = 51;
constexpr int EventKBars5Ready = 52;
constexpr int EventKBars15Ready = 53;
constexpr int EventKBars30Ready = 54;
constexpr int EventKBars60Ready = 55;
constexpr int EventDayKTextReady = 56;
constexpr int EventCorporateTextReady = 57;
constexpr int EventWeekKTextReady = 58;
constexpr int EventMonthKTextReady = 59;
constexpr int EventMinuteKBarStreamError = 60;
constexpr int EventSellBuyStreamError = 61;
constexpr int EventMatchingStreamError = 62;
constexpr int EventLatestMessageReady = 63;         // a: the number of the subscription id (no text)
constexpr int EventLatestMessageStreamError = 64;
constexpr int EventIndexStreamReady = 65;
constexpr int EventIndexStreamError = 66;
constexpr int EventBestFiveReady = 67;
constexpr int EventBestFiveStreamError = 68;
