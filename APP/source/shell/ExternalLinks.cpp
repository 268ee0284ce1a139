#include "shell/ExternalLinks.h"

#include "shell/MainWindow.h"
#include "shell/ServiceUrl.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

#include <cstdio>

namespace {

constexpr int kNotAWebLinkText = 1057;

} // namespace

bool OpenLinkOutside(const std::string& link)
{
    // A link from a layout or a document must not make the desktop open a local file or another
    // kind of address.
    ServiceUrl parsed;
    if (!ParseServiceUrl(link, parsed) || (parsed.scheme != "http" && parsed.scheme != "https")) {
        std::printf("link refused: not a web link\n");
        // The user pressed for something: the window that asked says why nothing opens.
        BroadcastUiTextMessage(EventShowMessage, GetString(kNotAWebLinkText), 0, CurrentUiWindowId());
        return false;
    }
    return OpenDocument(link);
}
