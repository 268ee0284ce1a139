// The hint of the stock page's group edit button: the button stands at the right end of the group
// bar, just left of the header that names the opened stock, and its hint must leave that name
// readable wherever the pointer rests on the button, at every window size.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "Plinth/ui/Desktop.h"
#include "ui/CustomUIManager.h"

#include <string>
#include <vector>

namespace {

class GroupEditHint : public PageFrameFixture { };

TEST_F(GroupEditHint, TheHintStandsClearOfTheStockNameAtEveryWindowSize)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 1536, 864 }, std::pair { 1920, 1080 },
             std::pair { 2560, 1440 } }) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        Host(width, height);
        PrepareHub();
        OpenFrame();
        Frames(2);
        const VC_Control* edit = ControlOf(*frame, "EditButton");
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->IsVisible());
        const int y = edit->GetTop() + edit->GetHeight() / 2;
        for (const int x : { edit->GetLeft() + 1, edit->GetLeft() + edit->GetWidth() / 2, edit->GetLeft() + edit->GetWidth() - 2 }) {
            SCOPED_TRACE("pointer at " + std::to_string(x));
            // Off the button first, so that resting on it starts the hint afresh.
            context->OnMouseMove(0, width / 2, height / 2);
            Frames(1);
            context->OnMouseMove(0, x, y);
            Frames(30, 20);
            ASSERT_TRUE(manager().GetDesktop()->IsHintShowing());
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            const screencheck::Drawing* hint = nullptr;
            std::vector<const screencheck::Drawing*> name;
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (!drawing.isText)
                    continue;
                if (drawing.text == "編輯群組")
                    hint = &drawing;
                else if (drawing.owner == "DescriptionViewer" && record.ClassOf(drawing.screen) == "ViewPageframeUI"
                    && (drawing.text.find("泰光") != std::string::npos || drawing.text.find("2330") != std::string::npos))
                    name.push_back(&drawing);
            }
            ASSERT_NE(hint, nullptr) << "the hint drawn";
            ASSERT_FALSE(name.empty()) << "the header names the stock";
            for (const screencheck::Drawing* text : name) {
                EXPECT_TRUE(screencheck::Empty(screencheck::Intersection(hint->box, text->box)))
                    << "the hint " << screencheck::BoxText(hint->box) << " over \"" << text->text << "\" "
                    << screencheck::BoxText(text->box);
            }
        }
        Save("pageframe_group_edit_hint_" + size);
    }
}

} // namespace
