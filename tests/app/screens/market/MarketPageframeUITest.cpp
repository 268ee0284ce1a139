// The market page frame: the page buttons of each edition packed into a row, the page switch with
// its stored page, the detach button and the kinds of window it opens, and the sub-pages it owns.
#include "tests/app/screens/ScreenFixture.h"

#include "net/TukStompClient.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/market/MarketGeneUI.h"
#include "screens/market/MarketJujiaUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "shell/PlatformServices.h"
#include "stream/DravelFutureStomp.h"
#include "stream/TukExponentStompClient.h"
#include "tests/support/StreamTestSupport.h"

#include <vector>

namespace {

// Installs itself as the platform services for its own lifetime and keeps the page kind of each
// window request, in call order; the two strings are ignored.
class RecordingPlatform : public PlatformServices {
public:
    RecordingPlatform() { InstallPlatformServices(this); }
    ~RecordingPlatform() override { InstallPlatformServices(nullptr); }
    void OpenDetachedWindow(int pageKind, const std::string&, const std::string&) override { kinds.push_back(pageKind); }
    std::vector<int> kinds;
};

class MarketPageframe : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The last service accepts a task and returns true without running it, so work handed to
        // it never executes in these tests.
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
        DravelFutureStomp::CreatePool();
        Host(1920, 1024);
        frame = new MarketPageframeUI();
        ASSERT_TRUE(frame->Open(false));
    }
    void TearDown() override
    {
        // Undoes SetUp with the screens first, so the pool and the stream services outlast the
        // frame that was opened on them.
        Release();
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        TukStompClient::SetServices({});
        ScreenFixture::TearDown();
    }
    // The edition is set before the show, so the frame already finds it when it becomes visible.
    void ShowAs(int edition)
    {
        hub().productType = edition;
        frame->SetVisible(true);
        Frames(2);
    }
    std::vector<int> VisiblePages() const
    {
        std::vector<int> pages;
        for (int page = 0; page < MarketPageframeUI::kPageCount; ++page) {
            if (frame->GetPageButton(page)->IsVisible())
                pages.push_back(page);
        }
        return pages;
    }
    // The index of the shown page, or -1 for none. The null check keeps an absent shown page from
    // matching a null sub-page.
    int Shown() const
    {
        for (int page = 0; page < MarketPageframeUI::kPageCount; ++page) {
            if (frame->GetShownPage() && frame->GetShownPage() == frame->GetSubPage(page))
                return page;
        }
        return -1;
    }
    void Press(int page) { Click(frame->GetPageButton(page)); }

    MarketPageframeUI* frame { nullptr };
    // A member, so it is installed before SetUp opens the frame and removed only after TearDown.
    RecordingPlatform platform;
};

TEST_F(MarketPageframe, EachEditionHasItsPageButtonsInAGaplessRow)
{
    struct Case {
        int edition;
        std::vector<int> pages;
    };
    const Case cases[] = {
        { 0, { 0, 1, 2, 3, 4, 5 } }, { 1, { 0, 1, 2, 3, 4 } }, { 5, { 0, 1, 2, 3, 4 } },
        { 6, { 0, 1, 2, 3, 4, 6 } }, { 7, {} }, { -1, {} },
    };
    for (const Case& c : cases) {
        // Hiding for a frame makes the overview current again, so no case inherits the page of the
        // one before.
        frame->SetVisible(false);
        Frames(1);
        ShowAs(c.edition);
        EXPECT_EQ(VisiblePages(), c.pages) << c.edition;
        // Neighbours in the list must touch even where an index is skipped: in edition 6, button 6
        // starts where button 4 ends. An empty list compares nothing.
        for (std::size_t i = 1; i < c.pages.size(); ++i) {
            const VC_Control* left = frame->GetPageButton(c.pages[i - 1]);
            EXPECT_EQ(left->GetLeft() + left->GetWidth(), frame->GetPageButton(c.pages[i])->GetLeft()) << c.edition;
        }
        EXPECT_EQ(Shown(), c.pages.empty() ? -1 : 0) << "the overview first: " << c.edition;
    }
}

TEST_F(MarketPageframe, AStoredPageShowsAtTheNextShowOrFrameWhenItsButtonIsThere)
{
    // Edition 1 has no mini-chart page: nothing is shown and every button is up.
    frame->SetSubPage(5);
    ShowAs(1);
    EXPECT_EQ(Shown(), -1);
    for (int page : VisiblePages())
        EXPECT_FALSE(frame->GetPageButton(page)->IsDown());
    EXPECT_FALSE(frame->GetDetachButton()->IsVisible());
    Press(2);
    EXPECT_EQ(Shown(), 2);

    // Visible: the stored page shows at the next frame.
    frame->SetSubPage(4);
    // Storing a page on a visible frame does not switch by itself; page 2 stays until the next
    // frame runs.
    EXPECT_EQ(Shown(), 2);
    Frames(1);
    EXPECT_EQ(Shown(), 4);
    EXPECT_TRUE(frame->GetPageButton(4)->IsDown());

    // Hidden: every page hides and the overview is the page again, unless a page is stored.
    frame->SetVisible(false);
    Frames(1);
    EXPECT_EQ(frame->GetShownPage(), nullptr);
    // The current index and the shown page are separate: hidden, the index is 0 while the shown
    // page is null.
    EXPECT_EQ(frame->GetCurrentPage(), 0);
    frame->SetSubPage(3);
    ShowAs(1);
    EXPECT_EQ(Shown(), 3);
}

TEST_F(MarketPageframe, TheGenePageOfEditionSixHasNoDetachedWindow)
{
    ShowAs(6);
    EXPECT_TRUE(frame->GetDetachButton()->IsVisible());
    Press(6);
    EXPECT_EQ(Shown(), 6);
    EXPECT_EQ(frame->GetCurrentPage(), 6);
    EXPECT_NE(dynamic_cast<MarketGeneUI*>(frame->GetShownPage()), nullptr);
    EXPECT_FALSE(frame->GetDetachButton()->IsVisible());
    Frames(3);
    EXPECT_EQ(Shown(), 6) << "the page stays across frames";

    // Pressing the shown page's button places it again; it is not hidden.
    CustomUI* gene = frame->GetShownPage();
    // Moved away on purpose, so that the second press has a position to restore: the top must go
    // from 5 back to the base panel's.
    gene->MoveTo(5, 5);
    Press(6);
    int x = 0, y = 0;
    gene->GetPosition(x, y);
    EXPECT_EQ(y, ControlOf(*frame, "BgBasePanel")->GetTop());
    EXPECT_TRUE(gene->IsVisible());
}

TEST_F(MarketPageframe, TheDetachButtonOpensTheShownPagesWindowKind)
{
    ShowAs(0);
    Press(5);
    ASSERT_NE(dynamic_cast<MarketJujiaUI*>(frame->GetShownPage()), nullptr);
    Click(frame->GetDetachButton());
    Press(0);
    Click(frame->GetDetachButton());
    Press(3);
    Click(frame->GetDetachButton());
    // For these three pages the kind is the page index plus 3, in the order pressed: 5 gives 8, 0
    // gives 3, 3 gives 6.
    EXPECT_EQ(platform.kinds, (std::vector<int> { 8, 3, 6 }));
}

TEST_F(MarketPageframe, OnlyTouchedPagesAreOpenedAndClosingTheFrameClosesThem)
{
    ShowAs(0);
    EXPECT_TRUE(frame->GetSubPage(0)->IsOpened());
    // The sub-page object exists before it is opened, so an untouched page can be asked for its
    // state.
    EXPECT_FALSE(frame->GetSubPage(5)->IsOpened());
    Press(5);
    CustomUI* charts = frame->GetSubPage(5);
    EXPECT_TRUE(charts->IsOpened());
    Save("market_pageframe_jujia");
    // Closing takes effect in two steps: the sub-page is marked as closing at once and can no
    // longer be found after the next frame, so its pointer is read only before that frame.
    frame->Close();
    EXPECT_TRUE(charts->IsClosing());
    Frames(1);
    EXPECT_EQ(Find<MarketJujiaUI>(), nullptr);
}

} // namespace
