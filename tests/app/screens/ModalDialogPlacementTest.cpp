// The modal dialogs that the pages under the main frame open, made as their pages make them (loaded
// hidden among the page's children, then shown with DoModal): at the smallest, the design and the
// largest window neither a dialog's backdrop nor its board reaches past the window, and the backdrop
// still dims the whole window. The dialogs lie in the frame's content area under its bars; the photo
// editor, with title and tool bars of its own, takes the whole window. A window of its own that the
// look-at button opens has no bars: the dialogs its page opens lie in that whole window, whatever the
// main window's frame shows beside it.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/browse/ViewExponentUI.h"
#include "screens/dashboard/ViewIndependentBlockUI.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/ManualUI.h"
#include "screens/dialogs/Manual2UI.h"
#include "screens/dialogs/ParameterPickUI.h"
#include "screens/dialogs/RowPickUI.h"
#include "screens/dialogs/TimePickUI.h"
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
#include "screens/stock/ViewIndependentPageframeUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/SubscribedExponent.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

class ModalDialogPlacement : public ScreenFixture {
protected:
    // The screen check's findings of the rules on the record, of the screen's class only when one
    // is named, one a line.
    static std::string Findings(const screencheck::Record& record, const std::string& className, std::initializer_list<std::string_view> rules)
    {
        std::string found;
        for (const screencheck::Finding& finding : screencheck::Checker().Check(record)) {
            if ((className.empty() || finding.screen == className) && std::find(rules.begin(), rules.end(), finding.rule) != rules.end())
                found += finding.Text() + "\n";
        }
        return found;
    }
    // What keeps a dialog from lying inside its window: past its edge, spilling out of its own
    // box, or dimming it twice.
    static std::string Placement(const screencheck::Record& record, const std::string& className)
    {
        return Findings(record, className, { "outside", "spill", "dim" });
    }
    // The brightest colour channel of the frame inside the control's box.
    static int Brightest(const testsupport::RgbaImage& frame, const VC_Control& control)
    {
        int brightest = 0;
        for (int y = std::max(control.GetTop(), 0); y < std::min(control.GetTop() + control.GetHeight(), frame.height); ++y) {
            for (int x = std::max(control.GetLeft(), 0); x < std::min(control.GetLeft() + control.GetWidth(), frame.width); ++x) {
                const auto pixel = frame.At(x, y);
                brightest = std::max({ brightest, int { pixel[0] }, int { pixel[1] }, int { pixel[2] } });
            }
        }
        return brightest;
    }
    void TearDown() override
    {
        CloseDetached();
        ScreenFixture::TearDown();
    }
    // The main frame on the stock page at the window size, with a group holding 2330.
    // beforeFrame runs on the new window before the main frame opens.
    CustomUI* StockPageAt(int width, int height, const std::function<void()>& beforeFrame = {})
    {
        Host(width, height);
        if (beforeFrame)
            beforeFrame();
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

    // A window of its own beside the main window, at its size, its hub drawing on the main window's
    // as the detached windows' do; it stays current (CloseDetached makes the main window current again).
    void OpenDetached(int width, int height)
    {
        CloseDetached();
        std::string error;
        detachedGl = testsupport::HeadlessGL::Create(width, height, &error);
        ASSERT_NE(detachedGl, nullptr) << error;
        detachedSurface = std::make_unique<testsupport::HeadlessSurface>(*detachedGl);
        detached = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
        detached->MakeCurrent();
        detached->Init(width, height, *detachedSurface);
        detached->SetDataHub(std::make_unique<GameCenter>(detached.Get(), hub()));
    }
    void CloseDetached()
    {
        if (detached) {
            detachedGl->MakeCurrent();
            detached->MakeCurrent();
            detached->ReleaseUi();
        }
        detached = nullptr;
        detachedSurface.reset();
        detachedGl.reset();
        if (gl && context) {
            gl->MakeCurrent();
            context->MakeCurrent();
        }
    }
    void DetachedFrames(int count)
    {
        detachedGl->MakeCurrent();
        detached->MakeCurrent();
        for (int i = 0; i < count; ++i) {
            AdvanceManualMilliseconds(16);
            detached->RenderFrame();
        }
    }
    void DetachedClick(const VC_Control* control)
    {
        ASSERT_NE(control, nullptr);
        const int x = control->GetLeft() + control->GetWidth() / 2;
        const int y = control->GetTop() + control->GetHeight() / 2;
        detached->OnMouseMove(0, x, y);
        detached->OnMouseDown(0, x, y);
        detached->OnMouseUp(0, x, y);
        DetachedFrames(1);
    }

    std::unique_ptr<testsupport::HeadlessGL> detachedGl;
    std::unique_ptr<testsupport::HeadlessSurface> detachedSurface;
    RefPtr<GameContext> detached;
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
            EXPECT_EQ(Placement(record, c.className), "");
            if (width == 1920)
                Save(std::string("placed_") + c.className);
        }
    }
}

TEST_F(ModalDialogPlacement, TheDialogsOfADetachedWindowStayInsideItWhileTheMainFrameShows)
{
    // Each dialog as its detached page opens it; false when the page has no way to it.
    struct Case {
        const char* className;
        bool stockPage; // the stock page of the look-at button, else the dashboard block
        std::function<bool(CustomUI& page)> open;
    };
    const Case cases[] = {
        { "WarningUI", true, [this](CustomUI&) {
             UiMessage message { EventShowWarning, 0, 0, nullptr, "注意股" };
             detached->GetUIManager()->PostMessage(message);
             DetachedFrames(1);
             return true;
         } },
        { "ManualUI", true, [this](CustomUI& page) {
             VC_Control* state = ControlOf(page, "StateButton");
             if (!state || !state->IsVisible())
                 return false;
             DetachedClick(state);
             return true;
         } },
        // The waveband and chips tabs' dialogs, under the page as under its tab.
        { "TrailingStopUI", true, [](CustomUI& page) {
             CustomUI* dialog = Under<TrailingStopUI>(page);
             if (!dialog)
                 return false;
             dialog->DoModal(true);
             return true;
         } },
        { "TimePickUI", true, [](CustomUI& page) {
             CustomUI* dialog = Under<TimePickUI>(page);
             if (!dialog)
                 return false;
             dialog->DoModal(true);
             return true;
         } },
        { "RowPickUI", false, [this](CustomUI& page) {
             VC_Control* setting = ControlOf(page, "SettingButton");
             if (!setting || !setting->IsVisible())
                 return false;
             DetachedClick(setting);
             return true;
         } },
        { "GroupEditUI", false, [this](CustomUI& page) {
             VC_Control* edit = ControlOf(page, "EditButton");
             if (!edit || !edit->IsVisible())
                 return false;
             DetachedClick(edit);
             return true;
         } },
    };
    // The detached window at its smallest and its largest, the main window at either size beside it.
    struct Sizes {
        int width, height, mainWidth, mainHeight;
    };
    const Sizes sizes[] = { { 1280, 720, 1280, 720 }, { 1280, 720, 2560, 1440 }, { 2560, 1440, 2560, 1440 }, { 2560, 1440, 1280, 720 } };
    for (const auto& [width, height, mainWidth, mainHeight] : sizes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.className) + " at " + std::to_string(width) + "x" + std::to_string(height) + " beside the main window at "
                + std::to_string(mainWidth) + "x" + std::to_string(mainHeight));
            ASSERT_NE(StockPageAt(mainWidth, mainHeight), nullptr);
            OpenDetached(width, height);
            CustomUI* page = nullptr;
            if (c.stockPage) {
                auto* stock = new ViewIndependentPageframeUI();
                ASSERT_TRUE(stock->Open(true));
                stock->OpenSymbol("2330", {});
                page = stock;
            } else {
                page = new ViewIndependentBlockUI();
                ASSERT_TRUE(page->Open(true));
            }
            DetachedFrames(2);
            ASSERT_TRUE(c.open(*page));
            DetachedFrames(2);
            const screencheck::Record record = screentest::CheckedFrame(*detached, UserFolder() + "check.txt", [&] { DetachedFrames(1); });
            ASSERT_TRUE(record.Shows(c.className));
            EXPECT_EQ(Placement(record, c.className), "");
            if (width == 1280 && mainWidth == 2560) {
                testsupport::RgbaImage frame = detachedGl->ReadFrame();
                for (std::size_t i = 3; i < frame.pixels.size(); i += 4)
                    frame.pixels[i] = 255;
                EXPECT_TRUE(frame.SavePng(testsupport::FramePath(std::string("detached_") + c.className)));
            }
            CloseDetached();
        }
    }
}

// A message box dims the whole window once, the index bar's figures with the rest: a box a page
// shows by itself (the stock page's question before it takes a stock out of its group) and one the
// main frame shows over every page.
TEST_F(ModalDialogPlacement, AMessageBoxDimsTheIndexBarWithTheRest)
{
    struct Case {
        const char* what;
        // The screen whose backdrop dims the window.
        const char* dialog;
        std::function<void(CustomUI& page)> show;
        // What the window shows before the main frame opens.
        std::function<void()> beforeFrame {};
    };
    const Case cases[] = {
        { "page", "CMessageBoxUI", [this](CustomUI&) { Key(46); } },
        // A text the application's box shows from the login on, the main frame opening under it
        // (its index bar made then).
        { "before the frame", "CMessageBoxUI", [](CustomUI&) {},
            [this] {
                ASSERT_NE(CMessageBoxUI::Create(), nullptr);
                Post(EventShowMessage, 0, 0, "text");
                Frames(2);
            } },
        // The question of the frame's log-out button.
        { "frame", "CMessageBoxUI", [this](CustomUI&) { Post(EventAskLogout); } },
        // The same over the index bar's figures.
        { "figures", "CMessageBoxUI", [this](CustomUI&) { Post(EventAskLogout); },
            [this] {
                hub().isTradingDay.Set(true);
                for (const auto& [textId, data] : { std::pair { 3003, "21040,140,0,0.67,20250312103000,20900" },
                         std::pair { 3006, "245.5,-1.25,0,-0.51,20250312103000,246.75" } }) {
                    auto record = std::make_unique<SubscribedExponent>();
                    record->data = data;
                    TukExponentStompClient::Instance().AddSubscription(GetString(textId), std::move(record));
                }
            } },
        // A help text the pages ask the frame to show (the calculator's help buttons).
        { "warning", "WarningUI", [this](CustomUI&) { Post(EventShowWarning, 0, 0, "text"); } },
        // The frame's question, and then another page chosen behind it.
        { "page change", "CMessageBoxUI", [this](CustomUI&) {
             Post(EventAskLogout);
             Frames(20);
             auto* frame = Find<MainFrameUI>();
             ASSERT_NE(frame, nullptr);
             frame->SelectMenuButton(frame->GetMenuButton(1));
         } },
    };
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width) + "x" + std::to_string(height));
            CustomUI* page = StockPageAt(width, height, c.beforeFrame);
            ASSERT_NE(page, nullptr);
            Frames(2);
            c.show(*page);
            Frames(20);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            ASSERT_TRUE(record.Shows(c.dialog));
            ASSERT_TRUE(record.Shows("ViewExponentUI"));
            EXPECT_EQ(Findings(record, "", { "dim" }), "");
            const testsupport::RgbaImage dimmed = Save(std::string("box_dims_index_bar_") + c.what + "_" + std::to_string(width));
            // Each figure, white or in its rise or fall colour, shows under the backdrop at no more
            // than half of the brightest a channel takes, as the page's texts do.
            auto* bar = Find<ViewExponentUI>();
            ASSERT_NE(bar, nullptr);
            for (const char* name : { "TSELabel", "TSEDecLabel", "TWOLabel", "TWODecLabel" }) {
                const VC_Control* figure = ControlOf(*bar, name);
                ASSERT_NE(figure, nullptr) << name;
                const int brightest = Brightest(dimmed, *figure);
                EXPECT_GT(brightest, 40) << name << " is drawn";
                EXPECT_LE(brightest, 127) << name;
            }
            TukExponentStompClient::Instance().ClearInstance();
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
            return Findings(record, "", { "dim" });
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
