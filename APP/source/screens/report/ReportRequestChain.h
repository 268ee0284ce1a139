#pragma once
// The request chain of the financial report tab: nine steps, each a countdown of the per-frame
// update, that ask the data hub for the shown stock's day, week and month candles, quarterly
// statements, their four-quarter sums, dividends (a fund's distributions too), monthly revenue,
// capital expenditure and basic data. A step whose list the hub already holds for the stock passes
// on to the next step in the same frame; a step that sends a request waits for its reply, which arms
// the next step. The last step's data present means the rows are built, so a tab shown again over
// lists the hub still holds builds them in its first update without a request.
//
// Main thread only.
#include <array>
#include <string>

class GameCenter;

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
    enum class Reply { Ignored, Waiting, BuildRows, RenewToken, ShowError };

    // The first step armed, the others idle.
    void Restart();
    // Every step idle, until the next restart.
    void Stop() { countdowns = {}; }
    bool IsIdle() const;

    // Runs the armed steps in order (tag: the requester's name); true when the last step found its
    // data, so the rows are to be built now.
    bool Run(GameCenter& hub, const std::string& symbol, const std::string& tag, float elapsed);
    // A data hub reply (event, error code, sub-argument) for the symbol shown: a success arms the
    // next step (a reply that filled its list for another stock is dropped), 401 asks for a new
    // token and any other code for the error box; either stops the chain.
    Reply OnReply(GameCenter& hub, const std::string& symbol, int event, int error, int subArgument);
    // Whether the event is one of the chain's replies.
    static bool IsChainReply(int event);
    // Whether every list the chain fills still holds the symbol's reply: the page frame empties
    // them (and their keys) when the stock's stream is reset, which can fall between two steps.
    static bool ListsKeptFor(GameCenter& hub, const std::string& symbol);

    std::array<float, kStepCount> countdowns {};
};
