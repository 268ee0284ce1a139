#pragma once
// The stock induction tab in a window on the headless host: a host page of the test's own (its
// stock, last price and live trade), the data hub's lists filled as its replies would fill them,
// and a recording chart painter beside the real one.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "data/StockListRecords.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "shell/ColorText.h"
#include "shell/SessionPoll.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "tests/support/RecordingChartPainter.h"
#include "ui/DrawPrimitives.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

struct InductionHostState {
    std::string symbol { "2330" };
    double lastPrice { 100 };
    bool inShares { false };
    bool hasTrade { false };
    InductionLiveTrade trade;
    bool hasTavState { false };
    InductionTavState tavState;
};

class TestInductionHost : public InductionHost {
public:
    explicit TestInductionHost(std::shared_ptr<InductionHostState> state)
        : m_state(std::move(state))
    {
    }
    std::string CurrentSymbol() const override { return m_state->symbol; }
    double LastPrice() const override { return m_state->lastPrice; }
    bool VolumesInShares() const override { return m_state->inShares; }
    bool LiveTrade(InductionLiveTrade& trade) const override
    {
        if (!m_state->hasTrade)
            return false;
        trade = m_state->trade;
        return true;
    }
    bool TavState(InductionTavState& state) const override
    {
        if (!m_state->hasTavState)
            return false;
        state = m_state->tavState;
        return true;
    }
    std::unique_ptr<InductionHost> Clone() const override { return std::make_unique<TestInductionHost>(m_state); }

private:
    std::shared_ptr<InductionHostState> m_state;
};

// The screen with its protected handlers reachable.
class InductionUnderTest : public AnalyseInductionUI {
public:
    using AnalyseInductionUI::AnalyseInductionUI;
    using AnalyseInductionUI::checkBoxes;
    using AnalyseInductionUI::DrawMainChart;
    using AnalyseInductionUI::DrawSubPanels;
    using AnalyseInductionUI::FillTriggerRows;
    using AnalyseInductionUI::filterButtons;
    using AnalyseInductionUI::funcButtons;
    using AnalyseInductionUI::groupListBox;
    using AnalyseInductionUI::OnSwitchClicked;
    using AnalyseInductionUI::SelectFilterTab;
    using AnalyseInductionUI::SelectFuncButton;
    using AnalyseInductionUI::SelectSignalType;
    using AnalyseInductionUI::chartPanel;
    using AnalyseInductionUI::volumePanel;
    using AnalyseInductionUI::noneLabel;
    using AnalyseInductionUI::highLowButton;
    using AnalyseInductionUI::supportPanel;
    using AnalyseInductionUI::numLabel;
    using AnalyseInductionUI::resistancePrice;
    using AnalyseInductionUI::supportPrice;
    using AnalyseInductionUI::markLabel;
    using AnalyseInductionUI::yPanel;
    using AnalyseInductionUI::infoViewer;
    using AnalyseInductionUI::captionViewer;
    using AnalyseInductionUI::ranges;
};

// 09:30 on Wednesday 2025/03/12, Taiwan time.
constexpr int64_t kTradingMorning = 1741743000;

class InductionFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(kTradingMorning);
        Host(1359, 744);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().ostrelToken.Set("ostrel-token");
        hub().isTradingDay.Set(true);
        // The main frame reads the chart palette from the texts at its start.
        for (int i = 0; i < kChartPaletteSize; ++i)
            ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(7001 + i));
    }
    void TearDown() override
    {
        screen = nullptr;
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    InductionUnderTest& Open()
    {
        screen = &OpenAt<InductionUnderTest>(1);
        return *screen;
    }

    // A screen of the induction tabs beside the test host, opened at the tab's size, after `frames` frames.
    template <typename Screen>
    Screen& OpenAt(int frames)
    {
        auto* opened = new Screen(std::make_unique<TestInductionHost>(state));
        EXPECT_TRUE(opened->Open(true));
        opened->SetSize(1359, 744);
        Frames(frames);
        return *opened;
    }

    // Daily bars, oldest first, from the date key of the first on: a slow wave with its turns.
    void FillCandles(int count, int startYear = 2024, int startMonth = 9, int startDay = 2)
    {
        auto& list = hub().dayKLineList;
        list.Clear();
        list.key = state->symbol;
        int year = startYear, month = startMonth, day = startDay;
        for (int i = 0; i < count; ++i) {
            auto* bar = new GameCenter::CandleChartData();
            bar->date = Key(year, month, day);
            const float mid = 100.0f + 12.0f * std::sin(static_cast<float>(i) / 9.0f) + static_cast<float>(i) * 0.1f;
            bar->open = mid - 0.6f * std::cos(static_cast<float>(i));
            bar->close = mid + 0.6f * std::cos(static_cast<float>(i));
            bar->high = std::max(bar->open, bar->close) + 1.2f;
            bar->low = std::min(bar->open, bar->close) - 1.1f;
            bar->volume = 2000 + (i * 733) % 5000;
            bar->amount = bar->close * bar->volume / 1000.0;
            list.PushBack(bar);
            if (++day > 28) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        }
    }
    static std::string Key(int year, int month, int day)
    {
        char text[40];
        std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
        return text;
    }
    void AddCorporate(const std::string& date, int foreign, int investment)
    {
        auto* row = new GameCenter::CorporateData();
        row->date = date;
        row->foreign = foreign;
        row->investment = investment;
        hub().corporateLists[0].key = state->symbol;
        hub().corporateLists[0].PushBack(row);
    }
    // Turning points as the service lists them, newest first.
    void FillHighLows(const std::vector<std::pair<char, std::string>>& marks)
    {
        auto& list = hub().ostrelHighLowList;
        const std::string key = list.key;
        list.Clear();
        list.key = key;
        for (const auto& [kind, date] : marks) {
            auto candle = hub().dayKLineList.FindByKey(date);
            auto* mark = new GameCenter::HighLow();
            mark->key = std::string(1, kind) + date;
            mark->high = candle ? candle->high : 0;
            mark->low = candle ? candle->low : 0;
            list.PushBack(mark);
        }
    }
    void AddSignal(const std::string& datetime, const std::string& id, float price, float change, float rate,
        const std::string& symbol = "2330")
    {
        auto* row = new GameCenter::StrategyHistory();
        row->key = datetime + symbol;
        row->symbol = symbol;
        row->id = id;
        row->name = "紀律訊號";
        row->price = price;
        row->change = change;
        row->changeRate = rate;
        hub().symbolSignalHistoryList.PushBack(row);
    }
    // The four stages answered as the data hub would answer them.
    void AnswerChain()
    {
        Frames(2);
        Post(EventKLineReady, 0, 1);
        Frames(2);
        Post(EventCorporateDataReady, 0, 0);
        Frames(2);
        Post(EventOstrelHighLowReady, 0, 0);
        Frames(20);
    }
    // One step of a tab's request chain: a part of the address it asks, the reply the data hub would
    // post for it, and the reply's second parameter.
    struct ChainStep {
        std::string asked;
        int reply;
        int sub;
    };
    // Each step asked once, one after the other as the reply of the one before comes.
    void ExpectChain(const std::vector<ChainStep>& steps, int framesPerStep = 2)
    {
        for (const ChainStep& step : steps) {
            EXPECT_EQ(SentTo(step.asked), 1) << step.asked;
            Post(step.reply, 0, step.sub);
            Frames(framesPerStep);
        }
    }

    // How a tab is kept through the daily reset: shown, hidden at it and shown after it, or shown
    // with the market data's token dropped by the reset before the tab hears of it.
    enum class Kept { Shown, Hidden, ShownWithoutToken };
    static const char* KeptName(Kept kept)
    {
        return kept == Kept::Hidden   ? "hidden at the reset, shown after it"
            : kept == Kept::Shown     ? "shown at the reset"
                                      : "shown at the reset, the token dropped by it";
    }
    // The daily reset as the program sends it, the tab kept so, up to where its chain asks again: a
    // hidden tab asks nothing (no ask to `firstAsk`) until it is shown again, a tab without the token
    // nothing until the new token comes.
    void KeepThroughTheReset(UI& tab, Kept kept, const std::string& firstAsk)
    {
        if (kept == Kept::Hidden)
            tab.SetVisible(false);
        if (kept == Kept::ShownWithoutToken)
            hub().marketDataToken.Set("");
        RearmAllSessionPolls();
        Post(EventDailyReset);
        Frames(2);
        if (kept == Kept::ShownWithoutToken) {
            EXPECT_EQ(SentTo(firstAsk), 0) << "nothing goes without the token";
            hub().marketDataToken.Set("token");
            Post(EventAuthTokenReady, 0, 0);
            Frames(2);
        }
        if (kept == Kept::Hidden) {
            EXPECT_EQ(SentTo(firstAsk), 0) << "a hidden tab asks nothing";
            tab.SetVisible(true);
            Frames(2);
        }
    }
    // Once through the new day's chain, the tab hidden and shown again asks none of `asks`: it takes
    // what the chain brought as held.
    void ExpectHeldAtTheNextShow(UI& tab, const std::vector<std::string>& asks)
    {
        connection.sent.clear();
        tab.SetVisible(false);
        tab.SetVisible(true);
        Frames(3);
        for (const std::string& ask : asks)
            EXPECT_EQ(SentTo(ask), 0) << ask;
    }
    int SentTo(const std::string& part) const
    {
        int count = 0;
        for (const auto& request : connection.sent) {
            if (request && request->url.find(part) != std::string::npos)
                ++count;
        }
        return count;
    }

    std::shared_ptr<InductionHostState> state { std::make_shared<InductionHostState>() };
    InductionUnderTest* screen { nullptr };
};
