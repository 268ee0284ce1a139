#include "ui/KLineMinuteBars.h"

#include "data/KLineRecords.h"

#include <algorithm>

bool FillMinuteBar(const GameCenter::MinK& row, bool hourLabels, std::string& previousAxisKey, const KBarRecord* before,
    KBarRecord& bar)
{
    const std::string& key = row.date;
    if (key.size() < 12)
        return false;
    const std::string year = key.substr(0, 4), month = key.substr(4, 2), day = key.substr(6, 2), hour = key.substr(8, 2),
                      minute = key.substr(10, 2);
    bar.date = key;
    bar.label = hour + ":" + minute;
    bar.dateLabel2 = year + "/" + month + "/" + day + " " + hour + ":" + minute;
    bar.dateLabel = month + "/" + day + " " + hour + ":" + minute;
    const std::string axisKey = hourLabels ? hour : month + day;
    if (axisKey != previousAxisKey)
        bar.periodLabel = bar.dateLabel;
    previousAxisKey = axisKey;
    bar.open = row.open;
    bar.high = row.high;
    bar.low = row.low;
    bar.close = row.close;
    bar.volume = bar.volumeCopy = row.volume;
    if (before && before->dateLabel2.compare(0, 10, bar.dateLabel2, 0, 10) == 0)
        bar.volumeCopy += before->volumeCopy;
    return true;
}

bool NewestBarIs(BarSpan bars, const std::string& key)
{
    for (std::size_t i = bars.size(); i-- > 0;) {
        if (!bars[i].date.empty())
            return bars[i].date == key;
    }
    return false;
}

bool LiveMinuteSlot(int minutes, int hour, int minute, int second, int& barHour, int& barMinute, const MinuteSlotRule& rule)
{
    if (hour > 13 || minutes <= 0)
        return false;
    // 64-bit seconds from the open: a trade time is never cut short. A time before the open (an
    // index quote's time comes unchecked) belongs to no bar of the session.
    const long long open = 60LL * (rule.openMinute + 60LL * rule.openHour);
    long long t = second + 60LL * (minute + 60LL * hour) - open;
    if (t < 0)
        return false;
    const long long step = 60LL * minutes;
    if (rule.boundaryOpensNext)
        t = (t / step + 1) * step;
    else if (t % step > 0)
        t = (t / step + 1) * step;
    if ((minutes < 60 || rule.closeHourBars) && t > rule.closeSeconds)
        t = rule.closeSeconds;
    const long long end = open + t;
    barHour = static_cast<int>(end / 3600);
    barMinute = static_cast<int>((end % 3600) / 60);
    return true;
}
