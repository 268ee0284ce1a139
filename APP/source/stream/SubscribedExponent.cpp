/*
 * Turns index messages into one row per time and into the quote figures read from the latest data
 * text. ParseContent stores the texts and passes each live one to ApplyData, or rebuilds the rows
 * through ProcessPending when a backlog comes. Numbers are parsed only when a getter asks, so the
 * members hold text as received.
 */
#include "stream/SubscribedExponent.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "shell/TextSplitter.h"
#include "stream/StreamText.h"

void SubscribedExponent::Clear()
{
    Subscription::Clear();
    data.clear();
    open.clear();
    high.clear();
    low.clear();
    previousClose.clear();
}

bool SubscribedExponent::ParseContent(const std::string& text)
{
    TreeNode root;
    if (!JsonDocument(&root).ParseObject(text))
        return false;
    bool restarted = false;
    // A backlog supersedes what was queued, so the queue is emptied before ProcessPending would
    // replay it.
    if (const TreeNode* details = root.FindChild("details")) {
        data.clear();
        queuedMatches.clear();
        pendingDetails = details->value;
        ProcessPending();
        restarted = true;
    }
    // A data text that comes with a backlog is kept for GetQuote but adds no row.
    if (CopyMember(root, "data", data) && !restarted) {
        if (!pendingDetails.empty())
            queuedMatches.push_back(data);
        else
            ApplyData(data);
    }
    // A figure the message lacks keeps its earlier value.
    CopyMember(root, "open", open);
    CopyMember(root, "high", high);
    CopyMember(root, "low", low);
    CopyMember(root, "previousClose", previousClose);
    return true;
}

void SubscribedExponent::SetContent(const std::string& body)
{
    TreeNode root;
    // A body that does not parse leaves the old content; one that parses without the member
    // empties it.
    if (!JsonDocument(&root).ParseObject(RepairUtf8(body)))
        return;
    const TreeNode* member = root.FindChild("content");
    content = member ? member->value : std::string();
}

void SubscribedExponent::ProcessPending()
{
    if (!pendingDetails.empty()) {
        dataRows.clear();
        DecodeDetails(dataRows);
    }
    for (const std::string& text : queuedMatches)
        ApplyData(text);
    queuedMatches.clear();
    // Rows rebuilt here do not count as appended; only a later ApplyData sets the flag again.
    rowsAppended = false;
}

void SubscribedExponent::ApplyData(const std::string& text)
{
    const TextSplitter pieces(text, ',');
    const auto& p = pieces.Pieces();
    if (p.size() < 6)
        return;
    for (const std::string& row : dataRows) {
        const std::string_view held(row);
        // Leading commas are skipped, so the first non-empty value of a held row is compared as
        // its time.
        std::size_t start = held.find_first_not_of(',');
        if (start == std::string_view::npos)
            continue;
        const std::string_view time = held.substr(start, held.find(',', start) - start);
        if (time == p[4])
            return;
    }
    // The time moves to the front and the sixth value is dropped: "100,5,7,9,09:01,98" with two
    // rows held becomes "09:01,100,5,7,9,3".
    dataRows.push_back(p[4] + "," + p[0] + "," + p[1] + "," + p[2] + "," + p[3] + "," + std::to_string(dataRows.size() + 1));
    rowsAppended = true;
}

bool SubscribedExponent::GetQuote(double& price, double& change, double& changePercent, int& integer, double& number,
                                  std::string& timeText) const
{
    if (data.empty())
        return false;
    const TextSplitter pieces(data, ',');
    const auto& p = pieces.Pieces();
    if (p.size() < 6)
        return false;
    price = 0;
    ExtractDouble(p[0], price);
    integer = 0;
    ExtractInt(p[1], integer);
    number = 0;
    ExtractDouble(p[3], number);
    timeText = p[4];
    float previous = 0;
    ExtractFloat(p[5], previous);
    change = price - previous;
    // With price 102 and previous close 100 the change is 2 and the percent 2; a zero previous
    // close would divide by zero.
    changePercent = previous != 0 ? change * 100 / previous : 0;
    return true;
}

void SubscribedExponent::GetOpenHighLowPrevClose(double& openValue, double& highValue, double& lowValue,
                                                 double& previousCloseValue) const
{
    auto read = [](const std::string& text) {
        double value = 0;
        ExtractDouble(text, value);
        return value;
    };
    openValue = read(open);
    highValue = read(high);
    lowValue = read(low);
    previousCloseValue = read(previousClose);
    // One figure above zero is enough to keep the previousClose member's value.
    if (openValue <= 0 && highValue <= 0 && lowValue <= 0 && !data.empty()) {
        const TextSplitter pieces(data, ',');
        if (pieces.Count() > 5)
            previousCloseValue = read(*pieces.Piece(5));
    }
}
