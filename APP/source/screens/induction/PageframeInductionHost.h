#pragma once
// The stock page frame (its StockPageHost) as the host of its induction tabs: the opened stock, its
// quote snapshot and its emerging-board flag. The page frame outlives the tabs it makes.
#include "screens/induction/InductionHost.h"

class StockPageHost;

class PageframeInductionHost : public InductionHost {
public:
    explicit PageframeInductionHost(StockPageHost& frame) : m_frame(frame) { }

    std::string CurrentSymbol() const override;
    double LastPrice() const override;
    bool VolumesInShares() const override;
    // The quote snapshot's trade while its match time is of today (Taiwan time): a quote left from
    // an earlier day never opens or changes today's bar, nor does a trade after the regular close.
    bool LiveTrade(InductionLiveTrade& trade) const override;
    bool TavState(InductionTavState& state) const override;
    std::unique_ptr<InductionHost> Clone() const override;

private:
    StockPageHost& m_frame;
};
