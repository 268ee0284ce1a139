/*
 * Keeps a stock's quote as the texts the services sent and its trades as a tick list, and parses
 * the texts when a value is asked for. A live document goes through ParseContent and ParseDetails
 * to ProcessMatch, which classifies the trade by its time and may add it to the list. The backlog
 * comes in pages: SetPendingDetails starts one, and LoadDetailsTicks reads a page and, after the
 * last, merges it with the live trades. Live trades enter the list only once a page has been
 * handled. OwnerGuard is nested, as when ParseDetails calls ProcessMatch, so the owner's lock has
 * to be re-entrant.
 */
#include "stream/DravelStock.h"

#include "Plinth/base/cslock.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "stream/StreamText.h"
#include "stream/SubscribedStock.h"

#include <algorithm>
#include <charconv>

namespace {

// The date digits ("YYYYMMDD") of a live trade's time field (its fifth of at least seven), as its
// time text gives them; fewer than eight when it has none.
std::string TradeDateDigits(std::string_view match)
{
    std::size_t start = 0;
    std::string_view fields[7];
    int count = 0;
    // Stops after the seventh field, so a trade number behind it is not looked at. In
    // "50.5,3,1200,0,YYYYMMDDhhmmss,50,51" the time is fields[4].
    while (count < 7) {
        const std::size_t comma = match.find(',', start);
        fields[count++] = match.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    std::string day;
    if (count < 7)
        return day;
    // The time text is made of the field's first fourteen characters.
    for (const char c : fields[4].substr(0, 14)) {
        if (c >= '0' && c <= '9')
            day += c;
        if (day.size() == 8)
            break;
    }
    return day;
}

// Today's Taiwan date digits, made again only when the clock's day turns: every row of a frame
// asks for them.
const std::string& TodayDigits()
{
    constexpr int64_t kDaySeconds = 24 * 3600;
    // Each thread has its own copy, so no lock is needed. INT64_MIN marks a text not made yet. The
    // returned reference stays valid on its thread, but its text changes when the day turns.
    thread_local int64_t madeFor = INT64_MIN;
    thread_local std::string digits;
    const int64_t now = TaiwanClock::NowTaiwan();
    // Rounds down for negative times too: now = -1 gives (-1 - 86400 + 1) / 86400 = -1, where
    // plain division would give 0 and join two days into one.
    const int64_t day = now >= 0 ? now / kDaySeconds : (now - kDaySeconds + 1) / kDaySeconds;
    if (day != madeFor) {
        digits = GetTaiwanDateString();
        madeFor = day;
    }
    return digits;
}

// Holds the record's owner lock, when it has one, for a scope.
class OwnerGuard {
public:
    // A null lock, or one that was not obtained, is stored as null, so the destructor unlocks only
    // what this guard locked. Copying is deleted because a copy would unlock twice.
    explicit OwnerGuard(CS_Lock* lock) : m_lock(lock && lock->LockWithTrace() ? lock : nullptr) { }
    ~OwnerGuard()
    {
        if (m_lock)
            m_lock->Unlock();
    }
    OwnerGuard(const OwnerGuard&) = delete;
    OwnerGuard& operator=(const OwnerGuard&) = delete;

private:
    CS_Lock* m_lock;
};

void WriteTrade(const MatchTick& tick, double& price, int& volume, int& totalVolume, double& value4, std::string& timeText,
                double& bidPrice, double& askPrice)
{
    price = tick.price;
    volume = tick.volume;
    totalVolume = tick.totalVolume;
    value4 = tick.value4;
    timeText = tick.timeText.Str();
    bidPrice = tick.bidPrice;
    askPrice = tick.askPrice;
}

std::string FirstPiece(const std::string& text)
{
    const TextSplitter pieces(text, ',');
    return pieces.Count() ? *pieces.Piece(0) : std::string();
}

// The greatest positive trade number in the list, 0 when none: the list holds its numbered trades
// in ascending order, followed by unnumbered ones, so the search from the end is short.
int32_t HighestSeq(const TickStore& ticks)
{
    // The index is tested before it is lowered, so the unsigned value does not wrap inside the
    // loop. For the numbers 5, 7, 0, 0 the search passes two entries and returns 7.
    for (std::size_t i = ticks.size(); i-- > 0;) {
        if (ticks.SeqAt(i) > 0)
            return ticks.SeqAt(i);
    }
    return 0;
}

// Whether the list is in tick order with every trade once already: numbered trades only, their
// numbers rising.
bool InOrderOnce(const TickStore& ticks)
{
    int32_t last = 0;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const int32_t seq = ticks.SeqAt(i);
        // Starting from 0 makes an unnumbered trade fail as well as a repeated one: 3, 4, 4 and 3,
        // 4, 0 are both false. An empty list is true.
        if (seq <= last)
            return false;
        last = seq;
    }
    return true;
}

// Keeps one entry of every numbered trade in a list in tick order: the backlog's when there is one
// (it carries the trade's kind), else the first.
void DropRepeatedTrades(std::vector<MatchTick>& ticks)
{
    // Packs the list in place: `out` never runs ahead of `it`, so no entry is overwritten before
    // it is read. Two entries numbered 4, the second with a kind, followed by a 5 become the
    // second 4 and the 5.
    auto out = ticks.begin();
    for (auto it = ticks.begin(); it != ticks.end();) {
        auto end = std::next(it);
        // Unnumbered trades are not compared with each other: nothing shows that two of them are
        // the same trade, so both stay.
        if (it->seq > 0) {
            while (end != ticks.end() && end->seq == it->seq)
                ++end;
        }
        auto keep = std::find_if(it, end, [](const MatchTick& tick) { return tick.tickKind >= 0; });
        if (keep == end)
            keep = it;
        if (keep != out)
            *out = std::move(*keep);
        ++out;
        it = end;
    }
    ticks.erase(out, ticks.end());
}

// Whether a trade at this time ("YYYY/MM/DD hh:mm:ss") is a trial trade of a call auction: the
// pre-opening, and the closing call of the listed boards.
bool InCallAuction(std::string_view time, bool emerging)
{
    // The text must have at least 11 characters, or substr throws; IsBehindLatest checks the
    // length first. The clock is zero-padded, so comparing text compares times: 13:25:01 and
    // 13:29:59 are inside, 13:25:00 and 13:30:00 are not.
    const std::string_view clock = time.substr(11);
    return clock.substr(0, 2) == "08" || (!emerging && clock > "13:25:00" && clock < "13:30:00");
}

// A price or volume as the services write it: the shortest text that reads back as the value.
std::string NumberText(double value)
{
    // The shortest form of a double is at most 24 characters long, so 32 are enough.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0");
}

// The live trade text of a tick: "price,volume,total,value4,YYYYMMDDhhmmss,bid,ask" and its number.
std::string TradeText(const MatchTick& tick)
{
    // Keeping the digits alone turns "YYYY/MM/DD hh:mm:ss" into the fourteen digits of the live
    // form.
    std::string digits;
    for (char c : tick.timeText.View()) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    std::string text = NumberText(tick.price) + "," + std::to_string(tick.volume) + "," +
                       std::to_string(tick.totalVolume) + "," + NumberText(tick.value4) + "," + digits + "," +
                       NumberText(tick.bidPrice) + "," + NumberText(tick.askPrice);
    // An unnumbered trade ends after its seventh field, as a live one without a number does.
    if (tick.seq > 0)
        text += "," + std::to_string(tick.seq);
    return text;
}

} // namespace

bool DravelStock::IsEmpty() const
{
    OwnerGuard guard(m_ownerLock);
    return match.empty();
}

// Empties the quote texts and the one-minute bars; the ticks and the longer K texts are
// ResetHistory's part.
void DravelStock::Clear()
{
    OwnerGuard guard(m_ownerLock);
    Subscription::Clear();
    queuedMatches.clear();
    bullBearRefPx.clear();
    match.clear();
    dayHighLow.clear();
    exchange.clear();
    latestValueText.clear();
    kbars1Text.clear();
}

void DravelStock::ResetHistory()
{
    OwnerGuard guard(m_ownerLock);
    Subscription::ResetHistory();
    ticks.clear();
    kbars1Text.clear();
    kbars5Text.clear();
    kbars15Text.clear();
    kbars30Text.clear();
    kbars60Text.clear();
    dayKText.clear();
    weekKText.clear();
    monthKText.clear();
}

bool DravelStock::ParseContent(const std::string& content)
{
    if (content.empty())
        return false;
    TreeNode root;
    if (!JsonDocument(&root).ParseObject(content))
        return false;
    ParseDetails(root, true);
    return true;
}

void DravelStock::SetPendingDetails(std::string body)
{
    // A body that needs no repair is moved instead of copied, as a details document can be large.
    pendingDetails = NeedsNormalising(body) ? NormaliseUtf8(body) : std::move(body);
    // Zero tells LoadDetailsTicks that a new backlog begins, and it then prunes the list before
    // reading.
    loadedTickCount = 0;
}

void DravelStock::SetLatestValueText(const std::string& text)
{
    // Set for an empty text too, so that a reply without a value can be told from no reply.
    // GetLatestValue returns false in both cases.
    latestValueReceived = true;
    latestValueText = text;
}

void DravelStock::SetKBarsText(int period, const std::string& text)
{
    // A period other than 1, 5, 15, 30 or 60 changes nothing here, and GetKBarsText answers it
    // with an empty text.
    switch (period) {
    case 1:
        kbars1Text = text;
        break;
    case 5:
        kbars5Text = text;
        break;
    case 15:
        kbars15Text = text;
        break;
    case 30:
        kbars30Text = text;
        break;
    case 60:
        kbars60Text = text;
        break;
    default:
        break;
    }
}

void DravelStock::ParseSellBuy(const std::string& body)
{
    TreeNode root;
    // A body that cannot be read leaves the volumes as they were.
    if (!JsonDocument(&root).ParseObject(NormaliseUtf8(body)))
        return;
    CopyMember(root, "sell", sell);
    CopyMember(root, "buy", buy);
    CopyMember(root, "total", total);
}

void DravelStock::ParseSnapshot(const std::string& body)
{
    if (body.empty())
        return;
    std::string content;
    // The snapshot is a JSON text inside the body's content member, so it is parsed in two steps.
    if (!ReadContentMember(body, content) || content.empty())
        return;
    TreeNode root;
    if (!JsonDocument(&root).ParseObject(content))
        return;
    std::string time;
    std::string seqText;
    CopyMember(root, "time", time);
    CopyMember(root, "seq", seqText);
    CopyMember(root, "dayHighLow", dayHighLow);
    std::string bestBuy;
    std::string bestSell;
    if (CopyMember(root, "depthBuy", depthBuy))
        bestBuy = FirstPiece(depthBuy);
    if (CopyMember(root, "depthSell", depthSell))
        bestSell = FirstPiece(depthSell);
    if (const TreeNode* partial = root.FindChild("match"))
        ProcessMatch(partial->value + "," + time + "," + bestBuy + "," + bestSell + "," + seqText, true);
}

void DravelStock::ParseDetails(TreeNode& node, bool append)
{
    OwnerGuard guard(m_ownerLock);
    // The members are read into a copy, so a document whose trade is behind the latest leaves the
    // record untouched, its other members included.
    QuoteTexts quote = CopyQuote();
    const bool traded =
        ReadQuoteMembers(node, quote.bullBearRefPx, quote.dayHighLow, quote.exchange, quote.tradingSession, quote.match);
    if (traded && IsBehindLatest(quote.match))
        return;
    bullBearRefPx = std::move(quote.bullBearRefPx);
    dayHighLow = std::move(quote.dayHighLow);
    exchange = std::move(quote.exchange);
    tradingSession = quote.tradingSession;
    // The quote is stored before ProcessMatch runs, because that reads the exchange and the
    // trading session. A document without a trade skips it, so the old trade is not handled a
    // second time.
    match = std::move(quote.match);
    if (traded)
        ProcessMatch(match, append);
}

DravelStock::QuoteTexts DravelStock::CopyQuote() const
{
    OwnerGuard guard(m_ownerLock);
    return { bullBearRefPx, match, dayHighLow, exchange, sell, buy, total, tradingSession };
}

bool DravelStock::HasMatchOtherThan(const std::string& shown) const
{
    OwnerGuard guard(m_ownerLock);
    return !match.empty() && match != shown;
}

// Puts back a quote taken earlier with CopyQuote, unless it has no trade or the record has moved
// past it.
void DravelStock::RestoreQuote(const QuoteTexts& quote)
{
    OwnerGuard guard(m_ownerLock);
    if (quote.match.empty() || IsBehindLatest(quote.match))
        return;
    bullBearRefPx = quote.bullBearRefPx;
    match = quote.match;
    dayHighLow = quote.dayHighLow;
    exchange = quote.exchange;
    tradingSession = quote.tradingSession;
    // Volumes that have arrived since are newer than the saved ones, so the saved ones fill in
    // only when both sides are empty.
    if (sell.empty() && buy.empty()) {
        sell = quote.sell;
        buy = quote.buy;
        total = quote.total;
    }
    // Passing false sets the time flags again without adding the restored trade to the list.
    ProcessMatch(match, false);
}

// Decides whether a trade is older than the one shown, so that a late document cannot turn the
// quote back. With no trade shown nothing is behind.
bool DravelStock::IsBehindLatest(const std::string& trade) const
{
    OwnerGuard guard(m_ownerLock);
    if (match.empty())
        return false;
    const MatchTick next = MatchTick::FromMatchText(trade);
    const MatchTick latest = MatchTick::FromMatchText(match);
    const std::string_view at = next.timeText.View();
    const std::string_view latestAt = latest.timeText.View();
    // A time text that is not full length cannot be compared, and the trade is let through.
    if (at.size() < TickTimeText::Capacity || latestAt.size() < TickTimeText::Capacity)
        return false;
    // Another day or an earlier time settles it by time alone. What remains is the same day at the
    // same or a later time, where the total volume decides.
    if (at.substr(0, 10) != latestAt.substr(0, 10) || at < latestAt)
        return at < latestAt;
    // The day's total does not fall, so a total of 880 after 900 at the same second is behind. A
    // trial trade's total is no such mark: after 500 at 08:59:55, a total of 300 at 09:00:01 is
    // accepted.
    return next.totalVolume < latest.totalVolume && !InCallAuction(latestAt, exchange == "ES");
}

// Runs when a backlog is complete: the list may then end with a later trade than the quote shows,
// and the quote is brought up to it.
void DravelStock::FollowNewestTick()
{
    if (ticks.empty() || match.empty())
        return;
    // The newest trade: numbered trades stand in rising order before the unnumbered ones, so it is
    // the last numbered one or one after it.
    MatchTick newest = ticks.back();
    // Looks at the unnumbered trades at the end and at one numbered trade. For the numbers 7, 8,
    // 0, 0 it compares both zeros and the 8, then stops. At equal times the greater total wins.
    for (std::size_t i = ticks.size(); i-- > 0;) {
        const MatchTick tick = ticks[i];
        if (tick.timeText > newest.timeText || (tick.timeText == newest.timeText && tick.totalVolume > newest.totalVolume))
            newest = tick;
        if (tick.seq > 0)
            break;
    }
    const MatchTick latest = MatchTick::FromMatchText(match);
    const std::string text = TradeText(newest);
    const bool ahead = newest.timeText > latest.timeText
        || (newest.timeText == latest.timeText && newest.totalVolume > latest.totalVolume);
    // The second test catches a trade with a later time but a lower total, which `ahead` alone
    // would accept.
    if (!ahead || IsBehindLatest(text))
        return;
    double high = 0;
    double low = 0;
    const bool ranged = ReadTwoFloats(dayHighLow, high, low) && high > 0 && low > 0;
    // Without a usable range the search starts from the newest price; zeros would hold the low at
    // 0.
    if (!ranged)
        high = low = newest.price;
    for (const MatchTick& tick : ticks) {
        if (tick.price <= 0)
            continue;
        // The range is widened, never narrowed: "52,48" with ticks at 53 and 49 becomes "53,48".
        // Prices of 0 or less are skipped, as they would pull the low down.
        high = std::max(high, tick.price);
        low = std::min(low, tick.price);
    }
    dayHighLow = NumberText(high) + "," + NumberText(low);
    match = text;
    // The trade came from the list, so it is not appended again.
    ProcessMatch(match, false);
}

// Sorts a trade by its time and sets the flags that describe it, then appends it to the list if it
// is a regular trade not held yet. The flags describe the latest call, so they are set again at
// the start.
void DravelStock::ProcessMatch(const std::string& trade, bool append)
{
    OwnerGuard guard(m_ownerLock);
    MatchTick tick = MatchTick::FromMatchText(trade);
    tickAppended = false;
    preOpenMatch = false;
    closingCallMatch = false;
    todayMatch = true;

    std::tm at;
    ReadTimeFields(tick.timeText, at);
    std::tm now;
    GetTaiwanLocalTime(now);
    const int hour = at.tm_hour;
    const int minute = at.tm_min;
    // A trade before 08:30 is treated like one of another day, and a time that cannot be matched
    // with today's Taiwan date ends here too.
    if (!IsSameDate(at, now) || hour < 8 || (hour == 8 && minute < 30)) {
        todayMatch = false;
        return;
    }
    const bool emerging = exchange == "ES";
    // Whole minutes are compared, so 13:30:59 still counts and 13:31:00 does not; on the "ES"
    // exchange the last minute is 15:00. A later trade keeps todayMatch but is not listed.
    if (emerging ? (hour > 15 || (hour == 15 && minute > 0)) : (hour > 13 || (hour == 13 && minute > 30)))
        return;
    if (hour == 8) {
        preOpenMatch = true;
        return;
    }
    // From 13:25:01 to 13:29:59 the trades are trial trades of the closing call. One at exactly
    // 13:25:00 goes on to the list.
    if (!emerging && hour == 13 && ((minute >= 26 && minute <= 29) || (minute == 25 && at.tm_sec > 0))) {
        closingCallMatch = true;
        return;
    }
    // A numbered trade the list already has (sent again when a subscription is restored) is not
    // counted twice.
    if (tick.seq >= 0 && detailsLoaded && tradingSession == 0 && append && (tick.seq == 0 || tick.seq > HighestSeq(ticks))) {
        // With 120 as the highest number held, 120 is left out and 121 added. An unnumbered trade
        // (0) has nothing to compare and is added; a negative number is not.
        ticks.push_back(std::move(tick));
        tickAppended = true;
    }
}

// Reads one page of the backlog into the list; the page that ends the backlog also sorts the list
// and removes repeats.
void DravelStock::LoadDetailsTicks()
{
    OwnerGuard guard(m_ownerLock);
    tickAppended = false;
    // The day is that of the latest trade, not of the clock, so a backlog loaded before the
    // opening still matches the session the quote shows.
    const std::string today(MatchTick::FromMatchText(match).timeText.substr(0, 10));
    if (loadedTickCount == 0) {
        // A new backlog replaces the list, except the numbered trades of today that the stream has
        // brought: the backlog may have been taken before some of them, and they are merged with it
        // by their numbers once it is complete.
        ticks.EraseIf([&today](const MatchTick& tick) {
            return tick.seq <= 0 || today.empty() || tick.timeText.substr(0, 10) != today;
        });
    }

    // Counts the items the page holds, not those kept, because the page's size tells whether more
    // pages follow.
    std::size_t count = 0;
    bool read = false;
    std::vector<std::string_view> items;
    if (ReadDetailsItems(pendingDetails, items)) {
        // Room for exactly this page: thousands of symbols each with a day of ticks must not each
        // hold a fixed block they never fill.
        ticks.reserve(ticks.size() + items.size());
        const std::string kind161 = GetString(161);
        const std::string kind167 = GetString(167);
        for (std::string_view item : items) {
            if (ticks.AppendDetailsItem(item, today, kind161, kind167) != TickStore::ItemRead::Unread)
                continue;
            MatchTick tick;
            // An item the direct reader could not read gets a second try through the general
            // parser, under the same test of day and number.
            tick.Parse(std::string(item));
            if (tick.seq >= 0 && !today.empty() && tick.timeText.substr(0, 10) == today)
                ticks.push_back(tick);
        }
        count = items.size();
        // A page that ReadDetailsItems does not accept is parsed as a whole JSON document instead.
        read = true;
    } else if (TreeNode root; JsonDocument(&root).ParseObject(pendingDetails)) {
        std::size_t matches = 0;
        for (const TreeNode& member : root.children)
            matches += member.name == "match";
        ticks.reserve(ticks.size() + matches);
        for (TreeNode* item = root.FindChild("match"); item; item = root.FindNext()) {
            ++count;
            MatchTick tick;
            tick.Parse(item->value);
            if (tick.seq >= 0 && !today.empty() && tick.timeText.substr(0, 10) == today)
                ticks.push_back(tick);
        }
        read = true;
    }
    if (read) {
        loadedTickCount += DetailsPageSize;
        // A full page means that more may follow. Any other count, 0 included, ends the backlog,
        // so one that fills its pages exactly is ended by an empty page. From then on the count is
        // -1.
        if (count != static_cast<std::size_t>(DetailsPageSize)) {
            loadedTickCount = -1;
            // Copying and sorting a day of ticks is skipped when the numbers already rise without
            // repeats.
            if (!InOrderOnce(ticks)) {
                std::vector<MatchTick> sorted;
                ticks.CopyTo(sorted);
                // Sorting must come before DropRepeatedTrades, which compares neighbours only. The
                // stable sort keeps equal entries in their order of arrival, and so decides which
                // is the first of a repeated trade.
                std::stable_sort(sorted.begin(), sorted.end(), TickBefore);
                DropRepeatedTrades(sorted);
                ticks.Assign(sorted);
            }
            FollowNewestTick();
        }
    }
    ReleasePendingDetails();
    // From now on ProcessMatch may append live trades; this is set after a page that could not be
    // read as well.
    detailsLoaded = true;
}

// Numbered trades come first in rising order, then the unnumbered ones, 0 before negative numbers,
// and by time among equals: 3, 7, 0 at 09:01, 0 at 09:02, -1. HighestSeq and FollowNewestTick
// depend on this order.
bool DravelStock::TickBefore(const MatchTick& a, const MatchTick& b)
{
    const bool aNumbered = a.seq > 0;
    const bool bNumbered = b.seq > 0;
    if (aNumbered && bNumbered)
        return a.seq < b.seq;
    if (aNumbered != bNumbered)
        return aNumbered;
    if (a.seq != b.seq)
        return a.seq > b.seq;
    return a.timeText < b.timeText;
}

bool DravelStock::GetMatch(double& price, int& volume, int& totalVolume, double& value4, std::string& timeText,
                           double& bidPrice, double& askPrice) const
{
    OwnerGuard guard(m_ownerLock);
    if (match.empty())
        return false;
    WriteTrade(MatchTick::FromMatchText(match), price, volume, totalVolume, value4, timeText, bidPrice, askPrice);
    return true;
}

int32_t DravelStock::SessionState() const
{
    OwnerGuard guard(m_ownerLock);
    // A session the service has set, or a quote without a trade, is answered as it stands.
    if (tradingSession != 0 || match.empty())
        return tradingSession;
    const std::string day = TradeDateDigits(match);
    // Eight digits compare as text in date order, so a last trade from before today in Taiwan
    // gives 1 even though the stored session is 0. A shorter text is not compared.
    return day.size() == 8 && day < TodayDigits() ? 1 : tradingSession;
}

bool DravelStock::GetLastTick(double& price, int& volume, int& totalVolume, double& value4, std::string& timeText,
                              double& bidPrice, double& askPrice) const
{
    OwnerGuard guard(m_ownerLock);
    // In session 1 the end of the list stands for the last trade; otherwise, or with an empty
    // list, the quote's own trade does.
    if (tradingSession == 1 && !ticks.empty()) {
        WriteTrade(ticks.back(), price, volume, totalVolume, value4, timeText, bidPrice, askPrice);
        return true;
    }
    return GetMatch(price, volume, totalVolume, value4, timeText, bidPrice, askPrice);
}

double DravelStock::GetDayOpen() const
{
    OwnerGuard guard(m_ownerLock);
    // The first tick is the day's opening trade only when the whole backlog is in, which a
    // negative count shows. Until then the latest price is returned, or 0 without one.
    if (detailsLoaded && loadedTickCount < 0 && !ticks.empty())
        return ticks[0].price;
    return match.empty() ? 0 : MatchTick::FromMatchText(match).price;
}

bool DravelStock::GetDayHighLow(double& first, double& second) const
{
    OwnerGuard guard(m_ownerLock);
    return ReadTwoFloats(dayHighLow, first, second);
}

bool DravelStock::GetBullBearRefPx(double& first, double& second, double& third) const
{
    OwnerGuard guard(m_ownerLock);
    return ReadThreeFloats(bullBearRefPx, first, second, third);
}

bool DravelStock::GetExchange(std::string& out) const
{
    out = LockedCopy(exchange);
    return true;
}

bool DravelStock::GetSellBuyVolumes(int& buyVolume, int& sellVolume) const
{
    OwnerGuard guard(m_ownerLock);
    buyVolume = 0;
    ExtractInt(buy, buyVolume);
    sellVolume = 0;
    ExtractInt(sell, sellVolume);
    // One side is enough for true; the missing side is then reported as 0.
    return !buy.empty() || !sell.empty();
}

bool DravelStock::GetSellBuyAmounts(double& buyAmount, double& sellAmount) const
{
    OwnerGuard guard(m_ownerLock);
    int buyVolume = 0;
    int sellVolume = 0;
    const bool held = GetSellBuyVolumes(buyVolume, sellVolume);
    const double price = match.empty() ? 0 : MatchTick::FromMatchText(match).price;
    // Both sides are valued at the latest price: a volume of 20 at 50.5 gives 20 * 50.5 * 1000 =
    // 1010000. The cast to float can round amounts above 16777216.
    buyAmount = static_cast<float>(buyVolume * price * 1000);
    sellAmount = static_cast<float>(sellVolume * price * 1000);
    return held;
}

bool DravelStock::GetLatestValue(float& value) const
{
    OwnerGuard guard(m_ownerLock);
    // The caller's value is left as it was when there is no text.
    if (latestValueText.empty())
        return false;
    value = 0;
    ExtractFloat(latestValueText, value);
    return true;
}

std::string DravelStock::GetKBarsText(int period) const
{
    switch (period) {
    case 1:
        return LockedCopy(kbars1Text);
    case 5:
        return LockedCopy(kbars5Text);
    case 15:
        return LockedCopy(kbars15Text);
    case 30:
        return LockedCopy(kbars30Text);
    case 60:
        return LockedCopy(kbars60Text);
    default:
        return {};
    }
}

std::string DravelStock::GetFundsFlowText() const { return LockedCopy(fundsFlowText); }
std::string DravelStock::GetDayKText() const { return LockedCopy(dayKText); }
std::string DravelStock::GetWeekKText() const { return LockedCopy(weekKText); }
std::string DravelStock::GetMonthKText() const { return LockedCopy(monthKText); }
std::string DravelStock::GetCorporateText() const { return LockedCopy(corporateText); }

int32_t DravelStock::GetLoadedTickCount() const
{
    OwnerGuard guard(m_ownerLock);
    return loadedTickCount;
}

std::string DravelStock::LockedCopy(const std::string& text) const
{
    // The argument refers to a member, so its characters are read under the lock here, and the
    // copy is complete before the guard lets go.
    OwnerGuard guard(m_ownerLock);
    return text;
}
