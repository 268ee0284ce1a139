#pragma once
// What a live bar takes of a running quantity. A live trade or quote carries the day's (or the
// session's) running volume or amount; a minute bar holds its own share of it: the running figure
// less the one at the end of the bar before. The share is never below zero: a running figure behind
// the loaded bars' comes from a stream that stalled while the bars went on. Minute bars are keyed by
// the end of their slot, "YYYY/MM/DD hh:mm", which compare as texts; a trade of a slot before the
// newest bar's belongs to none of the shown bars any more.
#include <string>

template <typename T> constexpr T RunningShare(T running, T before)
{
    return running > before ? running - before : T {};
}

inline bool IsBehindNewestBar(const std::string& newestKey, const std::string& slotKey)
{
    return slotKey < newestKey;
}
