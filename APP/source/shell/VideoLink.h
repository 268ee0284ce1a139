#pragma once
// Links of the video site: the id of a video in a watch, embed or short link, and the address of its
// thumbnail picture. The site's host names are settings ("video.host", "video.short_host",
// "video.image_host").
#include <string>
#include <string_view>

// The video id in the link (after "v=" or "/embed/" on the site's host, or after the short-link host
// and "/"), the run of letters, digits, "-" and "_" found there; empty for any other link.
std::string YouTubeVideoId(std::string_view link);

// "https://" + image host + "/vi/" + id + "/hqdefault.jpg".
std::string YouTubeThumbnailUrl(std::string_view videoId);
