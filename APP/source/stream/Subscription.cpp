/*
 * Takes message bodies and details documents into a record and unpacks the pending details into
 * item texts. OnMessage passes the content member to the virtual ParseContent, while the details
 * stay encoded in pendingDetails until DecodeDetails is called, which empties them only after a
 * successful decode.
 */
#include "stream/Subscription.h"

#include "Plinth/base/Base64.h"
#include "Plinth/base/Gzip.h"
#include "stream/StreamText.h"

#include <algorithm>

void Subscription::Clear()
{
    pendingDetails.clear();
}

void Subscription::ResetHistory()
{
    pendingDetails.clear();
}

void Subscription::OnMessage(const std::string& body)
{
    std::string content;
    const bool normalise = NeedsNormalising(body);
    // An empty content stops here as well, so lastParseResult keeps the result of the last content
    // that was parsed.
    if (!ReadContentMember(normalise ? NormaliseUtf8(body) : body, content) || content.empty())
        return;
    lastParseResult = ParseContent(content);
}

void Subscription::SetPendingFutureDetails(const std::string& text)
{
    pendingDetails = NormaliseUtf8(text);
}

void Subscription::DecodeDetails(std::vector<std::string>& out)
{
    if (pendingDetails.empty())
        return;
    const std::string bytes = Base64DecodeToString(pendingDetails);
    std::vector<uint8_t> inflated;
    if (bytes.empty() || !GzipInflate(bytes.data(), bytes.size(), inflated, MaxInflatedDetails))
        return;
    const std::string_view text(reinterpret_cast<const char*>(inflated.data()), inflated.size());
    if (text.empty())
        return;

    out.clear();
    // "[[a,b],[c]]": items start after "[[", end at each "],[", and the last one loses its "]]".
    const std::size_t searchEnd = text.size() >= 2 ? text.size() - 2 : 0;
    // For "[[a,b],[c]]" searchEnd is 9: the first cut is at 5 and gives "a,b", start moves to 8,
    // no further cut is found, and "c]]" loses its last two characters to give "c".
    std::size_t start = 2;
    auto append = [&out](std::string_view item) {
        if (item.empty())
            return;
        std::string cleaned(item);
        cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '"'), cleaned.end());
        out.push_back(std::move(cleaned));
    };
    while (start < text.size()) {
        const std::size_t cut = start < searchEnd ? text.substr(0, searchEnd).find("],[", start) : std::string_view::npos;
        if (cut == std::string_view::npos) {
            std::string_view last = text.substr(start);
            if (last.size() >= 2)
                last.remove_suffix(2);
            append(last);
            break;
        }
        append(text.substr(start, cut - start));
        start = cut + 3;
    }
    ReleasePendingDetails();
}
