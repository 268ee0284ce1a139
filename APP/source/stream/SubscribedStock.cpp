/*
 * Splits a quote content into member texts and builds rows of trades from a details backlog and
 * the live trades after it. ParseContent puts a backlog in pendingDetails and hands a trade to
 * ApplyOrQueue, which holds it back while the backlog waits. ProcessPending decodes the backlog
 * first and replays the queue after it, so the rows keep the order of the trades. The number
 * getters read the stored texts again at each call, so they follow whatever the last content
 * wrote.
 */
#include "stream/SubscribedStock.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "shell/FloatSplitter.h"
#include "shell/TextSplitter.h"
#include "stream/StreamText.h"

#include <initializer_list>

namespace {

bool ReadLeadingFloats(const std::string& text, std::initializer_list<double*> out)
{
    if (text.empty())
        return false;
    const FloatSplitter numbers(text, ',');
    if (numbers.Count() < out.size())
        return false;
    unsigned i = 0;
    for (double* value : out)
        *value = numbers.Value(i++);
    return true;
}

} // namespace

bool ReadTwoFloats(const std::string& text, double& first, double& second)
{
    return ReadLeadingFloats(text, { &first, &second });
}

bool ReadThreeFloats(const std::string& text, double& first, double& second, double& third)
{
    return ReadLeadingFloats(text, { &first, &second, &third });
}

bool ReadQuoteMembers(TreeNode& node, std::string& bullBearRefPx, std::string& dayHighLow, std::string& exchange,
                      int32_t& tradingSession, std::string& match)
{
    CopyMember(node, "bullBearRefPx", bullBearRefPx);
    CopyMember(node, "dayHighLow", dayHighLow);
    CopyMember(node, "exchange", exchange);
    ReadIntMember(node, "tradingSession", tradingSession);
    // Kept as text so that it can join the trade unchanged: a trade of seven values with seq 12
    // ends in ",12" as its eighth value.
    std::string seqText;
    CopyMember(node, "seq", seqText);
    // The members read above stay written even when there is no trade and the result is false.
    if (!CopyMember(node, "match", match))
        return false;
    if (!seqText.empty())
        match += "," + seqText;
    return true;
}

void SubscribedStock::Clear()
{
    Subscription::Clear();
    bullBearRefPx.clear();
    match.clear();
    dayHighLow.clear();
    exchange.clear();
    tradingSession = -1;
    seq = -1;
}

bool SubscribedStock::ParseContent(const std::string& content)
{
    TreeNode root;
    if (!JsonDocument(&root).ParseObject(content))
        return false;
    bool restarted = false;
    // A backlog begins the history anew, so trades queued for an earlier one are dropped. The
    // trade that comes in the same content still updates match below, but restarted keeps it from
    // being applied as a live trade.
    if (const TreeNode* details = root.FindChild("details")) {
        match.clear();
        queuedMatches.clear();
        pendingDetails = details->value;
        restarted = true;
    }
    CopyMember(root, "bullBearRefPx", bullBearRefPx);
    CopyMember(root, "dayHighLow", dayHighLow);
    CopyMember(root, "exchange", exchange);
    ReadIntMember(root, "tradingSession", tradingSession);
    ReadIntMember(root, "seq", seq);
    if (CopyMember(root, "match", match) && !restarted)
        ApplyOrQueue(match);
    return true;
}

void SubscribedStock::ApplyOrQueue(const std::string& trade)
{
    if (!pendingDetails.empty())
        queuedMatches.push_back(trade);
    else
        ApplyMatch(trade);
}

void SubscribedStock::ProcessPending()
{
    if (!pendingDetails.empty()) {
        detailRows.clear();
        DecodeDetails(detailRows);
    }
    // Calls ApplyMatch directly: when the backlog did not decode it is still pending, and
    // ApplyOrQueue would then append to the list being walked.
    for (const std::string& trade : queuedMatches)
        ApplyMatch(trade);
    queuedMatches.clear();
}

void SubscribedStock::ApplyMatch(const std::string& trade)
{
    const TextSplitter pieces(trade, ',');
    const auto& p = pieces.Pieces();
    if (p.size() < 7)
        return;
    // With two rows held, "100,2,50,1,09:00,99,101" becomes "09:00,100,2,99,101,50,3": the fourth
    // value is left out and the row's own number, counted from 1, comes last.
    detailRows.push_back(p[4] + "," + p[0] + "," + p[1] + "," + p[5] + "," + p[6] + "," + p[2] + "," +
                         std::to_string(detailRows.size() + 1));
}

bool SubscribedStock::GetMatch(double& price, int& volume, int& totalVolume, double& value4, std::string& timeText,
                               double& bidPrice, double& askPrice) const
{
    const TextSplitter pieces(match, ',');
    const auto& p = pieces.Pieces();
    // Checked before the first write, so the caller's values are either all set or all untouched.
    if (p.size() < 7)
        return false;
    auto decimal = [](const std::string& text) {
        double value = 0;
        ExtractDouble(text, value);
        return value;
    };
    auto integer = [](const std::string& text) {
        int value = 0;
        ExtractInt(text, value);
        return value;
    };
    price = decimal(p[0]);
    volume = integer(p[1]);
    totalVolume = integer(p[2]);
    value4 = decimal(p[3]);
    timeText = p[4];
    bidPrice = decimal(p[5]);
    askPrice = decimal(p[6]);
    return true;
}

bool SubscribedStock::GetDayHighLow(double& first, double& second) const
{
    return ReadTwoFloats(dayHighLow, first, second);
}

bool SubscribedStock::GetBullBearRefPx(double& first, double& second, double& third) const
{
    return ReadThreeFloats(bullBearRefPx, first, second, third);
}
