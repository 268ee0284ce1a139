// What keeps the stock list's rows alive: the per-frame update with the rows' stream and topic
// subscriptions and their watchdogs, the paced requests, the events of the data hub and the
// streams, and what each reply brings to the rows.
#include "screens/stock/ViewStockUI.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/GeneRecords.h"
#include "data/MarketListRecords.h"
#include "data/QuoteRecords.h"
#include "data/StockListRecords.h"
#include "screens/stock/SignalFilterSettings.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "shell/TradingTime.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/ScreenSubscriptions.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iterator>

namespace {

constexpr float kSoon = 0.1f;
constexpr float kShortDelay = 0.5f;
constexpr float kSellBuyPeriod = 10.0f;
constexpr float kMinutePeriod = 60.0f;
constexpr float kNextMinuteBatch = 1.0f;
constexpr size_t kSellBuyBatch = 20;
constexpr size_t kMinuteBatch = 50;
constexpr int kGeneProduct = 6;
constexpr int kBondMatchList = 1;
constexpr int kNumberFormat = 9;
constexpr int kPerLabel = 2391;
constexpr int kWarningTimeSuffix = 78;

// The latest body of a topic as text of the program's code page, JSON-unescaped when asked.
std::string LatestBody(const std::string& topic, bool unescape)
{
    std::string text;
    DecodeUtf8Text(BrixwoldStomp::GetLatestMessage(topic), text, unescape);
    return text;
}

// A sell/buy round's tag: the asking list's class and the moment it asked, in milliseconds of the
// steady clock. Every list takes the rows of every round's reply, so the moment is one that every
// list reads alike.
std::string SellBuyTag(const std::string& owner)
{
    using namespace std::chrono;
    return owner + "@" + std::to_string(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Whether a reply's tag says it was asked before the moment; a tag without one is not.
bool AskedBefore(const std::string& tag, std::chrono::steady_clock::time_point moment)
{
    const std::size_t at = tag.rfind('@');
    if (at == std::string::npos)
        return false;
    int64_t asked = 0;
    const char* end = tag.data() + tag.size();
    const auto read = std::from_chars(tag.data() + at + 1, end, asked);
    using namespace std::chrono;
    return read.ec == std::errc() && read.ptr == end && milliseconds(asked) < duration_cast<milliseconds>(moment.time_since_epoch());
}

} // namespace

// Subscriptions.

bool ViewStockUI::Subscribe(StreamKind kind, const std::string& key, std::string& id)
{
    const bool carried = SubscribeKey(kind, key, id);
    if (!id.empty())
        m_heldKeys.emplace(kind, key);
    return carried;
}

void ViewStockUI::Release(StreamKind kind, const std::string& key)
{
    const auto held = m_heldKeys.find({ kind, key });
    if (held == m_heldKeys.end())
        return;
    m_heldKeys.erase(held);
    // Two rows of one stock share the key: it goes with the last of them.
    if (m_heldKeys.count({ kind, key }) == 0)
        ReleaseKey(kind, key);
}

bool ViewStockUI::SubscribeKey(StreamKind kind, const std::string& key, std::string& id)
{
    ScreenSubscriptions& set = Subscriptions();
    if (kind == StreamKind::Quote) {
        id = set.Quote(key);
        // Carried already (by another screen, or a quote the main frame cached): read it now.
        const DravelStock* record = set.Stock(key);
        return record && !record->IsEmpty();
    }
    set.LatestMessage(key);
    id = set.LatestMessageId(key);
    return !id.empty() && !BrixwoldStomp::GetLatestMessage(key).empty();
}

void ViewStockUI::ReleaseKey(StreamKind kind, const std::string& key)
{
    if (kind == StreamKind::Quote)
        Subscriptions().ReleaseSymbol(key);
    else
        Subscriptions().ReleaseDestination(key);
}

int ViewStockUI::CountHolds(StreamKind kind, const std::string& key) const
{
    return static_cast<int>(m_heldKeys.count({ kind, key }));
}

void ViewStockUI::ReleaseTopic(const std::string& topic, std::string& id)
{
    if (!id.empty()) {
        Release(StreamKind::Topic, topic);
    } else if (!topic.empty() && m_heldKeys.count({ StreamKind::Topic, topic }) == 0
        && Subscriptions().Has(ScreenSubscriptions::Stream::LatestMessage, topic)) {
        // Taken, but its connection has not named the subscription yet.
        ReleaseKey(StreamKind::Topic, topic);
    }
    id.clear();
}

void ViewStockUI::ReleaseRowKeys(MyStockInfo& row)
{
    if (!row.streamSymbol.empty())
        Release(StreamKind::Quote, row.symbol);
    row.streamSymbol.clear();
    row.liveQuote = false;
    ReleaseTopic(row.cowBearTopic, row.cowBearMessage);
    ReleaseTopic(row.kamaTopic, row.kamaMessage);
    ReleaseTopic(row.scoringTopic, row.scoringMessage);
}

void ViewStockUI::ReleaseTopicItemKeys()
{
    for (auto& item : m_topicItems)
        ReleaseTopic(item->topic, item->subscriptionId);
}

void ViewStockUI::ReleaseAllKeys()
{
    for (auto& row : m_rows)
        ReleaseRowKeys(*row);
    ReleaseTopicItemKeys();
}

void ViewStockUI::ArmSymbolsRequest(float seconds)
{
    m_countdowns.symbolsRequest.Start(seconds);
}

void ViewStockUI::ArmStrategy0905(float seconds)
{
    m_countdowns.strategy0905.Start(seconds);
}

// Life cycle.

void ViewStockUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown) {
        // A hidden list holds nothing; its rows subscribe again when it is shown.
        ReleaseAllKeys();
        return;
    }
    m_countdowns.sellBuy = kShortDelay;
    m_countdowns.minuteK = 1.0f;
    m_countdowns.sort = 0;
    m_countdowns.filter = 0;
    m_warningLinesDirty = false;
    m_tavSymbols.clear();
    m_countdowns.joker = 0;
    ArmStrategy0905(0);
    m_countdowns.longShort = 0;
}

void ViewStockUI::OnClose()
{
    ClearRows();
    ClearTopicItems();
    CustomUI::OnClose();
}

void ViewStockUI::OnMessageBoxResult(const MessageBoxRequest&, int) { }

void ViewStockUI::OnChildClosed(UI* child, int result) { CustomUI::OnChildClosed(child, result); }

// The frame.

void ViewStockUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!m_bound)
        return;
    RestoreKeptPlace();
    if (RunsOut(m_countdowns.keyStepGuard, seconds)) {
        std::printf("%s: rows step by key\n", GetClassName().c_str());
        std::fflush(stdout);
    }
    for (auto& row : m_rows) {
        if (!UpdateRow(*row, seconds))
            break;
    }
    SendPacedRequests(seconds);
    UpdateTopicItems();
    if (m_warningLinesDirty) {
        m_warningLinesDirty = false;
        for (auto& row : m_rows)
            BuildWarningLines(*row);
    }
    if (RunsOut(m_countdowns.sort, seconds))
        SortRows();
    if (RunsOut(m_countdowns.filter, seconds))
        ApplyRowFilter();
}

void ViewStockUI::TakeRowQuote(MyStockInfo& row, bool fromStream)
{
    const bool traded = row.totalVolume > 0;
    const bool wasLive = row.liveQuote;
    row.UpdateFromStream();
    row.liveQuote = wasLive || fromStream;
    // A row sorted while it had no quote yet was put among the untraded ones, and a row out of
    // sight was ranked by the quote it was loaded with (the login's snapshot, or its last before it
    // left sight), which may be far from its price now: with its first trade, or the first quote
    // its own stream brings once it comes into sight, it takes its place in the chosen order.
    const bool newlyPriced = (!traded && row.totalVolume > 0) || (fromStream && !wasLive);
    if (newlyPriced && m_sortState != 0 && m_sortColumn >= 0)
        m_countdowns.sort = kShortDelay;
}

void ViewStockUI::TakeQuoteOf(const std::string& symbol)
{
    for (auto& row : m_rows) {
        if (!symbol.empty() && row->symbol == symbol)
            TakeRowQuote(*row, false);
    }
}

bool ViewStockUI::UpdateRow(MyStockInfo& row, float seconds)
{
    // Only rows in sight hold streams; the others keep their last quote and still take their turn
    // in the batched requests.
    const bool inSight = InVisibleBand(row);
    if (!inSight)
        ReleaseRowKeys(row);
    if (inSight && row.streamSymbol.empty()) {
        if (Subscribe(StreamKind::Quote, row.symbol, row.streamSymbol)) {
            TakeRowQuote(row, false);
            row.sellBuyCountdown = kSoon;
        } else {
            // A fresh subscription counts as silent until its first update arrives.
            row.updated = false;
        }
        row.streamSilence = 0;
    } else if (!row.exchange.empty()) {
        if (RunsOut(row.minuteKCountdown, seconds)) {
            if (!row.barsRebuilt || IsTradingWindow())
                m_minuteKSymbols.insert(row.symbol);
            // A row whose quote came after the last round (a group just switched in) is asked for
            // in the next second, not with the next minute's round.
            if (!row.minuteKQueued && m_countdowns.minuteK > kShortDelay)
                m_countdowns.minuteK = kShortDelay;
            row.minuteKQueued = true;
            row.minuteKCountdown = kMinutePeriod;
        }
        if (RunsOut(row.sellBuyCountdown, seconds)) {
            m_sellBuySymbols.insert(row.symbol);
            // A row whose first quote came after the last round (a list just filled) has its
            // amounts asked for within half a second, not with the next period's round.
            if (m_sellBuyAsked.count(row.symbol) == 0 && m_countdowns.sellBuy > kShortDelay)
                m_countdowns.sellBuy = kShortDelay;
            if (m_sellBuySymbols.size() >= kSellBuyBatch) {
                m_countdowns.sellBuy = seconds;
                return false;
            }
        }
        if (!inSight)
            return true;
        UpdateTopicSlot(row, row.cowBearTopic, row.cowBearMessage, row.cowBearMessageAge, 0);
        UpdateTopicSlot(row, row.kamaTopic, row.kamaMessage, row.kamaMessageAge, 1);
        UpdateTopicSlot(row, row.scoringTopic, row.scoringMessage, row.scoringMessageAge, 2);
    }
    // A stream silent for 10 s in the session is given back and taken again. Outside it a silent
    // stream is one with nothing to tell until the next session (a suspended stock, a stock without
    // signals): it stays taken and its count starts over, so that it is not given back and taken
    // again every 10 s through the night.
    const bool session = IsTradingWindow();
    if (!row.streamSymbol.empty() && !row.updated) {
        row.streamSilence += seconds;
        if (row.streamSilence > kSilenceLimit && !session)
            row.streamSilence = 0;
        if (row.streamSilence > kSilenceLimit) {
            Release(StreamKind::Quote, row.symbol);
            row.streamSymbol.clear();
        }
    }
    const auto watch = [&](const std::string& topic, std::string& id, float& age, bool received) {
        if (id.empty() || received)
            return;
        age += seconds;
        if (age > kSilenceLimit && !session)
            age = 0;
        if (age > kSilenceLimit)
            ReleaseTopic(topic, id);
    };
    watch(row.cowBearTopic, row.cowBearMessage, row.cowBearMessageAge, row.cowBearParsed);
    watch(row.kamaTopic, row.kamaMessage, row.kamaMessageAge, row.kamaValueSet);
    watch(row.scoringTopic, row.scoringMessage, row.scoringMessageAge, row.scoringValueSet);
    return true;
}

void ViewStockUI::UpdateTopicSlot(MyStockInfo& row, const std::string& topic, std::string& id, float& age, int slot)
{
    if (topic.empty() || !id.empty())
        return;
    const bool carried = Subscribe(StreamKind::Topic, topic, id);
    // A topic that no connection carries now (its stream away) shows the latest message the client
    // holds of it, once, as a row made meanwhile would otherwise show none until the stream is back.
    const bool taken = slot == 0 ? row.cowBearParsed : (slot == 1 ? row.kamaValueSet : row.scoringValueSet);
    if (carried || (id.empty() && !taken && !BrixwoldStomp::GetLatestMessage(topic).empty())) {
        switch (slot) {
        case 0:
            row.ParseSignalMessage(LatestBody(topic, true), FilterSettings());
            break;
        case 1:
            row.ApplyKamaMessage(LatestBody(topic, false));
            break;
        default:
            row.ApplyScoringMessage(LatestBody(topic, false));
            break;
        }
    }
    age = 0;
}

void ViewStockUI::SendPacedRequests(float seconds)
{
    GameCenter* hub = Hub();
    // A round that finds nothing to ask while the list has rows came before their first quotes
    // (a row joins the rounds once its quote is in): it comes again soon instead of a period later.
    const bool rowsAwaitQuotes = !m_rows.empty();
    if (RunsOut(m_countdowns.sellBuy, seconds)) {
        const bool empty = m_sellBuySymbols.empty();
        if (!empty && hub)
            hub->RequestSellBuy({ m_sellBuySymbols.begin(), m_sellBuySymbols.end() }, false, SellBuyTag(GetClassName()));
        m_sellBuyAsked.insert(m_sellBuySymbols.begin(), m_sellBuySymbols.end());
        m_sellBuySymbols.clear();
        m_countdowns.sellBuy = empty && rowsAwaitQuotes ? kShortDelay : kSellBuyPeriod;
    }
    if (RunsOut(m_countdowns.minuteK, seconds)) {
        std::vector<std::string> batch;
        if (m_minuteKSymbols.size() < kMinuteBatch) {
            batch.assign(m_minuteKSymbols.begin(), m_minuteKSymbols.end());
            m_minuteKSymbols.clear();
            m_countdowns.minuteK = batch.empty() && rowsAwaitQuotes ? kShortDelay : kMinutePeriod;
        } else {
            auto end = m_minuteKSymbols.begin();
            std::advance(end, kMinuteBatch);
            batch.assign(m_minuteKSymbols.begin(), end);
            m_minuteKSymbols.erase(m_minuteKSymbols.begin(), end);
            m_countdowns.minuteK = kNextMinuteBatch;
        }
        // An empty batch is refused by the hub: nothing is sent.
        if (hub)
            hub->RequestMultiMinuteKLine(GameCenter::SymbolsBody(batch), GetClassName(), false);
    }
    // Both are asked on loading and every minute of the session.
    const GameCenter* main = MainHub();
    const bool tradingDay = main && main->TradesToday();
    if (!m_symbolsRequestBody.empty() && m_countdowns.symbolsRequest.Tick(seconds, tradingDay) && hub)
        hub->RequestMatch(m_symbolsRequestBody, 4, false, GetClassName());
    if (m_countdowns.strategy0905.Tick(seconds, tradingDay) && hub)
        hub->RequestTavStrategy0905Match(m_tavSymbols, false, GetClassName());
    if (RunsOut(m_countdowns.longShort, seconds) && hub)
        hub->RequestTavLongShortSymbolMatch(m_tavSymbols, false, GetClassName());
    if (RunsOut(m_countdowns.joker, seconds) && hub)
        hub->RequestTavJokerMatch(m_tavSymbols, false, GetClassName());
}

void ViewStockUI::UpdateTopicItems()
{
    for (auto& item : m_topicItems) {
        if (item->subscriptionId.empty() && Subscribe(StreamKind::Topic, item->topic, item->subscriptionId))
            item->ParseStocks(LatestBody(item->topic, false));
    }
}

// Events.

void ViewStockUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Nothing reaches a list whose layout is not loaded, not even the base.
    if (!m_bound)
        return;
    switch (message.id) {
    case EventStockPresetsRefreshed:
        RefreshMarketTags();
        handled = true;
        return;
    case EventStockStreamReady:
        for (auto& row : m_rows) {
            if (!row->streamSymbol.empty() && row->streamSymbol == message.text) {
                TakeRowQuote(*row, true);
                row->sellBuyCountdown = kSoon;
                m_countdowns.filter = kShortDelay;
            }
        }
        break;
    case EventStockStreamError:
        // The pools restore what screens hold; the rows only take their quotes again.
        OnStreamReset(true, false);
        break;
    case EventLatestMessageReady:
        OnLatestMessage(static_cast<int>(message.param1));
        break;
    case EventTicksLoaded:
        // The opened stock's day of trades, a reply of its page frame, may have moved its quote
        // past the one its row took from a stream that is away: the row shows what the header shows.
        for (auto& row : m_rows) {
            if (!m_currentSymbol.empty() && row->symbol == m_currentSymbol)
                TakeRowQuote(*row, false);
        }
        break;
    case EventLatestMessageStreamError:
        OnStreamReset(false, true);
        break;
    case EventDailyReset:
        ArmStrategy0905(kSoon);
        // The bonds of the new day, as a list loaded now shows them: one listed today takes its
        // price, one expired is dropped; then their prices are asked for.
        if (!m_symbolsRequestBody.empty()) {
            for (auto& row : m_rows)
                row->cells.clear();
            PrepareSymbolsRequest();
        }
        m_countdowns.longShort = 0;
        m_countdowns.joker = 0;
        // The new day's amounts are asked for as soon as the rows' quotes are back, as a list
        // opened afresh asks for them.
        m_sellBuyAsked.clear();
        for (auto& row : m_rows) {
            ReleaseRowKeys(*row);
            row->ResetQuote();
        }
        ReleaseTopicItemKeys();
        break;
    default:
        if (HandleReply(message)) {
            handled = true;
            return;
        }
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void ViewStockUI::OnStreamReset(bool quotes, bool topics)
{
    for (auto& row : m_rows) {
        if (quotes && !row->streamSymbol.empty()) {
            Release(StreamKind::Quote, row->symbol);
            row->streamSymbol.clear();
            row->liveQuote = false;
        }
        if (topics) {
            ReleaseTopic(row->cowBearTopic, row->cowBearMessage);
            ReleaseTopic(row->kamaTopic, row->kamaMessage);
            ReleaseTopic(row->scoringTopic, row->scoringMessage);
        }
    }
    if (topics)
        ReleaseTopicItemKeys();
}

bool ViewStockUI::HandleReply(const UiMessage& message)
{
    GameCenter* hub = Hub();
    const int error = static_cast<int>(message.param1);
    const std::string tag = GetClassName();
    switch (message.id) {
    case EventAuthTokenReady:
        // A failed token is the hub's to ask again: it raises no box.
        if (error == 0 && m_bondsAwaitToken && !m_symbolsRequestBody.empty()) {
            // The bonds' ask that met the old token goes again: out of the session no round
            // follows it.
            m_bondsAwaitToken = false;
            ArmSymbolsRequest(kSoon);
        }
        return false;
    case EventMatchReady4:
        if (error == 0) {
            ApplyBondMatches();
        } else if (error == 401 && hub) {
            m_bondsAwaitToken = true;
            hub->RenewRefusedToken(true, tag);
        }
        return false;
    // Every page frame has a list of its own and the hub keeps one reply for them all: each list
    // takes what concerns its rows and passes the reply on. A failure is answered once.
    case EventSellBuyReady:
    case EventMultiMinuteKLineReady:
        if (error == 0) {
            message.id == EventSellBuyReady ? ApplySellBuy(message) : ApplyMultiMinuteKLines(message.text);
            return false;
        }
        // The rows' figures are refreshed in the background: a refusal raises no box.
        if (error == 401 && hub)
            hub->RenewRefusedToken(true, {});
        return true;
    case EventOstrelTokenReady:
        // The token is news for every screen that waits for it: the list takes note, and passes it on.
        if (error == 0)
            RequestHighLowMatch();
        return false;
    case EventOstrelHighLowMatchReady:
        if (error == 0) {
            ApplyHighLowMatches();
            return false;
        }
        if (error == 401 && hub)
            hub->RequestOstrelAuth(tag);
        else
            ShowErrorCode(error);
        return true;
    case EventTavTokenReady:
        if (error == 0) {
            m_countdowns.longShort = 0;
            m_countdowns.joker = 0;
            ArmStrategy0905(kSoon);
            for (auto& row : m_rows)
                ReleaseTopic(row->cowBearTopic, row->cowBearMessage);
        } else {
            ShowErrorCode(error);
        }
        return false;
    case EventTavStrategy0905MatchReady:
    case EventTavLongShortSymbolMatchReady:
    case EventTavJokerMatchReady: {
        if (error == 0) {
            m_matchRetry.Answered();
            if (message.id == EventTavStrategy0905MatchReady) {
                ApplyStrategy0905Matches();
                m_countdowns.longShort = kSoon;
            } else if (message.id == EventTavLongShortSymbolMatchReady) {
                ApplyLongShortMatches();
                m_countdowns.joker = kSoon;
            } else {
                ApplyJokerMatches();
            }
        } else if (error == 401) {
            if (hub)
                hub->RequestTavAuth(tag);
        } else {
            // Asked again at the pace; only the first refusal of a run is told.
            if (m_matchRetry.Fresh())
                ShowErrorCode(error);
            const float retry = m_matchRetry.Refused();
            if (message.id == EventTavStrategy0905MatchReady)
                m_countdowns.strategy0905.Start(retry);
            else
                (message.id == EventTavLongShortSymbolMatchReady ? m_countdowns.longShort : m_countdowns.joker) = retry;
        }
        return false;
    }
    case EventKestrinGene95Ready:
        if (error != 0) {
            ShowErrorCode(error);
            return true;
        }
        if (ProductMode() == kGeneProduct)
            ApplyGeneValues();
        return false;
    default:
        return false;
    }
}

void ViewStockUI::OnLatestMessage(int number)
{
    char id[32];
    std::snprintf(id, sizeof id, "sub-%d", number);
    for (auto& row : m_rows) {
        if (!row->cowBearTopic.empty() && row->cowBearMessage == id) {
            row->ParseSignalMessage(LatestBody(row->cowBearTopic, true), FilterSettings());
            ApplyStrategy0905Matches();
            return;
        }
        if (!row->kamaTopic.empty() && row->kamaMessage == id) {
            row->ApplyKamaMessage(LatestBody(row->kamaTopic, false));
            return;
        }
        if (!row->scoringTopic.empty() && row->scoringMessage == id) {
            row->ApplyScoringMessage(LatestBody(row->scoringTopic, false));
            return;
        }
    }
    for (auto& item : m_topicItems) {
        if (item->subscriptionId == id) {
            item->ParseStocks(LatestBody(item->topic, false));
            m_warningLinesDirty = true;
            return;
        }
    }
}

// What replies bring.

void ViewStockUI::ApplySellBuy(const UiMessage& message)
{
    GameCenter* hub = Hub();
    // A round asked before the stream records were emptied (the daily reset) is the finished
    // day's: its figures would stand in the emptied records beside the new day's quotes.
    if (!hub || AskedBefore(message.text, SubscriptionHub::Instance().ClearedAt()))
        return;
    // The event's own reply; the hub's list (the last reply) for an event without one.
    std::vector<GameCenter::StockSellBuy> records;
    if (TreeNode tree; !message.body.empty() && JsonDocument(&tree).ParseObject(message.body)) {
        for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext())
            records.emplace_back().ReadJson(*element);
    } else {
        for (int i = 0; i < hub->sellBuyList.Count(); ++i) {
            if (RefPtr<GameCenter::StockSellBuy> held = hub->sellBuyList.At(static_cast<size_t>(i)))
                records.push_back(*held);
        }
    }
    for (const GameCenter::StockSellBuy& record : records) {
        char body[64];
        std::snprintf(body, sizeof body, "{\"sell\":%d,\"buy\":%d}", record.sell, record.buy);
        {
            SubscriptionHub& streams = SubscriptionHub::Instance();
            CS_AutoLock lock(streams.Lock());
            streams.GetOrCreateStock(record.symbol).ParseSellBuy(body);
        }
        for (auto& row : m_rows) {
            if (row->symbol == record.symbol)
                row->UpdateFromStream();
        }
    }
    SendMessage(EventSellBuyDetailsReady, 0, 0);
}

void ViewStockUI::ApplyBondMatches()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    LockedRecordList<GameCenter::Match>& matches = hub->matchLists[kBondMatchList];
    for (int i = 0; i < matches.Count(); ++i) {
        RefPtr<GameCenter::Match> record = matches.At(static_cast<size_t>(i));
        if (!record)
            continue;
        bool done = false;
        for (auto& row : m_rows) {
            if (done || row->bondCode.empty())
                continue;
            for (StockCell& cell : row->cells) {
                if (cell.key == record->symbol) {
                    cell.SetPriceFromMatch(record->matchText);
                    done = true;
                    break;
                }
            }
        }
    }
}

void ViewStockUI::ApplyHighLowMatches()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    for (int i = 0; i < hub->ostrelHighLowMatchList.Count(); ++i) {
        RefPtr<GameCenter::HighLow> record = hub->ostrelHighLowMatchList.At(static_cast<size_t>(i));
        if (!record)
            continue;
        if (MyStockInfo* row = FindRow(record->key)) {
            row->alertHigh = record->high;
            row->alertLow = record->low;
        }
    }
}

void ViewStockUI::ApplyStrategy0905Matches()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const SignalFilterSettings settings = FilterSettings();
    hub->strategyMatchQueue.Update([&](const std::deque<StrategyMatchEntry>& queue) {
        for (auto& row : m_rows) {
            if (!row->cowBearParsed)
                continue;
            for (const StrategyMatchEntry& entry : queue) {
                if (entry.symbol == row->symbol && entry.current_match) {
                    row->SetBirdMark(entry.strategy_id, settings);
                    break;
                }
            }
        }
    });
}

void ViewStockUI::ApplyLongShortMatches()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    hub->longShortMatchQueue.Update([&](const std::deque<RefPtr<GameCenter::MatchLongShort>>& queue) {
        for (auto& row : m_rows) {
            for (const auto& entry : queue) {
                if (entry && entry->symbol == row->symbol) {
                    row->SetCrownMark(entry->strategy_ids);
                    break;
                }
            }
        }
    });
}

void ViewStockUI::ApplyJokerMatches()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    hub->jokerMatchQueue.Update([&](const std::deque<StrategyMatchEntry>& queue) {
        for (auto& row : m_rows) {
            for (const StrategyMatchEntry& entry : queue) {
                if (entry.symbol == row->symbol && entry.current_match) {
                    row->SetSpadesMark(entry.strategy_id);
                    break;
                }
            }
        }
    });
}

void ViewStockUI::ApplyGeneValues()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    for (auto& row : m_rows) {
        RefPtr<GameCenter::GeneStock> gene = hub->geneStockList.FindByKey(row->symbol);
        if (!gene)
            continue;
        row->eps = gene->EPS;
        row->epsText = "EPS " + GetString(kNumberFormat, static_cast<double>(gene->EPS));
        row->per = gene->PER;
        row->perText = GetString(kPerLabel) + " " + GetString(kNumberFormat, static_cast<double>(gene->PER));
    }
}

void ViewStockUI::ApplyMultiMinuteKLines(const std::string& reply)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    TreeNode tree;
    if (!JsonDocument(&tree).ParseObject(reply.empty() ? hub->multiMinuteKLineText.Get() : reply))
        return;
    for (TreeNode* element = tree.FindChild("data"); element; element = tree.FindNext()) {
        const TreeNode* symbol = element->FindChild("symbol");
        if (!symbol)
            continue;
        if (MyStockInfo* row = FindRow(symbol->value))
            row->ParseKBarReply(*element);
    }
}

void ViewStockUI::BuildWarningLines(MyStockInfo& row)
{
    row.warningLines.clear();
    for (const auto& item : m_topicItems) {
        const auto found = item->stocks.find(row.symbol);
        if (found == item->stocks.end())
            continue;
        // The time comes from the service and the line is shown as HTML.
        row.warningLines.push_back(GetString(item->labelTextId) + " <font color=\"#6fbfed\">" + XmlEscape(found->second)
            + GetString(kWarningTimeSuffix) + "</font>");
    }
}
