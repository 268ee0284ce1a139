// The tabbed page frame: one page shown below the frame at a time, the back history, hiding and
// showing the frame, the page-selection message, and pages that never opened.

#include "Plinth/ui/VC_Button.h"
#include "tests/support/ScreenHost.h"
#include "ui/PageFrameUI.h"

#include <array>

namespace {

using namespace screentest;

// A four-page frame is driven through selection, going back, hiding, messages, the mouse and
// closing, and its state is read back from outside. TabbedFrame replaces the base class's page
// list with recording screens, each tied to a button and to one flag in `shown`. The fixture
// writes both layouts and opens the frame, so each test starts with page 0 shown and an empty
// history. Tests then compare the flags, the buttons' pressed state and the history as page
// indexes.
class TabbedFrame : public PageFrameUI {
public:
    TabbedFrame(std::string layout, std::string pageLayout)
        : m_layout(std::move(layout))
        , m_pageLayout(std::move(pageLayout))
    {
    }

    std::string GetClassName() const override { return "TabbedFrame"; }
    UI* CreateInstance() const override { return new TabbedFrame(m_layout, m_pageLayout); }
    std::string GetLayoutFileName() const override { return m_layout; }
    int GetPageCount() const override { return 4; }

    // The page entries hold pointers to these elements, so the array lives inside the frame and
    // its flags keep their addresses as long as the frame does.
    std::array<bool, 4> shown {};
    CustomUI* Page(int i) const { return m_pages[static_cast<std::size_t>(i)].page; }
    VC_Control* Button(int i) const { return m_pageButtons[static_cast<std::size_t>(i)]; }
    // Catches a page left showing beside the expected one, which checking a single flag would
    // miss.
    int ShownCount() const
    {
        int n = 0;
        for (bool s : shown)
            n += s ? 1 : 0;
        return n;
    }
    // Turns the history's buttons into page indexes by comparing pointers, keeping the history's
    // order, oldest first. A button that is none of the four would be dropped silently.
    std::vector<int> History() const
    {
        std::vector<int> indexes;
        for (VC_Control* button : GetHistory()) {
            for (int i = 0; i < 4; ++i) {
                if (Button(i) == button)
                    indexes.push_back(i);
            }
        }
        return indexes;
    }

protected:
    void OnCreate(UICreateContext& context) override
    {
        // The base call comes first because the loop below takes its count and its buttons from
        // m_pageButtons.
        PageFrameUI::OnCreate(context);
        m_pages.clear();
        // Button, page name and flag share one index; the message test relies on this when it
        // selects "Page3".
        for (std::size_t i = 0; i < m_pageButtons.size(); ++i)
            m_pages.push_back({ m_pageButtons[i], new RecordingScreen(m_pageLayout, "Page" + std::to_string(i)), &shown[i] });
    }

private:
    std::string m_layout;
    std::string m_pageLayout;
};

class PageFrameTest : public ScreenHost {
protected:
    void SetUp() override
    {
        ScreenHost::SetUp();
        context->Resize(1920, 1024, false);
        std::vector<std::string> objects { XmlObject("TopPanel", ControlPanel, 0, 0, 1920, 44) };
        // The buttons start at x = 10, 210, 410 and 610, leaving gaps of 20, and end at y = 42,
        // inside the panel's height of 44.
        for (int i = 0; i < 4; ++i)
            objects.push_back(XmlObject("PageButton" + std::to_string(i), ControlButton, 10 + 200 * i, 2, 180, 40));
        const std::string pageLayout = Write("page.xml", XmlLayout({ XmlObject("BodyPanel", ControlPanel, 0, 0, 1920, 900) }));
        frame = new TabbedFrame(Write("frame.xml", XmlLayout(objects)), pageLayout);
        ASSERT_TRUE(frame->Open(true));
    }

    bool Down(int i) const { return dynamic_cast<VC_Button*>(frame->Button(i))->IsDown(); }

    TabbedFrame* frame { nullptr };
};

TEST_F(PageFrameTest, ShowingTheFrameShowsItsCurrentPageBelowIt)
{
    ASSERT_EQ(frame->GetPageButtons().size(), 4u);
    EXPECT_TRUE(frame->shown[0]) << "the frame shows page 0 when it is shown";
    EXPECT_TRUE(Down(0));
    CustomUI* page = frame->Page(0);
    ASSERT_TRUE(page->IsOpened());
    EXPECT_TRUE(page->IsVisible());
    int x = 0, y = 0;
    page->GetPosition(x, y);
    EXPECT_EQ(y, 44) << "just below the frame's top panel";
    EXPECT_FALSE(frame->Page(1)->IsOpened()) << "pages open when first selected";
}

TEST_F(PageFrameTest, TheHistoryRemembersEarlierPagesOnce)
{
    frame->SelectPageByIndex(1);
    frame->SelectPageByIndex(2);
    frame->SelectPageByIndex(3);
    // Each selection remembers the page being left: 0, then 1, then 2. Page 3, now current, is not
    // in the list.
    EXPECT_EQ(frame->History(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(frame->ShownCount(), 1);
    EXPECT_TRUE(frame->shown[3]);
    EXPECT_TRUE(Down(3));
    EXPECT_FALSE(Down(2));
    EXPECT_FALSE(frame->Page(2)->IsVisible());

    frame->SelectPageByIndex(3);
    EXPECT_EQ(frame->History(), (std::vector<int> { 0, 1, 2 })) << "the shown page again changes nothing";

    // Passing true takes the page returned to out of the history: {0, 1, 2} becomes {0, 1}.
    EXPECT_TRUE(frame->GoBack(true));
    EXPECT_TRUE(frame->shown[2]);
    EXPECT_EQ(frame->GetCurrentIndex(), 2);
    EXPECT_EQ(frame->History(), (std::vector<int> { 0, 1 })) << "going back does not remember page 3";
    // Passing false shows page 1 but leaves its entry in place, so the history stays {0, 1}.
    EXPECT_TRUE(frame->GoBack(false));
    EXPECT_TRUE(frame->shown[1]);
    EXPECT_EQ(frame->History(), (std::vector<int> { 0, 1 }));
}

TEST_F(PageFrameTest, HidingTheFrameHidesEveryPageAndShowingItBringsTheSameOneBack)
{
    frame->SelectPageByIndex(2);
    // Copied before hiding, to prove that showing the frame again adds no entry for the page it
    // restores.
    const std::vector<int> history = frame->History();
    frame->SetVisible(false);
    EXPECT_EQ(frame->ShownCount(), 0);
    EXPECT_FALSE(frame->Page(2)->IsVisible());
    frame->SetVisible(true);
    EXPECT_TRUE(frame->shown[2]);
    EXPECT_TRUE(frame->Page(2)->IsVisible());
    EXPECT_EQ(frame->History(), history);
}

TEST_F(PageFrameTest, ThePageMessageSelectsByClassNameOrIndex)
{
    BroadcastUiTextMessage(EventSelectPage, "Page3", 0, manager().GetWindowId());
    Frame();
    EXPECT_TRUE(frame->shown[3]);
    BroadcastUiTextMessage(EventSelectPage, "NoSuchPage", 0, manager().GetWindowId());
    Frame();
    EXPECT_TRUE(frame->shown[3]) << "an unknown name changes nothing";
    // No text is set here, so the page is chosen by param2. DispatchMessage takes effect at once,
    // without the Frame() that follows the broadcasts.
    UiMessage byIndex;
    byIndex.id = EventSelectPage;
    byIndex.param2 = 1;
    EXPECT_TRUE(manager().DispatchMessage(byIndex));
    EXPECT_TRUE(frame->shown[1]);
    byIndex.param2 = 9;
    manager().DispatchMessage(byIndex);
    EXPECT_EQ(frame->ShownCount(), 0) << "an index outside the pages hides them all";
}

TEST_F(PageFrameTest, PressingAPageButtonSelectsItsPage)
{
    VC_Control* button = frame->Button(2);
    // Five pixels inside button 2, which gives the point (415, 7).
    const int x = button->GetLeft() + 5;
    const int y = button->GetTop() + 5;
    context->OnMouseMove(0, x, y);
    context->OnMouseDown(0, x, y);
    context->OnMouseUp(0, x, y);
    EXPECT_TRUE(frame->shown[2]);
    EXPECT_EQ(frame->History(), (std::vector<int> { 0 }));
}

TEST_F(PageFrameTest, ClosingTheFrameDisposesOfEveryPage)
{
    frame->SelectPageByIndex(1);
    // Fetched before Close(), which empties the frame's page slots.
    CustomUI* opened = frame->Page(1);
    frame->Close();
    EXPECT_EQ(frame->Page(0), nullptr);
    EXPECT_EQ(frame->Page(3), nullptr) << "never opened: deleted by the frame";
    EXPECT_TRUE(opened->IsClosing()) << "opened: closed, deleted by the manager";
    // The frame itself is still readable after Close(); this pass is what removes the closed
    // screens from the manager.
    Frame();
    EXPECT_EQ(manager().GetCount(), 0);
}

} // namespace
