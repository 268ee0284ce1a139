#pragma once
// The request chain of the financial report tab: nine steps, each a countdown of the per-frame
// update, that ask the data hub for the shown stock's day, week and month candles, quarterly
// statements, their four-quarter sums, dividends (a fund's distributions too), monthly revenue,
// capital expenditure and basic data. A step whose list the hub already holds for the stock passes
// on to the next step in the same frame; a step that sends a request waits for its reply, which arms
// the next step. The last step's data present means the rows are built, so a tab shown again over
// lists the hub still holds builds them in its first update without a request. A step refused is
// asked again: with the new token after a 401, otherwise at the pace of every refusal after another,
// whose first of a run is told.
//
// Main thread only.
#include "data/AskRetry.h"

#include <array>
#include <string>

class GameCenter;
struct UiMessage;

class ReportRequestChain {
public:
    enum Step : int {
        DayCandles = 0,
        WeekCandles,
        MonthCandles,
        Performance,
        PerformanceSummary,
        Dividends,
        MonthlyRevenue,
        CapitalExpenditure,
        BasicData,
        kStepCount,
    };
    // An armed step runs out on the next frame.
    static constexpr float kNextFrame = 0.001f;
    // A day list shorter than this is asked again.
    static constexpr int kFewestDays = 31;

    // What a reply asks of the tab.
    enum class Reply { Ignored, Waiting, BuildRows, ShowError };

    // The first step armed, the others idle.
    void Restart();
    // Every step idle, until the next restart.
    void Stop() { countdowns = {}; }
    bool IsIdle() const;
    // The token's event: the steps refused with 401 may go again (the tab restarts the chain, whose
    // dividends step asks a fund's distributions again until they are answered).
    void TokenCame(const UiMessage& message)
    {
        retry.TokenCame(message);
        etfRetry.TokenCame(message);
    }
    // A fund's distributions answered (true: the rows may take them) or refused: asked again at
    // the pace, or with the new token after a 401; nothing is told, as nothing waits for them.
    bool OnDistributionsReply(GameCenter& hub, int error);

    // Runs the armed steps in order (tag: the requester's name); true when the last step found its
    // data, so the rows are to be built now.
    bool Run(GameCenter& hub, const std::string& symbol, const std::string& tag, float elapsed);
    // A data hub reply (event, error code, sub-argument) for the symbol shown: a success arms the
    // next step (a reply that filled its list for another stock is dropped); a refusal of the step
    // asked waits for the new token after a 401 and is asked again after the pause otherwise, the
    // first refusal of a run asking for the error box.
    Reply OnReply(GameCenter& hub, const std::string& symbol, int event, int error, int subArgument);
    // Whether the event is one of the chain's replies.
    static bool IsChainReply(int event);
    // Whether every list the chain fills still holds the symbol's reply: the page frame empties
    // them (and their keys) when the stock's stream is reset, which can fall between two steps.
    static bool ListsKeptFor(GameCenter& hub, const std::string& symbol);

    std::array<float, kStepCount> countdowns {};

private:
    // The steps whose request is on its way.
    std::array<bool, kStepCount> asked {};
    AskRetry retry;
    // A fund's distributions, asked beside the dividends and again on their own after a refusal.
    float etfCountdown { 0 };
    bool etfAsked { false };
    AskRetry etfRetry;
};
