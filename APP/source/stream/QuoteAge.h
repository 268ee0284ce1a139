#pragma once
// The one rule by which every screen tells a live quote and book from an old one, of a stock, a
// convertible bond or a future alike. A figure is of the market's moment while the stream that
// brings it is carried by a connection that runs; once its stream has been away longer than
// kAwaySeconds of the frames' time while a screen holds it (the connection dropped and not back,
// taken for dead after its silence, or never made), what the client holds of it stands behind the
// market however it was last filled, and the screens say so: a book gives way to the words that its
// quotes are away (BestFiveLadder), a price keeps its figure in the colour of an old one
// (MarketColours). A quote no screen holds a stream of is not judged; a quiet stream on a running
// connection (a market closed) is not away. Main thread only.
#include <string>

namespace quoteage {

// Longer than a reconnect takes (a dropped connection is tried again after a second) and than the
// daily reset's new connections take: a stream that comes straight back never shows as away.
inline constexpr float kAwaySeconds = 10.0f;
// Seconds of the continuous session (StreamStockSessionTrades) without a message of any of the
// quote service's streams (quotes, books, indices), counted on the Taiwan clock from the last
// message or from the session's first moment judged, before the service counts as away (the
// futures service likewise over the index future's sessions); the setting
// "stream.quiet_service_s" gives another for both (0: never).
inline constexpr long long kSilentSeconds = 30;

// A message of the quote service came (any stock's quote or book, any index).
void HeardFromQuoteService();
// The quote service has carried nothing for longer than kSilentSeconds of the session.
bool IsQuoteServiceSilent();
// The same for the futures service: seconds of the index future's continuous sessions
// (StreamFuturesSessionTrades) without a message of any futures destination while a screen holds
// the index future's stream, which speaks every few seconds of its sessions (a quiet stock future
// is not the connection's silence), before every futures figure counts as away.
void HeardFromFuturesService();
bool IsFuturesServiceSilent();

// The quote stream of a stock or a convertible bond (its price, volume and best bid and ask). The
// record is one whichever pool carries it (the stock quotes', the bond pages'): it is old once every
// pool a screen holds it on has had it away.
bool IsQuoteOld(const std::string& symbol);
// The stock's best-five stream.
bool IsBookOld(const std::string& symbol);
// A futures destination's stream (the index future's or a stock future's quote, or its bars).
bool IsFutureOld(const std::string& destination);
// An index destination's stream (the exchange's and the OTC market's index, an industry index).
bool IsIndexOld(const std::string& destination);

} // namespace quoteage
