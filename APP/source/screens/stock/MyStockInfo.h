#pragma once
// One row of the stock list (and the record of a page frame's opened stock): the quote block of
// the stock with what the list shows beside it. From the stock table: EPS and PER with their texts,
// tags, the stock's convertible bond. From the loaders: a coloured note, the latest signal and its
// history, signal texts, bond cells, strategy values. From the feeds: alert prices, warning lines,
// the strategy marks with attack, volume ratio, stars and gold, and the three topic slots (cow-bear,
// kama, scoring table), each with its topic, the subscription id that carries it (empty while not
// subscribed), the seconds waited for a first message and whether one was applied.
//
// A plain value: copies copy every field. Rows are made and deleted as this type (the base has no
// virtual destructor), so the class is final. Main thread only.
#include "screens/stock/RowHistory.h"
#include "screens/stock/StockCell.h"
#include "Plinth/ui/LabelCellLayout.h"
#include "ui/StockInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class StockPreset;
struct SignalFilterSettings;

class MyStockInfo final : public StockInfo {
public:
    // The five marks of the strip: the first is also the cow/bear direction (0 none, 1 cow, 2 bear).
    enum Mark : int { MarkCow = 0, MarkPriority = 1, MarkBird = 2, MarkCrown = 3, MarkSpades = 4 };

    // The stock-table fill of a new row: symbol and key, name, market (when setMarket), industry,
    // EPS and PER with their texts, the tags, the bond, the shares.
    void FillFromPreset(const StockPreset& stock, bool setMarket);
    // The tags and the bond again from a refreshed stock table (the tag texts are rebuilt whole).
    void ApplyPresetTags(const StockPreset& stock);
    // The table's EPS and P/E with their texts (the day's, once the valuations came; a figure the
    // table has not, 0, shows no text).
    void ApplyValuation(const StockPreset& stock);

    // A cow-bear message (the body after JSON unescaping, possibly wrapped in {"content":"..."}):
    // attack, volume ratio, stars, gold, and the cow and priority marks against the thresholds.
    // A body shorter than 12 characters does nothing; one that does not parse only counts as a
    // message received.
    void ParseSignalMessage(const std::string& body, const SignalFilterSettings& settings);
    // The value of a kama or scoring-table message: the text, and the number at its start.
    void ApplyKamaMessage(const std::string& body);
    void ApplyScoringMessage(const std::string& body);
    // The quote reset of the daily reset and of a lost stream: the quote, its stream slot and the
    // three topic subscription ids emptied, so every feed subscribes again; the cow-bear signal
    // dropped when it came on another market day than the one the services tell now.
    void ResetQuote();
    // No cow-bear message taken: attack, volume ratio, stars, gold and the cow and priority marks.
    void ClearCowBearSignal();

    // Marks from strategy matches: 901 and 902 the bird (1 long, 2 short) when the attack reaches
    // the side's threshold; 903/904 and then 905/906 the crown; 907 to 910 the spades (1 to 4).
    void SetBirdMark(int code, const SignalFilterSettings& settings);
    void SetCrownMark(const std::string& codes);
    void SetSpadesMark(int code);
    // Shaded (stale) when the code's side has a threshold the attack does not reach.
    bool UpdateDimmed(const std::string& code, const SignalFilterSettings& settings);
    // The traded-value, change and day-trading filters.
    bool PassesSignalFilter(const StockPreset& stock, const SignalFilterSettings& settings) const;

    // The price's change from the day's open (OpenPrice) in percent (0 without an open).
    float ChangeFromOpen() const;

    // The price-earnings ratio of the price the row shows: that price over the EPS once both are
    // known, else the ratio the valuations gave (per, 0 for none), and its caption as the row
    // writes it (perText without a price to take it from).
    float ShownPer() const;
    std::string ShownPerText() const;

    // The laid-out captions of the row as the list last drew them, in drawing order.
    std::vector<LabelCellLayout> cellLayouts;
    // The stock's industry, whose page a tap on it opens.
    std::string industryName;
    int32_t layoutExtent { 0 };
    int32_t noteColor { 0 };
    std::string note;
    float eps { 0 };
    std::string epsText;
    float per { 0 };
    std::string perText;
    std::string signalTime;
    std::string signalDate;
    float signalPrice { 0 };
    float signalChange { 0 };
    float signalChangePercent { 0 };
    float alertHigh { 9999.0f };
    float alertLow { -9999.0f };
    bool kamaFeed { false };
    std::string kamaMessage;
    std::string kamaTopic;
    float kamaMessageAge { 0 };
    bool kamaValueSet { false };
    std::string kamaValueText;
    float kamaValue { 0 };
    std::string scoringMessage;
    std::string scoringTopic;
    float scoringMessageAge { 0 };
    bool scoringValueSet { false };
    std::string scoringValueText;
    int32_t scoringValue { 0 };
    float value3 { 0 };
    float value4 { 0 };
    // Who made the row's signal: texts drawn red for 0, green for 1, white otherwise.
    int32_t signalKind { 0 };
    // Above 0: every history entry takes a second line (also the row's level in key filters).
    int32_t historyLines { 0 };
    std::vector<std::string> warningLines;
    bool cowBearFeed { false };
    std::array<int32_t, 5> markLevels {};
    std::string conditionText;
    float attack { 0 };
    std::string attackText;
    // When not empty, volumePercent is shown.
    std::string volumeLabel;
    float volumePercent { 0 };
    int32_t starCount { 0 };
    int32_t barCount { 0 };
    std::string cowBearMessage;
    std::string cowBearTopic;
    float cowBearMessageAge { 0 };
    std::string strategyId;
    bool cowBearParsed { false };
    // The market day the signal came on (MainMarketDay).
    std::string cowBearDay;
    std::string bondCode;
    std::string bondReceiveDate;
    std::vector<StockCell> cells;
    std::vector<RowHistory> history;
    std::vector<int32_t> signalTextIds;
    std::vector<std::string> signalTexts;
    int32_t detailHeight { 0 };
};
