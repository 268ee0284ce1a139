#pragma once
// A chips chart on the headless host: a bare screen that loads one of the chips tabs' layouts and
// binds a chart with the given settings to it, its panels at a known place and size, drawing on a
// recording painter. Rows are added by hand, oldest first, one a weekday from 4 March 2024.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/TaiwanClock.h"
#include "screens/chips/ChipsChart.h"
#include "screens/chips/ChipsRows.h"
#include "shell/ColorText.h"
#include "shell/StringPreset.h"
#include "ui/CustomUI.h"
#include "ui/DrawPrimitives.h"

#include <string>
#include <tuple>

class ChipsChartHostUI : public CustomUI {
public:
    ChipsChartHostUI(std::string layout, ChipsChartSettings settings)
        : chart(rows, settings)
        , m_layout(std::move(layout))
    {
    }

    std::string GetClassName() const override { return "ChipsChartHostUI"; }
    UI* CreateInstance() const override { return nullptr; }
    std::string GetLayoutFileName() const override { return m_layout; }

    ChipsRowList<ChipsRow> rows;
    ChipsChart chart;

protected:
    void OnCreate(UICreateContext& context) override
    {
        CustomUI::OnCreate(context);
        chart.Bind(*this);
    }

private:
    std::string m_layout;
};

class ChipsChartFixture : public ScreenFixture {
protected:
    static constexpr int kLeft = 10;
    static constexpr int kChartTop = 40;
    static constexpr int kWidth = 600;
    static constexpr int kChartHeight = 300;
    static constexpr int kBandTop = 400;
    static constexpr int kBandHeight = 300;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        for (int i = 0; i < kChartPaletteSize; ++i)
            ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(7001 + i));
    }
    void TearDown() override
    {
        host = nullptr;
        chart = nullptr;
        ChartPalette.fill(ColorF { 0, 0, 0, 1 });
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    ChipsChart& Open(const std::string& layout, ChipsChartSettings settings)
    {
        host = new ChipsChartHostUI(layout, settings);
        EXPECT_TRUE(host->Open(true));
        Frames(1);
        chart = &host->chart;
        chart->SetPainter(&painter);
        for (auto [panel, top, height] : { std::tuple { chart->chartPanel, kChartTop, kChartHeight },
                 std::tuple { chart->bigPanel, kBandTop, kBandHeight } }) {
            if (!panel)
                continue;
            panel->SetLeft(kLeft);
            panel->SetTop(top);
            panel->SetWidth(kWidth);
            panel->SetHeight(height);
        }
        chart->Reset("empty");
        return *chart;
    }

    // A row of the i-th weekday from 4 March 2024 (a Monday) with its prices.
    ChipsRow& Add(float open, float high, float low, float close)
    {
        const int i = host->rows.Count();
        const int day = 4 + (i / 5) * 7 + i % 5; // past the month's end the day only needs to differ
        ChipsRow row;
        row.shortDate = GetString(106, 3, day);
        row.fullDate = GetString(107, 2024, 3, day);
        row.open = open;
        row.high = high;
        row.low = low;
        row.close = close;
        row.volume = 1000;
        row.hasChips = true;
        host->rows.rows.push_back(row);
        return host->rows.rows.back();
    }
    void AddFlat(int count, float price = 100.0f)
    {
        for (int i = 0; i < count; ++i)
            Add(price, price + 1, price - 1, price);
    }
    // The candle batch of the last price chart drawn: 12 vertices a slot (body, then wick).
    const std::vector<ColorVertex>* Candles() const
    {
        for (auto it = painter.vertices.rbegin(); it != painter.vertices.rend(); ++it) {
            if (it->mode == 4 && it->vertices.size() % 12 == 0)
                return &it->vertices;
        }
        return nullptr;
    }

    ChipsChartHostUI* host { nullptr };
    ChipsChart* chart { nullptr };
    RecordingChartPainter painter;
};
