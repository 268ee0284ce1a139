#include "shell/ExternalLinks.h"

#include "shell/MainWindow.h"
#include "shell/ServiceUrl.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

#include <algorithm>
#include <cctype>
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

std::string ServicePageLink(const std::string& base, const std::string& page)
{
    // A path of letters, digits and "/._-" that does not climb out of the service's folder.
    const bool path = !page.empty() && page.find("..") == std::string::npos && page.find("//") == std::string::npos
        && std::all_of(page.begin(), page.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '.' || c == '_' || c == '-';
           });
    if (!path)
        return page;
    if (base.empty())
        return {};
    // One "/" between the two, whichever brings it.
    const std::size_t start = page.find_first_not_of('/');
    return (base.back() == '/' ? base : base + "/") + (start == std::string::npos ? std::string() : page.substr(start));
}
