#include "screens/charts/FunnelPickUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/Configuration.h"
#include "shell/ExternalLinks.h"
#include "shell/UserProfile.h"
#include "ui/DialogKeys.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <string>

namespace {

struct FamilyNames {
    const char* switchButton;
    const char* onRow;
    const char* offRow;
};
constexpr FamilyNames kNames[] = {
    { "CDPSwitchButton", "CDPCheckBox", "CDPonCheckBox" },
    { "EMASwitchButton", "EMACheckBox", "EMAonCheckBox" },
    { "MASwitchButton", "MACheckBox", "MAonCheckBox" },
};

bool Checked(const VC_CheckBox* box)
{
    return box && box->IsChecked();
}

// The profile's switch and line flags of a family.
struct ProfileFamily {
    uint8_t* switchFlag;
    uint8_t* lines;
    std::size_t count;
};

ProfileFamily Of(UserProfile& profile, FunnelPickUI::Family family)
{
    switch (family) {
    case FunnelPickUI::Cdp:
        return { &profile.CDPSwitch, profile.CDP.data(), profile.CDP.size() };
    case FunnelPickUI::Ema:
        return { &profile.EMASwitch, profile.EMA.data(), profile.EMA.size() };
    default:
        return { &profile.MASwitch, profile.MA.data(), profile.MA.size() };
    }
}

constexpr FunnelPickUI::Family kFamilies[] = { FunnelPickUI::Cdp, FunnelPickUI::Ema, FunnelPickUI::Ma };

} // namespace

VC_CheckBox* FunnelPickUI::OnBox(Family family, std::size_t line) const
{
    return line < m_onBoxes[family].size() ? m_onBoxes[family][line] : nullptr;
}

VC_CheckBox* FunnelPickUI::OffBox(Family family, std::size_t line) const
{
    return line < m_offBoxes[family].size() ? m_offBoxes[family][line] : nullptr;
}

void FunnelPickUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    for (Family family : kFamilies) {
        const FamilyNames& names = kNames[family];
        m_switches[family] = BindControlAs<VC_Button>(*this, names.switchButton);
        if (VC_Button* button = m_switches[family]) {
            ControlHandlers handlers = button->GetHandlers();
            handlers.OnMouseUp = [this, family](VC_Control*, int, int, int) { ApplySwitch(family); };
            button->SetHandlers(handlers);
        }
        for (std::size_t line = 0; line < kLines[family]; ++line) {
            VC_CheckBox* on = BindControlAs<VC_CheckBox>(*this, names.onRow + std::to_string(line));
            OnControlClick(on, [this, family](VC_Control*) { OnOnRowBox(family); });
            m_onBoxes[family].push_back(on);
            VC_CheckBox* off = BindControlAs<VC_CheckBox>(*this, names.offRow + std::to_string(line));
            OnControlClick(off, [this, family](VC_Control*) { OnOffRowBox(family); });
            m_offBoxes[family].push_back(off);
        }
    }
    OnControlClick(BindControl(*this, "OkButton"), [this](VC_Control*) { OnOk(); });
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancel(); });
    OnControlClick(BindControl(*this, "InfoButton"), [this](VC_Control* sender) { OnInfo(sender); });
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void FunnelPickUI::ApplySwitch(Family family)
{
    const bool on = m_switches[family] && m_switches[family]->IsDown();
    for (std::size_t line = 0; line < kLines[family]; ++line) {
        VC_CheckBox* onBox = OnBox(family, line);
        VC_CheckBox* offBox = OffBox(family, line);
        if (offBox)
            offBox->SetChecked(Checked(onBox));
        ShowControl(onBox, on);
        ShowControl(offBox, !on);
    }
}

void FunnelPickUI::OnOnRowBox(Family family)
{
    const auto& row = m_onBoxes[family];
    if (VC_Button* button = m_switches[family])
        button->SetDown(std::any_of(row.begin(), row.end(), Checked));
    ApplySwitch(family);
}

void FunnelPickUI::OnOffRowBox(Family family)
{
    if (VC_Button* button = m_switches[family])
        button->SetDown(true);
    for (std::size_t line = 0; line < kLines[family]; ++line) {
        if (VC_CheckBox* onBox = OnBox(family, line))
            onBox->SetChecked(Checked(OffBox(family, line)));
    }
    ApplySwitch(family);
}

void FunnelPickUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    if (UserProfile* profile = UserProfile::Current()) {
        for (Family family : kFamilies) {
            const ProfileFamily flags = Of(*profile, family);
            if (VC_Button* button = m_switches[family])
                button->SetDown(*flags.switchFlag != 0);
            for (std::size_t line = 0; line < kLines[family] && line < flags.count; ++line) {
                if (VC_CheckBox* box = OnBox(family, line))
                    box->SetChecked(flags.lines[line] != 0);
            }
        }
    }
    for (Family family : kFamilies)
        ApplySwitch(family);
}

void FunnelPickUI::OnOk()
{
    if (UserProfile* profile = UserProfile::Current()) {
        for (Family family : kFamilies) {
            const ProfileFamily flags = Of(*profile, family);
            *flags.switchFlag = m_switches[family] && m_switches[family]->IsDown() ? 1 : 0;
            for (std::size_t line = 0; line < kLines[family] && line < flags.count; ++line)
                flags.lines[line] = Checked(OnBox(family, line)) ? 1 : 0;
        }
        // A failed save keeps the choices in the profile in memory.
        profile->Save();
    }
    SetModalResult(ResultOk);
    SetVisible(false);
}

void FunnelPickUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void FunnelPickUI::OnInfo(VC_Control* sender)
{
    // The manual is a page of the product's file server, named in the layout by its path there.
    if (sender && !sender->GetHint().empty())
        OpenLinkOutside(ServicePageLink(GetFileServerBaseUrl(), sender->GetHint()));
}

void FunnelPickUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    // Return takes the ticked choices as OK does; going back cancels; the arrows stop here.
    if (HandleDialogKeys(message, handled, [this] { OnOk(); }, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
