#pragma once
// The bond codes a list page waits to ask quotes for, sent in one match request: at most once a
// second, or in the frame in which the twentieth code joins. The page adds codes as its rows' quote
// countdowns run out and ticks the batch once a frame.
#include "data/PacedCodeBatch.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GameCenter;

class BondQuoteBatch {
public:
    static constexpr std::size_t kSendAtOnce = PacedCodeBatch::kSendAtOnce;
    static constexpr float kCadence = PacedCodeBatch::kCadence;

    // Adds the code (once); true when the batch is now full, so that it goes in this frame.
    bool Add(const std::string& code) { return m_codes.Add(code); }
    // Replaces the pending codes with these and sends them `delay` seconds later.
    template <typename Codes>
    void Restart(const Codes& codes, float delay)
    {
        m_codes.Clear();
        for (const std::string& code : codes)
            m_codes.Add(code);
        m_codes.Start(delay);
    }
    // Makes the next Tick send.
    void SendThisFrame(float seconds) { m_codes.SendThisFrame(seconds); }
    // Lowers the countdown; when it runs out, the body {"symbols":[...]} of the pending codes in
    // text order (empty when none wait), the pending codes forgotten and the next look a second on.
    std::string Tick(float seconds);
    void Stop() { m_codes.Stop(); }

    const std::set<std::string>& Pending() const { return m_codes.Pending(); }
    float Countdown() const { return m_codes.Countdown(); }

    // The hub's mode-4 match replies as (symbol, text) copies in list order, each record read under
    // the list's lock.
    static std::vector<std::pair<std::string, std::string>> CopyMatches(GameCenter& hub);
    // The same as a map; the first reply of a symbol wins.
    static std::map<std::string, std::string> MatchTexts(GameCenter& hub);

private:
    PacedCodeBatch m_codes;
};

