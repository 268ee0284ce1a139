#pragma once
// The one rule by which every screen tells a stock's live quote and book from an old one. A figure
// is of the market's moment while the stream that brings it is carried by a connection that runs;
// once its stream has been away longer than kAwaySeconds of the frames' time while a screen holds
// it (the connection dropped and not back, taken for dead after its silence, or never made), what
// the client holds of it stands behind the market however it was last filled, and the screens say
// so: a book gives way to the words that its quotes are away (BestFiveLadder), a price keeps its
// figure in the colour of an old one (MarketColours). A stock no screen holds a stream of is not
// judged. Main thread only.
#include <string>

namespace quoteage {

// Longer than a reconnect takes (a dropped connection is tried again after a second) and than the
// daily reset's new connections take: a stream that comes straight back never shows as away.
inline constexpr float kAwaySeconds = 10.0f;

// The stock's quote stream (its price, volume and best bid and ask).
bool IsQuoteOld(const std::string& symbol);
// The stock's best-five stream.
bool IsBookOld(const std::string& symbol);

} // namespace quoteage
