#pragma once
// A stock page frame's analysis tab against the simulator in session: the window of a product with
// the watch list of 2330, the quote and best-five stream pools, the chart palette of the string table, the tokens of the market-data
// centre and (for the Tav product) of the product's API, and a tab of the frame brought to the
// frame's analysis area in front of the one shown there.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "shell/ColorText.h"
#include "shell/StringPreset.h"
#include "stream/TukStockStompClient.h"

class TabOnTheSimulator : public ScreenOnTheSimulator<PageFrameFixture> {
protected:
    void StartProduct(int product)
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(product));
        TukStockStompClient::CreatePool();
        hub().isTradingDay.Set(true);
        hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"}],"sort":"1"}]})");
        for (int i = 0; i < kChartPaletteSize; ++i)
            ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(7001 + i));
    }
    void TearDown() override
    {
        probe = nullptr;
        frame = nullptr;
        ChartPalette.fill(ColorF { 0, 0, 0, 1 });
        Release();
        TukStockStompClient::DestroyPool();
        ScreenOnTheSimulator::TearDown();
    }
    void TickStreams() override
    {
        ScreenOnTheSimulator::TickStreams();
        TukStockStompClient::TickPool(StreamStep());
    }
    // The tokens, then the frame with 2330 open.
    void OpenFrameWithTokens(bool productToken)
    {
        ASSERT_TRUE(hub().RequestAuthToken(false, "ViewPageframeUI"));
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
        if (productToken) {
            ASSERT_TRUE(hub().RequestTavAuth(""));
            ASSERT_TRUE(RunUntil([&] { return !hub().tavToken.Get().empty(); }, 200));
        }
        OpenFrame();
        ASSERT_TRUE(RunUntil([&] { return frame->GetCurrentSymbol() == "2330"; }, 400)) << "the frame's stock";
    }
    // The frame's tab of the class in its analysis area, as the frame places its tabs.
    CustomUI* ShowTab(const std::string& className)
    {
        CustomUI* tab = frame->GetTabScreen(className);
        if (!tab)
            return nullptr;
        for (const auto& [name, slot] : frame->GetTabScreens()) {
            if (slot.screen && slot.screen != tab && slot.screen->IsVisible())
                slot.screen->SetVisible(false);
        }
        // Opened as the frame opens its tabs: a child screen of the frame, which hears what the
        // frame tells its own screens.
        if (!tab->IsOpened()) {
            if (!tab->Open(false))
                return nullptr;
            frame->GetChildren().Add(tab);
        }
        const LayoutObject* object = frame->GetLayout().FindObject("BgBasePanel");
        const VC_Control* area = object ? object->GetControl() : nullptr;
        if (!area)
            return nullptr;
        tab->SetSize(area->GetWidth(), area->GetHeight());
        tab->MoveTo(area->GetLeft(), area->GetTop());
        tab->SetVisible(true);
        tab->BringToFront(frame);
        return tab;
    }
};
