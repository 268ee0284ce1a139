#include "Plinth/ui/UIGroup.h"

#include "Plinth/ui/UI.h"
#include "Plinth/ui/UIManager.h"

UIGroup::UIGroup(int behaviours, std::string name)
    : m_name(std::move(name))
    , m_behaviours(behaviours)
    , m_manager(UIManager::GetCurrent())
{
}

void UIGroup::SetBehavior(int bits, bool on)
{
    if (on)
        m_behaviours |= bits;
    else
        m_behaviours &= ~bits;
}

void UIGroup::OnMemberShown(UI* screen, bool shown)
{
    const std::vector<UI*> members = Copy();
    if (shown && HasBehavior(ShowTogether)) {
        for (UI* member : members)
            member->SetVisible(true);
        return;
    }
    if (shown && HasBehavior(Exclusive)) {
        for (UI* member : members) {
            if (member == screen || !member->IsVisible())
                continue;
            bool veto = false;
            member->OnSiblingShown(screen, veto);
            if (veto) {
                screen->SetVisible(false);
                return;
            }
            member->SetVisible(false);
        }
        return;
    }
    if (!shown && HasBehavior(HideTogether)) {
        for (UI* member : members)
            member->SetVisible(false);
    }
}
