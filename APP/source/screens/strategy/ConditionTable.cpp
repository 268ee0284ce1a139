#include "screens/strategy/ConditionTable.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/StockPreset.h"
#include "Plinth/base/TextConvert.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"

namespace conditiontable {

namespace {

constexpr int kStep = 3;
constexpr int kFlowLongFirst = 41003;
constexpr int kFlowLongLast = 41005;
constexpr int kFlowShortFirst = 41053;
constexpr int kFlowShortLast = 41055;
constexpr int kTechLong = 41007;
constexpr int kTurnover = 41010;
constexpr int kTaiexLong = 41013;
constexpr int kTaiexShort = 41057;
constexpr int kScreeningFirst = 42004;
constexpr int kScreeningLast = 43007;

} // namespace

int LeadingInt(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

int CountOf(int base)
{
    return LeadingInt(GetString(base));
}

std::string LabelOf(int conditionId)
{
    const TextSplitter pieces(GetString(conditionId), ',');
    return pieces.Count() > 0 ? *pieces.Piece(0) : std::string();
}

std::vector<ConditionEntry> EntriesOf(int base)
{
    std::vector<ConditionEntry> entries;
    const int count = CountOf(base);
    for (int k = 0; k < count; ++k) {
        ConditionEntry entry;
        entry.conditionId = base + 1 + kStep * k;
        const TextSplitter pieces(GetString(entry.conditionId), ',');
        if (pieces.Count() > 0)
            entry.label = *pieces.Piece(0);
        if (pieces.Count() > 1) {
            entry.code = LeadingInt(*pieces.Piece(1));
            entry.hasCode = true;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

ConditionSource SourceOf(int codeTextId, const std::string& code)
{
    if ((codeTextId >= kFlowLongFirst && codeTextId <= kFlowLongLast) || (codeTextId >= kFlowShortFirst && codeTextId <= kFlowShortLast))
        return ConditionSource::MoneyFlowRanking;
    if (codeTextId == kTechLong)
        return ConditionSource::TechLong;
    if (codeTextId == kTurnover)
        return ConditionSource::TurnoverRanking;
    if (codeTextId == kTaiexLong)
        return ConditionSource::TaiexLong;
    if (codeTextId == kTaiexShort)
        return ConditionSource::TaiexShort;
    if (code == "901" || code == "902")
        return ConditionSource::StrategyHistory;
    if (code >= "101" && code <= "206")
        return ConditionSource::CowbearType;
    if (code >= "903" && code <= "906")
        return ConditionSource::LongShortList;
    if (codeTextId < kScreeningFirst)
        return ConditionSource::None;
    if (codeTextId <= kScreeningLast)
        return code.compare(0, 4, "TUKS") == 0 ? ConditionSource::StrategyStocks : ConditionSource::None;
    return ConditionSource::Flagged;
}

bool IsProductServiceSource(ConditionSource source)
{
    return source == ConditionSource::StrategyHistory || source == ConditionSource::CowbearType
        || source == ConditionSource::LongShortList;
}

std::vector<std::string> StocksWhere(bool (*keep)(const StockPreset&))
{
    std::vector<std::string> stocks;
    PresetDB::Cursor cursor;
    const PresetDB& table = GetStockTable();
    for (BasePreset* record = table.FindFirstFrom(nullptr, 0, cursor); record; record = table.FindNextFrom(cursor)) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (stock && keep(*stock))
            stocks.push_back(stock->StockNo);
    }
    return stocks;
}

std::vector<std::string> FlaggedStocks(const std::string& flag)
{
    if (flag == "InDisposal")
        return StocksWhere([](const StockPreset& stock) { return stock.InDisposal > 0; });
    if (flag == "InAttention")
        return StocksWhere([](const StockPreset& stock) { return stock.InAttention > 0; });
    if (flag == "InSplit")
        return StocksWhere([](const StockPreset& stock) { return stock.InSplit > 0; });
    if (flag == "FullDelivery")
        return StocksWhere([](const StockPreset& stock) { return stock.FullDelivery > 0; });
    return {};
}

ConditionAsked AskConditionStocks(GameCenter& hub, int codeTextId, const std::string& code, const ConditionAsk& ask)
{
    const ConditionSource source = SourceOf(codeTextId, code);
    const std::string& requester = ask.requester;
    const auto sent = [source](bool wasSent, int event) { return ConditionAsked { source, wasSent ? event : 0 }; };
    switch (source) {
    case ConditionSource::MoneyFlowRanking:
        return sent(hub.RequestMoneyFlowRanking(code, true, requester, ask.subArgument), EventMoneyFlowRankingReady);
    case ConditionSource::TechLong:
        return sent(hub.RequestTechLong(requester, true), EventTechLongReady);
    case ConditionSource::TurnoverRanking:
        return sent(hub.RequestTurnoverRanking(true, requester), EventTurnoverRankingReady);
    case ConditionSource::TaiexLong:
        return sent(hub.RequestTaiexLong(requester, true), EventTaiexLongReady);
    case ConditionSource::TaiexShort:
        return sent(hub.RequestTaiexShort(requester, true), EventTaiexShortReady);
    case ConditionSource::StrategyHistory:
        return sent(hub.RequestTavStrategyHistoryToday(code, true, requester, ask.subArgument), EventTavStrategyHistoryTodayReady);
    case ConditionSource::CowbearType:
        return sent(hub.RequestTavCowbearTypeAndHistory(code, false, true, requester, ask.subArgument),
            EventTavCowbearTypeAndHistoryReady);
    case ConditionSource::LongShortList:
        return sent(hub.RequestTavLongShortList(code, true, requester, ask.subArgument), EventTavLongShortListReady);
    case ConditionSource::StrategyStocks:
        return sent(hub.RequestStrategyStocks(code, ask.sell, true, requester, ask.strategySubArgument, ask.parameter),
            EventStrategyStocksReady);
    case ConditionSource::Flagged:
    case ConditionSource::None:
        break;
    }
    return { source, 0 };
}

} // namespace conditiontable
