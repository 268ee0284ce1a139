// The placeholders of screens a later release brings: a hosted or detached screen, an analysis tab
// and a main-frame page show one card, and every card has a title line, the host's name for the
// screen or the layout's own when the host knows none.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/stock/PendingTabUI.h"
#include "ui/PendingPageUI.h"
#include "ui/PendingScreenUI.h"

#include <functional>

namespace {

class Placeholders : public ScreenFixture {
};

int Middle(const VC_Control& control)
{
    return control.GetTop() + control.GetHeight() / 2;
}

TEST_F(Placeholders, EveryPlaceholderShowsOneCardWithATitle)
{
    struct Case {
        const char* name;
        std::function<PendingUI*()> make;
        bool fitsItsArea; // a page takes the main frame's page area as other pages do
    };
    const Case cases[] = {
        { "a hosted screen", [] { return new PendingScreenUI("ContributionUI", {}); }, true },
        { "a detached screen", [] { return new PendingScreenUI("TopStockUI", {}, false); }, true },
        { "an analysis tab", [] { return new PendingTabUI("AnalyseFutureTabUI"); }, true },
        { "a main-frame page", [] { return new PendingPageUI("FuturesUI"); }, false },
    };
    for (const Case& c : cases) {
        for (const std::string title : { "", "貢獻度" }) {
            SCOPED_TRACE(std::string(c.name) + (title.empty() ? " without a title" : " with a title"));
            PendingUI* screen = c.make();
            screen->SetTitle(title);
            ASSERT_TRUE(screen->Open(false));
            screen->SetSize(900, 560);
            Frames(1);
            auto* titleLabel = ControlOf<VC_Label>(*screen, "TitleLabel");
            VC_Control* card = ControlOf(*screen, "CardPanel");
            VC_Control* message = ControlOf(*screen, "MessageLabel");
            ASSERT_TRUE(titleLabel && card && message);
            EXPECT_EQ(titleLabel->GetCaption(), title.empty() ? "即將推出" : title);
            for (const VC_Control* line : { static_cast<VC_Control*>(titleLabel), message }) {
                EXPECT_GE(line->GetTop(), card->GetTop());
                EXPECT_LE(line->GetTop() + line->GetHeight(), card->GetTop() + card->GetHeight());
            }
            if (c.fitsItsArea) {
                EXPECT_NEAR(Middle(*card), 560 / 2, 2) << "the card in the middle of the area";
                EXPECT_NEAR(card->GetLeft() + card->GetWidth() / 2, 900 / 2, 2);
            }
            // A title given after the card is shown replaces the layout's.
            screen->SetTitle("期貨");
            EXPECT_EQ(titleLabel->GetCaption(), "期貨");
            screen->Close();
            Frames(1);
        }
    }
}

} // namespace
