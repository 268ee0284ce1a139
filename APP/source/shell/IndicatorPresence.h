#pragma once
// Whether a bar holds an indicator yet. The indicator routines leave an indicator at 0 while the
// series before the bar is too short for it (and a series too short for the chart's variant is not
// computed at all), so a 0 there is no figure: a legend shows it as kIndicatorNoValue, not as 0.00.
// Each test reads what only a computed indicator can hold: a band or a SAR of positive prices lies
// above 0, the MACD's fast average of a positive price too, the RSI has its averaged moves, the
// stochastic its K or D, the directional indicators one of their three lines.
#include "shell/KBarRecord.h"

#include <array>
#include <string>

inline constexpr const char* kIndicatorNoValue = "--";

// An indicator's figure with its change mark once the bar holds the indicator (has(bar)),
// kIndicatorNoValue before; a bar before without it is nothing to compare with. read(bar) gives a
// bar's value; text(value, before) writes it, before null when there is nothing to compare with.
template <typename Bar, typename Read, typename Has, typename Text>
std::string HeldIndicatorText(const Bar& bar, const Bar* previous, Read read, Has has, Text text)
{
    if (!has(bar))
        return kIndicatorNoValue;
    if (previous && has(*previous)) {
        const float before = read(*previous);
        return text(read(bar), &before);
    }
    return text(read(bar), nullptr);
}

inline bool HasBollinger(const KBarRecord& bar)
{
    return bar.bollUpper1 > 0;
}

inline bool HasKeltner(const KBarRecord& bar)
{
    return bar.bandMiddle > 0;
}

inline bool HasSar(const KBarRecord& bar)
{
    return bar.sar > 0;
}

inline bool HasMacd(const KBarRecord& bar)
{
    return bar.macdFast > 0;
}

// rsi: the bar's rsiShort or rsiLong (the figure, the averaged up move, the averaged down move).
inline bool HasRsi(const std::array<float, 3>& rsi)
{
    return rsi[0] != 0 || rsi[1] != 0 || rsi[2] != 0;
}

inline bool HasStochastic(const KBarRecord& bar)
{
    return bar.kValue != 0 || bar.dValue != 0;
}

inline bool HasDirectional(const KBarRecord& bar)
{
    return bar.plusDi > 0 || bar.minusDi > 0 || bar.adx > 0;
}

// The directional values a panel's range takes from a bar, as its drawer draws them: all three once
// the lines have started (a DI of 0, no move its way in the period, is a figure), none before.
template <typename Take>
void TakeDirectional(const KBarRecord& bar, Take&& take)
{
    if (!HasDirectional(bar))
        return;
    take(bar.plusDi);
    take(bar.minusDi);
    take(bar.adx);
}

// The average true range needs the close before the bar.
inline bool HasAtr(const KBarRecord& bar)
{
    return bar.atr14 > 0;
}

// The bias against the close average of `period` bars (5, 10, 20, 60, 120 or 240) exists with
// that average.
inline bool HasBias(const KBarRecord& bar, int period)
{
    constexpr int periods[6] = { 5, 10, 20, 60, 120, 240 };
    for (std::size_t k = 0; k < 6; ++k) {
        if (periods[k] == period)
            return bar.ma[k] > 0;
    }
    return false;
}
