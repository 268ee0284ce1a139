// The busy indicator counting the busy notices: it stays for the last of several answers, shows at
// once only for notices without a request, ignores answers it does not wait for, asks after 30
// seconds whether to keep waiting, and keeps its dots' angles within one turn.
#include "tests/app/screens/ScreenFixture.h"

#include "data/DataHubEvents.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/LoadingUI.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

namespace {

class Loading : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        indicator = new LoadingUI();
        ASSERT_TRUE(indicator->Open(false));
        indicator->SetStyle(UI::StyleStayOnTop, true);
        Frames(1);
    }
    float Alpha() { return ControlOf(*indicator, "FramePanel")->GetCanvas().alpha; }
    void Busy(int on, intptr_t request = 0)
    {
        Post(EventBusyIndicator, on, request);
        Frames(1);
    }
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
    Frames(30);
    EXPECT_TRUE(indicator->IsVisible());
    EXPECT_EQ(Alpha(), 0.0f) << "the first second stays invisible";
    Frames(60);
    EXPECT_GT(Alpha(), 0.3f);
    Busy(0, 0x100);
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
    EXPECT_GT(indicator->GetCountdown(), 25.0f);
    Frames(31 * 10, 100);
    ASSERT_TRUE(Box().IsVisible());
    // Cancel ends the indicator; the request stays listed.
    Post(EventGoBack);
    Frames(20);
    EXPECT_FALSE(indicator->IsVisible());
    EXPECT_EQ(indicator->GetBusyCount(), 0);
    EXPECT_EQ(indicator->GetPendingCount(), 1u);
}

TEST_F(Loading, TheDotsStayWithinOneTurn)
{
    Busy(1);
    for (int i = 0; i < 500; ++i) {
        Frames(1, 33);
        ASSERT_GE(indicator->GetFirstAngle(), 0.0f);
        ASSERT_LE(indicator->GetFirstAngle(), 6.283185f);
        ASSERT_LE(indicator->GetSecondAngle(), 6.283185f);
    }
}

} // namespace
