#pragma once
// The conditions of the Brixwold combined-tactics page (ConbinePageframeUI), by the string id of
// their text ("name,code"; the text of id + 1 is the data code or stream destination): which
// conditions the chooser offers on each side, how each one's stocks are fetched, which reply
// brings them, and which are asked again every minute during the session.
//
//   6301-6399, 6602-6659, 6743-6749, 6765-6779  a destination of the Brixwold stream
//   6501-6569, 6681-6699                         a Brixwold stock list of the data code
//   6571-6579, 6781-6799                         by the data code: "BW_O" the pool form, "TUKS" the
//                                                market-data centre's strategy stocks, others none
//   6581-6589                                    the Brixwold strategy stocks
//   6591, 6596                                   the Brixwold treasure lists 120 and 121
//   6592, 6597                                   the main frame's long and short warnings
//   6731-6741, 6751-6763 (odd)                   the market-data centre's screening lists
#include "data/GameCenter.h"

#include <string>
#include <vector>

class CustomUI;

namespace brixconditions {

enum class Source {
    None,
    Stream,
    BrixwoldStocks,
    BrixwoldPool,
    StrategyStocks,
    BrixwoldStrategy,
    Treasure120,
    Treasure121,
    LongWarnings,
    ShortWarnings,
    Screening,
};

constexpr int kTreasure120 = 6591;
constexpr int kLongWarnings = 6592;
constexpr int kTreasure121 = 6596;
constexpr int kShortWarnings = 6597;

// The condition ids the chooser offers on a side (0 long, 1 short), in chooser order: two single
// conditions, then those of three id lists (texts of ids separated by ",").
std::vector<int> CatalogueIds(int side);
// The id lists the catalogue reads.
const std::vector<int>& IdListTexts();

Source SourceOf(int id, const std::string& dataCode);
bool IsStream(int id);
// Asked again a minute after each result during the session: the treasure lists and the screening
// lists of 6731 to 6779.
bool Refreshes(int id);
// The condition whose screening list the reply event brings; 0 for another event.
int ScreeningConditionOf(int event);
// The hub's list of a screening condition's symbols, joined with ","; empty for another id.
std::string ScreeningStocks(GameCenter& hub, int id);
// The symbols of a treasure list (0 for 120, 1 for 121), joined with ",".
std::string TreasureStocks(GameCenter& hub, int list);
// Sends the request of a condition that the hub serves; false when nothing was sent (a stream, the
// warnings, a condition nothing serves, or a refusal). The Brixwold and strategy-stock requests
// carry the id back with their reply.
bool Ask(GameCenter& hub, int id, int side, const std::string& requester);
// The stocks of a stream body: the "stockNo" of every element of its "stocks" and then its "data"
// member, joined with ","; false when the body is not a JSON object.
bool StreamStocks(const std::string& body, std::string& stocks);
// A reply's error on the Brixwold pages: 0 is true; 401 drops the hub's market-data token where
// asked (the Brixwold service has no token to drop) and is otherwise ignored; others are shown.
bool ReplyOk(CustomUI& page, GameCenter* hub, int error, bool resetTokenOn401);

} // namespace brixconditions
