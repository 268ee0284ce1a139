/*
 * Decides whether a stream record counts as old and picks a figure's colour by it. StreamLooks
 * records each answer it gives in m_drawn, and Turned asks IsOld again to find one that has
 * changed since.
 */
#include "ui/StreamLook.h"

#include "stream/QuoteAge.h"
#include "ui/MarketColours.h"

namespace streamlook {

bool IsOld(const StreamSource& source)
{
    if (source.key.empty())
        return false;
    switch (source.kind) {
    case StreamSource::Kind::Quote:
        return quoteage::IsQuoteOld(source.key);
    case StreamSource::Kind::Book:
        return quoteage::IsBookOld(source.key);
    case StreamSource::Kind::Future:
        return quoteage::IsFutureOld(source.key);
    case StreamSource::Kind::Index:
        return quoteage::IsIndexOld(source.key);
    }
    return false;
}

ColorF Colour(bool old, const ColorF& live)
{
    return old ? kOldQuoteColour : live;
}

const char* Hex(bool old, const char* live)
{
    return old ? kOldQuoteHex : live;
}

} // namespace streamlook

bool StreamLooks::Old(const StreamSource& source)
{
    if (source.key.empty())
        return false;
    const bool old = streamlook::IsOld(source);
    m_drawn.insert_or_assign(source, old);
    return old;
}

bool StreamLooks::AnyOld(std::initializer_list<StreamSource> sources)
{
    bool old = false;
    // Old stands left of the || so that it runs for each source; the other order would leave
    // sources after an old one out of m_drawn.
    for (const StreamSource& source : sources)
        old = Old(source) || old;
    return old;
}

bool StreamLooks::Turned()
{
    for (const auto& [source, old] : m_drawn) {
        if (streamlook::IsOld(source) != old) {
            // The clear invalidates the loop's iterator, so the return must follow at once.
            m_drawn.clear();
            return true;
        }
    }
    return false;
}
