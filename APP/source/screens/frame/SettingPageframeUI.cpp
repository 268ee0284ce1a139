/*
 * Shows one function dialog at a time beside a column of buttons. OnCreate pairs each button with
 * a dialog that is not yet loaded, and SelectFunction does all the switching: for a click, for the
 * first update after a show, and with null when the page hides. m_current outlives hiding, so the
 * page returns with the function last chosen. FitToMainFrame stretches the panels to the frame's
 * content area, and PlaceDialog gives the shown dialog the bounds of m_bgBasePanel.
 */
#include "screens/frame/SettingPageframeUI.h"

#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/ChangePasswordUI.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/UpdateLogUI.h"
#include "screens/dialogs/VersionCaption.h"
#include "screens/frame/SettingMailUI.h"
#include "shell/ExternalLinks.h"
#include "shell/Settings.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

namespace {

constexpr int kLogoutButtonOnly = 4;

// The function buttons in table order, with the dialog each shows.
struct FunctionEntry {
    // The suffix of the button's control name, not its place in the table: 3 binds FuncButton3.
    int number;
    // A factory and not an instance, because each OnCreate needs dialogs of its own.
    std::unique_ptr<CustomUI> (*make)();
};

// The order here sets the index used by m_current and the getters, so FuncButton3 is index 1.
const FunctionEntry kFunctionTable[] = {
    { 0, [] { return std::unique_ptr<CustomUI>(new ChangePasswordUI()); } },
    { 3, [] { return std::unique_ptr<CustomUI>(new SettingMailUI()); } },
    { 4, [] { return std::unique_ptr<CustomUI>(new UpdateLogUI()); } },
};

void SetDown(VC_Control* control, bool down)
{
    if (auto* button = dynamic_cast<VC_Button*>(control))
        button->SetDown(down);
}

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

SettingPageframeUI::SettingPageframeUI() = default;

SettingPageframeUI::~SettingPageframeUI() = default;

void SettingPageframeUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    m_facebookButton = BindControl(*this, "FacebookButton");
    OnControlClick(m_facebookButton, [this](VC_Control*) { OnFacebookButton(); });
    m_blogButton = BindControl(*this, "BlogButton");
    OnControlClick(m_blogButton, [this](VC_Control*) { OnBlogButton(); });
    m_versionLabel = BindControlAs<VC_Label>(*this, "VersionLabel");
    OnControlClick(m_versionLabel, [](VC_Control*) { });
    m_accountLabel = BindControlAs<VC_Label>(*this, "AccountLabel");
    m_specialLabel = BindControl(*this, "SpecialLabel");
    m_label0 = BindControl(*this, "Label0");
    m_menuPanel = BindControl(*this, "MenuPanel");
    m_menuLine = BindControl(*this, "MenuLine");
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);

    // Creating the page again must not append to the old entries; destroying those also releases
    // their dialogs.
    m_functions.clear();
    for (const FunctionEntry& entry : kFunctionTable) {
        VC_Control* button = BindControl(*this, "FuncButton" + std::to_string(entry.number));
        OnControlClick(button, [this](VC_Control* sender) { SelectFunction(sender); });
        m_functions.emplace_back(button, entry.make());
    }
    m_current = 0;
}

void SettingPageframeUI::OnClose()
{
    // Release leaves each entry empty, so the destructors run by clear find nothing more to close.
    for (SettingFunction& function : m_functions)
        function.Release();
    m_functions.clear();
}

// One pass lifts every button, presses the chosen one and hides the dialog shown before. Null
// matches no button, so it only hides and leaves m_current alone.
void SettingPageframeUI::SelectFunction(VC_Control* button)
{
    SettingFunction* chosen = nullptr;
    for (std::size_t i = 0; i < m_functions.size(); ++i) {
        SettingFunction& function = m_functions[i];
        SetDown(function.button, false);
        if (button && function.button == button) {
            SetDown(function.button, true);
            m_current = static_cast<int>(i);
            chosen = &function;
        } else if (function.shown) {
            function.shown = false;
            // Peek and not GetScreen, because hiding must never load a dialog.
            if (CustomUI* dialog = function.Peek()) {
                dialog->SetVisible(false);
                dialog->HideChildren();
            }
        }
    }
    // Pressing the current function again only puts its button back down; the dialog stays as it
    // is.
    if (!chosen || chosen->shown)
        return;
    CustomUI* dialog = chosen->GetScreen();
    if (!dialog)
        return;
    chosen->shown = true;
    // Sized and moved while still hidden, so the dialog appears in its final place.
    PlaceDialog(*dialog);
    dialog->SetVisible(true);
    dialog->BringToFront(this);
}

void SettingPageframeUI::PlaceDialog(CustomUI& dialog)
{
    if (!m_bgBasePanel)
        return;
    dialog.SetSize(m_bgBasePanel->GetWidth(), m_bgBasePanel->GetHeight());
    dialog.MoveTo(m_bgBasePanel->GetLeft(), m_bgBasePanel->GetTop());
}

// Further updates of 0 seconds load and place nothing again, since SelectFunction stops at a
// function already shown.
void SettingPageframeUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The manager gives the first frame after a show 0 seconds: the current dialog appears then.
    if (seconds <= 0 && IsVisible() && m_current >= 0 && m_current < static_cast<int>(m_functions.size()))
        SelectFunction(m_functions[static_cast<std::size_t>(m_current)].button);
}

void SettingPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        SelectFunction(nullptr);
        return;
    }
    if (MainFrameHost* frame = Frame()) {
        frame->SetToolbarButtons(kLogoutButtonOnly);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    GameCenter* hub = MainHub();
    // Must come before FitToMainFrame, which positions m_label0 by whether this button is visible.
    ShowControl(m_blogButton, hub && hub->productType == kBlogEdition);
    FitToMainFrame();
    if (m_versionLabel)
        m_versionLabel->SetCaption("Ver." + AppVersion());
    if (m_accountLabel)
        m_accountLabel->SetCaption(hub ? hub->memberInfo.Get().account : std::string());
}

void SettingPageframeUI::FitToMainFrame()
{
    if (!m_bgPanel)
        return;
    // Without a main frame the background's own size stands in, so its height does not change.
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    // Only the height follows the content area; the width stays as laid out.
    m_bgPanel->SetHeight(content.bottom - content.top);
    // The menu column and the function area reach down to the content's bottom, keeping the
    // area's margin.
    const int bottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
    for (VC_Control* column : { m_menuPanel, m_menuLine }) {
        if (column)
            column->SetHeight(bottom - column->GetTop());
    }
    // The gap above the area is repeated below it. With the background at top 60 and height 640,
    // bottom is 700; an area at top 80 gets 700 - 160 + 60 = 600 and ends at 680, 20 short of the
    // bottom as it is 20 below the top.
    if (m_bgBasePanel)
        m_bgBasePanel->SetHeight(bottom - 2 * m_bgBasePanel->GetTop() + m_bgPanel->GetTop());
    if (m_versionLabel)
        m_versionLabel->SetTop(content.bottom - m_versionLabel->GetHeight());
    if (m_label0 && m_blogButton) {
        // With the blog button hidden the label takes its place. Otherwise it moves down by the
        // distance between the two buttons' lower edges: Facebook at top 100 and blog at top 140,
        // both 30 high, put it at 280 + 30 - 30 - 100 = 180.
        m_label0->SetTop(m_blogButton->GetTop());
        // With the blog button shown the label goes one button step further down.
        if (m_blogButton->IsVisible() && m_facebookButton)
            m_label0->SetTop(2 * m_blogButton->GetTop() + m_blogButton->GetHeight() - m_facebookButton->GetHeight()
                - m_facebookButton->GetTop());
    }
    // Only a dialog on screen needs refitting; the others are placed by SelectFunction when they
    // are chosen.
    for (SettingFunction& function : m_functions) {
        if (!function.shown)
            continue;
        if (CustomUI* dialog = function.Peek())
            PlaceDialog(*dialog);
    }
}

void SettingPageframeUI::OnResize(int width, int height)
{
    // The page's origin stays its background's corner, wherever the letter-box put the controls:
    // the frame moves the page by that corner to its content area.
    CustomUI::OnResize(width, height);
}

void SettingPageframeUI::OnMessageBoxResult(const MessageBoxRequest&, int)
{
}

void SettingPageframeUI::OnChildClosed(UI* child, int result)
{
    // The message box's continuation is the one thing the page does with closed children.
    CustomUI::OnChildClosed(child, result);
}

void SettingPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // While the page is hidden, events are passed over and handled is left untouched.
    if (IsVisible())
        CustomUI::OnEvent(message, handled);
}

// Edition 5 shares the link of edition 3, so it reads link.social.3. Editions outside 0 to 6 give
// an empty string, including the -1 that OnFacebookButton passes without a hub, and then no link
// opens.
std::string SettingPageframeUI::SocialPageFor(int edition)
{
    if (edition == 5)
        edition = 3;
    if (edition < 0 || edition > 6)
        return {};
    return Settings::Instance().Get("link.social." + std::to_string(edition));
}

void SettingPageframeUI::OnFacebookButton()
{
    GameCenter* hub = MainHub();
    const std::string page = SocialPageFor(hub ? hub->productType : -1);
    if (!page.empty())
        OpenLinkOutside(page);
}

void SettingPageframeUI::OnBlogButton()
{
    const std::string page = Settings::Instance().Get("link.blog");
    if (!page.empty())
        OpenLinkOutside(page);
}

// The index is the position in kFunctionTable. The dialog may not be loaded yet, as asking for it
// here does not load it; an index out of range gives null.
CustomUI* SettingPageframeUI::GetFunctionDialog(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_functions.size()))
        return nullptr;
    return m_functions[static_cast<std::size_t>(index)].Peek();
}

bool SettingPageframeUI::IsFunctionShown(int index) const
{
    return index >= 0 && index < static_cast<int>(m_functions.size()) && m_functions[static_cast<std::size_t>(index)].shown;
}

VC_Control* SettingPageframeUI::GetFunctionButton(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_functions.size()))
        return nullptr;
    return m_functions[static_cast<std::size_t>(index)].button;
}
