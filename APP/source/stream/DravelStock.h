#pragma once
// The real-time record of one stock symbol, owned by the subscription hub: the latest quote texts of
// the stock streams, the day's trades in tick order (from a details backlog, then extended by live
// trades of the regular session), the K texts of the minute periods and the texts that REST replies
// forward to it.
//
// Writers run under the hub's lock, on the frame thread for stream messages and on the worker for
// forwarded replies. The accessors below take the same lock, so screens may call them on the frame
// thread at any time; a screen that reads the fields directly holds SubscriptionHub::Lock() meanwhile.
#include "stream/MatchTick.h"
#include "stream/Subscription.h"
#include "stream/TickStore.h"

class CS_Lock;
class TreeNode;

class DravelStock : public Subscription {
public:
    // A backlog of exactly this many trades is one page of a longer one.
    static constexpr int32_t DetailsPageSize = 8000;

    DravelStock() : Subscription(KindStock) { }

    bool IsEmpty() const override;
    // Forgets the quote texts; the tick list and the K texts stay.
    void Clear() override;
    // Forgets the tick list, the backlog and the K texts; the flags stay.
    void ResetHistory() override;
    // A quote content: ParseDetails with live trades appended.
    bool ParseContent(const std::string& content) override;

    // The lock that guards this record (the hub's); none for a record of its own.
    void SetOwnerLock(CS_Lock* lock) { m_ownerLock = lock; }

    // Writers.
    // The body is kept as it came when it is plain ASCII (a moved body is not copied).
    void SetPendingDetails(std::string body);
    void SetLatestValueText(const std::string& text);
    void SetMinuteKBarsText(const std::string& text) { kbars1Text = text; }
    void SetFundsFlowText(const std::string& text) { fundsFlowText = text; }
    // Periods 1, 5, 15, 30 and 60; any other stores nothing.
    void SetKBarsText(int period, const std::string& text);
    void ParseSellBuy(const std::string& body);
    void ParseSnapshot(const std::string& body);
    // The quote members of a content; its trade goes through ProcessMatch. Screens call it with
    // append false to apply a quote they hold. A quote whose trade lies behind the record's latest
    // (IsBehindLatest: a snapshot kept since the login, a reply asked for before the stream moved on)
    // changes nothing: a figure shown never goes back.
    void ParseDetails(TreeNode& node, bool append);
    // Sorts one trade into the session (pre-opening, closing call, today's regular session) and
    // appends it to the tick list when allowed and new: a trade whose number the list already has
    // is not appended again.
    void ProcessMatch(const std::string& trade, bool append);
    // Builds, or extends by one page, the tick list from the pending backlog. The numbered trades of
    // today that the stream brought stay and are merged with the complete backlog by their numbers,
    // each trade once. A backlog of the plain form is read straight into the list.
    void LoadDetailsTicks();

    // The quote texts alone: the hub keeps them when it frees a record, and the symbol's record made
    // again starts from them instead of from an older snapshot.
    struct QuoteTexts {
        std::string bullBearRefPx;
        std::string match;
        std::string dayHighLow;
        std::string exchange;
        std::string sell;
        std::string buy;
        std::string total;
        int32_t tradingSession { -1 };
    };
    QuoteTexts CopyQuote() const;
    // Whether the record holds a trade text other than the one given (a reader's last shown), without
    // copying the texts: a page asks it every frame.
    bool HasMatchOtherThan(const std::string& shown) const;
    // Takes the texts unless their trade lies behind the record's latest.
    void RestoreQuote(const QuoteTexts& quote);
    // Whether a trade text lies behind the record's latest trade: of an earlier day, or of the same
    // day at an earlier time or with fewer lots traded (the lots of a call auction's trial trade
    // are not compared: the auction may fill fewer). Texts without a date-time are not behind.
    bool IsBehindLatest(const std::string& trade) const;

    // Readers (the values of the latest trade, or of the last tick while the session is closed).
    bool GetMatch(double& price, int& volume, int& totalVolume, double& value4, std::string& timeText, double& bidPrice,
                  double& askPrice) const;
    bool GetLastTick(double& price, int& volume, int& totalVolume, double& value4, std::string& timeText,
                     double& bidPrice, double& askPrice) const;
    // The day's opening price: its first trade once the day's whole backlog is in the tick list,
    // else the latest trade's price (a trade text carries the reference, not the open); 0 before any.
    double GetDayOpen() const;
    bool GetDayHighLow(double& first, double& second) const;
    bool GetBullBearRefPx(double& first, double& second, double& third) const;
    bool GetExchange(std::string& out) const;
    // The day's bought and sold lots (0 without them), and their amounts at the latest trade's
    // price; false while the record holds no sell/buy figures (none came since it was made).
    bool GetSellBuyVolumes(int& buyVolume, int& sellVolume) const;
    bool GetSellBuyAmounts(double& buyAmount, double& sellAmount) const;
    bool GetLatestValue(float& value) const;
    std::string GetKBarsText(int period) const;
    std::string GetFundsFlowText() const;
    std::string GetDayKText() const;
    std::string GetWeekKText() const;
    std::string GetMonthKText() const;
    std::string GetCorporateText() const;
    int32_t GetLoadedTickCount() const;
    // The trading state as it stands now: the stream's (0 in the session, 1 out of it, 2 the night
    // session), except that an in-session state of a trade before today's date is of a session that
    // has ended since, whose closing message never came: out of it (1).
    int32_t SessionState() const;

    // Tick order: positive sequence numbers ascending, before the rest; among the rest the greater
    // sequence number first, then the earlier time.
    static bool TickBefore(const MatchTick& a, const MatchTick& b);

    std::string bullBearRefPx;
    std::string match;
    std::string dayHighLow;
    std::string exchange;
    std::string sell;
    std::string buy;
    std::string total;
    int32_t tradingSession { -1 };
    // The day's trades, oldest first; readers that follow the list take what it gained
    // (SubscriptionHub::TakeTicks).
    TickStore ticks;
    std::string kbars1Text;
    std::string fundsFlowText;
    std::string kbars5Text;
    std::string kbars15Text;
    std::string kbars30Text;
    std::string kbars60Text;
    std::string dayKText;
    std::string corporateText;
    std::string weekKText;
    std::string monthKText;
    std::string latestValueText;
    std::string depthBuy;
    std::string depthSell;
    int32_t loadedTickCount { 0 };
    bool tickAppended { false };
    bool preOpenMatch { false };
    bool closingCallMatch { false };
    bool todayMatch { true };
    bool detailsLoaded { false };
    bool latestValueReceived { false };

private:
    std::string LockedCopy(const std::string& text) const;
    // After a backlog is read: a trade of the list newer than the record's latest becomes the
    // latest (a stock opened while its stream is away shows its day's last trade, not the older
    // snapshot), and the day's high and low take in the list's prices.
    void FollowNewestTick();

    CS_Lock* m_ownerLock { nullptr };
};
