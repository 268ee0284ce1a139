/*
 * Copies the hub's filter values into one plain snapshot, which does not follow later hub changes,
 * and looks codes up in comma-separated lists.
 */
#include "screens/stock/SignalFilterSettings.h"

#include "data/GameCenter.h"

#include <string_view>

SignalFilterSettings SignalFilterSettings::Of(const GameCenter& hub)
{
    SignalFilterSettings settings;
    settings.minTurnover = hub.amountRange[0];
    settings.maxTurnover = hub.amountRange[1];
    settings.minChange = hub.changeRange[0];
    settings.maxChange = hub.changeRange[1];
    settings.excludeDayTradeBan = hub.rowExcludeFlag;
    settings.longThreshold = hub.signalUpThreshold;
    settings.shortThreshold = hub.signalDownThreshold;
    return settings;
}

bool IsCodeInList(std::string_view list, std::string_view code)
{
    // Without this test an empty code would match the gap in a list such as "101,,102".
    if (code.empty())
        return false;
    std::string_view rest = list;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // For the last code comma is npos, so substr takes the whole rest.
        if (rest.substr(0, comma) == code)
            return true;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}
