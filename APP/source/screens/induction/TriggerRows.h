#pragma once
// The rows of a strategy trigger list, built from the data hub's strategy-history records: each
// signal's title (from the string table's strategy titles, else the record's own name) in red for
// a long strategy and green for a short one, its date and time, price and change; newest first;
// filtered by strategy type; laid out top to bottom under a date header each time the date changes.
//
// The string table holds the titles and the type lists:
//   - text 40000: the number N of titles; title i (0 <= i < N) is text 40001 + 3i, its strategy id
//     text 40002 + 3i and its direction text 40003 + 3i (0 long, anything else short);
//   - the filter tabs 1 and 2 list strategy types: each text C of their tables gives the type whose
//     id is text C + 1, shown as a group prefix (text 19 or 20) followed by text C.
#include "data/GameCenter.h"
#include "Plinth/display/ColorF.h"
#include "screens/induction/SignalType.h"
#include "screens/induction/TriggerRecord.h"

#include <string>
#include <vector>

class ChartPainter;
class VC_Control;
class VC_Label;

struct StrategyTitle {
    std::string title;
    std::string strategyId;
    int direction { 0 };
};

// A count in the table beyond this is taken as this many titles.
inline constexpr int kMaxStrategyTitles = 1000;

// The titles of the string table, in table order: the count in text countText, then three texts
// a title from countText + 1 (the Tav product's table starts at 40200).
std::vector<StrategyTitle> LoadStrategyTitles(int countText = 40000);

// The row of one signal; false for a record without a full date and time (12 characters of
// "YYYYMMDDhhmm" at least).
bool MakeTriggerRow(const GameCenter::StrategyHistory& record, const std::vector<StrategyTitle>& titles,
    TriggerRecord& row);

// Newest first: the larger date and time first, then the larger strategy id.
void SortTriggerRows(std::vector<TriggerRecord>& rows);

// The strategy types of filter tab 1 or 2, in list order; none for any other tab.
std::vector<SignalType> SignalTypesOfTab(int tab);

// Every row shown (null), or only the rows of the strategy id.
void FilterTriggerRows(std::vector<TriggerRecord>& rows, const std::string* strategyId);

// Places the shown rows one under the other, rowHeight apart, and marks the first shown row of
// each date as its header; the height of the rows placed.
int LayoutTriggerRows(std::vector<TriggerRecord>& rows, int rowHeight);

// The layout's templates of a row: the date header's side strip and caption, the separator of the
// other rows, and the row's labels.
struct TriggerRowTemplates {
    VC_Control* triggerPanel { nullptr };
    VC_Label* triggerLabel { nullptr };
    VC_Control* linePanel { nullptr };
    VC_Label* nameLabel { nullptr };
    VC_Label* scoutLabel { nullptr }; // the title of scout rows (nameLabel when null)
    VC_Label* messageLabel { nullptr };
    VC_Label* stateLabel { nullptr };
    VC_Label* timeLabel { nullptr };
    VC_Label* priceLabel { nullptr };
    VC_Label* decLabel { nullptr };
    // The time label on every row with the row's time, empty or not (the LM list's rows carry none);
    // otherwise only a time outside the 14 o'clock hour is shown.
    bool timeOnEveryRow { false };
};

// Stamps the shown rows that meet a list of the given height, each template moved down by the
// row's top less the offset (the scroll position).
void StampTriggerRows(ChartPainter& painter, const std::vector<TriggerRecord>& rows, const TriggerRowTemplates& templates,
    int offset, int listHeight);

// The colour of a packed 0xBBGGRR value, opaque.
ColorF PackedRgbColour(int32_t packed);
