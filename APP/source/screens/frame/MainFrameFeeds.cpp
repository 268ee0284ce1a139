// The main frame's topic feeds (signal lists pushed by the strategy service's stream, subscribed
// lazily while a page wants them), its quote snapshots and the information stocks.
#include "screens/frame/MainFrameUI.h"

#include "data/GameCenter.h"
#include "data/MarketListRecords.h"
#include "data/MediaRecords.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextEncoding.h"
#include "shell/TextSplitter.h"
#include "shell/UiMessagePost.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"
#include "ui/QuoteHours.h"
#include "ui/ScreenEvents.h"

#include "Plinth/base/TextConvert.h"

#include <algorithm>
#include <sstream>

namespace {

// The values index m_feedEnabled. A feed is the unit a page switches on, and it may stand for two
// subscriptions, such as the long and short side of one list.
enum Feed : int { FeedLongShort = 0, FeedInfantry = 1, FeedTurnover = 2, FeedVolumeEnergy = 3, FeedDaily = 4 };
// The values index m_subscriptions and kFeedOf, so a new entry needs its place in both. For
// example, InfantryShort is 2 and kFeedOf[2] is FeedInfantry, so the infantry switch governs it.
enum Subscription : int {
    LongShortWarning = 0,
    Infantry = 1,
    InfantryShort = 2,
    TurnoverKama = 3,
    TurnoverKamaShort = 4,
    VolumeEnergy = 5,
    DailyVE1 = 6,
    DailyVE2 = 7,
};
// The feed of each subscription, in subscription order.
constexpr int kFeedOf[MainFrameUI::kSubscriptionCount] = { FeedLongShort, FeedInfantry, FeedInfantry, FeedTurnover,
    FeedTurnover, FeedVolumeEnergy, FeedDaily, FeedDaily };
// Room reserved for the root's children before parsing, which spares repeated regrowth on long
// lists. It is no limit: the vector still grows beyond it.
constexpr int kJsonRootRoom = 2000;
constexpr int kInformationPieces = 6;

void PostToAllWindows(int id)
{
    BroadcastUiMessage(id, 0, 0, -1);
}

// The body as the feeds read it: through wide text and back, then JSON into the root; false when it
// does not parse.
bool ParseBody(const std::string& body, TreeNode& root)
{
    std::wstring wide;
    Utf8ToWide(body, wide);
    const std::string text = WideToNarrow(wide);
    root.children.reserve(kJsonRootRoom);
    std::istringstream in(text);
    return JsonDocument(&root).ParseStream(in);
}

// Returns the first child of that name, or null. The pointer leads into the tree and is valid only
// while the tree lives unchanged.
const TreeNode* Member(const TreeNode& node, const char* name)
{
    for (const TreeNode& child : node.children) {
        if (child.name == name)
            return &child;
    }
    return nullptr;
}

// The elements of the "stocks" array, in order (each element is a child of that name).
std::vector<const TreeNode*> Stocks(const TreeNode& root)
{
    // The pointers lead into root, so callers keep the root alive for as long as they walk the
    // elements.
    std::vector<const TreeNode*> elements;
    for (const TreeNode& child : root.children) {
        if (child.name == "stocks")
            elements.push_back(&child);
    }
    return elements;
}

void ReadText(const TreeNode& element, const char* name, std::string& out)
{
    // A missing member leaves out untouched, so the caller's initial value stands.
    if (const TreeNode* member = Member(element, name))
        out = member->value;
}

// The result tells whether the member is present, not whether its text was a number; out is left
// alone when the member is missing.
bool ReadFloat(const TreeNode& element, const char* name, float& out)
{
    const TreeNode* member = Member(element, name);
    if (!member)
        return false;
    ExtractFloat(member->value, out);
    return true;
}

bool ReadInt(const TreeNode& element, const char* name, int& out)
{
    const TreeNode* member = Member(element, name);
    if (!member)
        return false;
    ExtractInt(member->value, out);
    return true;
}

// One list of the "stocks" elements; a member an element lacks keeps the value of the element before.
void ReadSignalList(const TreeNode& root, std::deque<SignalEntry>& list)
{
    // Declared outside the loop so that numbers carry over: if the first element has price 10.5
    // and the second has none, the second entry also gets 10.5. The stock number and time belong
    // to each new entry and stay empty when missing.
    float price = 0, spread = 0, rate = 0;
    int type = 0;
    for (const TreeNode* element : Stocks(root)) {
        SignalEntry entry;
        ReadText(*element, "stockNo", entry.stockNo);
        ReadText(*element, "time", entry.time);
        ReadFloat(*element, "price", price);
        ReadFloat(*element, "pxSpread", spread);
        ReadFloat(*element, "pxSpreadRate", rate);
        ReadInt(*element, "spreadType", type);
        entry.price = price;
        entry.priceSpread = spread;
        entry.priceSpreadRate = rate;
        entry.spreadType = type;
        // Entries are appended, so callers clear the list before they read a new body into it.
        list.push_back(std::move(entry));
    }
}

// Searches from the front and returns the first match, or null. The pointer leads into the list
// and must not be kept past the next parse, which clears that list.
const SignalEntry* FindIn(const std::deque<SignalEntry>& list, const std::string& stockNo)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const SignalEntry& entry) { return entry.stockNo == stockNo; });
    return found == list.end() ? nullptr : &*found;
}

} // namespace

// A feed that is already subscribed would stay silent until its next message, because
// SubscribeFeeds skips it. So the warnings held are announced at once to the page that has just
// switched it on.
void MainFrameUI::EnableLongShortWarningFeed()
{
    m_feedEnabled[FeedLongShort] = true;
    if (!m_subscriptions[LongShortWarning].id.empty() && !m_warnings.empty())
        PostToAllWindows(EventLongShortWarningFeed);
}

void MainFrameUI::EnableInfantryFeeds()
{
    // Only raises the switch; the next Update of the visible frame subscribes both the long and
    // the short list.
    m_feedEnabled[FeedInfantry] = true;
}

void MainFrameUI::EnableTurnoverKamaFeeds()
{
    m_feedEnabled[FeedTurnover] = true;
}

void MainFrameUI::EnableVolumeEnergyFeed()
{
    m_feedEnabled[FeedVolumeEnergy] = true;
}

void MainFrameUI::EnableDailyVEFeeds()
{
    m_feedEnabled[FeedDaily] = true;
}

// Gives the destinations back and clears ids and switches together. If a switch stayed on, the
// next SubscribeFeeds would subscribe its feed again. The lists already read are kept.
void MainFrameUI::ResetFeeds()
{
    for (TopicSubscription& subscription : m_subscriptions) {
        Subscriptions().ReleaseDestination(subscription.destination);
        subscription.id.clear();
    }
    m_feedEnabled.fill(false);
}

// Brings the subscriptions in line with the switches. It may run on every frame: a feed that is
// off, or a subscription that already has its id, costs one test.
void MainFrameUI::SubscribeFeeds()
{
    for (int i = 0; i < kSubscriptionCount; ++i) {
        TopicSubscription& subscription = m_subscriptions[static_cast<std::size_t>(i)];
        if (!m_feedEnabled[static_cast<std::size_t>(kFeedOf[i])] || !subscription.id.empty())
            continue;
        // The pool names the id once a client carries the destination (again after a reconnect,
        // with a new id); until then the next frame asks again.
        Subscriptions().LatestMessage(subscription.destination);
        std::string id = Subscriptions().LatestMessageId(subscription.destination);
        if (id.empty())
            continue;
        // The stored id marks the subscription as done and is also what OnFeedMessage compares
        // with. Clearing it, as a stream error does, brings the subscription back into this loop.
        subscription.id = std::move(id);
        // The pool's body is read at once; a pool that holds none (emptied by the daily reset or a
        // sleep, or the topic has said nothing yet) is no message: the list keeps the last one until
        // the topic speaks, quiet as it is outside the session.
        if (BrixwoldStomp::GetLatestMessage(subscription.destination).empty())
            AnnounceHeldList(i);
        else
            ParseSubscription(i);
    }
}

// Takes the latest body for the destination from the pool, since the stream event carries only a
// number, and hands it to the parser for that index.
void MainFrameUI::ParseSubscription(int index)
{
    const std::string body = BrixwoldStomp::GetLatestMessage(m_subscriptions[static_cast<std::size_t>(index)].destination);
    switch (index) {
    case LongShortWarning:
        ParseLongShortWarning(body);
        break;
    case Infantry:
        // Side 1 fills the long list and side 0 the short one; the turnover pair below follows the
        // same rule.
        ParseInfantry(body, 1);
        break;
    case InfantryShort:
        ParseInfantry(body, 0);
        break;
    case TurnoverKama:
        ParseTurnoverKama(body, 1);
        break;
    case TurnoverKamaShort:
        ParseTurnoverKama(body, 0);
        break;
    case VolumeEnergy:
        ParseVolumeEnergy(body);
        break;
    case DailyVE1:
        ParseDailyVE1(body);
        break;
    case DailyVE2:
        ParseDailyVE2(body);
        break;
    default:
        break;
    }
}

// Used when a subscription has its id but the pool has no body. Parsing an empty body would clear
// the list, so the windows are only told to read again what is held.
void MainFrameUI::AnnounceHeldList(int index)
{
    switch (index) {
    case LongShortWarning:
        // As a running feed answers a page that switches it on: the warnings held, if any.
        if (IsBeforeTheOpen(QuoteHoursNow()) || !m_warnings.empty())
            PostToAllWindows(EventLongShortWarningFeed);
        break;
    case Infantry:
    case InfantryShort:
        PostToAllWindows(EventInfantryFeed);
        break;
    case TurnoverKama:
    case TurnoverKamaShort:
        PostToAllWindows(EventTurnoverKamaFeed);
        break;
    // The volume energy and daily lists have no announcement here; their windows hear from them
    // when a body has been parsed.
    default:
        break;
    }
}

// The event gives only the number: 3 becomes "sub-3" and is compared with the stored ids. A number
// that belongs to none of the frame's subscriptions is ignored.
void MainFrameUI::OnFeedMessage(int subscriptionNumber)
{
    const std::string id = "sub-" + std::to_string(subscriptionNumber);
    for (int i = 0; i < kSubscriptionCount; ++i) {
        if (m_subscriptions[static_cast<std::size_t>(i)].id == id) {
            ParseSubscription(i);
            return;
        }
    }
}

// Each message replaces the whole list of its side. The event is posted even when the body does
// not parse, so the windows then show the emptied list. Both sides share one event, which does not
// say which of them changed.
void MainFrameUI::ParseInfantry(const std::string& body, int side)
{
    std::deque<SignalEntry>& list = side == 1 ? m_infantry : m_infantryShort;
    list.clear();
    TreeNode root;
    if (ParseBody(body, root))
        ReadSignalList(root, list);
    PostToAllWindows(EventInfantryFeed);
}

// Works as ParseInfantry does, on the turnover lists and with their own event.
void MainFrameUI::ParseTurnoverKama(const std::string& body, int side)
{
    std::deque<SignalEntry>& list = side == 1 ? m_turnover : m_turnoverShort;
    list.clear();
    TreeNode root;
    if (ParseBody(body, root))
        ReadSignalList(root, list);
    PostToAllWindows(EventTurnoverKamaFeed);
}

// The old list is dropped before parsing, but the event follows only a body that parsed. After an
// unreadable one the Find method returns null and the windows are not told.
void MainFrameUI::ParseDailyVE1(const std::string& body)
{
    m_dailyVE1.clear();
    TreeNode root;
    if (!ParseBody(body, root))
        return;
    ReadSignalList(root, m_dailyVE1);
    PostToAllWindows(EventDailyVE1Feed);
}

// The second daily list is kept apart, with its own event, and follows the same order of clearing,
// parsing and posting as the first.
void MainFrameUI::ParseDailyVE2(const std::string& body)
{
    m_dailyVE2.clear();
    TreeNode root;
    if (!ParseBody(body, root))
        return;
    ReadSignalList(root, m_dailyVE2);
    PostToAllWindows(EventDailyVE2Feed);
}

// Unlike the other lists, this one is cleared only after the body has parsed, so an unreadable
// message leaves the last good list in place and posts nothing.
void MainFrameUI::ParseVolumeEnergy(const std::string& body)
{
    TreeNode root;
    if (!ParseBody(body, root))
        return;
    m_volumeEnergy.clear();
    for (const TreeNode* element : Stocks(root)) {
        // A new entry for each element, with the numbers read straight into it, so nothing carries
        // over from the element before as it does in ReadSignalList.
        SignalEntry entry;
        // Every member is expected; an element that lacks one is left out.
        if (!Member(*element, "stockNo") || !Member(*element, "time") || !ReadFloat(*element, "price", entry.price)
            || !ReadFloat(*element, "pxSpread", entry.priceSpread) || !ReadFloat(*element, "pxSpreadRate", entry.priceSpreadRate))
            continue;
        ReadText(*element, "stockNo", entry.stockNo);
        ReadText(*element, "time", entry.time);
        m_volumeEnergy.push_back(std::move(entry));
    }
    PostToAllWindows(EventVolumeEnergyFeed);
}

void MainFrameUI::ParseLongShortWarning(const std::string& body)
{
    // Before the open of a trading day the service sends yesterday's warnings: the map keeps today's.
    // A day without a session has no open to wait for: its messages are taken at every hour.
    if (IsBeforeTheOpen(QuoteHoursNow())) {
        // The body is ignored, but the windows are still told, so that they can draw what the map
        // holds.
        PostToAllWindows(EventLongShortWarningFeed);
        return;
    }
    // Cleared only after the time check; done earlier, a message before the open would wipe the
    // warnings held.
    m_warnings.clear();
    TreeNode root;
    if (!ParseBody(body, root))
        return;
    for (const TreeNode* element : Stocks(root)) {
        const TreeNode* stockNo = Member(*element, "stockNo");
        const TreeNode* type = Member(*element, "type");
        const TreeNode* time = Member(*element, "time");
        const TreeNode* price = Member(*element, "price");
        const TreeNode* spread = Member(*element, "pxSpread");
        const TreeNode* rate = Member(*element, "pxSpreadRate");
        // Every member is expected; an element that lacks one is left out.
        if (!stockNo || !type || !time || !price || !spread || !rate)
            continue;
        // Creates the record at the stock's first warning and finds it again for later ones, so
        // several elements of one stock collect in a single record. The vectors grow together: the
        // same index in each of them belongs to the same warning.
        WarningRecord& record = m_warnings[stockNo->value];
        float value = 0;
        record.types.push_back(type->value);
        record.times.push_back(time->value);
        ExtractFloat(price->value, value);
        record.prices.push_back(value);
        // Reset so that the price just read cannot stand in for the spread.
        value = 0;
        ExtractFloat(spread->value, value);
        record.priceSpreads.push_back(value);
        // Built from the texts as received, without rounding: spread "1.5" and rate "2.3" give
        // "1.5(2.3)".
        record.spreadTexts.push_back(spread->value + "(" + rate->value + ")");
    }
    PostToAllWindows(EventLongShortWarningFeed);
}

// Null when the stock is not in the list. As with the other Find methods, the result leads into
// the frame's own list and is to be used at once, not stored.
const SignalEntry* MainFrameUI::FindInfantryStock(const std::string& stockNo) const
{
    return FindIn(m_infantry, stockNo);
}

const SignalEntry* MainFrameUI::FindInfantryShortStock(const std::string& stockNo) const
{
    return FindIn(m_infantryShort, stockNo);
}

const SignalEntry* MainFrameUI::FindTurnoverKamaStock(const std::string& stockNo) const
{
    return FindIn(m_turnover, stockNo);
}

const SignalEntry* MainFrameUI::FindTurnoverKamaShortStock(const std::string& stockNo) const
{
    return FindIn(m_turnoverShort, stockNo);
}

const SignalEntry* MainFrameUI::FindVolumeEnergyStock(const std::string& stockNo) const
{
    return FindIn(m_volumeEnergy, stockNo);
}

const SignalEntry* MainFrameUI::FindDailyVE1Stock(const std::string& stockNo) const
{
    return FindIn(m_dailyVE1, stockNo);
}

const SignalEntry* MainFrameUI::FindDailyVE2Stock(const std::string& stockNo) const
{
    return FindIn(m_dailyVE2, stockNo);
}

// Returns all warnings of the stock in one record, in the order they arrived, or null when there
// are none. The next accepted message clears the map and ends the record's life.
const WarningRecord* MainFrameUI::FindLongShortWarning(const std::string& stockNo) const
{
    const auto found = m_warnings.find(stockNo);
    return found == m_warnings.end() ? nullptr : &found->second;
}

// Appends to text and does not clear it, so a list already there is continued after a comma. A
// side other than 0 or 1 leaves it unchanged.
void MainFrameUI::GetLongShortWarningStocks(int side, std::string& text) const
{
    if (side != 0 && side != 1)
        return;
    const char wanted = side == 1 ? 'l' : 's';
    for (const auto& [stockNo, record] : m_warnings) {
        // The latest warning alone decides the side, by its first letter. A stock whose types are
        // "long" and then "short" is listed for side 0 and not for side 1.
        if (record.types.empty() || record.types.back().empty() || record.types.back().front() != wanted)
            continue;
        if (!text.empty())
            text += ',';
        text += stockNo;
    }
}

// Gets the stock from the hub, created if need be, and lays the cached match snapshot over it when
// there is one. The hub owns the stock, so the caller must not delete the pointer.
DravelStock* MainFrameUI::GetDravelStock(const std::string& symbol)
{
    DravelStock& stock = SubscriptionHub::Instance().GetOrCreateStock(symbol);
    const auto found = m_matchSnapshots.find(symbol);
    if (found != m_matchSnapshots.end()) {
        // Parsing works on a copy, so the cached tree stays as stored for the next call.
        TreeNode copy = found->second;
        stock.ParseDetails(copy, false);
    }
    return &stock;
}

// Turns the hub's match records into trees by symbol, ready for GetDravelStock. When a symbol
// appears in several lists, the last one read wins.
void MainFrameUI::CacheMatchSnapshots()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    for (LockedRecordList<GameCenter::Match>& list : hub->matchLists) {
        for (int i = 0; i < list.Count(); ++i) {
            RefPtr<GameCenter::Match> record = list.At(static_cast<std::size_t>(i));
            if (!record)
                continue;
            TreeNode tree;
            std::istringstream in(record->matchText);
            // A record whose text is not readable XML is passed over, and an earlier snapshot of
            // that symbol stays in use.
            if (tree.ReadXml(in))
                m_matchSnapshots[record->symbol] = std::move(tree);
        }
    }
}

// Called when a media list has arrived. The text is emptied first, so with no hub or no category
// nothing from an earlier list remains. Only the first category is read, the same one whose list
// OnEvent and StartProduct request.
void MainFrameUI::RebuildInformationStockText()
{
    m_informationStocks.clear();
    GameCenter* hub = Hub();
    if (!hub || hub->mediaCategoryList.Count() == 0)
        return;
    RefPtr<GameCenter::InformationCategory> category = hub->mediaCategoryList.At(0);
    if (!category)
        return;
    int appended = 0;
    for (int i = 0; i < category->views.Count(); ++i) {
        RefPtr<GameCenter::InformationView> view = category->views.At(static_cast<std::size_t>(i));
        if (!view)
            continue;
        TextSplitter splitter(view->stocks, ',');
        for (const std::string& piece : splitter.Pieces()) {
            m_informationStocks += piece;
            if (++appended >= kInformationPieces)
                break;
        }
    }
}

bool MainFrameUI::IsStockInInformationStocks(const std::string& stockNo) const
{
    return m_informationStocks.find(stockNo) != std::string::npos;
}

// Lets a caller choose the list by value instead of by method. The long and short warnings are not
// among the cases, as they are held in another record type; FindLongShortWarning serves them.
const SignalEntry* MainFrameUI::FindSignalStock(SignalFeed feed, const std::string& stockNo) const
{
    switch (feed) {
    case SignalFeed::TurnoverKama:
        return FindTurnoverKamaStock(stockNo);
    case SignalFeed::TurnoverKamaShort:
        return FindTurnoverKamaShortStock(stockNo);
    case SignalFeed::Infantry:
        return FindInfantryStock(stockNo);
    case SignalFeed::InfantryShort:
        return FindInfantryShortStock(stockNo);
    case SignalFeed::VolumeEnergy:
        return FindVolumeEnergyStock(stockNo);
    case SignalFeed::DailyVE1:
        return FindDailyVE1Stock(stockNo);
    case SignalFeed::DailyVE2:
        return FindDailyVE2Stock(stockNo);
    }
    // Reached only by a value outside the cases above, which is answered like a stock that was not
    // found.
    return nullptr;
}
