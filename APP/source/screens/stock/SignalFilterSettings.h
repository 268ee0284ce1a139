#pragma once
// The user's signal filters as the edition that has them sets them in the data hub: the traded-value
// range, the change range, whether stocks barred from day trading are left out, and the minimum
// attack of long and of short signals. A bound or threshold of 0 or less switches its test off.
#include <string_view>

class GameCenter;

struct SignalFilterSettings {
    static SignalFilterSettings Of(const GameCenter& hub);

    float minTurnover { 0 };
    float maxTurnover { 0 };
    float minChange { 0 };
    float maxChange { 0 };
    bool excludeDayTradeBan { false };
    float longThreshold { 0 };
    float shortThreshold { 0 };
};

// The strategy codes of long and short signals, as comma-separated lists.
inline constexpr const char* kLongSignalCodes = "101,102,103,104,105,901,907,908";
inline constexpr const char* kShortSignalCodes = "201,202,203,204,205,206,902,909,910";
inline constexpr const char* kLongStrategyCodes = "101,102,103,104,105";
inline constexpr const char* kShortStrategyCodes = "201,202,203,204,205,206";

// Whether the code is one of the comma-separated codes, compared whole ("10" is not in "101,102");
// an empty code is in no list.
bool IsCodeInList(std::string_view list, std::string_view code);
