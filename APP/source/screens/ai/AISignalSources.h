#pragma once
// The signal sources of the AI page by side, in the order they are composed: the REST lists the
// data hub keeps, the three bull/bear splits of the short side and the three robot topics of each
// side; and the pieces of the composition that need no screen.
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace aisources {

constexpr int kLongSide = 0;
constexpr int kShortSide = 1;
// The texts holding the number of sources a side offers; its sources follow from id + 1.
constexpr int kLongCountText = 2500;
constexpr int kShortCountText = 2520;
constexpr int kRobotCount = 3;

enum class Origin { HubQueue, Only206, Only202, Both, Robot };

struct Source {
    int textId;
    Origin origin;
    // The hub's symbol queue (GameCenter::SymbolQueue) or the robot slot (0-2).
    int index;
};

// The side's sources in composition order.
const std::vector<Source>& SourcesOf(int side);
// The first source text id of the side and its count text.
int FirstTextId(int side);
int CountTextId(int side);
// The integer at the start of the side's count text; 0 without one.
int OfferedCount(int side);
// Every offered id of the side (from the first on, OfferedCount of them).
std::set<int> OfferedIds(int side);
// The robot topics of the side, slot 0 to 2.
std::string RobotTopic(int side, int slot);

// The type "206" list a and the type "202" list b split into what only a names, what only b names
// and what both name, each in its own list's order; stock numbers compare as exact texts and
// duplicates stay.
struct CowBearSplit {
    std::deque<std::string> only206;
    std::deque<std::string> only202;
    std::deque<std::string> both;
};
CowBearSplit SplitCowBear(const std::deque<std::string>& a, const std::deque<std::string>& b);

// The "stockNo" of each element of the body's "stocks", in order; an element without one names
// nothing. Empty for an empty body or one that is not a JSON object.
std::deque<std::string> ReadRobotStocks(const std::string& body);

} // namespace aisources
