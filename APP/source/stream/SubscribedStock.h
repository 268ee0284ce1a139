#pragma once
// The quote of one instrument as a stream content gives it (limits and reference, day high and
// low, the latest trade) with rows of trades from a details backlog and live trades. The base of
// the futures record; never used by itself.
#include "stream/Subscription.h"

class TreeNode;

class SubscribedStock : public Subscription {
public:
    SubscribedStock() : Subscription(KindNone) { }

    bool IsEmpty() const override { return match.empty(); }
    void Clear() override;
    bool ParseContent(const std::string& content) override;
    // Rows from the pending details, then the queued trades in order.
    virtual void ProcessPending();
    // Applies one live trade text.
    virtual void ApplyMatch(const std::string& trade);

    // The seven values of the latest trade; false, writing nothing, for fewer than 7 values.
    bool GetMatch(double& price, int& volume, int& totalVolume, double& value4, std::string& timeText, double& bidPrice,
                  double& askPrice) const;
    bool GetDayHighLow(double& first, double& second) const;
    bool GetBullBearRefPx(double& first, double& second, double& third) const;

    std::string bullBearRefPx;
    std::string match;
    std::string dayHighLow;
    std::string exchange;
    int32_t tradingSession { -1 };
    int32_t seq { -1 };
    std::vector<std::string> detailRows;

protected:
    explicit SubscribedStock(int32_t recordKind) : Subscription(recordKind) { }
    // Applies the trade now, or queues it while details are pending.
    void ApplyOrQueue(const std::string& trade);
};

// The first two or three numbers of a comma-separated text, read in single precision; false, writing
// nothing, when it has fewer.
bool ReadTwoFloats(const std::string& text, double& first, double& second);
bool ReadThreeFloats(const std::string& text, double& first, double& second, double& third);

// The quote members a stream content shares with the futures content: limits and reference, day
// high and low, exchange, session, and the trade with the content's "seq" appended. True when the
// content carried a trade.
bool ReadQuoteMembers(TreeNode& node, std::string& bullBearRefPx, std::string& dayHighLow, std::string& exchange,
                      int32_t& tradingSession, std::string& match);
