#include "screens/dialogs/VersionCaption.h"

#include "shell/AppNotification.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kVersionText = 12;

} // namespace

std::string AppVersion()
{
    std::string version;
    if (AppNotification* notification = GetAppNotification())
        notification->GetAppVersion(version);
    return version;
}

std::string VersionCaption()
{
    return GetString(kVersionText) + AppVersion();
}
