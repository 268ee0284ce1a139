#pragma once
// The run of a combined strategy: one step per condition, sent one after the other (one request in
// flight), each reply's stock numbers kept with its step, and, once every step is done, the stocks
// of the first step that every other step listed. A reply for a condition the run does not hold (a
// late reply of a strategy chosen before) changes nothing. Steps whose list keeps coming (a stream,
// a timed refresh) carry what the page needs for that with them.
#include "shell/SessionPoll.h"

#include <string>
#include <vector>

struct StrategyStep {
    int conditionId { 0 };
    int kind { 0 };
    // The stock numbers that meet the condition, joined with ","; empty until done.
    std::string stocks;
    bool done { false };
    bool requested { false };
    // A stream's destination (empty for a step that is no stream) and its subscription id: "1"
    // while the step waits for its turn, empty when it is to be subscribed.
    std::string destination;
    std::string subscription;
    // Asked again a minute after a result, through the session.
    bool refresh { false };
    SessionPoll refreshPoll { 60.0f, 13, 35 };
};

class StrategyRun {
public:
    struct Condition {
        int kind { 0 };
        int conditionId { 0 };
    };

    // Replaces the steps, none chosen yet.
    void Start(const std::vector<Condition>& conditions);
    // Every step again from the first; the stocks stay until replaced.
    void Restart();
    // The next step to send, marked requested; -1 while a step's reply is awaited or when every
    // step is done (Finished).
    int ChooseNextStep();
    // Keeps the stocks with every step of the condition; false when the run has none.
    bool OnReply(int conditionId, const std::string& stocks);
    // The condition's reply was refused (for want of a token): its steps are to be sent again, so
    // that the next step chosen is that step. False when the run has none.
    bool OnRefused(int conditionId);
    bool Finished() const;
    // The stocks of the first step that every other step lists too, compared byte for byte, in the
    // first step's order (a stock it lists twice stays twice; a single step's own stocks).
    std::vector<std::string> Combined() const;
    // The same in ascending order.
    std::vector<std::string> Result() const;

    const std::vector<StrategyStep>& Steps() const { return m_steps; }
    std::vector<StrategyStep>& Steps() { return m_steps; }
    int CurrentStep() const { return m_current; }

private:
    std::vector<StrategyStep> m_steps;
    int m_current { -1 };
};
