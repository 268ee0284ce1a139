#include "stream/SubscribedFuture.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "shell/TextSplitter.h"
#include "stream/StreamText.h"
#include "stream/SubscribedFivePrice.h"

#include <cstdio>

namespace {

// The date a night session began: a trade's own date from 15:00, the day before for the small hours
// up to the 05:00 close. False for a time no night session trades at.
bool NightSessionDate(const std::tm& at, std::tm& began)
{
    if (at.tm_hour >= 15) {
        began = at;
        return true;
    }
    if (at.tm_hour < 5 || (at.tm_hour == 5 && at.tm_min == 0)) {
        began = at;
        AddDays(began, -1);
        return true;
    }
    return false;
}

int DayKey(const std::tm& day)
{
    return (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
}

// The day a trade's session began, as YYYYMMDD: a night trade's night, any other trade's own date;
// 0 for a night trade at an hour no night trades at.
int SessionDayOfTrade(const FutureTick& tick, int32_t tradingSession)
{
    std::tm at;
    ReadTimeFields(tick.timeText, at);
    std::tm began = at;
    if (tradingSession == 2 && !NightSessionDate(at, began))
        return 0;
    return DayKey(began);
}

// The day a minute bar's session began, as YYYYMMDD: the day before its date for a bar of the small
// hours (a night session's after midnight), else its date; 0 without a date.
int SessionDayOfBar(const FutureKBar& bar)
{
    int year = 0, month = 0, day = 0, hour = 0;
    if (std::sscanf(bar.date.c_str(), "%4d%2d%2d", &year, &month, &day) != 3)
        return 0;
    std::sscanf(bar.hhmm.c_str(), "%2d", &hour);
    std::tm began {};
    began.tm_year = year - 1900;
    began.tm_mon = month - 1;
    began.tm_mday = day;
    began.tm_hour = 12;
    if (hour < 6)
        AddDays(began, -1);
    return DayKey(began);
}

} // namespace

void SubscribedFuture::Clear()
{
    SubscribedStock::Clear();
    spread.clear();
    spreadRatio.clear();
    depthBuy.clear();
    depthSell.clear();
    kbarRows.clear();
    tickRows.clear();
    sessionBegun = false;
}

bool SubscribedFuture::TakeSessionBegun()
{
    const bool begun = sessionBegun;
    sessionBegun = false;
    return begun;
}

bool SubscribedFuture::ParseContent(const std::string& content)
{
    TreeNode root;
    if (!content.empty() && content.front() == '[') {
        if (!JsonDocument(&root).ParseObject("{\"kbars\":" + content + "}"))
            return false;
        for (TreeNode* bar = root.FindChild("kbars"); bar; bar = root.FindNext())
            UpsertBar(FutureKBar::FromJson(*bar));
        return true;
    }
    if (!JsonDocument(&root).ParseObject(content))
        return false;
    ParseDetails(root);
    return true;
}

void SubscribedFuture::ParseDetails(TreeNode& node)
{
    if (ReadQuoteMembers(node, bullBearRefPx, dayHighLow, exchange, tradingSession, match))
        ApplyOrQueue(match);
    CopyMember(node, "depthBuy", depthBuy);
    CopyMember(node, "depthSell", depthSell);
    CopyMember(node, "spread", spread);
    CopyMember(node, "spreadRatio", spreadRatio);
}

void SubscribedFuture::ProcessPending()
{
    if (!pendingDetails.empty()) {
        detailRows.clear();
        TreeNode root;
        if (JsonDocument(&root).ParseObject(pendingDetails)) {
            // A details document is the whole session so far: it replaces the ticks, so that
            // loading it again does not list every trade twice.
            tickRows.clear();
            for (TreeNode* trade = root.FindChild("match"); trade; trade = root.FindNext())
                tickRows.push_back(FutureTick::FromMatchText(trade->value));
            for (TreeNode* bar = root.FindChild("kbars"); bar; bar = root.FindNext())
                UpsertBar(FutureKBar::FromJson(*bar));
        }
    }
    awaitingDetails = false;
    for (const std::string& trade : queuedMatches)
        ApplyMatch(trade);
    queuedMatches.clear();
    ReleasePendingDetails();
}

void SubscribedFuture::ApplyMatch(const std::string& trade)
{
    const FutureTick tick = FutureTick::FromMatchText(trade);
    if (tick.seq < 0 || !InSessionWindow(tick) || awaitingDetails || (tradingSession != 0 && tradingSession != 2))
        return;
    if (!tickRows.empty() && SessionDayOfTrade(tick, tradingSession) > SessionDayOfTrade(tickRows.back(), tradingSession)) {
        // The first trade of a new session: its numbers start again.
        tickRows.clear();
        sessionBegun = true;
    }
    if (!tickRows.empty()) {
        const int32_t last = tickRows.back().seq;
        const int32_t newPart = tick.seq % 1000000;
        const int32_t lastPart = last % 1000000;
        if (!(newPart > lastPart || (newPart == lastPart && tick.seq > last)))
            return;
    }
    tickRows.push_back(tick);
}

bool SubscribedFuture::InSessionWindow(const FutureTick& tick) const
{
    std::tm at;
    ReadTimeFields(tick.timeText, at);
    std::tm now;
    GetTaiwanLocalTime(now);
    const int hour = at.tm_hour;
    const int minute = at.tm_min;
    if (tradingSession == 0) {
        return IsSameDate(at, now) && ((hour == 8 && minute >= 45) || (hour >= 9 && hour <= 12) || (hour == 13 && minute <= 45));
    }
    if (tradingSession == 2) {
        // A trade belongs to the night its own date and time fall in; the record takes those of the
        // night the clock is in, or from its 05:00 close until the next one begins at 15:00, of the
        // night that has just ended.
        std::tm tradeNight;
        if (!NightSessionDate(at, tradeNight))
            return false;
        std::tm clockNight = now;
        if (now.tm_hour < 15)
            AddDays(clockNight, -1);
        return IsSameDate(tradeNight, clockNight);
    }
    return true;
}

void SubscribedFuture::UpsertBar(const FutureKBar& bar)
{
    if (!kbarRows.empty() && SessionDayOfBar(bar) > SessionDayOfBar(kbarRows.back())) {
        kbarRows.clear();
        sessionBegun = true;
    }
    for (FutureKBar& held : kbarRows) {
        if (held.hhmm == bar.hhmm) {
            held = bar;
            return;
        }
    }
    kbarRows.push_back(bar);
}

bool SubscribedFuture::GetMatchEx(double& price, int& volume, int& totalVolume, double& value4, std::string& timeText,
                                  double& bidPrice, double& askPrice, int& extra1, int& extra2) const
{
    GetMatch(price, volume, totalVolume, value4, timeText, bidPrice, askPrice);
    if (match.empty())
        return false;
    const TextSplitter pieces(match, ',');
    if (pieces.Count() < 9)
        return false;
    extra1 = 0;
    ExtractInt(*pieces.Piece(7), extra1);
    extra2 = 0;
    ExtractInt(*pieces.Piece(8), extra2);
    return true;
}

double SubscribedFuture::GetSessionOpen() const
{
    if (!awaitingDetails && !tickRows.empty())
        return tickRows.front().price;
    return match.empty() ? 0 : FutureTick::FromMatchText(match).price;
}

namespace {

bool ReadNumberText(const std::string& text, float& value)
{
    if (text.empty())
        return false;
    value = 0;
    ExtractFloat(text, value);
    return true;
}

} // namespace

bool SubscribedFuture::GetSpread(float& value) const
{
    return ReadNumberText(spread, value);
}

bool SubscribedFuture::GetSpreadRatio(float& value) const
{
    return ReadNumberText(spreadRatio, value);
}

void SubscribedFuture::GetDepthBuy(std::vector<std::pair<float, float>>& levels) const
{
    SubscribedFivePrice::ReadDepth(depthBuy, levels);
}

void SubscribedFuture::GetDepthSell(std::vector<std::pair<float, float>>& levels) const
{
    SubscribedFivePrice::ReadDepth(depthSell, levels);
}
