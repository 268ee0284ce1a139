#include "shell/ExternalLinks.h"

#include "shell/MainWindow.h"
#include "shell/ServiceUrl.h"

#include <cstdio>

bool OpenLinkOutside(const std::string& link)
{
    // A link from a layout or a document must not make the desktop open a local file or another
    // kind of address.
    ServiceUrl parsed;
    if (!ParseServiceUrl(link, parsed) || (parsed.scheme != "http" && parsed.scheme != "https")) {
        std::printf("link refused: not a web link\n");
        return false;
    }
    return OpenDocument(link);
}
