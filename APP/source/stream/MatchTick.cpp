#include "stream/MatchTick.h"

#include "shell/StringPreset.h"
#include "stream/StreamText.h"

#include <cmath>
#include <cstdio>

MatchTick MatchTick::FromMatchText(std::string_view text)
{
    MatchTick tick;
    std::string digits;
    if (tick.ReadLiveTrade(text, &digits)) {
        const std::string_view time(digits);
        tick.closingTrade = time.size() >= 12 && time.substr(8, 2) == "13" && time.substr(10, 2) == "30";
        tick.SplitOutsideInside();
    }
    return tick;
}

void MatchTick::Parse(const std::string& item)
{
    if (item.empty())
        return;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
    char kind[32] = {};
    // Every field has a bounded width: a hostile item can neither overrun the kind buffer nor read
    // a date part past its digits.
    std::sscanf(item.c_str(), "%lf,%d,%d,%lf,%4d%2d%2d%2d%2d%2d%3d,%lf,%lf,%d,%31s", &price, &volume, &totalVolume,
                &value4, &year, &month, &day, &hour, &minute, &second, &milliseconds, &bidPrice, &askPrice, &seq, kind);
    // An empty kind word is no kind, even when a kind text is missing from the string table.
    tickKind = 0;
    if (kind[0] != '\0') {
        if (GetString(161) == kind)
            tickKind = 161;
        else if (GetString(167) == kind)
            tickKind = 167;
    }
    // Items without milliseconds stop the first reading at the seconds; this one reads their
    // remaining values (and only repeats the leading ones of items with milliseconds).
    std::sscanf(item.c_str(), "%lf,%d,%d,%lf,%4d%2d%2d%2d%2d%2d,%lf,%lf,%d", &price, &volume, &totalVolume, &value4, &year,
                &month, &day, &hour, &minute, &second, &bidPrice, &askPrice, &seq);

    char text[96];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    timeText = text;
    timeValue = TaiwanCalendarSeconds(year, month, day, hour, minute, second);
    SplitOutsideInside();
}

void MatchTick::SplitOutsideInside()
{
    const float bidDistance = static_cast<float>(std::fabs(price - bidPrice));
    const float askDistance = static_cast<float>(std::fabs(price - askPrice));
    const double amount = static_cast<double>(volume) * price * 1000;
    if (bidDistance > askDistance) {
        outsideVolume = volume;
        outsideAmount = amount;
    } else if (askDistance > bidDistance) {
        insideVolume = volume;
        insideAmount = amount;
    }
}
