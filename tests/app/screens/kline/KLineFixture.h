#pragma once
// The K-line detail page on the headless host: a window whose data hub keeps the requests it sends
// (with a token, so that they are sent), the Taiwan clock frozen in a trading day's session, and
// helpers that fill the hub's lists as its replies would.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/TaiwanMoment.h"
#include "tests/app/screens/KLineHubRows.h"

#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "net/HTTPRequest.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/kline/ViewDetailUI.h"
#include "shell/ColorText.h"
#include "shell/StringPreset.h"
#include "ui/DrawPrimitives.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"

#include <string>
#include <vector>

class KLineFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        hub().marketDataToken.Set("token");
        // A token of now, which the hub's tick keeps.
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().isTradingDay.Set(true);
        UseChartColours();
    }
    // The chart colours, as the main frame reads them at its start.
    static void UseChartColours()
    {
        for (int i = 0; i < kChartPaletteSize; ++i)
            ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(7001 + i));
    }
    void TearDown() override
    {
        screen = nullptr;
        Release();
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ChartPalette.fill(ColorF { 0, 0, 0, 1 });
        ScreenFixture::TearDown();
    }

    // The page opened on the stock with the period and shown, as the main frame opens it.
    ViewDetailUI* OpenPage(const std::string& symbol = "2330", int period = ViewDetailUI::Day)
    {
        screen = new ViewDetailUI();
        EXPECT_TRUE(screen->Open(false));
        screen->OpenStock(symbol, period);
        screen->SetVisible(true);
        Frames(1);
        return screen;
    }

    // The paths of the requests sent since the last call, taken from the connection.
    std::vector<std::string> TakeSent()
    {
        std::vector<std::string> urls;
        while (RefPtr<HTTPRequest> request = connection.Next())
            urls.push_back(request->GetUrl());
        return urls;
    }
    static bool Has(const std::vector<std::string>& urls, const std::string& part)
    {
        for (const std::string& url : urls) {
            if (url.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // Days of March 2025 from the 3rd, weekdays only, rising by 1 from 100.
    void FillDays(int count, const std::string& key = "2330")
    {
        auto& list = hub().dayKLineList;
        list.Clear();
        int day = 3;
        for (int i = 0; i < count; ++i) {
            char date[24];
            std::snprintf(date, sizeof date, "202503%02d", day);
            const float close = 100.0f + static_cast<float>(i);
            list.PushBack(Candle(date, close - 0.5f, close + 1, close - 1, close, 1000 + i));
            day += (day % 7 == 0) ? 3 : 1;
            if (day > 31)
                day = 31;
        }
        SetKey(list, key);
    }
    ViewDetailUI* screen { nullptr };
};
