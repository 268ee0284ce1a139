/*
 * Edits a handful of choices of the user profile: two groups of check boxes, two groups of push
 * buttons and one box of its own. OnShow copies the profile into the controls, and from then on
 * the controls alone hold the choice. Clicks and Reset change only them, and OK reads them back
 * into the profile. Within a group the choice is an index, with -1 for none, and the Select
 * methods keep at most one member chosen.
 */
#include "screens/dialogs/ParameterPickUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/ShellEvents.h"
#include "shell/UserProfile.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

#include <string>

namespace {

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

// Binds the boxes named by the pattern and a number from 0, such as "RateCheckBox0", so a box's
// place in the array is also the index stored in the profile. The click handlers hold a reference
// to the screen, which must therefore outlive them.
template <std::size_t N>
void BindBoxes(ParameterPickUI& screen, const char* pattern, std::array<VC_CheckBox*, N>& boxes,
    void (ParameterPickUI::*select)(VC_CheckBox*))
{
    for (std::size_t i = 0; i < N; ++i) {
        boxes[i] = BindControlAs<VC_CheckBox>(screen, pattern + std::to_string(i));
        OnControlClick(boxes[i], [&screen, select](VC_Control* sender) {
            (screen.*select)(dynamic_cast<VC_CheckBox*>(sender));
        });
    }
}

// The same scheme for push buttons: the number in the control's name is the index that the profile
// stores.
template <std::size_t N>
void BindButtons(ParameterPickUI& screen, const char* pattern, std::array<VC_Button*, N>& buttons,
    void (ParameterPickUI::*select)(VC_Control*))
{
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = BindControlAs<VC_Button>(screen, pattern + std::to_string(i));
        OnControlClick(buttons[i], [&screen, select](VC_Control* sender) { (screen.*select)(sender); });
    }
}

// Relies on the Select methods leaving at most one box ticked. Boxes that were not bound are
// skipped, and -1 means that none is ticked.
template <std::size_t N>
int FirstTicked(const std::array<VC_CheckBox*, N>& boxes)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (boxes[i] && boxes[i]->IsChecked())
            return static_cast<int>(i);
    }
    return -1;
}

template <std::size_t N>
int FirstDown(const std::array<VC_Button*, N>& buttons)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (buttons[i] && buttons[i]->IsDown())
            return static_cast<int>(i);
    }
    return -1;
}

// The control of the stored index; null for -1 and for anything out of range.
template <typename Control, std::size_t N>
Control* AtIndex(const std::array<Control*, N>& controls, int index)
{
    return index >= 0 && index < static_cast<int>(N) ? controls[static_cast<std::size_t>(index)] : nullptr;
}

// Releases the whole group before pressing the chosen button, so null leaves every button up. A
// click on the button already chosen ends with it down again.
template <std::size_t N>
void PressOnly(std::array<VC_Button*, N>& buttons, const VC_Control* chosen)
{
    for (VC_Button* button : buttons) {
        if (button)
            button->SetDown(false);
    }
    for (VC_Button* button : buttons) {
        if (button && button == chosen)
            button->SetDown(true);
    }
}

} // namespace

void ParameterPickUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    BindBoxes(*this, "EstimateCheckBox", m_estimateBoxes, &ParameterPickUI::SelectEstimate);
    for (int i = 0; i < 2; ++i) {
        m_styleLabels[i] = BindControlAs<VC_Label>(*this, "BtnLabel" + std::to_string(i));
        // These two labels only lend their fonts to the check boxes, see Restyle, and are not
        // shown themselves.
        ShowControl(m_styleLabels[i], false);
    }
    BindBoxes(*this, "RateCheckBox", m_rateBoxes, &ParameterPickUI::SelectRate);
    m_banBox = BindControlAs<VC_CheckBox>(*this, "BanCheckBox");
    OnControlClick(m_banBox, [this](VC_Control*) { OnBanBox(); });
    BindButtons(*this, "UpButton", m_upButtons, &ParameterPickUI::SelectUpButton);
    BindButtons(*this, "DownButton", m_downButtons, &ParameterPickUI::SelectDownButton);
    OnControlClick(BindControl(*this, "OkButton"), [this](VC_Control*) { OnOk(); });
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancel(); });
    OnControlClick(BindControl(*this, "ResetButton"), [this](VC_Control*) { OnReset(); });
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void ParameterPickUI::OnClose()
{
}

void ParameterPickUI::Restyle(VC_CheckBox* box)
{
    if (!box)
        return;
    // The first label's font is the plain one and the second's marks a ticked box. The plain one
    // is set first, so unticking brings it back. Call this after each change of the tick, as the
    // font does not follow by itself.
    if (m_styleLabels[0])
        box->SetFont(m_styleLabels[0]->GetFont());
    if (box->IsChecked() && m_styleLabels[1])
        box->SetFont(m_styleLabels[1]->GetFont());
}

// Ticks the chosen box and unticks the others; null clears the group. A click on a box that is
// already ticked leaves it ticked, so the group is emptied through Reset.
void ParameterPickUI::SelectEstimate(VC_CheckBox* chosen)
{
    for (VC_CheckBox* box : m_estimateBoxes) {
        if (!box)
            continue;
        box->SetChecked(box == chosen);
        Restyle(box);
    }
}

// Follows the same rule as SelectEstimate, for the rate group.
void ParameterPickUI::SelectRate(VC_CheckBox* chosen)
{
    for (VC_CheckBox* box : m_rateBoxes) {
        if (!box)
            continue;
        box->SetChecked(box == chosen);
        Restyle(box);
    }
}

void ParameterPickUI::OnBanBox()
{
    // The box has ticked or unticked itself already.
    Restyle(m_banBox);
}

// The up and down groups are independent: a choice in one does not release a button in the other.
void ParameterPickUI::SelectUpButton(VC_Control* button)
{
    PressOnly(m_upButtons, button);
}

void ParameterPickUI::SelectDownButton(VC_Control* button)
{
    PressOnly(m_downButtons, button);
}

int ParameterPickUI::PickedEstimate() const { return FirstTicked(m_estimateBoxes); }
int ParameterPickUI::PickedRate() const { return FirstTicked(m_rateBoxes); }
int ParameterPickUI::PickedUp() const { return FirstDown(m_upButtons); }
int ParameterPickUI::PickedDown() const { return FirstDown(m_downButtons); }
bool ParameterPickUI::IsBanTicked() const { return m_banBox && m_banBox->IsChecked(); }

void ParameterPickUI::ApplyProfile(const UserProfile& profile)
{
    // A stored 0 ticks EstimateCheckBox0. A stored -1, or an index beyond the group, becomes null
    // and clears it, so nothing from the previous showing is left over.
    SelectEstimate(AtIndex(m_estimateBoxes, profile.EstimateGold));
    SelectRate(AtIndex(m_rateBoxes, profile.SpreadRate));
    if (m_banBox) {
        // Any value but 0 ticks the box, while OnOk writes back 1: a stored 2 becomes 1 after OK.
        m_banBox->SetChecked(profile.ExcludeDayTradingForbidden != 0);
        Restyle(m_banBox);
    }
    SelectUpButton(AtIndex(m_upButtons, profile.AttackUp));
    SelectDownButton(AtIndex(m_downButtons, profile.AttackDown));
}

void ParameterPickUI::OnShow(bool shown)
{
    if (!shown)
        return;
    // Runs at each showing, which discards choices left in the controls by a cancelled one.
    // Without a profile the controls stay as they were.
    if (UserProfile* profile = UserProfile::Current())
        ApplyProfile(*profile);
}

void ParameterPickUI::OnOk()
{
    if (UserProfile* profile = UserProfile::Current()) {
        profile->SaveWith([this](UserProfile& p) {
            // An empty group is stored as -1, which ApplyProfile turns back into an empty group at
            // the next showing.
            p.EstimateGold = static_cast<int16_t>(PickedEstimate());
            p.SpreadRate = static_cast<int16_t>(PickedRate());
            p.ExcludeDayTradingForbidden = IsBanTicked() ? 1 : 0;
            p.AttackUp = static_cast<int16_t>(PickedUp());
            p.AttackDown = static_cast<int16_t>(PickedDown());
        });
    }
    // Reached without a profile too: the dialog still closes with OK, but nothing is stored.
    SetModalResult(ResultOk);
    SetVisible(false);
}

void ParameterPickUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

// Clears the controls only and keeps the dialog open. The profile changes when OK follows; Cancel
// after a reset leaves it as it was.
void ParameterPickUI::OnReset()
{
    SelectEstimate(nullptr);
    SelectRate(nullptr);
    if (m_banBox) {
        m_banBox->SetChecked(false);
        Restyle(m_banBox);
    }
    SelectUpButton(nullptr);
    SelectDownButton(nullptr);
}

void ParameterPickUI::OnMessageBoxResult(const MessageBoxRequest&, int)
{
}

void ParameterPickUI::OnEvent(const UiMessage& message, bool& handled)
{
    // While hidden, the dialog leaves the event unhandled and does not pass it to the base class
    // either.
    if (!IsVisible())
        return;
    // Escape does not close the dialog, and neither it nor the arrows reach the page below.
    if (message.id == EventGoBack || (message.id == EventKeyDown && (message.param1 == kKeyUp || message.param1 == kKeyDown))) {
        handled = true;
        return;
    }
    CustomUI::OnEvent(message, handled);
}
