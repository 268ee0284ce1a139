/*
 * Gathers codes in a set, so duplicates merge, and hands them over when the countdown that Tick
 * lowers runs out.
 */
#include "data/PacedCodeBatch.h"

#include <utility>

bool PacedCodeBatch::Add(const std::string& code)
{
    pending.insert(code);
    return pending.size() >= kSendAtOnce;
}

std::set<std::string> PacedCodeBatch::Tick(float seconds)
{
    if (countdown <= 0)
        return {};
    countdown -= seconds;
    // After SendThisFrame with the same frame time, the subtraction gives exactly 0 and the batch
    // goes.
    if (countdown > 0)
        return {};
    countdown = kCadence;
    return std::exchange(pending, {});
}
