#pragma once
// The five-level order book of the stock a chart screen shows, as the screens beside a chart draw
// it: the buy and sell levels copied from the stock's best-five subscription (best level first),
// their totals and the largest volume that scales the volume bars, and the drawing of the book on
// the layout's template controls (the buy/sell share bar, the framed column titles, one row per
// level with its volume bar, volume and price, the totals under a line).
//
// The screen takes the subscription through its own set (CustomUI::Subscriptions) and calls
// Refresh when the stream names its key; the book draws only from its own copies. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ChartPainter;
class UI;
class VC_Control;
class VC_Label;

// The template controls of a book, bound by their layout names and hidden; any may be missing.
struct BestFiveBookControls {
    VC_Control* greenPanel { nullptr };
    VC_Control* redPanel { nullptr };
    VC_Control* buyPanel { nullptr };
    VC_Control* sellPanel { nullptr };
    VC_Label* buyRateLabel { nullptr };
    VC_Label* sellRateLabel { nullptr };
    VC_Label* buyVTitleLabel { nullptr };
    VC_Label* sellVTitleLabel { nullptr };
    VC_Label* buyTitleLabel { nullptr };
    VC_Label* sellTitleLabel { nullptr };
    VC_Label* buyVLabel { nullptr };
    VC_Label* sellVLabel { nullptr };
    VC_Label* buyLabel { nullptr };
    VC_Label* sellLabel { nullptr };

    // "GreenPanel", "RedPanel", "BuyPanel", "SellPanel", "BuyRateLabel", ... "SellLabel".
    void Bind(UI& screen);
};

// What the prices of a book are measured against.
struct BookPriceLevels {
    double reference { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    // The emerging board marks every price at or beyond a limit; the listed board only a price
    // within a hair of it.
    bool beyondLimits { false };
    // The share of the day's volume traded at the bid, in percent (50 until known).
    float sellShare { 50 };
};

class BestFiveBook {
public:
    using Levels = std::vector<std::pair<float, float>>;

    void Clear();
    bool Empty() const { return buy.empty() && sell.empty(); }
    // Copies the symbol's book from its stream subscription. False, the book left as it was, when
    // there is no subscription, or when keepWhileEmpty and the subscription holds no depth yet.
    bool Refresh(const std::string& symbol, bool keepWhileEmpty);
    // The totals and the bar scale from the levels: each volume counted rounded to a whole lot; the
    // scale is the largest volume, a buy level counting truncated and a sell level rounded.
    void Recount();
    // Draws the book on the panel; nothing while both sides are empty.
    void Draw(ChartPainter& painter, const BestFiveBookControls& controls, const VC_Control& panel,
        const BookPriceLevels& levels, const std::function<std::string(int32_t)>& volumeText) const;

    // The volume texts of the two boards: lots grouped by thousands ("1,234"), or shares shown in
    // lots of a thousand with the decimals they need ("1.5", "1.234"). A level below one shows "- -".
    static std::string GroupedVolume(int32_t volume);
    static std::string VolumeInLots(int32_t shares);

    Levels buy;
    Levels sell;
    int32_t buyTotal { 0 };
    int32_t sellTotal { 0 };
    int32_t maxVolume { 0 };
};
