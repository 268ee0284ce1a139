#pragma once
// The K-line tab beside a stock page frame on the headless host: the frame has 2330 open, the tab
// draws on a recording painter and runs under a class name of its own, so that its requests can be
// told from those of the frame's own tabs. Helpers fill the data hub's lists as its replies would.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/KLineHubRows.h"

#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "screens/klinetab/AnalyseKUI.h"
#include "shell/ColorText.h"
#include "shell/StringPreset.h"
#include "tests/support/RecordingChartPainter.h"

#include <cstdio>
#include <string>
#include <vector>

class KTabProbe : public AnalyseKUI {
public:
    using AnalyseKUI::AnalyseKUI;
    std::string GetClassName() const override { return "KTabProbe"; }
    using AnalyseKUI::OnEvent;
    using AnalyseKUI::restoreButton;
    using AnalyseKUI::dialogButtons;
    using AnalyseKUI::checkPanel;
};

class KLineTabFixture : public PageFrameFixture {
protected:
    void SetUp() override
    {
        PageFrameFixture::SetUp();
        for (int i = 0; i < kChartPaletteSize; ++i)
            ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(7001 + i));
    }
    void TearDown() override
    {
        tab = nullptr;
        ChartPalette.fill(ColorF { 0, 0, 0, 1 });
        PageFrameFixture::TearDown();
    }

    KTabProbe* OpenTab()
    {
        OpenFrame();
        tab = new KTabProbe(*frame);
        EXPECT_TRUE(OpenAsTab(*tab));
        tab->SetPainter(&painter);
        // The first update after a show counts no time.
        Frames(1);
        connection.sent.clear();
        return tab;
    }
    // The addresses of the requests the tab sent since the last call (the hub sends the day's
    // price-volume request without the requester's name).
    std::vector<std::string> TabSent()
    {
        std::vector<std::string> urls;
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            if ((*it)->tag == "KTabProbe" || (*it)->url.find("priceVolumeSum") != std::string::npos) {
                urls.push_back((*it)->url);
                it = connection.sent.erase(it);
            } else {
                ++it;
            }
        }
        return urls;
    }
    static int Count(const std::vector<std::string>& urls, const std::string& part)
    {
        int n = 0;
        for (const std::string& url : urls)
            n += url.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    // Weekdays from 2025-01-02 on, closes rising by 1 from 100, in the hub's day list of the key.
    void FillDays(int count, const std::string& key = "2330")
    {
        auto& list = hub().dayKLineList;
        list.Clear();
        for (int i = 0; i < count; ++i) {
            list.PushBack(Candle(Day(i), 99.5f + static_cast<float>(i), 101.0f + static_cast<float>(i),
                99.0f + static_cast<float>(i), 100.0f + static_cast<float>(i), 1000 + i));
        }
        SetKey(list, key);
    }
    // The i-th weekday from 2025-01-02 as "YYYYMMDD".
    static std::string Day(int i)
    {
        int month = 1, day = 2, weekday = 4; // 2025-01-02 was a Thursday
        static const int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        for (int k = 0; k < i; ++k) {
            do {
                weekday = (weekday + 1) % 7;
                if (++day > kDays[month - 1]) {
                    day = 1;
                    ++month;
                }
            } while (weekday == 0 || weekday == 6);
        }
        char text[32];
        std::snprintf(text, sizeof text, "2025%02d%02d", month, day);
        return text;
    }
    static GameCenter::CalendarData* Event(const std::string& date, int kind)
    {
        auto* event = new GameCenter::CalendarData();
        event->text1 = date;
        event->text3 = date;
        event->categoryIndex = kind;
        return event;
    }
    // Every list of the day chain held for 2330.
    void HoldDayLists(int days = 40)
    {
        FillDays(days);
        hub().marketKLineLists[0].Clear();
        hub().marketKLineLists[0].PushBack(new GameCenter::MarketChartData());
        SetKey(hub().marketKLineLists[0], "Y9999");
        hub().dayCandleList.Clear();
        hub().dayCandleList.PushBack(new GameCenter::CandleData());
        SetKey(hub().dayCandleList, "2330");
        hub().corporateLists[0].Clear();
        hub().corporateLists[0].PushBack(new GameCenter::CorporateData());
        SetKey(hub().corporateLists[0], "2330");
        hub().indicatorList.Clear();
        hub().indicatorList.PushBack(new GameCenter::IndicatorData());
        SetKey(hub().indicatorList, "2330");
        hub().dayPriceVolumeList.Clear();
        hub().dayPriceVolumeList.PushBack(new GameCenter::DayPriceVolume());
        SetKey(hub().dayPriceVolumeList, "2330");
        hub().calendarList.Clear();
        hub().calendarList.PushBack(Event("19990101", 0));
        SetKey(hub().calendarList, "2330");
    }

    KTabProbe* tab { nullptr };
    RecordingChartPainter painter;
};
