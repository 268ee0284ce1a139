// The notices: the warning dialog's button modes, keys, wheel and text placement, the manuals that
// close with 1 whatever is pressed and keep the page below still, the manual table's centred column,
// and the terms dialogs.
#include "tests/app/screens/dialogs/DialogFixture.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/Manual2UI.h"
#include "screens/dialogs/ManualUI.h"
#include "screens/dialogs/PrivacyUI.h"
#include "screens/dialogs/ServiceUI.h"
#include "screens/dialogs/WarningUI.h"
#include "shell/ShellEvents.h"

#include <cstdlib>
#include <functional>

namespace {

// Adds the wheel to the dialog fixture, with the answer of the context, so that a test can tell a
// message that was taken from one that was passed on.
class Notices : public DialogFixture {
protected:
    // A wheel turn at a window point, as the window sends it.
    bool Wheel(int x, int y)
    {
        int position[2] = { x, y };
        // The point travels as the address of a local array, so the message has to be handled
        // before this call returns. The -120 is one notch towards the user, which scrolls down.
        return context->SendUiMessage(EventWheel, reinterpret_cast<intptr_t>(position), -120);
    }
};

TEST_F(Notices, WarningButtonsStandCentredOrSymmetricAboutTheBoundary)
{
    auto* warning = LoadUnderOwner<WarningUI>();
    VC_Control* boundary = ControlOf(*warning, "BoundaryPanel");
    VC_Control* ok = ControlOf(*warning, "OkButton");
    VC_Control* cancel = ControlOf(*warning, "CancelButton");
    // Integer halves can be off by a pixel, which is why the comparisons with this centre allow a
    // difference of 1.
    const int centre = boundary->GetLeft() + boundary->GetWidth() / 2;

    warning->ShowMessage("要下載新版本嗎？", "版本更新", WarningUI::ModeOk);
    warning->DoModal(true);
    Frames(2);
    EXPECT_FALSE(cancel->IsVisible());
    EXPECT_LE(std::abs(ok->GetLeft() + ok->GetWidth() / 2 - centre), 1);
    EXPECT_EQ(ControlOf<VC_Label>(*warning, "TitleLabel")->GetCaption(), "版本更新");
    Save("warning_ok");

    // Escape answers Cancel even with Cancel hidden; Enter answers OK.
    Post(EventGoBack);
    Frames(1);
    warning->ShowMessage("確定要登出嗎？", "提醒", WarningUI::ModeOkCancel);
    warning->DoModal(true);
    Frames(2);
    EXPECT_TRUE(cancel->IsVisible());
    // Two button widths from left edge to left edge leave a gap of one button. With OK at 300,
    // Cancel at 500 and widths of 100, the pair runs from 300 to 600 and its centre is 450, the
    // middle of the gap.
    EXPECT_EQ(cancel->GetLeft() - ok->GetLeft(), 2 * ok->GetWidth());
    const int pairCentre = (ok->GetLeft() + cancel->GetLeft() + cancel->GetWidth()) / 2;
    EXPECT_LE(std::abs(pairCentre - centre), 1);
    Save("warning_ok_cancel");
    Key(13);
    // Both closings in order: Escape from the first showing, Enter from the second.
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel, UI::ResultOk }));
}

TEST_F(Notices, ShortCentredLinesSitMidBoundaryAndOthersStartAtItsTop)
{
    auto* warning = OpenUnderOwner<WarningUI>();
    VC_Control* boundary = ControlOf(*warning, "BoundaryPanel");
    VC_HTMLViewer* viewer = warning->GetViewer();

    warning->SetLines({ "今日為除權息交易日", "請留意參考價調整" }, true);
    // A centred text gets an opening tag as an entry of its own, so its first line is entry 1. The
    // uncentred text below has its lines alone.
    EXPECT_EQ(viewer->documentText.front(), "<center>");
    EXPECT_EQ(viewer->documentText[1], "今日為除權息交易日<br>");
    const int height = viewer->contentHeight;
    ASSERT_LT(height, boundary->GetHeight());
    // A boundary at 100 with height 300 and a text 60 high put the viewer at 100 + 240 / 2 = 220.
    EXPECT_EQ(viewer->GetTop(), boundary->GetTop() + (boundary->GetHeight() - height) / 2);

    warning->SetLines({ "第一行", "第二行" }, false);
    EXPECT_EQ(viewer->GetTop(), boundary->GetTop());
    EXPECT_EQ(viewer->documentText, (std::vector<std::string> { "第一行<br>", "第二行<br>" }));

    // A text taller than the boundary starts at its top and scrolls under the wheel.
    std::vector<std::string> many(40, "處置股票分盤交易，每五分鐘撮合一次。");
    // Centring is asked for here too, but the formula above would give a negative offset: a text
    // 800 high in a boundary of 300 would start 250 above it.
    warning->SetLines(many, true);
    Frames(1);
    EXPECT_EQ(viewer->GetTop(), boundary->GetTop());
    VC_Scrollbar& bar = viewer->GetVScrollBar();
    EXPECT_GT(bar.GetMax(), 0);
    EXPECT_TRUE(Wheel(viewer->GetLeft() + 20, viewer->GetTop() + 20));
    EXPECT_GT(bar.GetPosition(), 0) << "the wheel over the text scrolls it";
    const int scrolled = bar.GetPosition();
    // The answer is still true, so the turn is taken by the dialog and does not reach the page
    // below, though the bar stays where it was.
    EXPECT_TRUE(Wheel(2, 2)) << "elsewhere the wheel stops at the dialog";
    EXPECT_EQ(bar.GetPosition(), scrolled);
}

TEST_F(Notices, ManualsCloseWithOneAndKeepTheirKeysAndWheel)
{
    auto* manual = LoadUnderOwner<ManualUI>();
    // The four ways to close the manual, each run against the same dialog, which is opened again
    // for every pass.
    const struct {
        const char* name;
        std::function<void()> press;
    } presses[] = {
        { "OK", [&] { Click(ControlOf(*manual, "OkButton")); } },
        { "Cancel", [&] { Click(ControlOf(*manual, "CancelButton")); } },
        { "Enter", [&] { Key(13); } },
        { "Escape", [&] { Post(EventGoBack); Frames(1); } },
    };
    for (const auto& press : presses) {
        manual->DoModal(true);
        Frames(2);
        // The key codes of the up and down arrows. A true answer means the manual took the key, so
        // the page below does not move.
        for (int key : { 38, 40 })
            EXPECT_TRUE(context->SendUiMessage(EventKeyDown, key, 0)) << key;
        EXPECT_TRUE(Wheel(960, 500));
        press.press();
        EXPECT_FALSE(manual->IsVisible()) << press.name;
        // Cancel and Escape also report OK here, unlike in the warning dialog.
        EXPECT_EQ(owner->results.back(), UI::ResultOk) << press.name;
    }
    manual->DoModal(true);
    Frames(2);
    Save("manual");
}

TEST_F(Notices, TheManualTableCentresItsSecondColumnOnly)
{
    auto* manual = OpenUnderOwner<Manual2UI>();
    VC_Listbox* list = manual->GetDataList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ColumnCount(), 4);
    Save("manual_table");
    Canvas& canvas = list->GetCanvas();
    // Items are numbered row by row over four columns, so item % 4 is the column: 1 and 5 are the
    // second column of the first two rows, and 0, 2 and 3 cover the other columns.
    for (int item : { 0, 1, 2, 3, 5 }) {
        // Left alignment and a pen at (3, 4) serve as marks: a cell that is not centred must leave
        // them as they are.
        TextStyle left = list->GetFont();
        left.hAlign = TextStyle::AlignLeft;
        canvas.SetTextStyle(left);
        canvas.MoveTo(3, 4);
        // The middle of this cell is ((100 + 200) / 2, (40 + 76) / 2) = (150, 58), where the pen
        // has to stand for a centred text.
        const Rect cell { 100, 40, 200, 76 };
        Manual2UI::DrawDataCell(*list, item, cell);
        int x = 0, y = 0;
        canvas.GetPenPosition(x, y);
        if (item % 4 == 1) {
            EXPECT_EQ(canvas.textStyle.hAlign, TextStyle::AlignCentre) << item;
            EXPECT_EQ(canvas.textStyle.vAlign, TextStyle::VAlignCentre) << item;
            EXPECT_EQ(x, 150) << item;
            EXPECT_EQ(y, 58) << item;
        } else {
            EXPECT_EQ(canvas.textStyle.hAlign, TextStyle::AlignLeft) << item << ": the list's own placement";
            EXPECT_EQ(x, 3) << item;
        }
    }
}

TEST_F(Notices, TermsCloseWithOneAndStartAtTheTopEachTime)
{
    for (bool privacy : { false, true }) {
        // PrivacyUI converts to ServiceUI, so one body tests both dialogs.
        ServiceUI* terms = privacy ? LoadUnderOwner<PrivacyUI>() : LoadUnderOwner<ServiceUI>();
        // Both passes share one owner, so the results of the first must go, or the second would
        // find four. It follows the load because the first load creates the owner.
        owner->results.clear();
        terms->DoModal(true);
        Frames(2);
        VC_Scrollbar& bar = terms->GetDescViewer()->GetVScrollBar();
        EXPECT_GT(bar.GetMax(), 0) << "longer than the viewer";
        Save(privacy ? "privacy_dialog" : "service_dialog");
        // Scrolled to the end before closing, so that position 0 at the next showing proves a
        // reset.
        bar.SetPosition(bar.GetMax());
        Click(ControlOf(*terms, "YesButton"));
        terms->DoModal(true);
        Frames(1);
        EXPECT_EQ(bar.GetPosition(), 0);
        Post(EventGoBack);
        Frames(1);
        EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk, UI::ResultOk })) << privacy;
        EXPECT_EQ(terms->GetClassName(), privacy ? "PrivacyUI" : "ServiceUI");
    }
}

} // namespace
