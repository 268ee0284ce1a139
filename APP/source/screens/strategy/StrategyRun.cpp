/*
 * Sends the conditions of a strategy one at a time and intersects their stock lists.
 * ChooseNextStep marks the first undone step as requested and then yields -1 until OnReply
 * completes that step or OnRefused clears its mark.
 */
#include "screens/strategy/StrategyRun.h"

#include "shell/TextSplitter.h"

#include <algorithm>

void StrategyRun::Start(const std::vector<Condition>& conditions)
{
    m_steps.clear();
    for (const Condition& condition : conditions)
        m_steps.push_back({ condition.conditionId, condition.kind, {}, false, false, {}, {}, false });
    m_current = -1;
}

void StrategyRun::Restart()
{
    for (StrategyStep& step : m_steps) {
        step.done = false;
        step.requested = false;
    }
    m_current = -1;
}

int StrategyRun::ChooseNextStep()
{
    // Only the first undone step is looked at, so one that is awaited holds back all behind it.
    const auto open = std::find_if(m_steps.begin(), m_steps.end(), [](const StrategyStep& step) { return !step.done; });
    if (open == m_steps.end() || open->requested)
        return -1;
    open->requested = true;
    m_current = static_cast<int>(open - m_steps.begin());
    return m_current;
}

bool StrategyRun::OnReply(int conditionId, const std::string& stocks)
{
    bool matched = false;
    // No early exit: steps sharing a condition are all completed by one reply, and a step already
    // done takes the newer list.
    for (StrategyStep& step : m_steps) {
        if (step.conditionId != conditionId)
            continue;
        step.stocks = stocks;
        step.done = true;
        step.requested = false;
        matched = true;
    }
    return matched;
}

bool StrategyRun::OnRefused(int conditionId)
{
    bool matched = false;
    for (StrategyStep& step : m_steps) {
        if (step.conditionId == conditionId && !step.done) {
            step.requested = false;
            matched = true;
        }
    }
    return matched;
}

bool StrategyRun::Finished() const
{
    // all_of is true of an empty range, so a run without steps needs its own test.
    return !m_steps.empty() && std::all_of(m_steps.begin(), m_steps.end(), [](const StrategyStep& step) { return step.done; });
}

std::vector<std::string> StrategyRun::Combined() const
{
    if (m_steps.empty())
        return {};
    // Lists "A,B,C" and "C,A" leave A, C: later steps only remove.
    std::vector<std::string> result = TextSplitter(m_steps.front().stocks, ',').Pieces();
    for (std::size_t k = 1; k < m_steps.size(); ++k) {
        const TextSplitter other(m_steps[k].stocks, ',');
        std::erase_if(result, [&other](const std::string& symbol) {
            return std::find(other.Pieces().begin(), other.Pieces().end(), symbol) == other.Pieces().end();
        });
    }
    return result;
}

std::vector<std::string> StrategyRun::Result() const
{
    std::vector<std::string> result = Combined();
    std::sort(result.begin(), result.end());
    return result;
}
