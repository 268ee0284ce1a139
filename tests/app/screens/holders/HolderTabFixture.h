#pragma once
// The holder tabs over a stock page of the test's own making (2330 open, its quote values set by the
// test) on the headless host, drawing on a recording painter; the tab's events are handed over by the
// test.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/UiMessage.h"
#include "stream/SubscriptionHub.h"
#include "ui/StockPageHost.h"

#include <string>

class FakeStockPage : public StockPageHost {
public:
    const std::string& GetCurrentSymbol() const override { return symbol; }
    StockInfo* GetOpenedStock() const override { return opened; }
    void ConsumeRealtimeItems() override { ++consumed; }

    std::string symbol { "2330" };
    // The page's own record of the opened stock, when the test gives one.
    StockInfo* opened { nullptr };
    int consumed { 0 };
};

template <typename Tab>
class HolderTabProbe : public Tab {
public:
    using Tab::Tab;
    void Event(int id, int error = 0, int sub = 0)
    {
        UiMessage message { id, error, sub, nullptr, {} };
        bool handled = false;
        Tab::OnEvent(message, handled);
    }
};

template <typename Tab>
class HolderTabFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        hub().marketDataToken.Set("token");
        // A token of now, which the hub's tick keeps.
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
    }
    void TearDown() override
    {
        tab = nullptr;
        Release();
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    void OpenTab(int frames = 2)
    {
        tab = new HolderTabProbe<Tab>(page);
        ASSERT_TRUE(tab->Open(true));
        tab->SetPainter(&painter);
        Frames(frames);
    }
    template <typename T>
    static void KeyFor(LockedRecordList<T>& list, const std::string& symbol)
    {
        CS_AutoLock guard(list.lock);
        list.key = symbol;
    }

    FakeStockPage page;
    HolderTabProbe<Tab>* tab { nullptr };
    RecordingChartPainter painter;
};
