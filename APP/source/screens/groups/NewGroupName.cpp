/*
 * Checks a new group against the limit, then for empty text, then against the name rule, so a full
 * dialog reports its limit even when nothing was typed.
 */
#include "screens/groups/NewGroupName.h"

#include "Plinth/ui/MessageBoxRequest.h"
#include "Plinth/ui/UI.h"
#include "Plinth/ui/VC_Edit.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kTooManyText = 91;
constexpr int kBadNameText = 257;

} // namespace

std::optional<std::string> TypedNewGroupName(UI& screen, std::size_t groups, const VC_Edit* edit)
{
    // A count equal to the limit is refused too, since the new group would be one more.
    if (static_cast<int>(groups) >= kMaxWatchListGroups) {
        screen.ShowMessageBox(GetString(kTooManyText, kMaxWatchListGroups), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return std::nullopt;
    }
    std::string name = edit ? edit->GetText() : std::string();
    if (name.empty())
        return std::nullopt;
    if (!IsValidGroupName(name)) {
        screen.ShowMessageBox(GetString(kBadNameText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return std::nullopt;
    }
    return name;
}
