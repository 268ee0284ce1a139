/*
 * Judges names byte length by byte length and makes group ids from a clock reading, with no state
 * kept between calls.
 */
#include "screens/groups/WatchListGroupRules.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextEncoding.h"
#include "shell/TextRoutines.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

bool IsValidGroupName(std::string_view name)
{
    for (std::size_t at = 0; at < name.size();) {
        // At least one byte is taken, so a length of 0 cannot stall the loop.
        const std::size_t length = std::max<std::size_t>(CharLengthAt(name, at), 1);
        if (length == 1) {
            const char c = name[at];
            const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            if (!allowed)
                return false;
        }
        at += length;
    }
    return true;
}

std::string NewGroupId(const std::vector<std::string>& taken)
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    for (;;) {
        char id[32];
        std::snprintf(id, sizeof id, "%04d%02d%02d%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
            now.tm_hour, now.tm_min, now.tm_sec);
        if (std::find(taken.begin(), taken.end(), id) == taken.end())
            return id;
        // The next second, carried into minutes, hours and days.
        ++now.tm_sec;
        // timegm serves only to normalise the fields: second 60 after 23:59 becomes 00:00:00 of
        // the next day, and no time zone rule shifts the hour.
        timegm(&now);
    }
}

std::string GroupNameWithoutLineFeeds(std::string name)
{
    RemoveAllChars(name, '\n');
    return name;
}
