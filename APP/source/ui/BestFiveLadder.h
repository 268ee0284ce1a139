#pragma once
// The five-level bid/ask ladder of the quote screens: the book of a stock (its levels copied from
// the stock's best-five subscription, best level first, their totals and the largest level volume
// that scales the volume bars), drawn by stamping the layout's hidden templates: the buy/sell share
// bar with its two percentages (selling share green at the left, buying share red after it), the
// column titles framed red (bid side) and green (ask side), per level a volume bar in proportion to
// the largest level, the volume and the price (red above the reference, green below, white on a box
// of its colour at a limit), the separator and the totals. What differs between the screens (the
// volume texts, when a price counts as at a limit) comes in as a BestFiveLook.
//
// A screen takes the subscription through its own set (CustomUI::Subscriptions), refreshes the
// book when the stream names its key and draws only from its own copy. What it draws is the newest
// the client holds of the book: a book's age is its own (the newest trade when its stream brought
// it, not when a screen copied it), and while it stands well behind the symbol's newest trade (its
// stream away or silent, the trades coming from replies or their own stream), or while no book came
// at all, the trade's best bid and ask are the levels shown, their volumes unknown: never levels
// older than the trades beside them. A book that no trade overtook while its own stream has been
// away (StreamLook's rule) gives way to the words that the quotes are away, in the no-data label's
// place, and so does a trade's levels while the quote stream that brings the trades is away too (a
// reply's snapshot is not the market's moment): never levels that look live while the market moves
// on unseen. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ChartPainter;
class UI;
class VC_Control;
class VC_Label;

// The templates of a ladder; any may be missing.
struct BestFiveStamps {
    // The ladder's area: the separator line spans it.
    VC_Control* panel { nullptr };
    VC_Control* greenPanel { nullptr };
    VC_Control* redPanel { nullptr };
    VC_Label* buyRateLabel { nullptr };
    VC_Label* sellRateLabel { nullptr };
    VC_Label* buyVTitleLabel { nullptr };
    VC_Label* sellVTitleLabel { nullptr };
    VC_Label* buyTitleLabel { nullptr };
    VC_Label* sellTitleLabel { nullptr };
    VC_Control* buyPanel { nullptr };
    VC_Control* sellPanel { nullptr };
    VC_Label* buyVLabel { nullptr };
    VC_Label* sellVLabel { nullptr };
    VC_Label* buyLabel { nullptr };
    VC_Label* sellLabel { nullptr };
    // Painted instead of the ladder while the book is empty.
    VC_Label* noDataLabel { nullptr };

    // Binds the templates by their layout names ("GreenPanel", "RedPanel", "BuyRateLabel", ...,
    // "SellLabel") and hides them; the panel and the no-data label are the screen's to set.
    void Bind(UI& screen);
};

// The best bid and ask of a trade and its time ("YYYY/MM/DD hh:mm:ss"); an empty time: no trade.
struct BestFiveTrade {
    std::string time;
    double bid { 0 };
    double ask { 0 };
};
// The newest trade the symbol's quote record holds (from its stream or from the replies).
BestFiveTrade NewestTradeOf(const std::string& symbol);

class BestFiveBook {
public:
    // (price, volume) from the best level out.
    using Levels = std::vector<std::pair<float, float>>;
    // How far a book may stand behind the newest trade, in seconds of the market's time, before the
    // trade's best levels are taken instead: a book follows every trade within moments while its
    // stream runs.
    static constexpr int kBehindSeconds = 5;

    // Empties the book and forgets its symbol.
    void Clear();
    bool Empty() const { return bids.empty() && asks.empty(); }
    // Copies the symbol's book from its stream subscription with the subscription's own age (the
    // newest trade when the stream brought it). False, the book left as it was, when there is no
    // subscription, or when keepWhileEmpty and the subscription holds no depth yet; the symbol is the
    // book's either way.
    bool Refresh(const std::string& of, bool keepWhileEmpty);
    // The book to show against a trade: this one, unless it is empty, or stands more than
    // kBehindSeconds behind the trade (whatever its levels); then the trade's bid and ask as the
    // only levels, their volumes and totals unknown. A trade without a bid and an ask changes
    // nothing, nor does a book of no known age.
    BestFiveBook Against(const BestFiveTrade& trade) const;
    // Against the newest trade of the book's symbol (the book itself without a symbol), marked old
    // when it is the book's own (or none) and the symbol's book stream is away.
    BestFiveBook Shown() const;
    // The totals and the bar scale from the levels: each volume counted rounded to a whole lot; the
    // scale is the largest volume, a bid level counting truncated and an ask level rounded.
    void Recount();

    // The volume texts of the two boards: lots grouped by thousands ("1,234"), or shares shown in
    // lots of a thousand with three decimals ("1.500", "0.239").
    static std::string GroupedVolume(int32_t volume);
    static std::string VolumeInLots(int32_t shares);

    Levels bids;
    Levels asks;
    int32_t bidTotal { 0 };
    int32_t askTotal { 0 };
    int32_t largestVolume { 0 };
    std::string symbol;
    // The time of the symbol's newest trade when the stream brought the levels (empty: none known).
    std::string tradeTime;
    // False for the levels of a trade: no volume, and so no total, is known of them.
    bool volumesKnown { true };
    // The levels stand behind the market, their stream away (Shown): none of them is drawn.
    bool old { false };
};

// How a screen shows its book.
struct BestFiveLook {
    double reference { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    // The emerging board boxes every price at or beyond a limit; the listed board only a price
    // within a hair of it.
    bool beyondLimits { false };
    // The selling share of the day's volume in percent.
    float sellPercent { 50 };
    // The day's sell/buy came: only then does the share bar show (above the no-data label while the
    // book is empty). Before it there is no split to tell, and none is drawn.
    bool shareKnown { false };
    // A level's volume (one lot or more; a smaller one shows "- -") and the totals.
    std::function<std::string(int32_t volume)> volumeText { BestFiveBook::GroupedVolume };
};

// The book as shown (BestFiveBook::Shown), under the share bar when the look knows the day's share.
// Nothing without a panel; only the no-data label (and the share bar) while the book is empty; the
// same for an old book, the label then saying that the quotes are away.
void DrawBestFiveLadder(ChartPainter& painter, const BestFiveStamps& stamps, const BestFiveBook& book, const BestFiveLook& look);
