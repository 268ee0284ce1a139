#include "screens/order/TrailingStopUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/UserProfile.h"
#include "ui/DialogKeys.h"
#include "ui/ScreenControls.h"

namespace {

constexpr int kDefaultChoice = 1;

} // namespace

void TrailingStopUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    OnControlClick(BindControl(*this, "OkButton"), [this](VC_Control*) { OnOk(); });
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancel(); });
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = BindControlAs<VC_CheckBox>(*this, "RateCheckBox" + std::to_string(i));
        OnControlClick(m_boxes[i], [this](VC_Control* sender) { TickOnly(sender); });
        BindControl(*this, "BtnLabel" + std::to_string(i));
    }
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void TrailingStopUI::TickOnly(const VC_Control* chosen)
{
    for (VC_CheckBox* box : m_boxes) {
        if (box)
            box->SetChecked(box == chosen);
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
        profile->TrailingStop = static_cast<uint8_t>(GetChoice());
        profile->Save();
    }
    SetModalResult(ResultOk);
    SetVisible(false);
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
