#pragma once
// The request chain of a chips tab whose rows come from the stock's day candles and one data set of
// its own: the candles (unless the data hub holds more than 30 of the stock), then the data set
// (unless held), then the rebuild. A new token starts it again; a daily reset waits a frame first.
// A stage refused is asked again: with the new token after a 401, at the pace of every refusal
// after another (whose first of a run is shown).
//
// Main thread only.
#include "data/AskRetry.h"
#include "shell/SessionMark.h"

#include <functional>
#include <string>

class CustomUI;
class GameCenter;
struct UiMessage;

class ChipsDayChain {
public:
    struct DataSet {
        // Whether the hub holds the set for the symbol, its request, and the event its reply raises.
        std::function<bool(GameCenter&, const std::string&)> held;
        std::function<void(GameCenter&, const std::string&)> request;
        int readyEvent { 0 };
    };

    ChipsDayChain(CustomUI& tab, DataSet data, std::function<void()> rebuild);

    // The candles asked in the next frame, the data set's stage idle, a pending reset dropped.
    void Restart();
    // The tab hides; shown again, it restarts, asking both sets again if a reset came meanwhile.
    void Hide() { m_heldAtHide.Take(); }
    void Show();
    // Runs the stages that are due for the symbol (an empty symbol rebuilds without asking).
    void Update(float seconds, const std::string& symbol);
    // The chain's replies, a new token and the daily reset; false for any other message.
    bool OnEvent(const UiMessage& message, bool& handled);

private:
    CustomUI& m_tab;
    DataSet m_data;
    std::function<void()> m_rebuild;
    float m_dayCountdown { 0 };
    float m_dataCountdown { 0 };
    float m_resetDelay { 0 };
    // Set by the daily reset: the stock's sets held in the hub are of the day before (the reset
    // leaves them), so both stages ask theirs again instead of taking them, until the rebuild.
    bool m_reloadDue { false };
    SessionMark m_heldAtHide;
    AskRetry m_retry;

    // The stage's reply: true when good; a refusal asked again on the stage's countdown.
    bool Took(int error, int stage, float& countdown);
};
