#pragma once
// An intraday chart tab beside a stock page frame on the headless host: the frame has 2330 open,
// the chart draws on a recording painter, and the test sets the frame's quote and minutes as its
// feeds would. The chart is opened under a class name of its own so that its requests can be told
// from the frame's own intraday tab.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "screens/charts/AnalyseUnlistedChartUI.h"
#include "data/KLineRecords.h"
#include "ui/LargeTradeMinute.h"
#include "ui/MinuteBar.h"
#include "Plinth/ui/VC_Listbox.h"
#include "tests/support/RecordingChartPainter.h"

#include <cstdio>
#include <string>
#include <vector>

template <typename Chart>
class ChartProbe : public Chart {
public:
    explicit ChartProbe(ViewPageframeUI& host) : Chart(host) { }
    std::string GetClassName() const override { return "ChartProbe"; }

    using AnalyseRealtimeChartUI::c;
    using AnalyseRealtimeChartUI::cdpAH;
    using AnalyseRealtimeChartUI::cdpAL;
    using AnalyseRealtimeChartUI::cdpCDP;
    using AnalyseRealtimeChartUI::cdpNH;
    using AnalyseRealtimeChartUI::cdpNL;
    using AnalyseRealtimeChartUI::cursorMinute;
    using AnalyseRealtimeChartUI::ema30Points;
    using AnalyseRealtimeChartUI::ema5Points;
    using AnalyseRealtimeChartUI::cursorOn;
    using AnalyseRealtimeChartUI::highestMinute;
    using AnalyseRealtimeChartUI::limitDown;
    using AnalyseRealtimeChartUI::limitUp;
    using AnalyseRealtimeChartUI::livePoint;
    using AnalyseRealtimeChartUI::lowestMinute;
    using AnalyseRealtimeChartUI::minutePoints;
    using AnalyseRealtimeChartUI::pointerX;
    using AnalyseRealtimeChartUI::pointerY;
    using AnalyseRealtimeChartUI::PriceChartBox;
    using AnalyseRealtimeChartUI::rangeBottom;
    using AnalyseRealtimeChartUI::rangeTop;
    using AnalyseRealtimeChartUI::timeAxisLabels;
    using AnalyseRealtimeChartUI::valueAxisLabels;
    using AnalyseRealtimeChartUI::valueHigh;
    using AnalyseRealtimeChartUI::valueLow;
    using AnalyseRealtimeChartUI::volumeAxisMax;
    using AnalyseRealtimeChartUI::bookSymbol;
    using AnalyseRealtimeChartUI::BuildInfoLine;
    using AnalyseRealtimeChartUI::OnEvent;
    using AnalyseRealtimeChartUI::detailRows;
};

class IntradayChartFixture : public PageFrameFixture {
protected:
    template <typename Chart = AnalyseRealtimeChartUI>
    ChartProbe<Chart>* OpenChart()
    {
        OpenFrame();
        auto* chart = new ChartProbe<Chart>(*frame);
        EXPECT_TRUE(OpenAsTab(*chart));
        chart->SetPainter(&painter);
        Frames(1);
        return chart;
    }

    // The frame's quote: reference 100, the given day's extremes, last price and volume, and the
    // trade time "2025/03/12 hh:mm:ss".
    void Quote(double high, double low, double last, int32_t volume, const std::string& time, double limitUp = 110,
        double limitDown = 90)
    {
        frame->refPrice = 100;
        frame->limitUpPrice = limitUp;
        frame->limitDownPrice = limitDown;
        frame->dayHigh = high;
        frame->dayLow = low;
        frame->lastPrice = last;
        frame->totalVolume = volume;
        frame->matchTime = "2025/03/12 " + time;
    }
    // One minute of the frame at seconds from 09:00 with its close, volume and the same high and low.
    static MinuteBar Minute(int32_t seconds, float close, int32_t volume, float high = 0, float low = 0)
    {
        MinuteBar bar;
        bar.open = close;
        bar.close = close;
        bar.high = high > 0 ? high : close;
        bar.low = low > 0 ? low : close;
        bar.volume = volume;
        bar.seconds = seconds;
        bar.averagePrice = close;
        const int minutes = seconds / 60;
        char key[24];
        std::snprintf(key, sizeof key, "20250312%02d%02d", 9 + minutes / 60, minutes % 60);
        bar.rawTime = key;
        char text[24];
        std::snprintf(text, sizeof text, "2025/03/12 %02d:%02d", 9 + minutes / 60, minutes % 60);
        bar.time = text;
        return bar;
    }
    // The frame's large-trade minutes for the bars: the three groups' nets swing up and down through
    // the day at their own paces, the fourth is half the first.
    void LargeTradeMinutesOf(const std::vector<MinuteBar>& bars)
    {
        std::vector<LargeTradeMinute> large;
        for (const MinuteBar& bar : bars) {
            LargeTradeMinute minute;
            minute.time = bar.rawTime;
            minute.seconds = bar.seconds;
            minute.a = (bar.seconds / 60 * 13) % 40 - 15;
            minute.b = (bar.seconds / 60 * 7) % 30 - 12;
            minute.c = (bar.seconds / 60 * 5) % 20 - 9;
            minute.d = minute.a / 2;
            large.push_back(minute);
        }
        frame->largeTradeMinutes = large;
    }
    // The frame's minutes replaced and the chart rebuilt from them on the next frame.
    template <typename Probe>
    void Minutes(Probe* chart, std::vector<MinuteBar> bars)
    {
        frame->minuteBars = std::move(bars);
        // The frame announces only a rebuild that has minutes.
        if (frame->minuteBars.empty()) {
            chart->LoadMinutePoints();
            return;
        }
        Post(24, frame->minuteBars.back().seconds, static_cast<intptr_t>(frame->minuteBars.size()));
        Frames(1);
    }
    // A day candle of the hub's day K-line list; ma5 is the day row's 5-day average.
    void AddCandle(const std::string& date, float high, float low, float close, float open = 0, float ma5 = 0)
    {
        auto* candle = new GameCenter::CandleChartData;
        candle->date = date;
        candle->open = open;
        candle->high = high;
        candle->low = low;
        candle->close = close;
        candle->value1 = ma5;
        hub().dayKLineList.PushBack(candle);
    }
    // Every cell of a list, as it draws them (its own items or its source's).
    static std::vector<std::string> Cells(const VC_Listbox& list)
    {
        std::vector<std::string> cells;
        for (std::size_t i = 0; i < list.CellCount(); ++i)
            cells.push_back(list.CellText(i));
        return cells;
    }
    // The requests the probe sent whose address holds the text.
    std::vector<RefPtr<HTTPRequest>> ProbeSent(const std::string& inUrl)
    {
        std::vector<RefPtr<HTTPRequest>> mine;
        for (RefPtr<HTTPRequest>& request : TakeSent(inUrl)) {
            if (request->tag == "ChartProbe")
                mine.push_back(request);
        }
        return mine;
    }

    RecordingChartPainter painter;
};
