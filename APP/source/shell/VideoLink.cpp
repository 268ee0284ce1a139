/*
 * Cuts the video id out of a link and builds a thumbnail address from an id, reading the host
 * names from Settings on each call.
 */
#include "shell/VideoLink.h"

#include "shell/Settings.h"

namespace {

bool IsIdCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
}

} // namespace

std::string YouTubeVideoId(std::string_view link)
{
    const Settings& settings = Settings::Instance();
    const std::string host = settings.Get("video.host");
    const std::string shortHost = settings.Get("video.short_host") + "/";

    size_t start = std::string_view::npos;
    // An empty host would be found at position 0 of any link and keep the short form from being
    // tried.
    if (!host.empty() && link.find(host) != std::string_view::npos) {
        if (const size_t v = link.find("v="); v != std::string_view::npos)
            start = v + 2;
        else if (const size_t embed = link.find("/embed/"); embed != std::string_view::npos)
            start = embed + 7;
    } else if (shortHost.size() > 1) {
        if (const size_t found = link.find(shortHost); found != std::string_view::npos)
            start = found + shortHost.size();
    }
    if (start == std::string_view::npos)
        return {};
    size_t end = start;
    // The id stops at the first other character: "v=abc_1&t=5" gives "abc_1". A marker at the very
    // end of the link gives an empty id.
    while (end < link.size() && IsIdCharacter(link[end]))
        ++end;
    return std::string(link.substr(start, end - start));
}

std::string YouTubeThumbnailUrl(std::string_view videoId)
{
    return "https://" + Settings::Instance().Get("video.image_host") + "/vi/" + std::string(videoId) + "/hqdefault.jpg";
}
