#pragma once
// The intraday series of one market index as a stock page frame keeps it for its intraday tabs:
// the index's figures of the day and one point a minute from 09:00 to 13:30 Taiwan time.
#include <string>
#include <vector>

struct IndexPoint {
    float value { 0 };
    // From 09:00:00 Taiwan time of the day.
    float seconds { 0 };
};

struct IndexSeries {
    // Empty until the index stream is subscribed (and again after a drop, to subscribe anew).
    std::string subscriptionId;
    std::string destination;
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float value { 0 };
    float previousClose { 0 };
    float change { 0 };
    float changePercent { 0 };
    double amount { 0 };
    float maxValue { 0 };
    float minValue { 99999.0f };
    // The previous close again: the charts' centre line.
    float chartBase { 0 };
    std::vector<IndexPoint> points;

    // The day's figures back to zero; the points and the range stay.
    void ClearQuote()
    {
        open = high = low = value = previousClose = change = changePercent = chartBase = 0;
        amount = 0;
    }
    // The points and their range cleared.
    void ClearPoints()
    {
        maxValue = 0;
        minValue = 99999.0f;
        points.clear();
    }
    // The figures, the points and the range cleared.
    void ClearAll()
    {
        ClearQuote();
        ClearPoints();
    }
};
