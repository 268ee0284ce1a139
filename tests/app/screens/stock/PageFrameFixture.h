#pragma once
// A stock page frame on the headless host: the shipped archive, tables and texts, a window whose
// data hub keeps the requests it sends (with tokens, so that they are sent), the member's groups in
// that hub, the Taiwan clock frozen at a moment of a trading day, and a probe screen that hears
// what the frame tells its analysis tabs.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "data/GameCenter.h"
#include "data/StockGroupRecord.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Button.h"
#include "net/HTTPRequest.h"
#include "screens/stock/PendingTabUI.h"
#include "screens/stock/ViewPageframeUI.h"
#include "screens/stock/ViewStockUI.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"

#include <algorithm>
#include <string>
#include <vector>

// Hears the messages a page frame sends its tabs (20 to 26 and 281), and the groups' change (27),
// without taking them: one of the frame's own screens, as its tabs are.
class TabProbeUI : public PendingTabUI {
public:
    TabProbeUI() : PendingTabUI("TabProbeUI") { }

    struct Heard {
        int id;
        intptr_t a;
        intptr_t b;
        bool operator==(const Heard&) const = default;
    };

    std::vector<Heard> heard;
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const Heard& h : heard)
            ids.push_back(h.id);
        return ids;
    }

protected:
    void OnEvent(const UiMessage& message, bool& handled) override
    {
        if ((message.id >= 20 && message.id <= 27) || message.id == 281)
            heard.push_back({ message.id, message.param1, message.param2 });
        PendingTabUI::OnEvent(message, handled);
    }
};

class PageFrameFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        PrepareHub();
    }
    // The window's data hub as a signed-in user's: tokens, a trading day and three stock groups.
    void PrepareHub()
    {
        hub().marketDataToken.Set("token");
        // A token of now, which the hub's tick keeps.
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().tavToken.Set("tav-token");
        hub().isTradingDay.Set(true);
        hub().productType = 0;
        hub().LoadStockGroupsFromPoolJson(
            R"({"pool":[{"name":"B","id":"g2","stockList":[{"stock_no":"2317"}],"sort":"2"},)"
            R"({"name":"A","id":"g1","stockList":[{"stock_no":"2330"},{"stock_no":"2370"},{"stock_no":"2330"}],"sort":"1"},)"
            R"({"name":"C","id":"g3","stockList":[{"stock_no":"2330"},{"stock_no":"7332"}],"sort":"3"}]})");
    }
    void TearDown() override
    {
        probe = nullptr;
        frame = nullptr;
        Release();
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }

    // Opens the frame (and the probe) and runs the first frames: the groups load and the first
    // group's first stock opens.
    template <typename Frame = ViewPageframeUI>
    Frame* OpenFrame()
    {
        probe = new TabProbeUI();
        EXPECT_TRUE(probe->Open(false));
        auto* opened = new Frame();
        EXPECT_TRUE(opened->Open(true));
        // The probe stands where the frame's tabs stand: a screen of its own.
        opened->GetChildren().Add(probe);
        frame = opened;
        Frames(2);
        return opened;
    }

    // Opens a tab made by hand where the frame's own tabs stand: one of the frame's screens, which
    // hears what the frame tells its tabs of its stock.
    bool OpenAsTab(CustomUI& tab)
    {
        if (!tab.Open(true))
            return false;
        frame->GetChildren().Add(&tab);
        return true;
    }

    // The quote record of the symbol in the subscription hub, as the quote stream leaves it.
    void PutQuote(const std::string& symbol, const std::string& match, int session = 0, const std::string& exchange = "TSE")
    {
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        DravelStock& record = hubs.GetOrCreateStock(symbol);
        CS_AutoLock lock(hubs.Lock());
        record.bullBearRefPx = "110,90,100";
        record.match = match;
        record.dayHighLow = "105,95";
        record.exchange = exchange;
        record.tradingSession = session;
    }
    // A trade text of the stream: price, volume, total, value4, time, bid, ask, seq.
    static std::string Trade(const std::string& price, const std::string& time = "20250312095959", int total = 1500)
    {
        return price + ",3," + std::to_string(total) + ",100," + time + "," + price + "," + price + ",7";
    }

    // A tab screen shown in the frame's analysis area, in front of the frame's own tabs, as the
    // frame shows a tab.
    void ShowInFrame(CustomUI& shown)
    {
        for (const auto& [name, slot] : frame->GetTabScreens()) {
            if (slot.screen && slot.screen->IsVisible())
                slot.screen->SetVisible(false);
        }
        const LayoutObject* object = frame->GetLayout().FindObject("BgBasePanel");
        const VC_Control* area = object ? object->GetControl() : nullptr;
        ASSERT_NE(area, nullptr);
        shown.SetSize(area->GetWidth(), area->GetHeight());
        shown.MoveTo(area->GetLeft(), area->GetTop());
        shown.SetVisible(true);
        shown.BringToFront(frame);
    }

    ViewStockUI* List() { return frame ? frame->GetStockList() : nullptr; }
    // A countdown that fires on the next frame that counts time.
    static bool ArmedForTheNextFrame(float countdown) { return countdown > 0 && countdown < 0.01f; }
    std::vector<int> HeardIds() { return probe ? probe->Ids() : std::vector<int> {}; }
    void Forget()
    {
        if (probe)
            probe->heard.clear();
    }
    // The visible tab buttons' classes, left to right.
    std::vector<std::string> ShownTabs() const;
    // The question the frame's box shows, or an empty one.
    MessageBoxRequest Shown() const
    {
        auto* box = frame ? dynamic_cast<MessageBoxUI*>(frame->GetCreateContext().messageBox) : nullptr;
        return box && box->IsVisible() ? box->GetRequest() : MessageBoxRequest {};
    }
    // Answers the box shown with its default button and lets it fade out.
    void Confirm()
    {
        Post(3);
        Frames(20);
    }

    ViewPageframeUI* frame { nullptr };
    TabProbeUI* probe { nullptr };
};

inline std::vector<std::string> PageFrameFixture::ShownTabs() const
{
    std::vector<std::pair<int, std::string>> shown;
    for (const ViewPageframeUI::TabEntry& entry : frame->GetTabEntries()) {
        if (entry.button->IsVisible())
            shown.emplace_back(entry.button->GetLeft(), entry.className);
    }
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> names;
    for (auto& [left, name] : shown)
        names.push_back(name);
    return names;
}
