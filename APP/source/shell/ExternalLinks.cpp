#include "shell/ExternalLinks.h"

#include <cstdio>

bool OpenLinkOutside(const std::string& link)
{
    std::printf("link not opened: %s\n", link.c_str());
    return false;
}
