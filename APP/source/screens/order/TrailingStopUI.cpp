#include "screens/order/TrailingStopUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/UserProfile.h"
#include "ui/DialogKeys.h"
#include "ui/ScreenControls.h"

namespace {

constexpr int kDefaultChoice = 1;
constexpr const char* kSaveFailedTag = "saveFailed";

} // namespace

void TrailingStopUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    // The caption styles come before the boxes that take them.
    for (std::size_t i = 0; i < m_captionStyles.size(); ++i) {
        m_captionStyles[i] = BindControlAs<VC_Label>(*this, "BtnLabel" + std::to_string(i));
        ShowControl(m_captionStyles[i], false);
    }
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = BindControlAs<VC_CheckBox>(*this, "RateCheckBox" + std::to_string(i));
        OnControlClick(m_boxes[i], [this](VC_Control* sender) { TickOnly(sender); });
    }
    OnControlClick(BindControl(*this, "OkButton"), [this](VC_Control*) { OnOk(); });
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancel(); });
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void TrailingStopUI::TickOnly(const VC_Control* chosen)
{
    for (VC_CheckBox* box : m_boxes) {
        if (!box)
            continue;
        const bool ticked = box == chosen;
        box->SetChecked(ticked);
        if (const VC_Label* style = m_captionStyles[ticked ? 1 : 0])
            box->SetFont(style->GetFont());
    }
}

int TrailingStopUI::GetChoice() const
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i] && m_boxes[i]->IsChecked())
            return static_cast<int>(i);
    }
    return kDefaultChoice;
}

void TrailingStopUI::OnShow(bool shown)
{
    if (!shown)
        return;
    const UserProfile* profile = UserProfile::Current();
    const int stored = profile ? profile->TrailingStop : kDefaultChoice;
    TickOnly(m_boxes[static_cast<std::size_t>(stored >= 0 && stored < kRateCount ? stored : kDefaultChoice)]);
}

void TrailingStopUI::OnOk()
{
    if (UserProfile* profile = UserProfile::Current()) {
        const auto choice = static_cast<uint8_t>(GetChoice());
        const auto outcome = profile->SaveWithOwnNotice([choice](UserProfile& p) { p.TrailingStop = choice; });
        if (outcome == UserProfile::SaveOutcome::NotSavedTellNow) {
            // The run's first failure is said before the dialog closes; it closes as confirmed once
            // the box is gone. A later one was told already, and the choice holds all the same.
            ShowMessageBox(UserProfile::NotSavedText(), kSaveFailedTag, MessageBoxRequest::ButtonsOk, 0, true);
            return;
        }
    }
    Confirm();
}

void TrailingStopUI::Confirm()
{
    SetModalResult(ResultOk);
    SetVisible(false);
}

void TrailingStopUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    if (request.tag == kSaveFailedTag)
        Confirm();
}

void TrailingStopUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void TrailingStopUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    // As the other pickers: Escape and Enter close it as Cancel.
    if (HandleDialogKeys(message, handled, [this] { OnCancel(); }, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
