// The ranking page frame: the page rows of each edition with the date buttons after them, which
// buttons each page shows, the function buttons reaching every list and the date buttons only the
// shown one, and the page kept across a hide.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/ui/VC_Button.h"
#include "screens/rankings/TopLegalUI.h"
#include "screens/rankings/ToplegalChipsUI.h"
#include "screens/rankings/ToplegalPageframeUI.h"
#include "tests/support/UnconnectedPools.h"

#include <memory>
#include <vector>

namespace {

class RankingPageframe : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pools = std::make_unique<UnconnectedPools>();
        Host(1920, 1024);
        frame = new ToplegalPageframeUI();
        ASSERT_TRUE(frame->Open(false));
    }
    void TearDown() override
    {
        Release();
        pools.reset();
        ScreenFixture::TearDown();
    }
    void ShowAs(int edition)
    {
        frame->SetVisible(false);
        Frames(1);
        hub().productType = edition;
        frame->SetVisible(true);
        Frames(2);
    }
    std::vector<int> VisiblePages() const
    {
        std::vector<int> pages;
        for (int page = 0; page < ToplegalPageframeUI::kPageCount; ++page) {
            if (frame->GetPageButton(page)->IsVisible())
                pages.push_back(page);
        }
        return pages;
    }
    bool FuncShown() const { return frame->GetFuncButton(0)->IsVisible() && frame->GetFuncButton(1)->IsVisible(); }
    bool FuncHidden() const { return !frame->GetFuncButton(0)->IsVisible() && !frame->GetFuncButton(1)->IsVisible(); }
    bool DatesShown(bool shown) const
    {
        for (int i = 0; i < ToplegalPageframeUI::kDateCount; ++i) {
            if (frame->GetDateButton(i)->IsVisible() != shown)
                return false;
        }
        return true;
    }
    TopLegalUI* List(int page) { return dynamic_cast<TopLegalUI*>(frame->GetChild(page)); }

    std::unique_ptr<UnconnectedPools> pools;
    ToplegalPageframeUI* frame { nullptr };
};

TEST_F(RankingPageframe, EachEditionHasItsGaplessPageRowWithTheDatesAQuarterButtonAfterIt)
{
    struct Case {
        int edition;
        std::vector<int> pages;
    };
    const Case cases[] = { { 3, { 0, 1, 3, 4 } }, { 0, { 0, 1, 2 } }, { 2, { 0, 1, 2 } }, { 6, { 0, 1, 2 } } };
    for (const Case& c : cases) {
        ShowAs(c.edition);
        EXPECT_EQ(VisiblePages(), c.pages) << c.edition;
        for (std::size_t i = 1; i < c.pages.size(); ++i) {
            const VC_Control* left = frame->GetPageButton(c.pages[i - 1]);
            EXPECT_EQ(left->GetLeft() + left->GetWidth(), frame->GetPageButton(c.pages[i])->GetLeft()) << c.edition;
        }
        const VC_Control* last = frame->GetPageButton(c.pages.back());
        int x = last->GetLeft() + last->GetWidth() * 5 / 4;
        for (int i = 0; i < ToplegalPageframeUI::kDateCount; ++i) {
            EXPECT_EQ(frame->GetDateButton(i)->GetLeft(), x) << c.edition << " date " << i;
            x += frame->GetDateButton(i)->GetWidth() * 5 / 4;
        }
        // The first show is the chips panel with its button down and no function or date buttons.
        EXPECT_EQ(frame->GetShownPage(), 0) << c.edition;
        EXPECT_TRUE(frame->GetPageButton(0)->IsDown());
        EXPECT_TRUE(FuncHidden());
        EXPECT_TRUE(DatesShown(false));
        EXPECT_NE(dynamic_cast<ToplegalChipsUI*>(frame->GetChild(0)), nullptr);
    }
}

TEST_F(RankingPageframe, EachPageShowsItsFunctionAndDateButtonsAndOnlyItsChild)
{
    ShowAs(3);
    struct Case {
        int page;
        bool functions;
        bool dates;
    };
    for (const Case& c : { Case { 1, true, true }, Case { 0, false, false }, Case { 3, false, false }, Case { 4, true, false },
             Case { 1, true, true } }) {
        Click(frame->GetPageButton(c.page));
        EXPECT_EQ(frame->GetShownPage(), c.page);
        EXPECT_TRUE(c.functions ? FuncShown() : FuncHidden()) << c.page;
        EXPECT_TRUE(DatesShown(c.dates)) << c.page;
        for (int page = 0; page < ToplegalPageframeUI::kPageCount; ++page) {
            CustomUI* child = frame->GetChild(page);
            EXPECT_EQ(child->IsOpened() && child->IsVisible(), page == c.page) << c.page << " child " << page;
        }
    }
    ShowAs(0);
    Click(frame->GetPageButton(2));
    EXPECT_TRUE(FuncShown());
    EXPECT_TRUE(DatesShown(false));

    // Hiding hides the child; the next show brings the same page back.
    frame->SetVisible(false);
    Frames(1);
    EXPECT_EQ(frame->GetShownPage(), -1);
    EXPECT_FALSE(frame->GetChild(2)->IsVisible());
    frame->SetVisible(true);
    Frames(2);
    EXPECT_EQ(frame->GetShownPage(), 2);

    // A page whose button the edition lacks gives way to the chips panel (the content stood empty
    // with no button down until one was pressed).
    ShowAs(3);
    EXPECT_EQ(frame->GetShownPage(), 0);
    EXPECT_TRUE(frame->GetPageButton(0)->IsDown());
    EXPECT_TRUE(FuncHidden());
    EXPECT_TRUE(frame->GetChild(0)->IsVisible());
}

TEST_F(RankingPageframe, AFunctionReachesEveryListAndADateOnlyTheShownOne)
{
    ShowAs(3);
    Click(frame->GetPageButton(1));
    Click(frame->GetFuncButton(1));
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(List(page)->GetSide(), 1) << "shown or not: " << page;
    EXPECT_TRUE(frame->GetFuncButton(1)->IsDown());
    EXPECT_FALSE(frame->GetFuncButton(0)->IsDown());
    // Twice keeps it down and passes the same side.
    Click(frame->GetFuncButton(1));
    EXPECT_TRUE(frame->GetFuncButton(1)->IsDown());
    EXPECT_EQ(List(3)->GetSide(), 1);

    Click(frame->GetDateButton(3));
    EXPECT_EQ(List(1)->GetPeriod(), 3);
    EXPECT_TRUE(frame->GetDateButton(3)->IsDown());
    // On another page the date goes to that page's list alone.
    Click(frame->GetPageButton(4));
    frame->OnDateButtonClick(frame->GetDateButton(5));
    EXPECT_EQ(List(4)->GetPeriod(), 5);
    EXPECT_EQ(List(1)->GetPeriod(), 3);
    EXPECT_EQ(List(3)->GetPeriod(), 0);
    // A control that is no date button changes nothing.
    frame->OnDateButtonClick(frame->GetPageButton(0));
    EXPECT_EQ(List(4)->GetPeriod(), 5);
}

} // namespace
