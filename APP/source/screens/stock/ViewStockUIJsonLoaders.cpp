// The stock list from a topic's whole stock list as JSON ({"stocks":[...]}): the volume-energy,
// energy-surge and scout pages.
#include "screens/stock/ViewStockUI.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "data/GameCenter.h"
#include "data/RecordFields.h"
#include "data/StockListRecords.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"

namespace {

constexpr int kStrongEnergyText = 2552;
constexpr int kEnergyText = 2551;
constexpr int kChangeFromOpenText = 2553;
constexpr int kEnergyKind = 2;
constexpr int kLongKind = 16;
constexpr int kShortKind = 32;
// A signal time: the date in its first 10 characters, the time from the 12th.
constexpr size_t kDateLength = 10;
constexpr size_t kTimeStart = 11;

// The body parsed, re-encoded first when asked; false when it does not parse.
bool ParseBody(const std::string& body, bool reencode, TreeNode& tree)
{
    std::string text = body;
    if (reencode && !DecodeUtf8Text(body, text, false))
        return false;
    return JsonDocument(&tree).ParseObject(text);
}

// The signal of an item that has a "time": date, time and the three values that are present. False
// for an item without a time long enough to hold both.
bool ReadItemSignal(TreeNode& item, MyStockInfo& row)
{
    std::string time;
    if (!ReadMember(item, "time", time) || time.size() < kTimeStart)
        return false;
    row.signalDate = time.substr(0, kDateLength);
    row.signalTime = time.substr(kTimeStart);
    ReadMember(item, "price", row.signalPrice);
    ReadMember(item, "pxSpread", row.signalChange);
    ReadMember(item, "pxSpreadRate", row.signalChangePercent);
    return true;
}

RowHistory SignalEntry(const MyStockInfo& row, bool showDate)
{
    RowHistory entry;
    entry.time = row.signalTime;
    entry.date = row.signalDate;
    entry.price = row.signalPrice;
    entry.change = row.signalChange;
    entry.changePercent = row.signalChangePercent;
    entry.showDate = showDate;
    return entry;
}

// The scout warning of a type text: its kind (long 16, short 32, else 0) and the text id of its
// period (0 for one not known). False for no type: an empty one, or a long or short one too short
// to hold its period.
bool ReadScoutType(const std::string& type, int& kind, int& textId)
{
    kind = 0;
    textId = 0;
    if (type.empty())
        return false;
    const char side = type.front();
    if (side != 'l' && side != 's')
        return true;
    const size_t periodStart = side == 'l' ? 4 : 5;
    if (type.size() < periodStart)
        return false;
    kind = side == 'l' ? kLongKind : kShortKind;
    const std::string period = type.substr(periodStart);
    const int base = side == 'l' ? 6991 : 6995;
    if (period == "30")
        textId = base;
    else if (period == "60")
        textId = base + 1;
    else if (period == "120")
        textId = base + 2;
    else if (period == "15")
        textId = base + 3;
    return true;
}

// Each item of the array that names a stock ("stockNo") becomes a row at the next index; each(item,
// row) then runs for the rows whose item holds a signal, read into the row.
template <typename Each>
void AddSignalRows(ViewStockUI& list, TreeNode& tree, const char* array, int& index, Each&& each)
{
    for (TreeNode* item = tree.FindChild(array); item; item = tree.FindNext()) {
        std::string symbol;
        if (!ReadMember(*item, "stockNo", symbol))
            continue;
        MyStockInfo* row = list.AddRow(symbol, index, true);
        if (!row)
            continue;
        ++index;
        if (ReadItemSignal(*item, *row))
            each(*item, *row);
    }
}

// The row's quote from the stream, and its signal, dated, added to its history.
void AddDatedSignal(TreeNode&, MyStockInfo& row)
{
    row.UpdateFromStream();
    row.history.push_back(SignalEntry(row, true));
}

} // namespace

void ViewStockUI::FinishJsonLoad()
{
    if (m_bound) {
        EndListAtFilterBar(true);
        HideFilterBar();
        ShowHeaderButtons(6, 7);
    }
    SortRows();
    RestoreSelection();
}

void ViewStockUI::LoadVolumeEnergyStocks(const std::string& body)
{
    ClearRows();
    TreeNode tree;
    if (!body.empty() && ParseBody(body, true, tree)) {
        int index = 0;
        for (TreeNode* item = tree.FindChild("stocks"); item; item = tree.FindNext(), ++index) {
            std::string symbol;
            if (!ReadMember(*item, "stockNo", symbol))
                continue;
            MyStockInfo* row = AddRow(symbol, index, true);
            if (!row)
                continue;
            // Each message replaces the row's lines whole, so ids and texts stay in step.
            row->signalTextIds.clear();
            row->signalTexts.clear();
            // With its decimals, which count against the bounds (1.85 is above 1.8).
            double power = 0;
            ReadMember(*item, "power", power);
            row->signalKind = kEnergyKind;
            const int level = power > 3 ? kStrongEnergyText : power > 1.8 ? kEnergyText : 0;
            if (level != 0) {
                row->signalTextIds.push_back(level);
                row->signalTexts.push_back(GetString(level));
            }
            row->signalTextIds.push_back(kChangeFromOpenText);
            row->signalTexts.push_back(GetString(kChangeFromOpenText, 0));
        }
    }
    FinishJsonLoad();
}

void ViewStockUI::LoadBrixStocks(const std::string& body)
{
    ClearRows();
    TreeNode tree;
    if (ParseBody(body, true, tree)) {
        int index = 0;
        for (const char* array : { "stocks", "data" })
            AddSignalRows(*this, tree, array, index, AddDatedSignal);
    }
    SortRowsBySignalTime();
    RenumberRows();
    FinishJsonLoad();
}

void ViewStockUI::LoadBrixStockList(const std::string& body, bool mergeEnergySurge)
{
    ClearRows();
    TreeNode tree;
    int index = 0;
    if (ParseBody(body, true, tree))
        AddSignalRows(*this, tree, "stocks", index, AddDatedSignal);
    GameCenter* hub = Hub();
    for (int i = 0; mergeEnergySurge && hub && i < hub->energySurgeAllList.Count(); ++i) {
        RefPtr<GameCenter::EnergySurgeLog> record = hub->energySurgeAllList.At(static_cast<size_t>(i));
        if (!record || record->triggerTime.size() < kTimeStart)
            continue;
        MyStockInfo surge;
        surge.signalDate = record->triggerTime.substr(0, kDateLength);
        surge.signalTime = record->triggerTime.substr(kTimeStart);
        surge.signalPrice = record->triggerPrice;
        surge.signalChange = record->pxSpread;
        surge.signalChangePercent = record->pxSpreadRate;
        if (MyStockInfo* row = FindRow(record->stockNo)) {
            if (!row->history.empty() && row->signalDate == surge.signalDate)
                continue;
            row->history.push_back(SignalEntry(surge, true));
            continue;
        }
        MyStockInfo* row = AddRow(record->stockNo, index, true);
        if (!row)
            continue;
        row->signalDate = surge.signalDate;
        row->signalTime = surge.signalTime;
        row->signalPrice = surge.signalPrice;
        row->signalChange = surge.signalChange;
        row->signalChangePercent = surge.signalChangePercent;
        row->UpdateFromStream();
        row->history.push_back(SignalEntry(*row, true));
    }
    SortRowsBySignalTime();
    FinishJsonLoad();
}

void ViewStockUI::LoadScoutStocks(const std::string& body)
{
    ClearRows();
    TreeNode tree;
    if (ParseBody(body, false, tree)) {
        int index = 0;
        AddSignalRows(*this, tree, "stocks", index, [](TreeNode& item, MyStockInfo& row) {
            RowHistory entry = SignalEntry(row, false);
            std::string type;
            ReadMember(item, "type", type);
            int kind = 0;
            int textId = 0;
            if (ReadScoutType(type, kind, textId)) {
                entry.text2 = std::string(row.history.size() + 1, type.front());
                entry.text1 = GetString(textId);
            }
            row.history.insert(row.history.begin(), std::move(entry));
            row.historyLines = static_cast<int32_t>(row.history.size());
            row.signalKind = kind;
        });
    }
    for (auto& row : m_rows) {
        if (!row->history.empty())
            row->history.front().showDate = true;
    }
    SortRowsBySignalTime();
    RenumberRows();
    FinishJsonLoad();
}
