#pragma once
// The record of one index destination: the latest index data text with the day's figures, the
// content text of the index-content destinations, and one row per time built from the encoded
// details backlog and the live data texts.
#include "stream/Subscription.h"

class SubscribedExponent : public Subscription {
public:
    SubscribedExponent() : Subscription(KindExponent) { }

    bool IsEmpty() const override { return data.empty() && content.empty(); }
    void Clear() override;
    // "details" restarts the rows from the backlog; "data" is applied, or queued while details wait.
    bool ParseContent(const std::string& text) override;

    // A whole message body of the index-content destinations: its "content" member kept as it is.
    void SetContent(const std::string& body);
    // Rows from the pending details, then the queued data texts in order.
    void ProcessPending();
    // Appends the row of a data text unless a row of its time is held.
    void ApplyData(const std::string& text);

    // price, change and change percent against the previous close (0 percent without one), the
    // integer and the number of the data text, and its time. False when the data text has fewer
    // than 6 values.
    bool GetQuote(double& price, double& change, double& changePercent, int& integer, double& number,
                  std::string& timeText) const;
    // The four figures (0 when empty); the previous close comes from the data text while the day
    // has no open, high and low yet.
    void GetOpenHighLowPrevClose(double& openValue, double& highValue, double& lowValue, double& previousCloseValue) const;

    std::string data;
    std::string open;
    std::string high;
    std::string low;
    std::string previousClose;
    std::string content;
    std::vector<std::string> dataRows; // "time,value0,value1,value2,value3,ordinal"
    bool rowsAppended { false };
};
