#pragma once
// The screening conditions of the string table ("string.txt") that the condition page lists as
// groups and the combined-tactics page offers in its chooser. Five tables (long A 41002, short A
// 41052, long B 42002, short B 42052, common 43002) each begin with a count text; condition k of a
// table at base B has its text at B + 1 + 3k ("label,code,..."), its data code at B + 2 + 3k and
// its parameter at B + 3 + 3k. A count that is missing, not a number, 0 or negative means none.
#include <string>
#include <vector>

class GameCenter;
class StockPreset;

// Where a condition's stock list comes from.
enum class ConditionSource {
    None,
    MoneyFlowRanking,
    TechLong,
    TurnoverRanking,
    TaiexLong,
    TaiexShort,
    StrategyHistory,
    CowbearType,
    LongShortList,
    StrategyStocks,
    Flagged,
};

struct ConditionEntry {
    // String id of the condition's text.
    int conditionId { 0 };
    // The first piece of its text.
    std::string label;
    // The leading number of its second piece; 0 without one.
    int code { 0 };
    bool hasCode { false };
};

namespace conditiontable {

constexpr int kLongA = 41002;
constexpr int kShortA = 41052;
constexpr int kLongB = 42002;
constexpr int kShortB = 42052;
constexpr int kCommon = 43002;

// The leading decimal number of a text; 0 when it has none.
int LeadingInt(const std::string& text);
// The count of a table (0 when it has none).
int CountOf(int base);
// The first piece of the condition's text (empty without one).
std::string LabelOf(int conditionId);
// The conditions of a table, in id order.
std::vector<ConditionEntry> EntriesOf(int base);
// The source of the condition whose data code has the string id codeTextId (the condition's id
// plus one) and the text code. Codes are compared as texts, byte by byte.
ConditionSource SourceOf(int codeTextId, const std::string& code);
// Whether the source's list comes from the product's own strategy service (the others come from
// the market-data centre, or from the stock table).
bool IsProductServiceSource(ConditionSource source);
// How a page asks for a condition's stocks: who asks, the number the reply carries back (the
// condition's id on the combined page), the side of the strategy-stock request, and that request's
// own reply number and parameter.
struct ConditionAsk {
    std::string requester;
    int subArgument { 0 };
    bool sell { false };
    int strategySubArgument { -1 };
    int parameter { 0 };
};
// What AskConditionStocks did: the condition's source, and the event of the reply awaited (0 when
// no request went out: none needed, or the hub could not send it).
struct ConditionAsked {
    ConditionSource source { ConditionSource::None };
    int replyEvent { 0 };
};
// Sends the request that lists the stocks of the condition whose data code has the string id
// codeTextId and the text code. A flagged condition sends nothing: its stocks come from the stock
// table (FlaggedStocks) and the caller lists them.
ConditionAsked AskConditionStocks(GameCenter& hub, int codeTextId, const std::string& code, const ConditionAsk& ask);
// The stock numbers of the stock table's stocks that pass the test, in table order.
std::vector<std::string> StocksWhere(bool (*keep)(const StockPreset&));
// The stock numbers of the stock table whose flag of that name ("InDisposal", "InAttention",
// "InSplit", "FullDelivery") is above 0, in table order; none for another name.
std::vector<std::string> FlaggedStocks(const std::string& flag);

} // namespace conditiontable
