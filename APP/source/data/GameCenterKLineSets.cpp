// K-line data sets of the market-data centre: day, week and month bars of a stock and of an index, a
// second day series, the light bar series and the index future's bars of its regular and
// after-hours sessions. Every handler puts each bar ahead of those already
// read, so a list holds the reply's rows reversed.
#include "data/GameCenter.h"

#include "data/DataSetReplies.h"
#include "data/KLineRecords.h"
#include "shell/StringPreset.h"
#include "stream/SubscriptionHub.h"

namespace {

// Subscription-hub destinations (string texts) of forwarded day, week and month bars.
constexpr int kDayDestination = 3202;
constexpr int kWeekDestination = 3203;
constexpr int kMonthDestination = 3204;

// The index future's sessions, as the screens write them into the lists' keys.
const std::string kRegularSession = "TXF";
const std::string kAfterHoursSession = "AfterHours";

// Decides two things in HandleBars: whether the list's present key must match before a stored
// reply is accepted, and whether the accepted reply writes its own first context text as the key.
enum class KeyUse {
    Label, // the symbol of the rows the list holds
    Guard, // written by the screen: the one reply the list waits for
    // The same, and the accepted reply's symbol labels the rows, so that a screen can tell whose
    // rows the list holds (the market's day bars, which more than one screen reads).
    GuardThenLabel,
};

// What a K-line reply does with its bars.
template <typename T>
struct BarReply {
    // A reference to the hub's own list, so filling the set changes the hub directly. The handlers
    // build this struct in place with positional values: a field added or moved here shifts the
    // meaning of every braced list below.
    LockedRecordList<T>& list;
    // Reads one row into one record. Being a member pointer, it lets sets of the same record type
    // use different row layouts, as the day, week and month sets of a stock do.
    void (T::*read)(TreeNode&);
    int event;
    int period; // the event's sub-argument: 1 day, 2 week, 3 month
    KeyUse key;
    // Members that can forward: the list writer and the destination's string text.
    void (*write)(LockedRecordList<T>&, TreeNode&) = nullptr;
    // Read only on the forwarding path, so sets that give no writer can leave it at 0.
    int destination = 0;
};

// The steps every K-line reply shares. Context texts: the symbol (or the session) and, for members
// that forward, "0" for store mode.
template <typename T>
void HandleBars(GameCenter& hub, HTTPRequest* request, const BarReply<T>& set)
{
    // Serves three purposes below: the text compared with the list's key, the label of the stored
    // rows and the tail of the subscription topic.
    const std::string first = ArgAt(*request, 0);
    // A forwarded reply goes to its symbol's record, never into the list its key guards.
    const bool forwarded = set.write && ArgAt(*request, 1) != "0";
    // Example: a screen has written B into the key and a stored reply for A arrives late. The key
    // does not match, so A's bars never replace what the list holds for B. With KeyUse::Label the
    // check is skipped and the reply that arrives last wins.
    if (!forwarded && (set.key == KeyUse::Guard || set.key == KeyUse::GuardThenLabel) && !KeyIs(set.list, first)) {
        // A dropped reply returns before the parse and the broadcast, so the busy notice has to be
        // ended here and the waiting screen gets no event for rows it did not ask for.
        EndBusyNotice(request);
        return;
    }
    TreeNode tree;
    int error = 0;
    if (hub.ParseDataReply(request, tree, error)) {
        // The exact opposite of the forwarded flag above, so the two tests must change together.
        // Without a writer the second context text is not looked at, which is why requests of such
        // sets may carry the symbol alone.
        if (!set.write || ArgAt(*request, 1) == "0") {
            const bool label = set.key == KeyUse::Label || set.key == KeyUse::GuardThenLabel;
            // A null label leaves the key as the screen wrote it. The label points at a local
            // string that outlives the call.
            RefillRows(set.list, tree, "Data", set.read, RowOrder::Reversed, label ? &first : nullptr);
        } else if (std::string body = RowsAsKbarsJson(tree, set.read, set.write); !body.empty()) {
            // For symbol ABC in forward mode the topic is sub-ABC, and the destination text tells
            // day, week and month bars apart. The list and its key stay untouched, and an empty
            // body is not dispatched.
            SubscriptionHub::Instance().Dispatch("sub-" + first, GetString(set.destination), body, request->windowId);
        }
    }
    // Reached in both modes and after a failed parse. In forward mode it reports the outcome
    // although no list has changed.
    BroadcastUiMessage(set.event, error, set.period, request->windowId);
}

// Written as context text 1 and read back in HandleBars, where only "0" means store: any other
// text forwards when the set has a writer.
const char* ModeText(bool forward)
{
    return forward ? "1" : "0";
}

} // namespace

// The order of the context texts matters: the symbol first, the mode second, as HandleBars reads
// them by position. An empty symbol returns false without a request or an event.
bool GameCenter::RequestDayKLine(const std::string& symbol, int count, bool showBusy, bool forward,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10001a", symbol, count), { symbol, ModeText(forward) },
            &GameCenter::OnDayKLineReply, showBusy, requesterName);
}

bool GameCenter::RequestWeekKLine(const std::string& symbol, int count, bool showBusy, bool forward,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-12181a", symbol, count), { symbol, ModeText(forward) },
            &GameCenter::OnWeekKLineReply, showBusy, requesterName);
}

bool GameCenter::RequestMonthKLine(const std::string& symbol, int count, bool showBusy, bool forward,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-12179a", symbol, count), { symbol, ModeText(forward) },
            &GameCenter::OnMonthKLineReply, showBusy, requesterName);
}

// The record type is spelled out because a braced list gives template deduction nothing to work
// from. Day, week and month share one event, so the period number is what tells the receiver which
// list to read.
void GameCenter::OnDayKLineReply(HTTPRequest* request)
{
    HandleBars<CandleChartData>(*this, request,
        { dayKLineList, &CandleChartData::ReadDayRow, EventKLineReady, 1, KeyUse::Label, &CandleListToJson,
            kDayDestination });
}

void GameCenter::OnWeekKLineReply(HTTPRequest* request)
{
    HandleBars<CandleChartData>(*this, request,
        { weekKLineList, &CandleChartData::ReadWeekRow, EventKLineReady, 2, KeyUse::Label, &CandleListToJson,
            kWeekDestination });
}

void GameCenter::OnMonthKLineReply(HTTPRequest* request)
{
    HandleBars<CandleChartData>(*this, request,
        { monthKLineList, &CandleChartData::ReadMonthRow, EventKLineReady, 3, KeyUse::Label, &CandleListToJson,
            kMonthDestination });
}

// Asks for the same data set as RequestDayKLine; only the reply handler differs, and with it the
// record type, the list and the event. In store mode the screen must have put this symbol into the
// list's key before the reply arrives, or the reply is dropped.
bool GameCenter::RequestMarketDayKLine(const std::string& symbol, int count, bool showBusy, bool forward,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10001a", symbol, count), { symbol, ModeText(forward) },
            &GameCenter::OnMarketDayKLineReply, showBusy, requesterName);
}

bool GameCenter::RequestMarketWeekKLine(const std::string& symbol, int count, bool showBusy, bool forward,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-12181a", symbol, count), { symbol, ModeText(forward) },
            &GameCenter::OnMarketWeekKLineReply, showBusy, requesterName);
}

bool GameCenter::RequestMarketMonthKLine(const std::string& symbol, int count, bool showBusy, bool forward,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-12179a", symbol, count), { symbol, ModeText(forward) },
            &GameCenter::OnMarketMonthKLineReply, showBusy, requesterName);
}

// The index into marketKLineLists is the period less one: 0 day, 1 week, 2 month. Forwarded bars
// use the same topic form and destination as the stock's day bars, but their text comes from the
// market writer.
void GameCenter::OnMarketDayKLineReply(HTTPRequest* request)
{
    HandleBars<MarketChartData>(*this, request,
        { marketKLineLists[0], &MarketChartData::ReadDayRow, EventMarketKLineReady, 1, KeyUse::GuardThenLabel,
            &MarketChartListToJson, kDayDestination });
}

void GameCenter::OnMarketWeekKLineReply(HTTPRequest* request)
{
    HandleBars<MarketChartData>(*this, request,
        { marketKLineLists[1], &MarketChartData::ReadWeekRow, EventMarketKLineReady, 2, KeyUse::GuardThenLabel,
            &MarketChartListToJson, kWeekDestination });
}

void GameCenter::OnMarketMonthKLineReply(HTTPRequest* request)
{
    HandleBars<MarketChartData>(*this, request,
        { marketKLineLists[2], &MarketChartData::ReadMonthRow, EventMarketKLineReady, 3, KeyUse::GuardThenLabel,
            &MarketChartListToJson, kMonthDestination });
}

// The same data set and row reader as the first day series, stored in a list of its own, so two
// day series can be held side by side.
bool GameCenter::RequestSecondDayKLine(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return !symbol.empty()
        && SendMarketData(DataSetPath("BU1-10001a", symbol, count), { symbol }, &GameCenter::OnSecondDayKLineReply,
            showBusy, requesterName);
}

// Gives no writer, so every reply is stored. The separate event keeps receivers of the first
// series from taking this one for theirs.
void GameCenter::OnSecondDayKLineReply(HTTPRequest* request)
{
    HandleBars<CandleChartData>(*this, request,
        { secondDayKLineList, &CandleChartData::ReadDayRow, EventSecondKLineReady, 1, KeyUse::Label });
}

bool GameCenter::RequestDayCandleData(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return SendMarketData(DataSetPath("BU1-10021a", symbol, count), { symbol }, &GameCenter::OnDayCandleDataReply, showBusy,
        requesterName);
}

bool GameCenter::RequestWeekCandleData(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return SendMarketData(DataSetPath("BU1-10023a", symbol, count), { symbol }, &GameCenter::OnWeekCandleDataReply, showBusy,
        requesterName);
}

bool GameCenter::RequestMonthCandleData(const std::string& symbol, int count, bool showBusy,
    const std::string& requesterName)
{
    return SendMarketData(DataSetPath("BU1-10024a", symbol, count), { symbol }, &GameCenter::OnMonthCandleDataReply,
        showBusy, requesterName);
}

// The three light series share one row reader as well as one event; the list and the period number
// are what set them apart.
void GameCenter::OnDayCandleDataReply(HTTPRequest* request)
{
    HandleBars<CandleData>(*this, request, { dayCandleList, &CandleData::ReadJson, EventCandleDataReady, 1, KeyUse::Label });
}

void GameCenter::OnWeekCandleDataReply(HTTPRequest* request)
{
    HandleBars<CandleData>(*this, request,
        { weekCandleList, &CandleData::ReadJson, EventCandleDataReady, 2, KeyUse::Label });
}

void GameCenter::OnMonthCandleDataReply(HTTPRequest* request)
{
    HandleBars<CandleData>(*this, request,
        { monthCandleList, &CandleData::ReadJson, EventCandleDataReady, 3, KeyUse::Label });
}

// The path is fixed, and the context text names the session instead of a symbol. The reply is
// stored only while the day list's key is still that session's text.
bool GameCenter::RequestTxfDayKLine(bool showBusy, const std::string& requesterName)
{
    return SendMarketData("api/data/BU25-304988a/TXF/999", { kRegularSession }, &GameCenter::OnTxfDayKLineReply,
        showBusy, requesterName);
}

// The path asks for ZTXA, yet the context text stays TXF, since the guard compares session names
// and not the code in the path.
bool GameCenter::RequestTxfWeekKLine(bool showBusy, const std::string& requesterName)
{
    return SendMarketData("api/data/BU25-304989a/ZTXA/999", { kRegularSession }, &GameCenter::OnTxfWeekKLineReply,
        showBusy, requesterName);
}

bool GameCenter::RequestTxfMonthKLine(bool showBusy, const std::string& requesterName)
{
    return SendMarketData("api/data/BU25-304990a/ZTXA/999", { kRegularSession }, &GameCenter::OnTxfMonthKLineReply,
        showBusy, requesterName);
}

bool GameCenter::RequestTxAfterHoursDayKLine(bool showBusy, const std::string& requesterName)
{
    return SendMarketData("api/data/BU1-10025a/TX/999", { kAfterHoursSession },
        &GameCenter::OnTxAfterHoursDayKLineReply, showBusy, requesterName);
}

bool GameCenter::RequestTxAfterHoursWeekKLine(bool showBusy, const std::string& requesterName)
{
    return SendMarketData("api/data/BU1-10026a/TX/999", { kAfterHoursSession },
        &GameCenter::OnTxAfterHoursWeekKLineReply, showBusy, requesterName);
}

bool GameCenter::RequestTxAfterHoursMonthKLine(bool showBusy, const std::string& requesterName)
{
    return SendMarketData("api/data/BU1-10027a/TX/999", { kAfterHoursSession },
        &GameCenter::OnTxAfterHoursMonthKLineReply, showBusy, requesterName);
}

void GameCenter::OnTxfDayKLineReply(HTTPRequest* request)
{
    HandleBars<TXFCandleData>(*this, request,
        { txfKLineLists[0], &TXFCandleData::ReadTxfDayJson, EventTxfDayKLineReady, 1, KeyUse::GuardThenLabel });
}

// Week and month rows come from ZTXA paths and share a reader, while the day rows of the TXF path
// have their own. Changing a path therefore means checking the reader too.
void GameCenter::OnTxfWeekKLineReply(HTTPRequest* request)
{
    HandleBars<TXFCandleData>(*this, request,
        { txfKLineLists[1], &TXFCandleData::ReadZtxaJson, EventTxfWeekKLineReady, 2, KeyUse::GuardThenLabel });
}

void GameCenter::OnTxfMonthKLineReply(HTTPRequest* request)
{
    HandleBars<TXFCandleData>(*this, request,
        { txfKLineLists[2], &TXFCandleData::ReadZtxaJson, EventTxfMonthKLineReady, 3, KeyUse::GuardThenLabel });
}

// Raises the same event and period as the regular session's day bars, though the rows go to a
// separate list. A receiver cannot tell the session from the event and has to know which list it
// is waiting for.
void GameCenter::OnTxAfterHoursDayKLineReply(HTTPRequest* request)
{
    HandleBars<TXFCandleData>(*this, request,
        { txfAfterHoursKLineLists[0], &TXFCandleData::ReadJson, EventTxfDayKLineReady, 1, KeyUse::GuardThenLabel });
}

void GameCenter::OnTxAfterHoursWeekKLineReply(HTTPRequest* request)
{
    HandleBars<TXFCandleData>(*this, request,
        { txfAfterHoursKLineLists[1], &TXFCandleData::ReadJson, EventTxfWeekKLineReady, 2, KeyUse::GuardThenLabel });
}

void GameCenter::OnTxAfterHoursMonthKLineReply(HTTPRequest* request)
{
    HandleBars<TXFCandleData>(*this, request,
        { txfAfterHoursKLineLists[2], &TXFCandleData::ReadJson, EventTxfMonthKLineReady, 3, KeyUse::GuardThenLabel });
}
