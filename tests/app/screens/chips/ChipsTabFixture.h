#pragma once
// A chips tab beside a stock page frame on the headless host: the frame has 2330 open (12 March 2025,
// 10:00 Taiwan time), the tab draws on a recording painter, and helpers fill the data hub's lists as
// their replies would and pick out the requests the tab sent.
#include "tests/app/screens/KLineHubRows.h"
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/support/RecordingChartPainter.h"

#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/HolderRecords.h"
#include "Plinth/ui/UiMessage.h"
#include "shell/ColorText.h"
#include "shell/StringPreset.h"
#include "ui/DrawPrimitives.h"
#include "ui/ScreenEvents.h"

#include <cstdio>
#include <string>
#include <vector>

// A tab whose events the test hands over itself (the page frame's own tabs would take some first).
template <typename Tab>
class ChipsTabProbe : public Tab {
public:
    using Tab::Tab;
    void Event(int id, int error = 0, int sub = 0)
    {
        UiMessage message { id, error, sub, nullptr, {} };
        bool handled = false;
        Tab::OnEvent(message, handled);
    }
};

class ChipsTabFixture : public PageFrameFixture {
protected:
    void SetUp() override
    {
        PageFrameFixture::SetUp();
        for (int i = 0; i < kChartPaletteSize; ++i)
            ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(7001 + i));
    }
    void TearDown() override
    {
        ChartPalette.fill(ColorF { 0, 0, 0, 1 });
        PageFrameFixture::TearDown();
    }

    // Opens the frame and the tab; the tab's first update counts no time.
    template <typename Tab>
    ChipsTabProbe<Tab>* OpenTab()
    {
        OpenFrame();
        auto* tab = new ChipsTabProbe<Tab>(*frame);
        EXPECT_TRUE(OpenAsTab(*tab));
        tab->SetPainter(&painter);
        m_tag = tab->GetClassName();
        return tab;
    }
    // The addresses of the requests sent since the last call with the tab's class name as their tag
    // (or with none).
    std::vector<std::string> Sent(bool untagged = false)
    {
        std::vector<std::string> urls;
        const std::string wanted = untagged ? std::string() : m_tag;
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            if ((*it)->tag == wanted) {
                urls.push_back((*it)->url);
                it = connection.sent.erase(it);
            } else {
                ++it;
            }
        }
        return urls;
    }
    static bool Holds(const std::vector<std::string>& urls, const std::string& part)
    {
        for (const std::string& url : urls) {
            if (url.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // The i-th weekday before 12 March 2025 counted back from `count` days, as "YYYYMMDD", oldest first:
    // Day(count - 1, count) is 11 March 2025.
    static std::string Day(int i, int count)
    {
        int back = count - i; // weekdays before 12 March
        int year = 2025, month = 3, day = 12, weekday = 3; // a Wednesday
        static const int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        while (back > 0) {
            weekday = (weekday + 6) % 7;
            if (--day == 0) {
                if (--month == 0) {
                    month = 12;
                    --year;
                }
                day = kDays[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
            }
            if (weekday != 0 && weekday != 6)
                --back;
        }
        char text[40];
        std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
        return text;
    }
    // `count` day candles of the key, the newest on 11 March 2025, closes rising from 100.
    void FillDays(int count, const std::string& key = "2330")
    {
        auto& list = hub().dayKLineList;
        list.Clear();
        for (int i = 0; i < count; ++i) {
            const float close = 100.0f + static_cast<float>(i);
            auto* bar = Candle(Day(i, count), close - 0.5f, close + 1, close - 1, close, 1000 + i);
            bar->equivalent = 250;
            list.PushBack(bar);
        }
        SetKey(list, key);
    }
    void HoldInstitutional(int count, const std::string& key = "2330")
    {
        auto& list = hub().corporateLists[0];
        list.Clear();
        for (int i = 0; i < count; ++i) {
            auto* row = new GameCenter::CorporateData();
            row->date = Day(i, count);
            row->foreign = (i % 3 - 1) * 100;
            row->investment = 10 * i;
            row->selfEmploy = -i;
            row->column32 = 5000 + 10 * i;
            row->column37 = 800 + i;
            row->column39 = 300;
            list.PushBack(row);
        }
        SetKey(list, key);
    }
    void HoldFunds(const std::string& key = "2330")
    {
        auto& list = hub().fundHoldingList;
        list.Clear();
        for (int i = 0; i < 3; ++i) {
            auto* fund = new GameCenter::StockFundHoldings();
            fund->column0 = "202502";
            fund->column1 = "Fund " + std::to_string(i);
            fund->column2 = 1000;
            fund->column3 = 100 * (i - 1);
            fund->column4 = 1.0f;
            fund->column5 = 0.5f * static_cast<float>(i);
            list.PushBack(fund);
        }
        SetKey(list, key);
    }

    RecordingChartPainter painter;

private:
    std::string m_tag;
};
