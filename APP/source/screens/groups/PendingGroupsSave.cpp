/*
 * Carries one group save from the press of OK to the service's answer. The optional m_pool is the
 * whole state: while it holds a document, an answer is awaited. Send fills it and Settle empties
 * it on either outcome, so the dialog can save again. CloseOnAnswer picks the answer out of the
 * screen's messages and does the closing.
 */
#include "screens/groups/PendingGroupsSave.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/base/cslock.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UiMessage.h"
#include "shell/UserProfile.h"
#include "ui/CustomUI.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

void PendingGroupsSave::Send(const StockGroupsDocument& document, const std::string& tag)
{
    GameCenter* hub = CurrentHub();
    // With no hub m_pool stays empty, so a later OK is not taken for a second press.
    if (!hub)
        return;
    // Filled before the request, so that an answer finds the save pending however early it comes.
    m_pool = document.PoolDocument();
    hub->RequestSaveStockGroups(document.GroupArray(), true, tag);
}

void PendingGroupsSave::Confirm(CustomUI& dialog, bool changed, const std::function<StockGroupsDocument()>& document)
{
    if (IsPending())
        return;
    if (!changed) {
        Cancel(dialog);
        return;
    }
    Send(document(), dialog.GetClassName());
}

void PendingGroupsSave::Cancel(CustomUI& dialog)
{
    dialog.SetModalResult(UI::ResultCancel);
    dialog.SetVisible(false);
}

bool PendingGroupsSave::Settle(CustomUI& screen, int code)
{
    if (!m_pool)
        return false;
    std::printf("%s: groups saved with code %d\n", screen.GetClassName().c_str(), code);
    std::fflush(stdout);
    if (code != 0) {
        m_pool.reset();
        // A dialog left before the answer came says it through the screen it was opened from,
        // when that one is shown with a box of its own.
        auto* owner = dynamic_cast<CustomUI*>(screen.GetOwner());
        if (!screen.IsVisible() && owner && owner->IsVisible() && owner->GetCreateContext().messageBox)
            owner->ShowErrorCode(code);
        else
            screen.ShowErrorCode(code);
        return false;
    }
    if (UserProfile* profile = UserProfile::Current()) {
        CS_AutoLock guard(profile->GetLock());
        profile->PoolDocument = std::move(*m_pool);
    }
    // Moving the string out leaves the optional engaged; without the reset IsPending would stay
    // true and block the next Confirm.
    m_pool.reset();
    if (UIManager* manager = screen.GetManager())
        manager->PostMessage(EventGroupsChanged, 0, 0);
    return true;
}

bool PendingGroupsSave::CloseOnAnswer(CustomUI& screen, const UiMessage& message, bool& handled)
{
    if (message.id != EventStockGroupsSaved || !IsPending())
        return false;
    handled = true;
    // A dialog left earlier keeps the modal result it closed with.
    const bool shown = screen.IsVisible();
    if (Settle(screen, static_cast<int>(message.param1)) && shown) {
        screen.SetModalResult(UI::ResultOk);
        screen.SetVisible(false);
    }
    return true;
}
