// The quote browser's intraday series: one point per traded minute from the stock's minute bars,
// the live point of the minute being formed, the limit and deviation bands of the price axis, the
// eleven price labels and the volume scale, and the point the cross-hair picks with its texts.
#include "screens/browse/ViewBrowseUI.h"

#include "data/InstrumentTicks.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/charts/IntradayValues.h"
#include "shell/FormatTemplate.h"
#include "shell/NumberFormat.h"
#include "shell/PriceFormat.h"
#include "shell/QuoteReference.h"
#include "shell/RunningShare.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/OwnScreenMessage.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kMinuteLabel = 109;
constexpr int kPriceText = 9;
constexpr int kPointInfoText = 124;
constexpr int kLabelCount = 11;
// Counted in bytes and including the markup. With a seven-character colour, the font tags and the
// trailing blank of the price part take 30 of the 63, which leaves 33 for the figures.
constexpr std::size_t kPartLimit = 63;

// Seconds from 09:00 of an "hh:mm" label; 0 for a label that does not read.
int32_t SecondsOfLabel(const std::string& label)
{
    int hour = 0, minute = 0;
    if (std::sscanf(label.c_str(), "%d:%d", &hour, &minute) != 2)
        return 0;
    // 540 is 09:00 in minutes, so "09:01" gives 60 and "13:30" gives 16200; a label before the
    // opening gives a negative number.
    return (hour * 60 + minute - 540) * 60;
}

std::string Part(std::string text)
{
    if (text.size() > kPartLimit)
        text.resize(kPartLimit);
    return text;
}

} // namespace

// Sets the limit band, the range band and axisReference from the current quote. It has to run
// before RebuildPriceAxis, which centres the axis on axisReference.
void ViewBrowseUI::ComputeBands()
{
    // Without a reference price the bands and the axis stand around the day's own prices.
    const double r = AxisCentre(stock.referencePrice, stock.dayHigh, stock.dayLow, stock.price);
    // A stock without limits gets the intraday charts' substitute band, from the day's range (never
    // from the axis this band sets, which would widen it on every quote).
    limitBandTop = stock.limitUpPrice;
    limitBandBottom = stock.limitDownPrice;
    SubstituteLimits(r, stock.dayHigh, stock.dayLow, limitBandTop, limitBandBottom);
    double e = 0;
    if (r > 0) {
        e = std::max(std::fabs(stock.dayHigh - r), std::fabs(stock.dayLow - r)) / r;
        // Takes the larger move of the day in whole percent plus one, at most 10%. With a
        // reference of 100, a high of 103.2 and a low of 99, the move of 3.2% becomes 4% and the
        // band runs from 96 to 104. A high or low still at 0 counts as a move of 100% and ends at
        // the cap.
        e = std::min((std::trunc(e * 100) + 1) / 100, 0.1);
    }
    rangeBandTop = (1 + e) * r;
    rangeBandBottom = (1 - e) * r;
    axisReference = r;
}

void ViewBrowseUI::BlankPriceLabels()
{
    noIntradayData = true;
    priceAxisLabels.clear();
    // No minutes yet (before the open): the grid stands without figures rather than reading 0 on
    // every line.
    const int height = realTimePanel ? realTimePanel->GetHeight() : 0;
    // Eleven empty labels spread over the full height, so the grid keeps its lines: a panel 200
    // high gets them at 0, 20 and so on to 200.
    for (int k = 0; k < kLabelCount; ++k)
        priceAxisLabels.push_back({ std::string(), height * k / 10 });
    volumeAxisMax = 0;
}

// Rebuilds the whole point line from the closed minute bars. UpdateLivePoint later adds the
// running minute on top and relies on the cumulative volume stored here.
void ViewBrowseUI::BuildMinutePoints()
{
    noIntradayData = false;
    referencePrice = stock.referencePrice;
    ComputeBands();
    minutePoints.clear();
    ApplyAxisMode();
    // Running sum over the bars: volumes of 10, 5 and 7 give 10, 15 and 22. The last value is what
    // UpdateLivePoint sets against the day's total.
    int32_t cumulative = 0;
    for (const KBarRecord& bar : stock.bars) {
        BrowsePoint& point = minutePoints.emplace_back();
        point.barText = bar.date;
        point.timeLabel = bar.label;
        point.second = SecondsOfLabel(bar.label);
        point.open = bar.open;
        point.close = bar.close;
        point.high = bar.high;
        point.low = bar.low;
        point.averagePrice = bar.averagePrice;
        point.volume = bar.volume;
        cumulative += bar.volume;
        point.cumulativeVolume = cumulative;
    }
    // Reset before the axis is rebuilt, or a live point from before the new bars would still count
    // towards the highest close and volume.
    livePoint.second = -1;
    if (!minutePoints.empty()) {
        RebuildPriceAxis();
        return;
    }
    SendToOwnScreens(*this, EventQuoteInvalid, 0, 0);
    // Sets noIntradayData again, which was cleared at the top on the assumption that bars would
    // come.
    BlankPriceLabels();
}

// Runs on the quote rather than on the bars: it forms the point of the minute not yet closed and
// refreshes the axis with it. The closed points are left as they are.
void ViewBrowseUI::UpdateLivePoint()
{
    referencePrice = stock.referencePrice;
    ComputeBands();
    ApplyAxisMode();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The result of the scan is not checked. A time that does not read leaves zeros, which puts s
    // at -32400, far before the opening, so no live point follows a bar of the session.
    std::sscanf(stock.matchTime.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute, &second);
    const int32_t s = second + 60 * (minute + 60 * hour - 540);
    // Rounds up to the end of the minute: a match at 09:05:20 gives s = 320 and minuteEnd = 360,
    // while 09:05:00 stays at 300. The double remainder keeps this right before the opening, where
    // s is negative: -20 becomes 0.
    const int32_t minuteEnd = s % 60 == 0 ? s : s + 60 - ((s % 60) + 60) % 60;
    livePoint.second = -1;
    if (!minutePoints.empty()) {
        const BrowsePoint& last = minutePoints.back();
        // A live point exists only while the last match lies beyond the last closed bar and the
        // session has not reached its end. Once the bar of that minute arrives, the bar stands in
        // its place.
        if (last.second < tradingSeconds && last.second < minuteEnd) {
            // Starts as a copy of the last bar, so the average price carries over; the time,
            // volumes and prices are replaced below. It stands one minute after that bar, even if
            // the match is several minutes later.
            BrowsePoint live = last;
            live.second = last.second + 60;
            live.volume = RunningShare(stock.totalVolume, last.cumulativeVolume);
            live.cumulativeVolume = stock.totalVolume;
            live.open = live.close = live.high = live.low = static_cast<float>(stock.price);
            // Turns the seconds back into a clock time: 360 gives 9 and 6, and 16200 gives 13 and
            // 30.
            live.timeLabel = GetString(kMinuteLabel, 9 + live.second / 3600, (live.second / 60) % 60);
            livePoint = std::move(live);
        }
        RebuildPriceAxis();
    } else {
        BlankPriceLabels();
    }
    detailsDirty = true;
}

// Works out the price range, the eleven labels and the volume scale from the closed points and the
// live one. It uses closes only, not the highs and lows of the minutes.
void ViewBrowseUI::RebuildPriceAxis()
{
    if (minutePoints.empty())
        return;
    int32_t maxVolume = 0;
    double maxClose = 0;
    double minClose = 999999;
    int32_t highCandidate = -1;
    int32_t lowCandidate = -1;
    const auto consider = [&](const BrowsePoint& point, int32_t index) {
        maxVolume = std::max(maxVolume, point.volume);
        // The strict comparison keeps the first of several equal closes, so the mark stays on the
        // earliest minute that reached the price.
        if (point.close > maxClose) {
            maxClose = point.close;
            highCandidate = index;
        }
        if (point.close < minClose) {
            minClose = point.close;
            lowCandidate = index;
        }
    };
    for (std::size_t i = 0; i < minutePoints.size(); ++i)
        consider(minutePoints[i], static_cast<int32_t>(i));
    // The live point takes the index just past the last closed one, which BuildPointInfo also
    // reads as the live point.
    if (livePoint.second >= 0)
        consider(livePoint, static_cast<int32_t>(minutePoints.size()));

    const double u = axisReference;
    const double w = std::fabs(maxClose - u);
    const double b = std::fabs(minClose - u);
    double top = maxClose;
    double bottom = minClose;
    // Mirrors the larger distance so that the reference stays in the middle: closes from 98 to 103
    // around 100 give 97 to 103.
    if (w > b) {
        top = u + w;
        bottom = u - w;
    } else if (w < b) {
        top = u + b;
        bottom = u - b;
    }
    // With the button up the axis can only widen here, so a close beyond it is not cut off. With
    // the button down it stays as ApplyAxisMode left it.
    if (!(modeButton && modeButton->IsDown())) {
        priceAxisTop = std::max(priceAxisTop, top);
        priceAxisBottom = std::min(priceAxisBottom, bottom);
    }
    GetPriceFormat(static_cast<float>(top), priceFormat, TickTableOf(stock.symbol));

    priceAxisLabels.clear();
    const int h = (realTimePanel ? realTimePanel->GetHeight() : 0) / 2;
    const double upper = priceAxisTop - axisReference;
    const double lower = axisReference - priceAxisBottom;
    // Five labels from the top down to just above the centre; the next loop adds six from the
    // centre to the bottom, which makes the eleven of kLabelCount. With a top of 110, a reference
    // of 100 and a half height of 100, the label for k = 1 reads 108 at position 20.
    for (int k = 0; k < 5; ++k) {
        const double e = upper / 5;
        // A flat half spreads its labels evenly.
        const int position = upper != 0 ? static_cast<int>(k * e * h / upper) : k * h / 5;
        priceAxisLabels.push_back({ FormatTemplate(priceFormat, { priceAxisTop - k * e }), position });
    }
    for (int k = 0; k <= 5; ++k) {
        const double f = lower / 5;
        const int position = lower != 0 ? static_cast<int>(k * f * h / lower + h) : k * h / 5 + h;
        priceAxisLabels.push_back({ FormatTemplate(priceFormat, { axisReference - k * f }), position });
    }
    if (maxVolume > 0) {
        // Rounds up to the next ten: 123 becomes 130 and 120 stays 120.
        volumeAxisMax = (maxVolume + 9) / 10 * 10;
        highIndex = highCandidate;
        lowIndex = lowCandidate;
        ClearPickedPoint();
    } else {
        volumeAxisMax = 0;
    }
}

// Finds the minute under the cursor. The search depends on the points being in time order, as it
// stops at the first one that starts right of the cursor.
void ViewBrowseUI::PickPointAtCursor()
{
    if (minutePoints.empty() || cursorX < 0 || cursorY < 0)
        return;
    const float width = realTimePanel ? static_cast<float>(realTimePanel->GetWidth()) : 0.0f;
    // Half the width of a minute's bar, which fills three quarters of its minute: at 0.1 pixels
    // per second a minute is 6 wide and half is 2.25.
    const float half = pixelsPerSecond * 60 * 0.75f / 2;
    bool stopped = false;
    float lastX = 0;
    for (std::size_t i = 0; i < minutePoints.size(); ++i) {
        const float x = (static_cast<float>(minutePoints[i].second) + 0.005f) * pixelsPerSecond;
        lastX = x;
        if (x < 0 || x > width + 0.5f)
            continue;
        const float cx = static_cast<float>(cursorX);
        if (cx >= x - half && cx <= x + half) {
            hoverIndex = static_cast<int32_t>(i);
            stopped = true;
            break;
        }
        // The cursor is in the gap before this bar, so the previous minute is taken: with points
        // at 6 and 12 and half at 2.25, a cursor at 9 picks the first. Left of the very first bar,
        // that bar is taken.
        if (cx < x - half) {
            hoverIndex = i == 0 ? 0 : static_cast<int32_t>(i - 1);
            stopped = true;
            break;
        }
    }
    // Right of the last bar the last closed minute is picked; the live point is not reached with
    // the cursor.
    if (!stopped && lastX < static_cast<float>(cursorX))
        hoverIndex = static_cast<int32_t>(minutePoints.size() - 1);
    BuildPointInfo();
}

// Returns the texts to the newest point, the live one if there is any. While the cross-hair is on
// nothing changes, so a refresh of the axis does not take away the minute the user is looking at.
void ViewBrowseUI::ClearPickedPoint()
{
    if (minutePoints.empty() || crosshairOn)
        return;
    hoverIndex = livePoint.second >= 0 ? -1 : static_cast<int32_t>(minutePoints.size() - 1);
    BuildPointInfo();
}

void ViewBrowseUI::BuildPointInfo()
{
    if (minutePoints.empty())
        return;
    const bool live = hoverIndex < 0 || hoverIndex >= static_cast<int32_t>(minutePoints.size());
    const BrowsePoint& p = live ? livePoint : minutePoints[static_cast<std::size_t>(hoverIndex)];
    const int height = realTimePanel ? realTimePanel->GetHeight() : 0;
    // The same offset and scale as in PickPointAtCursor, so that the cross-hair line falls on the
    // bar that was picked.
    hoverPointX = static_cast<int32_t>((static_cast<float>(p.second) + 0.005f) * pixelsPerSecond);
    const double span = priceAxisTop - priceAxisBottom;
    // With an axis from 90 to 110 and a height of 200, a close of 105 lies at 50 from the top. A
    // flat axis would divide by zero, so the middle is used.
    hoverPointY = span != 0 ? static_cast<int32_t>((priceAxisTop - p.close) * height / span) : height / 2;
    if (xLabel)
        xLabel->SetCaption(p.timeLabel);
    if (yLabel)
        yLabel->SetCaption(GetString(kPriceText, static_cast<double>(p.close)));

    // Without a reference price there is no change to tell, as the quote header says ("--").
    const std::optional<ShownChange> shown = ChangeFromReference(p.close, referencePrice);
    const int sign = shown ? shown->sign : 0;
    // The newest point is the live price's: in the old look while the quote stream is away, as the
    // header beside it.
    const bool newest = live || hoverIndex + 1 == static_cast<int32_t>(minutePoints.size());
    const bool old = newest && Looks().Old(StreamSource::Quote(currentSymbol));
    const char* colour = streamlook::Hex(old, sign > 0 ? "#e13b3b" : sign < 0 ? "#31a931" : "#ffffff");
    std::string price = StringPrintf("<font color=\"%s\">%.02f %s%s</font> ", colour, static_cast<double>(p.close),
        shown ? shown->text.c_str() : kNoChangeText, shown ? shown->Arrow().c_str() : "");
    // The emerging board counts shares: its minute volume reads in lots, as its ticks and totals do.
    std::string lots = std::to_string(p.volume);
    if (stock.isEmerging)
        FormatThousandths(p.volume, lots);
    const std::string volume = StringPrintf("<font color=\"%s\">%s</font>", colour, lots.c_str());
    // The average is coloured by its own side of the reference, so it can be green while the price
    // is red.
    const int averageSide = SideOfReference(p.averagePrice, referencePrice);
    const char* averageColour = streamlook::Hex(old, averageSide > 0 ? "#e13b3b" : averageSide < 0 ? "#31a931" : "#ffffff");
    const std::string average = StringPrintf("<font color=\"%s\">%.02f</font>", averageColour, static_cast<double>(p.averagePrice));
    // Tested only here, so the cross-hair position and the axis captions are updated even without
    // a description view.
    if (!description)
        return;
    description->documentText.clear();
    description->documentText.push_back("<b>");
    description->documentText.push_back(GetString(kPointInfoText, p.timeLabel, Part(price), Part(average), Part(volume)));
    description->documentText.push_back("<br>");
    description->ApplyDocument(false, 0);
}
