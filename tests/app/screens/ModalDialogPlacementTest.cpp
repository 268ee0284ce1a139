// The modal dialogs that the pages under the main frame open, made as their pages make them (loaded
// hidden among the page's children, then shown with DoModal): at the smallest, the design and the
// largest window neither a dialog's backdrop nor its board reaches past the window, and the backdrop
// still dims the whole window. The dialogs lie in the frame's content area under its bars; the photo
// editor, with title and tool bars of its own, takes the whole window.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/ui/VC_Button.h"
#include "screens/dialogs/ManualUI.h"
#include "screens/dialogs/Manual2UI.h"
#include "screens/dialogs/ParameterPickUI.h"
#include "screens/dialogs/WarningUI.h"
#include "screens/frame/EditPhotoUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/groups/AddStockBatchUI.h"
#include "screens/groups/AddStockUI.h"
#include "screens/groups/EditGroupUI.h"
#include "screens/groups/GroupEditUI.h"
#include "screens/groups/NewToGroupUI.h"
#include "screens/groups/SearchUI.h"
#include "screens/groups/StockEditUI.h"
#include "screens/order/TrailingStopUI.h"
#include "screens/overview/ContributionUI.h"
#include "screens/overview/TopStockUI.h"

#include <functional>
#include <string>
#include <utility>

namespace {

class ModalDialogPlacement : public ScreenFixture {
protected:
    // The main frame on the stock page at the window size, with a group holding 2330.
    CustomUI* StockPageAt(int width, int height)
    {
        Host(width, height);
        hub().SelectProduct(2);
        hub().loginState.Set(3);
        hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"}],"sort":"1"}]})");
        auto* frame = new MainFrameUI();
        EXPECT_TRUE(frame->Open(true));
        Frames(2);
        frame->SelectMenuButton(frame->GetMenuButton(0));
        Frames(2);
        return frame->GetCurrentPage();
    }
    // The dialog as a page keeps it: loaded hidden among the page's children.
    template <typename Dialog>
    static CustomUI* Under(CustomUI& page)
    {
        auto* dialog = new Dialog();
        if (!dialog->Open(false))
            return nullptr;
        page.GetChildren().Add(dialog);
        return dialog;
    }
};

TEST_F(ModalDialogPlacement, EachDialogAndItsBackdropStayInsideTheWindowAtEverySize)
{
    struct Case {
        const char* className;
        std::function<CustomUI*(CustomUI& page)> make;
    };
    const Case cases[] = {
        { "AddStockUI", [](CustomUI& page) {
             auto* dialog = static_cast<AddStockUI*>(Under<AddStockUI>(page));
             if (dialog)
                 dialog->SetStock("2330");
             return dialog;
         } },
        { "AddStockBatchUI", [](CustomUI& page) { return Under<AddStockBatchUI>(page); } },
        { "GroupEditUI", [](CustomUI& page) { return Under<GroupEditUI>(page); } },
        { "StockEditUI", [](CustomUI& page) { return Under<StockEditUI>(page); } },
        { "EditGroupUI", [](CustomUI& page) { return Under<EditGroupUI>(page); } },
        { "SearchUI", [](CustomUI& page) { return Under<SearchUI>(page); } },
        { "NewToGroupUI", [](CustomUI& page) { return Under<NewToGroupUI>(page); } },
        { "ManualUI", [](CustomUI& page) { return Under<ManualUI>(page); } },
        { "Manual2UI", [](CustomUI& page) { return Under<Manual2UI>(page); } },
        { "ParameterPickUI", [](CustomUI& page) { return Under<ParameterPickUI>(page); } },
        { "TrailingStopUI", [](CustomUI& page) { return Under<TrailingStopUI>(page); } },
        { "WarningUI", [](CustomUI& page) { return Under<WarningUI>(page); } },
        { "ContributionUI", [](CustomUI& page) { return Under<ContributionUI>(page); } },
        { "TopStockUI", [](CustomUI& page) { return Under<TopStockUI>(page); } },
        // The main frame keeps the photo editor among the window's screens, not under a page.
        { "EditPhotoUI", [](CustomUI& page) -> CustomUI* {
             auto* editor = new EditPhotoUI();
             if (!editor->Open(false))
                 return nullptr;
             page.GetManager()->Add(editor);
             return editor;
         } },
    };
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 1920, 1024 }, std::pair { 2560, 1440 } }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.className) + " at " + std::to_string(width) + "x" + std::to_string(height));
            CustomUI* page = StockPageAt(width, height);
            ASSERT_NE(page, nullptr);
            CustomUI* dialog = c.make(*page);
            ASSERT_NE(dialog, nullptr);
            dialog->DoModal(true);
            Frames(2);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            ASSERT_TRUE(record.Shows(c.className));
            std::string found;
            for (const screencheck::Finding& finding : screencheck::Checker().Check(record)) {
                if (finding.screen == c.className && (finding.rule == "outside" || finding.rule == "spill" || finding.rule == "dim"))
                    found += finding.Text() + "\n";
            }
            EXPECT_EQ(found, "");
            if (width == 1920)
                Save(std::string("placed_") + c.className);
        }
    }
}

// A message box over a dialog: the box dims the window, the dialog under it does not dim it again,
// and once the box is answered the dialog dims it alone.
TEST_F(ModalDialogPlacement, AMessageBoxOverADialogDimsTheWindowOnce)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        CustomUI* page = StockPageAt(width, height);
        ASSERT_NE(page, nullptr);
        auto* dialog = static_cast<AddStockUI*>(Under<AddStockUI>(*page));
        ASSERT_NE(dialog, nullptr);
        dialog->SetStock("2330");
        dialog->DoModal(true);
        Frames(2);
        // The group holds 2330 already: a press on its tick says so in a box.
        dialog->ClickRow(0);
        Frames(20);
        const auto dimming = [&](const char* shown) {
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            EXPECT_TRUE(record.Shows(shown));
            std::string found;
            for (const screencheck::Finding& finding : screencheck::Checker().Check(record)) {
                if (finding.rule == "dim")
                    found += finding.Text() + "\n";
            }
            return found;
        };
        EXPECT_EQ(dimming("CMessageBoxUI"), "");
        if (width == 1280)
            Save("dimmed_once_under_a_box");
        Key(13);
        Frames(40);
        EXPECT_EQ(dimming("AddStockUI"), "");
        EXPECT_TRUE(dialog->DimsTheWindow());
    }
}

} // namespace
