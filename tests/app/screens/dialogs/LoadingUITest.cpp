// The busy indicator counting the busy notices: it stays for the last of several answers, shows at
// once only for notices without a request, ignores answers it does not wait for, asks after 30
// seconds whether to keep waiting, and keeps its dots' angles within one turn.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stock/ViewPageframeUI.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/LoadingUI.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include <string>
#include <utility>

namespace {

// Runs the indicator alone, without a page below it, and feeds it busy notices by hand.
class Loading : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        indicator = new LoadingUI();
        ASSERT_TRUE(indicator->Open(false));
        // The style is set while the indicator is still hidden, since it was opened with false;
        // the notices are what show it.
        indicator->SetStyle(UI::StyleStayOnTop, true);
        Frames(1);
    }
    // The opacity of the indicator's panel. It is read apart from IsVisible because the indicator
    // can be visible and still fully transparent.
    float Alpha() { return ControlOf(*indicator, "FramePanel")->GetCanvas().alpha; }
    // on is 1 for a notice and 0 for its answer; request 0 means that no request stands behind it.
    // The frame lets the posted event arrive before the test looks.
    void Busy(int on, intptr_t request = 0)
    {
        Post(EventBusyIndicator, on, request);
        Frames(1);
    }
    // Counts on the context's message box being a CMessageBoxUI, as the cast result is used
    // unchecked.
    CMessageBoxUI& Box() { return *dynamic_cast<CMessageBoxUI*>(indicator->GetCreateContext().messageBox); }

    LoadingUI* indicator { nullptr };
};

TEST_F(Loading, StaysUntilTheLastOfTwoAnswersAndThenFadesAway)
{
    Busy(1, 0x100);
    Busy(1, 0x200);
    EXPECT_TRUE(indicator->IsVisible());
    EXPECT_EQ(indicator->GetBusyCount(), 2);
    Busy(0, 0x100);
    EXPECT_EQ(indicator->GetBusyCount(), 1);
    // Long enough for a fade to have finished, so full opacity here shows that the first answer
    // started none.
    Frames(130);
    EXPECT_TRUE(indicator->IsVisible());
    EXPECT_GT(Alpha(), 0.99f);
    Busy(0, 0x200);
    EXPECT_EQ(indicator->GetBusyCount(), 0);
    Frames(70);
    EXPECT_FALSE(indicator->IsVisible());
}

TEST_F(Loading, OnlyANoticeWithoutARequestShowsAtOnce)
{
    Busy(1, 0x100);
    // Visible and transparent at once: the count has gone up, but the fade in has not begun.
    Frames(30);
    EXPECT_TRUE(indicator->IsVisible());
    EXPECT_EQ(Alpha(), 0.0f) << "the first second stays invisible";
    Frames(60);
    EXPECT_GT(Alpha(), 0.3f);
    Busy(0, 0x100);
    // The indicator must be gone before the second half, or its leftover opacity would pass for a
    // notice that shows at once.
    Frames(200);
    ASSERT_FALSE(indicator->IsVisible());

    Busy(1);
    Frames(30);
    EXPECT_GT(Alpha(), 0.3f) << "a notice of the screens' own work shows at once";
    Frames(10);
    Save("loading_indicator");
}

TEST_F(Loading, AnAnswerItDoesNotWaitForChangesNothing)
{
    Busy(1, 0x100);
    // 0x999 was never announced, so both the count and the list of pending requests keep their one
    // entry.
    Busy(0, 0x999);
    EXPECT_EQ(indicator->GetBusyCount(), 1);
    EXPECT_EQ(indicator->GetPendingCount(), 1u);
    // Without a request an answer always counts.
    Busy(0);
    EXPECT_EQ(indicator->GetBusyCount(), 0);
}

TEST_F(Loading, ThirtySecondsOnScreenAskOnceWhetherToKeepWaiting)
{
    Busy(1, 0x100);
    // 290 frames of 100 ms are 29 seconds, just short of the limit; the 12 frames after the check
    // bring the total to 30.2 seconds.
    Frames(29 * 10, 100);
    EXPECT_FALSE(Box().IsVisible());
    Frames(12, 100);
    ASSERT_TRUE(Box().IsVisible());
    EXPECT_EQ(Box().GetRequest().text, GetString(1029));
    EXPECT_EQ(Box().GetRequest().tag, "MsgTimeOut");
    // OK keeps waiting, with a fresh countdown.
    Post(EventConfirm);
    Frames(20);
    EXPECT_TRUE(indicator->IsVisible());
    // The first countdown had run out, so a value above 25 can only come from a new start.
    EXPECT_GT(indicator->GetCountdown(), 25.0f);
    Frames(31 * 10, 100);
    ASSERT_TRUE(Box().IsVisible());
    // Cancel ends the indicator; the request stays listed.
    Post(EventGoBack);
    Frames(20);
    EXPECT_FALSE(indicator->IsVisible());
    EXPECT_EQ(indicator->GetBusyCount(), 0);
    // The count and the list are separate: Cancel sets the count to 0 while 0x100 is still
    // pending.
    EXPECT_EQ(indicator->GetPendingCount(), 1u);
}

TEST_F(Loading, TheDotsStayWithinOneTurn)
{
    Busy(1);
    // 500 frames of 33 ms make 16.5 seconds, which stays below the 30 seconds after which the box
    // would ask.
    for (int i = 0; i < 500; ++i) {
        Frames(1, 33);
        ASSERT_GE(indicator->GetFirstAngle(), 0.0f);
        ASSERT_LE(indicator->GetFirstAngle(), 6.283185f);
        ASSERT_LE(indicator->GetSecondAngle(), 6.283185f);
    }
}

// The busy sign over the stock page while the candle tab waits for its bars: no text of the window
// lies under the sign (the tab's own words for the wait among them), at the smallest and the
// largest window.
class BusyOverAPage : public ScreenFixture {
protected:
    void TearDown() override
    {
        // Release runs while the clock is still frozen. The clock is shared by the whole process,
        // so it must go back to the system's before the next test.
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
};

TEST_F(BusyOverAPage, TheCandleTabsLoadingCaptionStaysReadable)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        auto* indicator = new LoadingUI();
        ASSERT_TRUE(indicator->Open(false));
        indicator->SetStyle(UI::StyleStayOnTop, true);
        // Product, login state, token and a group with one stock are in place before the main
        // frame opens, so its page finds them when it is first shown.
        hub().SelectProduct(2);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"}],"sort":"1"}]})");
        auto* mainFrame = new MainFrameUI();
        ASSERT_TRUE(mainFrame->Open(true));
        Frames(2);
        mainFrame->SelectMenuButton(mainFrame->GetMenuButton(0));
        Frames(4);
        auto* page = dynamic_cast<ViewPageframeUI*>(mainFrame->GetCurrentPage());
        ASSERT_NE(page, nullptr);
        VC_Button* candles = nullptr;
        // The tab is looked up by the class it opens, so the order of the tabs does not matter. If
        // none matches, candles stays null and the test stops before the click.
        for (const ViewPageframeUI::TabEntry& entry : page->GetTabEntries()) {
            if (entry.className == "AnalyseKlineUI")
                candles = entry.button;
        }
        ASSERT_NE(candles, nullptr);
        Click(candles);
        Frames(10);
        // Request 0 skips the transparent first second, so the sign is really drawn in the
        // recorded frame.
        Post(EventBusyIndicator, 1, 0);
        Frames(80);
        // Records what one frame draws: each drawing with its text, box, clip and screen, which
        // the loop below compares with the sign's box.
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        Save("busy_over_candle_tab_" + std::to_string(width));
        const screencheck::Control* sign = record.FindControl("LoadingUI", "FramePanel");
        ASSERT_NE(sign, nullptr);
        int captions = 0;
        for (const screencheck::Drawing& drawing : record.drawings) {
            // The sign's own texts naturally lie inside its box and are left out.
            if (!drawing.isText || record.ClassOf(drawing.screen) == "LoadingUI")
                continue;
            captions += drawing.text == GetString(86) ? 1 : 0;
            // The text is cut to its clip first, since what is clipped away cannot be covered. A
            // text from 0 to 200 clipped at 100 is clear of a sign that starts at 120.
            EXPECT_TRUE(screencheck::Empty(screencheck::Intersection(screencheck::Intersection(drawing.box, drawing.clip), sign->box)))
                << "the sign " << screencheck::BoxText(sign->box) << " over \"" << drawing.text << "\" " << screencheck::BoxText(drawing.box);
        }
        // Without this the test would also pass when the caption is not drawn at all.
        EXPECT_GT(captions, 0) << "the tab says it is loading";
    }
}

} // namespace
