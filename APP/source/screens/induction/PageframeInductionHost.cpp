/*
 * Answers an induction tab's questions from the live state of its stock page frame. Nothing is
 * stored here but the reference to that frame, so each call reads the quote as it stands at that
 * moment. The code with most rules is LiveTrade, which passes a trade on only when it may change
 * today's bar.
 */
#include "screens/induction/PageframeInductionHost.h"

#include "Plinth/base/DateTime.h"
#include "shell/StringPrintf.h"
#include "ui/StockInfo.h"
#include "ui/StockPageHost.h"

#include <cstdio>
#include <ctime>

std::string PageframeInductionHost::CurrentSymbol() const
{
    return m_frame.GetCurrentSymbol();
}

double PageframeInductionHost::LastPrice() const
{
    return m_frame.lastPrice;
}

// With no stock opened the answer is false.
bool PageframeInductionHost::VolumesInShares() const
{
    const StockInfo* stock = m_frame.GetOpenedStock();
    return stock && stock->isEmerging;
}

bool PageframeInductionHost::LiveTrade(InductionLiveTrade& trade) const
{
    const StockInfo* stock = m_frame.GetOpenedStock();
    // Written as !(price > 0), the test turns away NaN as well as zero and negatives. Nineteen
    // characters is the length of "YYYY/MM/DD hh:mm:ss"; the reads below rely on it.
    if (!stock || m_frame.quoteInvalid || !(m_frame.lastPrice > 0) || m_frame.matchTime.size() < 19)
        return false;
    std::tm today {};
    GetTaiwanLocalTime(today);
    const std::string todayText = StringPrintf("%04d/%02d/%02d", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    if (m_frame.matchTime.compare(0, todayText.size(), todayText) != 0)
        return false;
    // A trade after the regular close (13:30, or 15:00 on the emerging board) is an after-hours
    // trade: today's bar keeps the session's close, high, low and volume.
    int hour = 0, minute = 0;
    if (std::sscanf(m_frame.matchTime.c_str() + todayText.size(), " %02d:%02d", &hour, &minute) != 2)
        return false;
    const bool emerging = m_frame.exchange == "ES";
    // The closing minute still counts: 13:30 passes and 13:31 does not, or 15:00 and 15:01 on the
    // emerging board.
    if (emerging ? (hour > 15 || (hour == 15 && minute > 0)) : (hour > 13 || (hour == 13 && minute > 30)))
        return false;
    trade.price = m_frame.lastPrice;
    trade.open = stock->OpenPrice();
    trade.high = m_frame.dayHigh;
    trade.low = m_frame.dayLow;
    trade.totalVolume = m_frame.totalVolume;
    trade.time = m_frame.matchTime;
    return true;
}

bool PageframeInductionHost::TavState(InductionTavState& state) const
{
    return m_frame.GetTavState(state.stars, state.gold, state.attack);
}

// The clone refers to the same page frame.
std::unique_ptr<InductionHost> PageframeInductionHost::Clone() const
{
    return std::make_unique<PageframeInductionHost>(m_frame);
}
