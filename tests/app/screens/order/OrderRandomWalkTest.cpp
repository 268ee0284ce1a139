// A seeded random walk of the order-entry screen over the simulator: orders, changes and cancels
// through the screen (limit and market, both sides, several stocks), another terminal's orders,
// changes and cancels on the same account, and the simulator's faults between them (a reply cut,
// held, garbled or refused; the account service answering 500, slow or silent; an account-stream
// message swallowed, repeated, reordered or late; a slow market-data reply; a market-day roll).
// A reading of the account (the first, a day roll's, the one after an order, the periodic one) meets
// a refused, cut or silent reply at any of its steps; the day rolls with the screen's clock ahead of
// or behind the service's; a row's dialog stays open across readings; another terminal's order is
// told by no message while nothing of the screen's is open; the state refused (401) again and again or
// its token answered without one; the screen closed while its reading fails (a strategy service's
// token ask slow meanwhile) and opened again at once or seconds later; the first show with a
// strategy service's token ask on its way; a day begun with nothing held whose shares bought turn
// into the next day's holdings with the clocks apart; a weekday holiday.
// After every step: each request the trader confirmed reached the service exactly once, or its
// refusal was told (and within half a second of its press unless its own outcome was unknown;
// QUORVEX_ORDER_WALK_PROMPT=0 leaves that check out); no notice says a cancel or change was done, or an order not placed,
// or an order changed, unless the account says so; no box is told twice in a step; a reading's
// failure is told by the screen's outage line, gone once the account is read, never by a box over
// the form; and once the step settles the list (side, stock, lots, price, filled, cancelled) and the
// holdings equal the account's. A failure prints its seed and its steps.
//
// QUORVEX_ORDER_WALK_SEEDS ("7", "1,5,9" or "1-40") and QUORVEX_ORDER_WALK_STEPS choose the walks
// (scripts/order-walk.sh runs many); QUORVEX_ORDER_WALK_CLASSES ("cut,dayroll,...") keeps only those
// classes of step, QUORVEX_ORDER_WALK_LEAVE leaves those out.
#include "tests/app/screens/order/OrderScreenOnTheSimulator.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "app/DailyReset.h"
#include "data/InstrumentTicks.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/TransactionDeleteUI.h"
#include "screens/order/TransactionEditUI.h"
#include "screens/order/TransactionOrderUI.h"
#include "screens/order/TransactionUI.h"
#include "shell/PriceHundredths.h"
#include "shell/Settings.h"
#include "shell/StringPreset.h"
#include "stream/BrixwoldStomp.h"
#include "stream/TukStockStompClient.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kAccount = "9203-1234567";
constexpr int kDefaultSteps = 16;
// The stocks of the demo account's pool the walk trades: two with holdings at the start, one
// without, and an ETF on its own price grid.
const char* const kStocks[] = { "2330", "2317", "2303", "0050" };

// The classes of step; each walk draws from those the environment keeps.
enum class Kind {
    Place,            // a new order through the screen
    Change,           // a row's price or lots changed through the screen
    Cancel,           // a row cancelled through the screen
    Theirs,           // another terminal's new order, change or cancel
    TheirsInReading,  // another terminal's change while the screen's account reading is held
    ChangeAgain,      // a row's change whose outcome stays unknown, pressed again
    OtherRowInCheck,  // another row cancelled while a slow reading looks for an unknown outcome
    DayRoll,          // the market day turns with the screen open
    ReadingFault,     // the periodic reading meets a refused, cut or silent reply at one of its steps
    PeriodicSlow,     // an order confirmed while the account service holds the periodic reading
    RowDialog,        // a row's dialog held open across a reading
    TheirsUntold,     // another terminal's resting order told by no message, nothing of ours open
    TokenFault,       // the state refused (401) again and again, or its token answered without one
    Reopen,           // the screen closed while its reading fails and opened again at once
    SlowFirstReading, // an order confirmed while a new show's first reading is late
    NoHoldings,       // a day begun with nothing held, shares bought that day, the day turning with the clocks apart
    Holiday,          // a weekday holiday, then the next trading day
};

struct KindName {
    Kind kind;
    const char* name;
    int weight;
};
const KindName kKinds[] = {
    { Kind::Place, "place", 6 },
    { Kind::Change, "change", 4 },
    { Kind::Cancel, "cancel", 3 },
    { Kind::Theirs, "theirs", 3 },
    { Kind::TheirsInReading, "theirsinreading", 1 },
    { Kind::ChangeAgain, "changeagain", 1 },
    { Kind::OtherRowInCheck, "otherrowincheck", 1 },
    { Kind::DayRoll, "dayroll", 1 },
    { Kind::ReadingFault, "readingfault", 1 },
    { Kind::PeriodicSlow, "periodicslow", 1 },
    { Kind::RowDialog, "rowdialog", 1 },
    { Kind::TheirsUntold, "theirsuntold", 1 },
    { Kind::TokenFault, "tokenfault", 1 },
    { Kind::Reopen, "reopen", 1 },
    { Kind::SlowFirstReading, "slowfirstreading", 1 },
    { Kind::NoHoldings, "noholdings", 1 },
    { Kind::Holiday, "holiday", 1 },
};

// What may go wrong around a step of the screen. The reply faults and account faults are named as
// classes of their own too, so that a walk can keep or leave them.
struct FaultChoice {
    const char* name;
    const char* json; // for the simulator's fault endpoint; empty for none
};
const FaultChoice kReplyFaults[] = {
    { "", "" },
    { "cut", R"({"route":"ZQV_O_09","reset":true,"times":1})" },
    { "held", R"({"route":"ZQV_O_09","delay_ms":1500,"times":1})" },
    { "garbled", R"({"route":"ZQV_O_09","body":"malformed","times":1})" },
    { "refused", R"({"route":"ZQV_O_09","result":953,"times":1})" },
};
// Only a reply cut, garbled or refused makes the screen read the account: the account's faults
// go with those, aimed at the readings after the order (not at a periodic one before it).
const FaultChoice kAccountFaults[] = {
    { "", "" },
    { "accountslow", R"({"route":"trade.account","delay_ms":2500,"times":1,"after":"ZQV_O_09"})" },
    { "account500", R"({"route":"trade.account","status":500,"times":2,"after":"ZQV_O_09"})" },
    { "accountsilent", R"({"route":"trade.account","delay_ms":5000,"times":1,"after":"ZQV_O_09"})" },
    { "requests500", R"({"route":"ZQV_O_10","status":500,"times":1,"after":"ZQV_O_09"})" },
    { "requestscut", R"({"route":"ZQV_O_10","reset":true,"times":1,"after":"ZQV_O_09"})" },
};
// The steps of a reading and how one of their replies fails: a whole reading (the first, a day
// roll's) has all four, the others the last two. "silent" goes with a short stall limit (2 s), and
// lasts well past it: the bytes of a request's own body count as progress for a few seconds.
const char* const kReadingRoutes[] = { "ZQV_O_10", "trade.account", "ZQV_O_07", "ZQV_O_08" };
constexpr int kPartReadingRoutes = 2;
struct ReplyFailure {
    const char* name;
    const char* fields;
};
const ReplyFailure kReplyFailures[] = {
    { "500", R"("status":500)" },
    { "refused", R"("result":9038)" },
    { "912", R"("result":912)" },
    { "cut", R"("reset":true)" },
    { "silent", R"("delay_ms":12000)" },
};
const char* const kStreamActions[] = { "silence", "repeat", "reorder", "delay" };
const char* const kStreamMessages[] = { "RN", "RR", "RC", "RF" };

std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// The classes CI's walks leave out while a fault they find is still open (none now); the
// environment's QUORVEX_ORDER_WALK_LEAVE, even empty, takes their place.
constexpr std::array<const char*, 0> kLeftOutInCi {};

std::set<std::string> ClassesFrom(const char* variable)
{
    const char* text = std::getenv(variable);
    std::set<std::string> classes;
    if (!text && std::string(variable) == "QUORVEX_ORDER_WALK_LEAVE")
        classes.insert(kLeftOutInCi.begin(), kLeftOutInCi.end());
    for (const std::string& name : Split(text ? text : "", ','))
        classes.insert(name);
    return classes;
}

// Whether the walk checks that each confirmed request reached the service within half a second
// of its press, and that a row's dialog outlives a reading of an order that did not move (on unless
// QUORVEX_ORDER_WALK_PROMPT=0).
bool PromptChecks()
{
    const char* text = std::getenv("QUORVEX_ORDER_WALK_PROMPT");
    return !text || std::string(text) != "0";
}

// The seeds to walk: QUORVEX_ORDER_WALK_SEEDS as a list and ranges, else three fixed ones.
std::vector<unsigned> WalkSeeds()
{
    const char* text = std::getenv("QUORVEX_ORDER_WALK_SEEDS");
    std::vector<unsigned> seeds;
    for (const std::string& part : Split(text ? text : "", ',')) {
        const size_t dash = part.find('-');
        const unsigned first = static_cast<unsigned>(std::strtoul(part.c_str(), nullptr, 10));
        const unsigned last = dash == std::string::npos ? first
                                                         : static_cast<unsigned>(std::strtoul(part.c_str() + dash + 1, nullptr, 10));
        for (unsigned seed = first; seed <= last && seed - first < 100000; ++seed)
            seeds.push_back(seed);
    }
    if (seeds.empty())
        seeds = { 3, 11, 12 }; // between them every class of step and fault, a day roll over a weekend too
    return seeds;
}

int WalkSteps()
{
    const char* text = std::getenv("QUORVEX_ORDER_WALK_STEPS");
    const int steps = text ? std::atoi(text) : 0;
    return steps > 0 ? steps : kDefaultSteps;
}

// The simulator's account as the list should read it.
struct AccountOrder {
    std::string oid;
    std::string sym;
    bool sell { false };
    std::string ot;
    int64_t price { 0 };
    int lots { 0 };
    int filled { 0 };
    bool cancelled { false };
    bool working { false };
    std::vector<std::string> requests;
};
struct Account {
    std::string day;
    std::vector<AccountOrder> orders;
    std::map<std::string, int> shares; // held at the day's start plus the day's net fills
    const AccountOrder* Find(const std::string& oid) const
    {
        for (const AccountOrder& order : orders) {
            if (order.oid == oid)
                return &order;
        }
        return nullptr;
    }
};

std::string Text(TreeNode* node, const char* name)
{
    const TreeNode* child = node ? node->FindChild(name) : nullptr;
    return child ? child->value : std::string();
}

int Number(TreeNode* node, const char* name)
{
    int value = 0;
    ExtractInt(Text(node, name), value);
    return value;
}

// One entry of the simulator's request log.
struct LogEntry {
    int seq { 0 };
    std::string route;
    bool answered { false };
    int status { 0 };
    std::string fn;
    std::string oid;
    double seconds { 0 }; // the wall clock's seconds of the day when it arrived
};

// The seconds of the day of an ISO time ("2025-03-12T10:30:00.123"), or 0.
double SecondsOfDay(const std::string& iso)
{
    int hour = 0;
    int minute = 0;
    double second = 0;
    const size_t at = iso.find('T');
    if (at == std::string::npos || std::sscanf(iso.c_str() + at + 1, "%d:%d:%lf", &hour, &minute, &second) != 3)
        return 0;
    return hour * 3600.0 + minute * 60.0 + second;
}

// The wall clock's seconds of the day now, as the simulator's log reads it (its local time).
double WallSecondsOfDay()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&whole, &local);
    const double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

class OrderRandomWalk : public OrderScreenOnTheSimulator, public ::testing::WithParamInterface<unsigned> {
protected:
    // Every walk starts from a simulator of its own, so that a seed walks the same way alone or
    // after others.
    static void SetUpTestSuite()
    {
        scheduler = new TaskScheduler;
        scheduler->Start(1);
        SetGlobalTaskScheduler(scheduler);
    }

    void SetUp() override
    {
        sim = new SimulatorProcess({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
        ASSERT_NO_FATAL_FAILURE(SetUpTrading());
    }
    void TearDown() override
    {
        Settings::Instance().Set("http.low_speed_seconds", "30");
        TearDownTrading();
        delete sim;
        sim = nullptr;
    }

    // ----- the simulator's side -----
    std::string Get(const std::string& path) const
    {
        std::string body;
        sim->Request("GET", path, {}, {}, &body);
        return body;
    }
    Account Truth() const
    {
        Account account;
        TreeNode tree;
        JsonDocument(&tree).ParseObject(Get(std::string("/_sim/trading/orders?account=") + kAccount));
        account.day = Text(&tree, "day");
        for (TreeNode* node = tree.FindChild("orders"); node; node = tree.FindNext()) {
            AccountOrder order;
            order.oid = Text(node, "oid");
            order.sym = Text(node, "sym");
            order.sell = Text(node, "bs") == "S";
            order.ot = Text(node, "ot");
            double price = 0;
            ExtractDouble(Text(node, "px"), price);
            order.price = HundredthsOf(price);
            order.lots = Number(node, "lots");
            order.filled = Number(node, "filled");
            order.cancelled = Text(node, "cancelled") == "true";
            order.working = Text(node, "working") == "true";
            for (TreeNode* req = node->FindChild("requests"); req; req = node->FindNext())
                order.requests.push_back(req->value);
            account.orders.push_back(std::move(order));
        }
        // The holdings at the day's start and the day's net fills, as the service keeps them (read
        // after the orders, which turn the account's day when it changed).
        TreeNode described;
        JsonDocument(&described).ParseObject(Get("/_sim/trading"));
        if (TreeNode* mine = described.FindChild(kAccount)) {
            if (TreeNode* holdings = mine->FindChild("holdings")) {
                for (TreeNode& held : holdings->children)
                    account.shares[held.name] += Number(&held, "shares");
            }
            if (TreeNode* day = mine->FindChild("day_shares")) {
                for (TreeNode& net : day->children) {
                    int shares = 0;
                    ExtractInt(net.value, shares);
                    account.shares[net.name] += shares;
                }
            }
        }
        return account;
    }
    // The request log's entries after the mark.
    std::vector<LogEntry> Log(int since) const
    {
        TreeNode tree;
        JsonDocument(&tree).ParseObject("{\"e\":" + Get("/_sim/log?kind=http&since=" + std::to_string(since)) + "}");
        std::vector<LogEntry> entries;
        for (TreeNode* node = tree.FindChild("e"); node; node = tree.FindNext()) {
            LogEntry entry;
            entry.seq = Number(node, "seq");
            entry.route = Text(node, "route");
            entry.answered = node->FindChild("status") != nullptr;
            entry.status = Number(node, "status");
            entry.seconds = SecondsOfDay(Text(node, "time"));
            if (TreeNode* body = node->FindChild("body")) {
                entry.fn = Text(body, "fn");
                entry.oid = Text(body, "oid");
            }
            entries.push_back(std::move(entry));
        }
        return entries;
    }
    int LogMark() const
    {
        const std::vector<LogEntry> entries = Log(0);
        return entries.empty() ? 0 : entries.back().seq;
    }
    std::vector<LogEntry> TradingSent(int since) const
    {
        std::vector<LogEntry> sent;
        for (const LogEntry& entry : Log(since)) {
            if (entry.route == "ZQV_O_09")
                sent.push_back(entry);
        }
        return sent;
    }
    bool Arrived(int since, const std::string& route, bool unanswered) const
    {
        for (const LogEntry& entry : Log(since)) {
            if (entry.route == route && (!unanswered || !entry.answered))
                return true;
        }
        return false;
    }
    struct Quote {
        int64_t bid { 0 };
        int64_t ask { 0 };
        int64_t up { 0 };
        int64_t down { 0 };
    };
    Quote QuoteOf(const std::string& symbol) const
    {
        const std::string body = Get("/_sim/quote/" + symbol);
        TreeNode tree;
        JsonDocument(&tree).ParseObject(body);
        Quote quote;
        double value = 0;
        ExtractDouble(Text(&tree, "bid"), value);
        quote.bid = HundredthsOf(value);
        ExtractDouble(Text(&tree, "ask"), value);
        quote.ask = HundredthsOf(value);
        // The limits, up then down: "limits":[up,down].
        double up = 0;
        double down = 0;
        const size_t at = body.find('[', body.find("\"limits\""));
        if (at != std::string::npos && std::sscanf(body.c_str() + at + 1, "%lf , %lf", &up, &down) == 2) {
            quote.up = HundredthsOf(up);
            quote.down = HundredthsOf(down);
        }
        return quote;
    }
    void Fault(const std::string& json)
    {
        if (!json.empty()) {
            ASSERT_EQ(sim->Control("fault", json), 200) << json;
        }
    }
    void ClearFaults() { sim->Request("DELETE", "/_sim/fault"); }
    bool NoFaultsLeft() const { return Get("/_sim/fault").find('{') == std::string::npos; }
    // Another terminal of the demo member: an order, change or cancel as its fields say.
    int Theirs(const std::string& fields) const
    {
        return sim->Control("trading/order", R"({"account":"demo",)" + fields + "}");
    }

    // ----- the screen's side -----
    void OpenScreen()
    {
        screen = new TransactionUI();
        screen->SetOrderTarget("2330", 0, -1);
        ASSERT_TRUE(screen->Open(true));
        ASSERT_TRUE(RunUntil([&] { return screen->GetQuote().IsFor("2330") && !screen->GetPositionRows().empty(); }, 400))
            << "the quote and the holdings";
    }
    std::string MessageShown()
    {
        auto* box = dynamic_cast<CMessageBoxUI*>(screen->GetCreateContext().messageBox);
        return box && box->IsVisible() && !box->IsFadingOut() ? box->GetRequest().text : std::string();
    }
    // What the message box shows is noted for the step, then closed as its OK does.
    void NoteMessages()
    {
        for (int closed = 0; closed < 8; ++closed) {
            const std::string shown = MessageShown();
            if (shown.empty())
                return;
            told.push_back(shown);
            Post(EventConfirm);
            Frames(20);
        }
    }
    // RunUntil with what the screen tells noted and closed on the way.
    [[nodiscard]] bool Await(const std::function<bool()>& done)
    {
        return RunUntil([&] {
            NoteMessages();
            return done();
        });
    }
    // A press on a button drawn in the order's row, scrolled into sight first.
    void ClickRowButton(const std::string& oid, const char* templateName, bool afterCancel)
    {
        NoteMessages();
        const OrderRow* row = Row(oid);
        ASSERT_NE(row, nullptr) << oid;
        PressRowButton(row->top, templateName, afterCancel);
    }
    int ScreenShares(const std::string& symbol) const
    {
        for (const PositionRow& row : screen->GetPositionRows()) {
            if (row.symbol == symbol)
                return row.shares;
        }
        return 0;
    }

    // Nothing out: no order in flight or looked for, no reading, nothing told left open, no fault
    // of the step left, and the step's last reading of the account (if any) read it: after one that
    // failed the screen reads again, and until then holds what could repeat a request whose outcome
    // it does not know.
    bool Settled()
    {
        if (screen->OrderInFlight() || screen->OrderChecking() || screen->AccountReading() || !MessageShown().empty()
            || !NoFaultsLeft())
            return false;
        for (const char* stock : kStocks) {
            if (screen->NewOrderHeld(stock, OrderSide::Buy) || screen->NewOrderHeld(stock, OrderSide::Sell))
                return false;
        }
        int lastReading = 200;
        for (const LogEntry& entry : Log(stepMark)) {
            if (entry.route == "trade.account")
                lastReading = entry.answered ? entry.status : 0;
        }
        return lastReading == 200;
    }
    // Where the list or the holdings differ from the account; empty when they are equal.
    std::string Difference()
    {
        const Account account = Truth();
        std::string found;
        std::set<std::string> listed;
        for (const OrderRow& row : screen->GetOrderRows()) {
            listed.insert(row.oid);
            const AccountOrder* order = account.Find(row.oid);
            if (!order) {
                found += " listed but not on the account: " + row.oid + ";";
                continue;
            }
            std::ostringstream out;
            const auto differs = [&](const char* what, const auto& shown, const auto& truth) {
                if (!(shown == truth))
                    out << " " << what << " " << shown << " (account " << truth << ")";
            };
            differs("side sell", row.isSell, order->sell);
            differs("stock", row.symbol, order->sym);
            differs("lots", row.lots, order->lots);
            differs("price", row.price, order->price);
            differs("filled", row.filledLots, order->filled);
            differs("cancelled", row.IsCancelled(), order->cancelled);
            if (!out.str().empty())
                found += " " + row.oid + ":" + out.str() + ";";
        }
        for (const AccountOrder& order : account.orders) {
            if (!listed.contains(order.oid))
                found += " not listed: " + order.oid + ";";
        }
        std::set<std::string> symbols;
        for (const auto& [symbol, shares] : account.shares)
            symbols.insert(symbol);
        for (const PositionRow& row : screen->GetPositionRows())
            symbols.insert(row.symbol);
        for (const std::string& symbol : symbols) {
            const auto it = account.shares.find(symbol);
            const int truth = it == account.shares.end() ? 0 : it->second;
            if (ScreenShares(symbol) != truth)
                found += " holding " + symbol + " " + std::to_string(ScreenShares(symbol)) + " (account " + std::to_string(truth) + ");";
        }
        return found;
    }
    // The step settles and the list and the holdings equal the account.
    void ExpectTheAccount()
    {
        std::string difference = "never settled";
        const bool equal = Await([&] {
            if (!Settled())
                return false;
            difference = Difference();
            return difference.empty();
        });
        EXPECT_TRUE(equal) << "the list and the holdings against the account:" << difference;
        // Read: the account's outage line is gone with it.
        if (equal) {
            EXPECT_FALSE(OutageShown()) << "the account was read, yet the screen says it could not be";
        }
    }

    // ----- what the walk checks of a step -----
    // The requests of the order screen that reached the service since the mark.
    void ExpectSent(int mark, size_t count, const std::string& what)
    {
        const std::vector<LogEntry> sent = TradingSent(mark);
        EXPECT_EQ(sent.size(), count) << what << ": the requests confirmed were sent " << sent.size() << " times";
    }
    // The first order request since the mark reached the service within half a second of the press
    // (checked with PromptChecks).
    void ExpectPrompt(int mark, const std::string& what)
    {
        if (!PromptChecks())
            return;
        const std::vector<LogEntry> sent = TradingSent(mark);
        if (sent.empty() || sent.front().seconds <= 0)
            return;
        const double after = sent.front().seconds - pressedAt;
        EXPECT_LE(after, 0.5) << what << ": reached the service " << after << " s after its press";
    }
    // No box told twice in a step: a reading's failure is told once for its outage, whatever the
    // tries.
    void ExpectToldOnce()
    {
        std::set<std::string> seen;
        for (const std::string& text : told) {
            EXPECT_TRUE(seen.insert(text).second) << "told more than once in the step: " << text;
        }
    }
    // What was told that claims something of the account: a cancel or change done or not, an order
    // not placed.
    void ExpectToldTrue(const Account& before, const Account& after, const std::string& oid)
    {
        for (const std::string& text : told) {
            for (const AccountOrder& order : after.orders) {
                const AccountOrder* earlier = before.Find(order.oid);
                const size_t had = earlier ? earlier->requests.size() : 0;
                const bool changed = order.requests.size() > had && !order.cancelled;
                if (text == GetString(1192, order.oid)) {
                    EXPECT_TRUE(order.cancelled) << "told cancelled: " << order.oid;
                }
                if (text == GetString(1195, order.oid)) {
                    EXPECT_TRUE(changed) << "told changed: " << order.oid;
                }
                if (text == GetString(1196, order.oid)) {
                    EXPECT_FALSE(changed && order.oid == oid) << "told not changed: " << order.oid;
                }
                if (text == GetString(1193, order.oid)) {
                    EXPECT_FALSE(order.cancelled && !(earlier && earlier->cancelled)) << "told not cancelled: " << order.oid;
                }
            }
            if (text == GetString(1186)) {
                EXPECT_EQ(after.orders.size(), before.orders.size() + theirsPlaced) << "told not placed";
            }
        }
    }

    // ----- the steps -----
    std::mt19937 random;
    int Pick(int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); }
    bool Chance(int percent) { return Pick(100) < percent; }
    bool Kept(const std::string& name) const
    {
        return (classes.empty() || classes.contains(name)) && !left.contains(name);
    }
    std::string PickFault(const FaultChoice* choices, size_t count, std::string& json)
    {
        std::vector<const FaultChoice*> kept;
        for (size_t i = 0; i < count; ++i) {
            if (!*choices[i].name || Kept(choices[i].name))
                kept.push_back(&choices[i]);
        }
        const FaultChoice* chosen = kept[static_cast<size_t>(Pick(static_cast<int>(kept.size())))];
        json = chosen->json;
        return chosen->name;
    }
    // The faults of one step of the screen, named in the step's line.
    struct StepFaults {
        std::string reply;
        std::string account;
        std::string stream;
        bool slowMarket { false };
        std::string Named() const
        {
            std::string text;
            for (const std::string* part : { &reply, &account, &stream }) {
                if (!part->empty())
                    text += " " + *part;
            }
            return text + (slowMarket ? " slowmarket" : "");
        }
        std::vector<std::string> json;
    };
    StepFaults PickFaults(bool withReply = true)
    {
        StepFaults faults;
        std::string json;
        if (withReply && Chance(60)) {
            faults.reply = PickFault(kReplyFaults, std::size(kReplyFaults), json);
            faults.json.push_back(json);
            // A reply cut or garbled leaves the outcome unknown, and the account is read until a
            // reading tells it: any account fault goes with it. After a refusal it is read once.
            if (faults.reply == "cut" || faults.reply == "garbled" || faults.reply == "refused") {
                faults.account = PickFault(kAccountFaults, std::size(kAccountFaults), json);
                faults.json.push_back(json);
            }
        }
        if (Chance(40)) {
            const std::string action = kStreamActions[Pick(static_cast<int>(std::size(kStreamActions)))];
            const std::string message = kStreamMessages[Pick(static_cast<int>(std::size(kStreamMessages)))];
            if (Kept("stream" + action)) {
                faults.stream = "stream" + action + "-" + message;
                faults.json.push_back(R"({"account":")" + action + R"(","fn":")" + message + R"(","times":1)"
                    + (action == "delay" ? R"(,"delay_ms":800})" : "}"));
            }
        }
        faults.slowMarket = withReply && Kept("slowmarket") && Chance(10);
        return faults;
    }
    void Arm(const StepFaults& faults)
    {
        for (const std::string& json : faults.json)
            ASSERT_NO_FATAL_FAILURE(Fault(json));
        Settings::Instance().Set("http.low_speed_seconds", faults.account == "accountsilent" ? "2" : "30");
    }
    // A market-data reply held for long: what the trader confirms meanwhile does not wait for it.
    int HoldMarketData(const std::string& symbol)
    {
        const int mark = LogMark();
        Fault(R"({"route":"stock/sellBuy","delay_ms":15000,"times":1})");
        hub().RequestSellBuyDetails(symbol, false, "TransactionUI");
        EXPECT_TRUE(RunUntil([&] { return Arrived(mark, "stock/sellBuy", true); })) << "the held market-data request";
        return mark;
    }
    void ExpectNotHeldBehind(int mark)
    {
        const bool went = RunUntil([&] {
            return !TradingSent(mark).empty() || !Arrived(mark, "stock/sellBuy", true);
        });
        EXPECT_TRUE(went && !TradingSent(mark).empty() && Arrived(mark, "stock/sellBuy", true))
            << "the confirmed request waited for a slow market-data reply";
    }

    // The order form filled for the stock and side and confirmed; false when the screen refused it.
    bool ConfirmOrder(const std::string& symbol, bool sell, const std::string& price, int lots)
    {
        if (screen->GetSymbol() != symbol) {
            // A buy first: the side kept from the last order is checked against the new stock.
            screen->OnTypeButtonClicked(0);
            NoteMessages();
            screen->SelectStock(symbol);
            EXPECT_TRUE(Await([&] { return screen->GetQuote().IsFor(symbol); })) << "the quote of " << symbol;
        }
        screen->OnTypeButtonClicked(sell ? 1 : 0);
        NoteMessages();
        if (price.empty())
            Click(Control("MarketButton"));
        else
            TypeInto("PriceEdit", price);
        TypeInto("NumberEdit", std::to_string(lots));
        Click(Control("ConfirmButton"));
        return PressOk(screen->PeekOrderDialog());
    }
    // The lots the account may still sell of the stock.
    static int Saleable(const Account& account, const std::string& symbol)
    {
        const auto it = account.shares.find(symbol);
        int shares = it == account.shares.end() ? 0 : it->second;
        for (const AccountOrder& order : account.orders) {
            if (order.sym == symbol && order.sell && order.working)
                shares -= (order.lots - order.filled) * 1000;
        }
        return shares / 1000;
    }
    // A new order's price: resting at the day's far limit, marketable a few ticks through the
    // touch, or the market ("").
    std::string PriceFor(const std::string& symbol, bool sell, int how)
    {
        const Quote quote = QuoteOf(symbol);
        const TickTable ticks = TickTableOf(symbol);
        if (how == 0)
            return FormatHundredths(sell ? quote.up : quote.down);
        if (how == 2)
            return {};
        int64_t price = sell ? quote.bid : quote.ask;
        for (int i = 0; i < 2; ++i)
            price = sell ? std::max(quote.down, price - TickBelow(price, ticks)) : std::min(quote.up, price + TickAbove(price, ticks));
        return FormatHundredths(price);
    }

    struct NewOrder {
        std::string symbol;
        bool sell { false };
        std::string price;
        int lots { 1 };
        std::string Named() const
        {
            return std::string(sell ? "sell " : "buy ") + std::to_string(lots) + " " + symbol + " at "
                + (price.empty() ? "the market" : price);
        }
    };
    NewOrder PickOrder(const Account& account)
    {
        NewOrder order;
        order.symbol = kStocks[Pick(static_cast<int>(std::size(kStocks)))];
        order.lots = 1 + Pick(3);
        order.sell = Chance(40) && Saleable(account, order.symbol) >= order.lots && ScreenShares(order.symbol) >= order.lots * 1000;
        // Half of them rest, so that the walk has rows to change and cancel.
        const int how = Pick(10);
        order.price = PriceFor(order.symbol, order.sell, how < 5 ? 0 : (how < 8 ? 1 : 2));
        if (Chance(30)) {
            sim->Control("trading/pieces", R"({"symbol":")" + order.symbol + R"(","lots":[1,1]})");
        }
        return order;
    }
    // A working order of the account whose row offers the change or cancel, or none.
    std::string PickRow(const Account& account, bool change, const std::string& besides = {})
    {
        std::vector<std::string> rows;
        for (const AccountOrder& order : account.orders) {
            const OrderRow* row = Row(order.oid);
            if (order.oid != besides && order.working && row && (change ? row->canChange : row->canCancel))
                rows.push_back(order.oid);
        }
        return rows.empty() ? std::string() : rows[static_cast<size_t>(Pick(static_cast<int>(rows.size())))];
    }

    // A change of the row through its dialog: a price a tick or two away (a limit order), or a lot
    // taken off. False when the screen refused to open it.
    bool ConfirmChange(const std::string& oid, bool price, int ticks, bool up = true)
    {
        ClickRowButton(oid, "EditButton", true);
        TransactionEditUI* edit = screen->PeekEditDialog();
        if (!edit || !edit->IsVisible()) {
            NoteMessages();
            return false;
        }
        if (price) {
            Click(ControlOf(*edit, "TypeButton1"));
            for (int i = 0; i < ticks; ++i)
                Click(ControlOf(*edit, up ? "PriceUButton" : "PriceDButton"));
        } else {
            Click(ControlOf(*edit, "TypeButton0"));
            Click(ControlOf(*edit, "NumUButton"));
        }
        NoteMessages();
        pressedAt = WallSecondsOfDay();
        Click(ControlOf(*edit, "OkButton"));
        NoteMessages();
        return true;
    }
    bool ConfirmCancel(const std::string& oid)
    {
        ClickRowButton(oid, "DelButton", false);
        return PressOk(screen->PeekDeleteDialog());
    }
    // The OK of a confirming dialog, when it stands up; what the screen tells is noted either way.
    bool PressOk(UI* dialog)
    {
        if (!dialog || !dialog->IsVisible()) {
            NoteMessages();
            return false;
        }
        NoteMessages();
        pressedAt = WallSecondsOfDay();
        Click(ControlOf(*dialog, "OkButton"));
        NoteMessages();
        return true;
    }
    // Waits until what the trader confirmed has its outcome (its reply, and what was looked for).
    void AwaitOutcome()
    {
        EXPECT_TRUE(Await([&] { return !screen->OrderInFlight() && !screen->OrderChecking(); })) << "the outcome";
    }
    void EndStep()
    {
        ClearFaults();
        Settings::Instance().Set("http.low_speed_seconds", "30");
    }

    // One step of the screen's own (a new order, a change or a cancel) with faults around it.
    void ScreenStep(Kind kind)
    {
        const Account before = Truth();
        NewOrder order;
        std::string oid;
        bool price = false;
        bool up = true;
        int ticks = 1;
        if (kind == Kind::Place) {
            order = PickOrder(before);
        } else {
            oid = PickRow(before, kind == Kind::Change);
            if (oid.empty()) {
                // No row offers it: a new order instead.
                steps.back() += " (no row to " + std::string(kind == Kind::Change ? "change" : "cancel") + ")";
                ScreenStep(Kind::Place);
                return;
            }
            const AccountOrder* target = before.Find(oid);
            price = kind == Kind::Change && target->ot == "L" && Chance(50);
            ticks = 1 + Pick(2);
            // Within the day's limits: up from the lower half of the range, else down.
            const Quote quote = QuoteOf(target->sym);
            up = target->price * 2 < quote.up + quote.down;
        }
        const StepFaults faults = PickFaults();
        steps.back() += (kind == Kind::Place ? " " + order.Named()
                            : kind == Kind::Cancel ? " cancel " + oid
                                                   : (price ? " reprice " + std::to_string(ticks) + (up ? " ticks up " : " ticks down ") : " one lot off ") + oid)
            + faults.Named();
        ASSERT_NO_FATAL_FAILURE(Arm(faults));
        const int slowMark = faults.slowMarket ? HoldMarketData(kind == Kind::Place ? order.symbol : before.Find(oid)->sym) : -1;
        const int mark = LogMark();
        const bool confirmed = kind == Kind::Place ? ConfirmOrder(order.symbol, order.sell, order.price, order.lots)
            : kind == Kind::Cancel                 ? ConfirmCancel(oid)
                                                   : ConfirmChange(oid, price, ticks, up);
        EXPECT_TRUE(confirmed) << "refused with nothing out: " << (told.empty() ? std::string() : told.back());
        if (slowMark >= 0 && confirmed)
            ExpectNotHeldBehind(slowMark);
        AwaitOutcome();
        if (confirmed)
            ExpectPrompt(mark, "the step");
        EndStep();
        ExpectTheAccount();
        ExpectSent(mark, confirmed ? 1 : 0, "the step");
        ExpectToldTrue(before, Truth(), oid);
    }

    // Another terminal's order, change or cancel, told only on the account stream.
    void TheirStep(bool duringReading)
    {
        const Account before = Truth();
        const int what = Pick(4);
        std::string oid;
        for (const AccountOrder& order : before.orders) {
            if (order.working && (what != 2 || (order.lots - order.filled >= 2)) && (what != 1 || order.ot == "L")
                && (oid.empty() || Chance(50)))
                oid = order.oid;
        }
        std::string fields;
        std::string named;
        if (what == 0 || oid.empty()) {
            const std::string symbol = kStocks[Pick(static_cast<int>(std::size(kStocks)))];
            const std::string price = PriceFor(symbol, false, Pick(2));
            fields = R"("fn":"N","bs":"B","ex":"tse","ot":"L","stock_code":")" + symbol + R"(","px":")" + price
                + R"(","qty":1,"tif":"R")";
            named = "their buy of 1 " + symbol + " at " + price;
        } else {
            const AccountOrder* order = before.Find(oid);
            if (what == 1) {
                const Quote quote = QuoteOf(order->sym);
                const TickTable ticks = TickTableOf(order->sym);
                const int64_t price = order->price < quote.up ? order->price + TickAbove(order->price, ticks)
                                                              : order->price - TickBelow(order->price, ticks);
                fields = R"("fn":"R","oid":")" + oid + R"(","px":")" + FormatHundredths(price) + R"(")";
                named = "their reprice of " + oid + " to " + FormatHundredths(price);
            } else if (what == 2) {
                fields = R"("fn":"R","oid":")" + oid + R"(","qty":1)";
                named = "their lot off " + oid;
            } else {
                fields = R"("fn":"C","oid":")" + oid + R"(")";
                named = "their cancel of " + oid;
            }
        }
        StepFaults faults = PickFaults(false);
        steps.back() += " " + named + faults.Named();
        int mark = LogMark();
        bool confirmed = false;
        if (duringReading) {
            // A refused order makes the screen read the account (the day's requests, then the
            // account's state); the state is held while the other terminal acts.
            steps.back() += " while a reading after a refused order is held";
            faults.json.push_back(R"({"route":"ZQV_O_09","result":953,"times":1})");
            faults.json.push_back(R"({"route":"trade.account","delay_ms":2500,"times":1})");
            ASSERT_NO_FATAL_FAILURE(Arm(faults));
            const std::string symbol = screen->GetSymbol().empty() ? std::string("2330") : screen->GetSymbol();
            confirmed = ConfirmOrder(symbol, false, PriceFor(symbol, false, 0), 1);
            EXPECT_TRUE(Await([&] { return Arrived(mark, "trade.account", true); })) << "the held reading";
        } else {
            ASSERT_NO_FATAL_FAILURE(Arm(faults));
        }
        const int status = Theirs(fields);
        if (what == 0 || oid.empty())
            theirsPlaced = status == 200 ? 1 : 0;
        if (duringReading)
            AwaitOutcome();
        EndStep();
        ExpectTheAccount();
        ExpectSent(mark, confirmed ? 1 : 0, "the refused order");
        ExpectToldTrue(before, Truth(), {});
        theirsPlaced = 0;
    }

    // A change of a row whose reply is cut while the account cannot be read: its outcome stays
    // unknown, and the same row's change, pressed again, waits until it is known.
    void ChangeAgainStep()
    {
        const Account before = Truth();
        const std::string oid = PickRow(before, true);
        if (oid.empty()) {
            steps.back() += " (no row to change)";
            ScreenStep(Kind::Place);
            return;
        }
        steps.back() += " one lot off " + oid + " cut, its RR swallowed, account500 x4, then the same row again";
        ASSERT_NO_FATAL_FAILURE(Fault(R"([{"route":"ZQV_O_09","reset":true,"times":1},)"
                                      R"({"account":"silence","fn":"RR","times":1},)"
                                      R"({"route":"trade.account","status":500,"times":4}])"));
        const int mark = LogMark();
        EXPECT_TRUE(ConfirmChange(oid, false, 1));
        AwaitOutcome();
        ASSERT_TRUE(Await([&] { return TradingSent(mark).size() == 1; }));
        // The account still unread: the same row's press is refused, or its OK sends nothing.
        const bool again = Row(oid) && ConfirmChange(oid, false, 1);
        Settle(4);
        NoteMessages();
        EXPECT_EQ(TradingSent(mark).size(), 1u) << "a change whose outcome is unknown went again from its row"
                                                << (again ? " (its dialog opened)" : "");
        EndStep();
        ExpectTheAccount();
        ExpectToldTrue(before, Truth(), oid);
    }

    // An order whose reply is cut, its outcome looked for by a reading the account service holds:
    // meanwhile another order's cancel goes at once.
    void OtherRowInCheckStep()
    {
        const Account before = Truth();
        const std::string other = PickRow(before, false);
        if (other.empty()) {
            steps.back() += " (no row to cancel)";
            ScreenStep(Kind::Place);
            return;
        }
        const AccountOrder* target = before.Find(other);
        std::string symbol = "2330";
        for (const char* stock : kStocks) {
            if (stock != target->sym)
                symbol = stock;
        }
        steps.back() += " buy 1 " + symbol + " resting, cut, accountslow; meanwhile cancel " + other;
        ASSERT_NO_FATAL_FAILURE(Fault(R"([{"route":"ZQV_O_09","reset":true,"times":1},)"
                                      R"({"route":"trade.account","delay_ms":4000,"times":1}])"));
        const int mark = LogMark();
        EXPECT_TRUE(ConfirmOrder(symbol, false, PriceFor(symbol, false, 0), 1));
        // Its reply has come (cut), and the reading that looks for it is held by the service.
        ASSERT_TRUE(Await([&] { return !screen->OrderInFlight() && Arrived(mark, "trade.account", true); }))
            << "the reading after the cut reply";
        const bool cancelOpened = ConfirmCancel(other);
        EXPECT_TRUE(cancelOpened) << "another order's cancel refused while a reading was slow: "
                                  << (told.empty() ? std::string() : told.back());
        AwaitOutcome();
        EXPECT_TRUE(Await([&] { return TradingSent(mark).size() >= (cancelOpened ? 2u : 1u); }));
        EndStep();
        ExpectTheAccount();
        ExpectSent(mark, cancelOpened ? 2 : 1, "the order and the cancel");
        ExpectToldTrue(before, Truth(), other);
    }

    // A fault at one step of a reading: the route and how its reply fails, named in the step's line.
    // That of a whole reading (all the routes) at its day's requests or state waits for its holdings,
    // so that a periodic reading before it does not take it.
    void ArmReadingFault(int routes)
    {
        const std::string route = kReadingRoutes[Pick(routes)];
        const ReplyFailure& failure = kReplyFailures[Pick(static_cast<int>(std::size(kReplyFailures)))];
        const int times = 1 + Pick(2);
        steps.back() += " " + route + " " + failure.name + " x" + std::to_string(times);
        const bool whole = routes > kPartReadingRoutes;
        const bool ofItsState = route == "ZQV_O_10" || route == "trade.account";
        if (std::string(failure.name) == "silent")
            Settings::Instance().Set("http.low_speed_seconds", "2");
        // The state's service answers no result code of its own: one there is no failure of it.
        readingFails = route != "trade.account" || std::string(failure.fields).find("\"result\"") == std::string::npos;
        ASSERT_NO_FATAL_FAILURE(Fault(std::string(R"({"route":")") + route + R"(",)" + failure.fields + R"(,"times":)"
            + std::to_string(times) + (whole && ofItsState ? R"(,"after":"ZQV_O_08"})" : "}")));
    }
    // The readings of the account's state since the mark, answered.
    int ReadingsSince(int mark) const
    {
        int count = 0;
        for (const LogEntry& entry : Log(mark))
            count += entry.route == "trade.account" && entry.answered ? 1 : 0;
        return count;
    }

    // The periodic reading meets a failing reply at one of its steps, once or twice: it reads the
    // account in the end, and the screen's outage line stands meanwhile, never a box.
    void ReadingFaultStep()
    {
        const Account before = Truth();
        steps.back() += " the periodic reading's";
        ASSERT_NO_FATAL_FAILURE(ArmReadingFault(kPartReadingRoutes));
        // The outage stands in the screen (no box) from the failure until a reading comes.
        bool shown = false;
        EXPECT_TRUE(Await([&] {
            shown = shown || OutageShown();
            return NoFaultsLeft();
        })) << "the periodic reading came";
        EXPECT_TRUE(Await([&] {
            shown = shown || OutageShown();
            return !screen->AccountReading();
        })) << "the account read in the end";
        if (readingFails) {
            EXPECT_TRUE(shown) << "the outage was not shown";
        }
        EndStep();
        ExpectTheAccount();
        ExpectToldTrue(before, Truth(), {});
    }

    // The account service holds the periodic reading (slow, or silent past the stall limit) while
    // the trader confirms an order: it goes at once.
    void PeriodicSlowStep()
    {
        const Account before = Truth();
        const bool silent = Chance(50);
        steps.back() += silent ? " the periodic reading silent;" : " the periodic reading slow;";
        ASSERT_NO_FATAL_FAILURE(Fault(silent ? R"({"route":"trade.account","delay_ms":5000,"times":1})"
                                             : R"({"route":"trade.account","delay_ms":6000,"times":1})"));
        if (silent)
            Settings::Instance().Set("http.low_speed_seconds", "2");
        const int held = LogMark();
        ASSERT_TRUE(Await([&] { return Arrived(held, "trade.account", true); })) << "the held periodic reading";
        const NewOrder order = PickOrder(before);
        steps.back() += " meanwhile " + order.Named();
        const int mark = LogMark();
        const bool confirmed = ConfirmOrder(order.symbol, order.sell, order.price, order.lots);
        EXPECT_TRUE(confirmed) << "refused with nothing out: " << (told.empty() ? std::string() : told.back());
        AwaitOutcome();
        if (confirmed)
            ExpectPrompt(mark, "the order during the held reading");
        EndStep();
        ExpectTheAccount();
        ExpectSent(mark, confirmed ? 1 : 0, "the order during the held reading");
        ExpectToldTrue(before, Truth(), {});
    }

    // A row's change or cancel dialog stays up across a reading of the account: its order did not
    // move, so it stays (with PromptChecks) and tells nothing; closed, it sent nothing.
    void RowDialogStep()
    {
        const Account before = Truth();
        const std::string oid = PickRow(before, true);
        if (oid.empty()) {
            steps.back() += " (no row to open)";
            ScreenStep(Kind::Place);
            return;
        }
        const bool change = Chance(50);
        steps.back() += std::string(change ? " change" : " cancel") + " dialog of " + oid + " open across a reading";
        ClickRowButton(oid, change ? "EditButton" : "DelButton", change);
        UI* dialog = change ? static_cast<UI*>(screen->PeekEditDialog()) : static_cast<UI*>(screen->PeekDeleteDialog());
        ASSERT_TRUE(dialog && dialog->IsVisible()) << "the row's dialog";
        const int mark = LogMark();
        EXPECT_TRUE(Await([&] { return ReadingsSince(mark) >= 1 && !screen->AccountReading(); })) << "a reading";
        Settle(8);
        NoteMessages();
        if (PromptChecks()) {
            EXPECT_TRUE(dialog->IsVisible()) << "the dialog of an order that did not move closed";
            for (const std::string& text : told) {
                EXPECT_NE(text, GetString(1233)) << "told a change of " << oid << " that did not happen";
            }
        }
        if (dialog->IsVisible())
            Click(ControlOf(*dialog, "CancelButton"));
        NoteMessages();
        EndStep();
        ExpectTheAccount();
        ExpectSent(mark, 0, "the dialog closed");
    }

    // Another terminal's resting order whose message is lost while nothing on the list is open: the
    // account's reading lists it.
    void TheirsUntoldStep()
    {
        const Account before = Truth();
        for (const AccountOrder& order : before.orders) {
            if (order.working) {
                Theirs(R"("fn":"C","oid":")" + order.oid + R"(")");
                steps.back() += " their cancel of " + order.oid + ";";
            }
        }
        ExpectTheAccount();
        const std::string symbol = kStocks[Pick(static_cast<int>(std::size(kStocks)))];
        const std::string price = PriceFor(symbol, false, 0);
        steps.back() += " their buy of 1 " + symbol + " at " + price + ", its RN swallowed";
        ASSERT_NO_FATAL_FAILURE(Fault(R"({"account":"silence","fn":"RN","times":1})"));
        theirsPlaced = Theirs(R"("fn":"N","bs":"B","ex":"tse","ot":"L","stock_code":")" + symbol + R"(","px":")" + price
                           + R"(","qty":1,"tif":"R")")
                == 200
            ? 1
            : 0;
        EndStep();
        ExpectTheAccount();
        ExpectToldTrue(before, Truth(), {});
        theirsPlaced = 0;
    }

    // The market day turns with the screen open: both clocks move to the next weekday, and the
    // program's daily reset runs. At 10:30 with both clocks equal; or at 08:30 with the screen's
    // clock ahead of the service's (it turns first) or behind it, by 0.1 to 3 s, both then moving on
    // to 10:30. A reply of the roll's reading may fail.
    // The periodic reading's state refused (401) with the token it has, then with each new one a few
    // times, or its new token answered 200 without one: the reading tries again at its pace, says
    // the outage meanwhile, and reads the account in the end.
    void TokenFaultStep()
    {
        const Account before = Truth();
        const int times = 1 + Pick(4);
        const bool noToken = Chance(50);
        steps.back() += " the state 401 x" + std::to_string(times) + (noToken ? ", its token answered without one" : "");
        ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"trade.account","status":401,"times":)" + std::to_string(times) + "}"));
        if (noToken)
            ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"trade.auth","result":9001,"times":1})"));
        const int mark = LogMark();
        bool shown = false;
        EXPECT_TRUE(Await([&] {
            shown = shown || OutageShown();
            return NoFaultsLeft() && !screen->AccountReading();
        })) << "the account read in the end";
        // Never asked again at once: at most a state a second after the first renewal.
        int states = 0;
        for (const LogEntry& entry : Log(mark))
            states += entry.route == "trade.account" ? 1 : 0;
        EXPECT_LE(states, times + 2) << "the states asked";
        if (times > 1 || noToken) {
            EXPECT_TRUE(shown) << "the outage was not shown";
        }
        EndStep();
        ExpectTheAccount();
        ExpectToldTrue(before, Truth(), {});
    }

    // The screen closed, its reading meeting a failing reply (or a strategy service's token ask
    // slow meanwhile), and opened again at once or a few seconds later: the new show reads the whole
    // account of its own.
    void ReopenStep()
    {
        const Account before = Truth();
        if (Chance(50)) {
            // A strategy service's token ask on its way at the show, and the trade-state token to
            // be asked anew.
            steps.back() += " a strategy token slow;";
            ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"ostrel.auth","delay_ms":4000,"times":1})"));
            hub().RequestOstrelAuth("");
            hub().ClearTradeStateToken();
        }
        // A show whose whole reading meets the fault, closed while the failing reply or the try
        // after it is on its way.
        ASSERT_NO_FATAL_FAILURE(ArmReadingFault(static_cast<int>(std::size(kReadingRoutes))));
        screen->SetVisible(false);
        screen->SetVisible(true);
        Settle(1 + Pick(8));
        const int closedFor = Pick(41); // quarters of a second
        steps.back() += " closed, opened again after " + std::to_string(closedFor / 4.0f).substr(0, 4) + " s";
        screen->SetVisible(false);
        Settle(closedFor);
        screen->SetVisible(true);
        EXPECT_TRUE(Await([&] { return NoFaultsLeft() && screen->AccountShown() && !screen->AccountReading(); }))
            << "the new show read the account";
        EndStep();
        ExpectTheAccount();
        ExpectToldTrue(before, Truth(), {});
    }

    // The screen opened again while the account service holds its first reading's state, 4 to 20 s:
    // an order confirmed meanwhile is listed at once from its own answer (a trader who sees no order
    // enters it again), and once, by its number, when the reading comes.
    void SlowFirstReadingStep()
    {
        const Account before = Truth();
        const int late = 4 + Pick(17);
        steps.back() += " opened again, its first state " + std::to_string(late) + " s late;";
        ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"trade.account","delay_ms":)" + std::to_string(late * 1000) + R"(,"times":1})"));
        const int held = LogMark();
        screen->SetVisible(false);
        screen->SetVisible(true);
        ASSERT_TRUE(Await([&] { return Arrived(held, "trade.account", true); })) << "the held first state";
        const NewOrder order = PickOrder(before);
        steps.back() += " meanwhile " + order.Named();
        const int mark = LogMark();
        const bool confirmed = ConfirmOrder(order.symbol, order.sell, order.price, order.lots);
        EXPECT_TRUE(confirmed) << "refused with nothing out: " << (told.empty() ? std::string() : told.back());
        AwaitOutcome();
        if (confirmed && !screen->AccountShown()) {
            const auto& rows = screen->GetOrderRows();
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const OrderRow& row) {
                return row.symbol == order.symbol && row.isSell == order.sell && row.lots == order.lots;
            })) << "the order is not listed while the first reading is late";
        }
        EndStep();
        ExpectTheAccount();
        ExpectSent(mark, confirmed ? 1 : 0, "the order during the late first reading");
        ExpectToldTrue(before, Truth(), {});
    }

    // The market day turns; `forcedSkew` (0 equal, 1 the screen ahead, 2 behind) and `forcedBy`
    // (seconds) when given, else drawn.
    void DayRollStep(int forcedSkew = -1, float forcedBy = 0)
    {
        ++day;
        int64_t moment = 0;
        const std::string date = WalkDate(day, moment);
        const auto simClock = [&](const char* time) {
            ASSERT_EQ(sim->Control("clock", std::string(R"({"time":")") + date + " " + time + R"(","rate":0})"), 200);
        };
        const int skew = forcedSkew >= 0 ? forcedSkew : Kept("dayskew") ? Pick(3) : 0; // equal, the screen ahead, the screen behind
        // The other side follows 0.1-3 s later, or 10-40 s, or (the service behind) 10 minutes.
        const int spread = skew == 0 || forcedBy > 0 ? 0 : Pick(skew == 1 ? 6 : 5);
        const float by = forcedBy > 0 ? forcedBy
            : spread == 5             ? 600.0f
            : spread == 4             ? 10.0f + static_cast<float>(Pick(31))
                                      : 0.1f + static_cast<float>(Pick(30)) / 10.0f;
        steps.back() += std::string(" to ") + date + (skew == 0 ? " 10:30" : skew == 1 ? " 08:30, the screen's clock ahead by "
                                                                                      : " 08:30, the screen's clock behind by ");
        if (skew != 0)
            steps.back() += std::to_string(static_cast<int>(by * 10.0f + 0.5f) / 10) + "." + std::to_string(static_cast<int>(by * 10.0f + 0.5f) % 10) + " s";
        // The day before's requests tell a service still in that day.
        const bool hadOrders = !Truth().orders.empty();
        bool faulted = false;
        if (Kept("rollfault") && Chance(50)) {
            steps.back() += ";";
            faulted = true;
            ASSERT_NO_FATAL_FAILURE(ArmReadingFault(static_cast<int>(std::size(kReadingRoutes))));
        }
        if (skew == 0) {
            ASSERT_NO_FATAL_FAILURE(simClock("10:30"));
            TaiwanClock::Freeze(moment);
            DailyReset();
            Settle(2);
        } else {
            const int64_t turn = moment - 2 * 3600;
            // The side that is ahead turns the day; the other follows `by` seconds later.
            ASSERT_NO_FATAL_FAILURE(simClock(skew == 1 ? "08:29:59" : "08:30:00"));
            TaiwanClock::Freeze(skew == 1 ? turn : turn - 1);
            DailyReset();
            Settle(std::max(1, static_cast<int>(by * 4.0f + 0.5f)));
            if (skew == 1) {
                if (by >= 10.0f && hadOrders && !faulted)
                    EXPECT_TRUE(Await([&] { return OldDayShown(); })) << "the service still in the day before is not said";
                ASSERT_NO_FATAL_FAILURE(simClock("08:30:00"));
            } else {
                TaiwanClock::Freeze(turn);
            }
            ExpectTheAccount();
            EXPECT_TRUE(Await([&] { return !OldDayShown(); })) << "the day before said after the service turned";
            EndStep();
            ASSERT_NO_FATAL_FAILURE(simClock("10:30"));
            TaiwanClock::Freeze(moment);
        }
        ExpectTheAccount();
        EndStep();
        // The form's quote is the new day's before the next order is checked against it.
        const std::string symbol = screen->GetSymbol();
        const Quote quote = QuoteOf(symbol);
        EXPECT_TRUE(Await([&] { return screen->GetQuote().IsFor(symbol) && screen->GetQuote().limitUp == quote.up; }))
            << "the quote of " << symbol << " after the day roll";
    }

    // The date ("YYYY-MM-DD") of the walk's day: so many weekdays after its first, and its 10:30.
    static std::string WalkDate(int weekdaysOn, int64_t& moment)
    {
        moment = TaiwanMoment(10, 30);
        std::tm t {};
        for (int weekdays = 0; weekdays < weekdaysOn;) {
            moment += 86400;
            const std::time_t local = static_cast<std::time_t>(moment + TaiwanClock::kUtcOffsetSeconds);
            gmtime_r(&local, &t);
            if (t.tm_wday != 0 && t.tm_wday != 6)
                ++weekdays;
        }
        char date[40];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        return date;
    }

    // Another terminal sells all the account holds at the limit down (as far as the market takes
    // it), the day turns with the clocks together, so that the new day begins with nothing held
    // (or what the market left), it buys 2 lots of 2330 at the limit up, and the day turns again
    // with the screen's clock ahead by 0.5 or 40 s, or behind by 40 s: the shares bought are the
    // account's all along.
    void NoHoldingsStep()
    {
        const Account before = Truth();
        int sold = 0;
        for (const auto& [symbol, shares] : before.shares) {
            if (shares < 1000)
                continue;
            const std::string fields = R"("fn":"N","bs":"S","ex":"tse","ot":"L","stock_code":")" + symbol + R"(","px":")"
                + FormatHundredths(QuoteOf(symbol).down) + R"(","qty":)" + std::to_string(shares / 1000) + R"(,"tif":"R")";
            sold += Theirs(fields) == 200 ? 1 : 0;
        }
        steps.back() += " their sales of all held (" + std::to_string(sold) + " stocks);";
        Settle(8);
        EndStep();
        ExpectTheAccount();
        ASSERT_NO_FATAL_FAILURE(DayRollStep(0));
        if (HasFailure())
            return;
        std::string left;
        for (const auto& [symbol, shares] : Truth().shares)
            left += shares ? " " + symbol + " " + std::to_string(shares) : std::string();
        steps.back() += " the day begun with" + (left.empty() ? std::string(" nothing") : left) + " held; their buy of 2 2330;";
        theirsPlaced = Theirs(R"("fn":"N","bs":"B","ex":"tse","ot":"L","stock_code":"2330","px":")" + FormatHundredths(QuoteOf("2330").up)
                           + R"(","qty":2,"tif":"R")")
                == 200
            ? 1
            : 0;
        Settle(8);
        ExpectTheAccount();
        theirsPlaced = 0;
        const int way = Pick(3);
        ASSERT_NO_FATAL_FAILURE(DayRollStep(way == 2 ? 2 : 1, way == 0 ? 0.5f : 40.0f));
        ExpectToldTrue(before, Truth(), {});
    }

    // A weekday holiday of the market's calendar, after its trading day before: the screen's day and
    // the service's stay the day before's, the list keeps its orders, and the account is read as on
    // a weekend (not every 10 s of the order hours); the next trading day turns as any.
    void HolidayStep()
    {
        static const char* const kHolidays[] = { "2025-04-04", "2025-05-01", "2025-10-10" };
        int64_t moment = 0;
        int on = day + 1; // the trading day before it is later than the walk's
        std::string date;
        bool found = false;
        for (int tries = 0; tries < 200 && !found; ++tries) {
            date = WalkDate(++on, moment);
            found = std::find_if(std::begin(kHolidays), std::end(kHolidays), [&](const char* h) { return date == h; }) != std::end(kHolidays);
        }
        if (!found) {
            // No holiday of the walk's year ahead: a day roll as any.
            steps.back() += " (no holiday ahead)";
            ASSERT_NO_FATAL_FAILURE(DayRollStep());
            return;
        }
        day = on - 2;
        ASSERT_NO_FATAL_FAILURE(DayRollStep(0));
        if (HasFailure())
            return;
        steps.back() += "; to the holiday " + date + " 10:30";
        day = on;
        const Account before = Truth();
        ASSERT_EQ(sim->Control("clock", R"({"time":")" + date + R"( 10:30","rate":0})"), 200);
        TaiwanClock::Freeze(moment);
        DailyReset();
        // The calendar the hub reads names the holiday; the readings of the reset itself (and of
        // the streams it opens again) done, the account is not read at the order hours' 10 s pace
        // for 40 s (a stream that comes back after a loss reads it once).
        EXPECT_TRUE(Await([&] { return !hub().TradesToday(); })) << "the holiday not known to the hub";
        Settle(4 * 5);
        const int mark = LogMark();
        std::string asked;
        int readings = 0;
        for (int quarter = 0; quarter < 4 * 40; ++quarter) {
            Settle(1);
            int now = 0;
            for (const LogEntry& entry : Log(mark))
                now += entry.route == "ZQV_O_10" ? 1 : 0;
            if (now != readings)
                asked += " " + std::to_string(quarter / 4.0f).substr(0, 5) + " s";
            readings = now;
        }
        EXPECT_LE(readings, 2) << "the account read as in order hours on a holiday, at" << asked;
        EndStep();
        ExpectTheAccount();
        EXPECT_EQ(Truth().day, before.day) << "the service's day on the holiday";
        ExpectToldTrue(before, Truth(), {});
        // The next trading day.
        ASSERT_NO_FATAL_FAILURE(DayRollStep());
    }

    void Walk(unsigned seed, int count)
    {
        random.seed(seed);
        classes = ClassesFrom("QUORVEX_ORDER_WALK_CLASSES");
        left = ClassesFrom("QUORVEX_ORDER_WALK_LEAVE");
        std::vector<const KindName*> kinds;
        int total = 0;
        for (const KindName& kind : kKinds) {
            if (Kept(kind.name) || kind.kind == Kind::Place) {
                kinds.push_back(&kind);
                total += kind.weight;
            }
        }
        // The first reading may meet a failing reply at any of its steps.
        steps.push_back("0. open:");
        if (Kept("firstfault") && Chance(50))
            ASSERT_NO_FATAL_FAILURE(ArmReadingFault(static_cast<int>(std::size(kReadingRoutes))));
        if (Kept("strategytoken") && Chance(30)) {
            // Right after the login a strategy service's token ask is on its way, slow, and the
            // trade-state token is still to be asked.
            steps.back() += " a strategy token slow;";
            ASSERT_NO_FATAL_FAILURE(Fault(R"({"route":"ostrel.auth","delay_ms":4000,"times":1})"));
            hub().RequestOstrelAuth("");
            hub().ClearTradeStateToken();
        }
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        ExpectTheAccount();
        NoteMessages();
        ExpectToldOnce();
        EndStep();
        for (int step = 1; step <= count && !HasFailure(); ++step) {
            int draw = Pick(total);
            const KindName* kind = kinds.front();
            for (const KindName* k : kinds) {
                if (draw < k->weight) {
                    kind = k;
                    break;
                }
                draw -= k->weight;
            }
            steps.push_back(std::to_string(step) + ". " + kind->name + ":");
            told.clear();
            stepMark = LogMark();
            switch (kind->kind) {
            case Kind::Place:
            case Kind::Change:
            case Kind::Cancel:
                ScreenStep(kind->kind);
                break;
            case Kind::Theirs:
                TheirStep(false);
                break;
            case Kind::TheirsInReading:
                TheirStep(true);
                break;
            case Kind::ChangeAgain:
                ChangeAgainStep();
                break;
            case Kind::OtherRowInCheck:
                OtherRowInCheckStep();
                break;
            case Kind::DayRoll:
                DayRollStep();
                break;
            case Kind::ReadingFault:
                ReadingFaultStep();
                break;
            case Kind::PeriodicSlow:
                PeriodicSlowStep();
                break;
            case Kind::RowDialog:
                RowDialogStep();
                break;
            case Kind::TheirsUntold:
                TheirsUntoldStep();
                break;
            case Kind::TokenFault:
                TokenFaultStep();
                break;
            case Kind::Reopen:
                ReopenStep();
                break;
            case Kind::SlowFirstReading:
                SlowFirstReadingStep();
                break;
            case Kind::NoHoldings:
                NoHoldingsStep();
                break;
            case Kind::Holiday:
                HolidayStep();
                break;
            }
            ExpectToldOnce();
            for (const std::string& text : told)
                steps.back() += " [told: " + text.substr(0, 60) + "]";
        }
    }
    std::string Story(unsigned seed) const
    {
        std::string text = "order walk seed " + std::to_string(seed) + " (QUORVEX_ORDER_WALK_SEEDS=" + std::to_string(seed)
            + "), its steps:";
        for (const std::string& step : steps)
            text += "\n  " + step;
        return text;
    }

    std::vector<std::string> steps;
    std::vector<std::string> told;
    std::set<std::string> classes;
    std::set<std::string> left;
    int theirsPlaced { 0 };
    int day { 0 };
    int stepMark { 0 }; // the request log's mark at the step's start
    double pressedAt { 0 }; // the wall clock's seconds of the day at the last OK
    bool readingFails { true }; // the last reading fault armed is a failure the screen sees
};

TEST_P(OrderRandomWalk, TheListAndTheHoldingsEqualTheAccountAfterEveryStep)
{
    const unsigned seed = GetParam();
    Walk(seed, WalkSteps());
    if (HasFailure())
        ADD_FAILURE() << Story(seed);
    else
        std::printf("%s\n", Story(seed).c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, OrderRandomWalk, ::testing::ValuesIn(WalkSeeds()),
    [](const ::testing::TestParamInfo<unsigned>& info) { return "seed_" + std::to_string(info.param); });

} // namespace
