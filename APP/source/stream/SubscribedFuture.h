#pragma once
// The record of one futures destination: the quote members of the stream with depth and spread,
// the future's minute bars (one per minute, replaced as the bar grows) and its ticks of the current
// session, from a details document and live trades after it.
#include "stream/FutureKBar.h"
#include "stream/FutureTick.h"
#include "stream/SubscribedStock.h"

class SubscribedFuture : public SubscribedStock {
public:
    SubscribedFuture() : SubscribedStock(KindFuture) { }

    void Clear() override;
    // A bare bar array, or a quote content (ParseDetails).
    bool ParseContent(const std::string& content) override;
    // Ticks and bars from the pending details document, then the queued trades in order. Live
    // trades are applied only once details have been processed.
    void ProcessPending() override;
    // Appends the tick of a live trade text (with its seq) when it lies in its session's window
    // and comes after the last tick. A trade of a later session than the ticks held begins the
    // ticks anew: its numbers start again, and the held ones are of the session that ended.
    void ApplyMatch(const std::string& trade) override;
    // True once after a trade or a minute bar of a later session began the record's ticks or bars
    // anew; what the new session sent before it is then to be asked for.
    bool TakeSessionBegun();

    void ParseDetails(TreeNode& node);
    // The trade values with the two extras of a nine- or ten-value trade text; false without them
    // (the seven values are written when present all the same).
    bool GetMatchEx(double& price, int& volume, int& totalVolume, double& value4, std::string& timeText, double& bidPrice,
                    double& askPrice, int& extra1, int& extra2) const;
    // The session's opening price: its first trade once the session's details are in, else the
    // latest trade's price (a trade text carries the reference, not the open); 0 before any.
    double GetSessionOpen() const;
    bool GetSpread(float& value) const;
    bool GetSpreadRatio(float& value) const;
    void GetDepthBuy(std::vector<std::pair<float, float>>& levels) const;
    void GetDepthSell(std::vector<std::pair<float, float>>& levels) const;

    std::string spread;
    std::string spreadRatio;
    std::string depthBuy;
    std::string depthSell;
    std::vector<FutureKBar> kbarRows;
    std::vector<FutureTick> tickRows;
    bool awaitingDetails { true };

private:
    // Replaces the held bar of the same minute, else appends; a bar of a later session than the
    // held ones replaces them all.
    void UpsertBar(const FutureKBar& bar);
    bool InSessionWindow(const FutureTick& tick) const;

    bool sessionBegun { false };
};
