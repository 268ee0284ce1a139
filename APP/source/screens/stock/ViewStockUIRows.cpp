// The stock list's rows: made from the stock table, replaced by the plain loaders, and given their
// product-mode feeds.
#include "screens/stock/ViewStockUI.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/ConvertibleBondPreset.h"
#include "data/GameCenter.h"
#include "data/GeneRecords.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kNumberFormat = 9;
constexpr int kGeneProduct = 6;
constexpr int kWarningTopicCount = 9;
constexpr int kWarningLabelBase = 2000;
constexpr float kSelectionPause = 0.5f;
constexpr float kFirstRequests = 0.5f;
constexpr float kRequestSoon = 0.1f;

// Gives null both for a symbol the table lacks and for a record of another type, so callers test
// the result before they read it.
const StockPreset* FindStock(const std::string& symbol)
{
    return dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
}

// Seconds from the moment a date-time text of the bond table names to now.
double SecondsSince(const std::string& text, std::tm& now)
{
    std::tm moment {};
    ExtractDateTime(text, moment);
    return DiffTime(now, moment);
}

} // namespace

// With reuse set, a symbol already listed gives back its present row unchanged, and order is
// ignored. Null means the stock is not in the table or its IsListed is outside 1 to 3. The
// returned pointer survives later additions, because m_rows holds unique_ptrs and growing the
// vector moves those, not the rows; ClearRows ends its life.
MyStockInfo* ViewStockUI::AddRow(const std::string& symbol, int order, bool reuse)
{
    if (reuse) {
        if (MyStockInfo* row = FindRow(symbol))
            return row;
    }
    const StockPreset* stock = FindStock(symbol);
    if (!stock || stock->IsListed < 1 || stock->IsListed > 3)
        return nullptr;
    auto row = std::make_unique<MyStockInfo>();
    row->symbol = symbol;
    row->FillFromPreset(*stock, true);
    row->order = order;
    row->UpdateFromStream();
    m_rows.push_back(std::move(row));
    m_rowSymbols.insert(symbol);
    return m_rows.back().get();
}

// Takes a finished row as it is, without the table lookup or the duplicate test of AddRow, so the
// caller must see to it that the symbol is not listed yet.
MyStockInfo& ViewStockUI::AppendRow(MyStockInfo row)
{
    // The symbol has to be recorded before the next line, which moves the row and its symbol away.
    m_rowSymbols.insert(row.symbol);
    m_rows.push_back(std::make_unique<MyStockInfo>(std::move(row)));
    return *m_rows.back();
}

// Makes each row's order equal to its present position, so it belongs after a sort whose result is
// to be kept.
void ViewStockUI::RenumberRows()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->order = static_cast<int>(i);
}

MyStockInfo* ViewStockUI::GetRow(int index) const
{
    return index >= 0 && index < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(index)].get() : nullptr;
}

MyStockInfo* ViewStockUI::FindRow(const std::string& symbol) const
{
    for (const auto& row : m_rows) {
        if (row->symbol == symbol)
            return row.get();
    }
    return nullptr;
}

void ViewStockUI::ClearRows()
{
    // Keys are released while the rows still exist; after the clear below there would be nothing
    // left to read them from.
    for (auto& row : m_rows)
        ReleaseRowKeys(*row);
    m_rows.clear();
    m_rowSymbols.clear();
    // The pressed row belonged to the list just destroyed, so keeping the pointer would leave it
    // dangling.
    m_pressedRow = nullptr;
    m_symbolsRequestBody.clear();
    m_bondsAwaitToken = false;
    ArmSymbolsRequest(0);
    m_countdowns.keyStepGuard = kSelectionPause;
    m_minuteKSymbols.clear();
    m_sellBuyAsked.clear();
    m_countdowns.sellBuy = kFirstRequests;
    m_countdowns.minuteK = kFirstRequests;
    SetScrollOffset(0);
    // The load the owner announced has begun: its place comes back once it is done.
    m_keptPlaceLoading = m_keptPlace.has_value();
}

// Sorting and restoring the selection also happen without bound controls; just the filter bar and
// header buttons need them.
void ViewStockUI::FinishLoad(bool keepOpen)
{
    if (m_bound) {
        HideFilterBar();
        ShowHeaderButtons(6, 7);
    }
    SortRows();
    RestoreSelection(keepOpen);
}

void ViewStockUI::SetStockList(const std::vector<std::string>& symbols, bool keepOpen)
{
    ClearRows();
    // The order is the index in the given list, so a repeated or refused symbol leaves a gap: with
    // A, A, B the rows get orders 0 and 2.
    for (size_t i = 0; i < symbols.size(); ++i)
        AddRow(symbols[i], static_cast<int>(i), true);
    FinishLoad(keepOpen);
    GameCenter* hub = Hub();
    if (ProductMode() != kGeneProduct || !hub)
        return;
    std::string missing;
    for (const std::string& symbol : symbols) {
        // Stocks whose gene record the hub already holds are left out, so the request names just
        // the rest, separated by commas.
        if (hub->geneStockList.FindByKey(symbol))
            continue;
        if (!missing.empty())
            missing += ",";
        missing += symbol;
    }
    hub->RequestKestrinGene95(missing, false, GetClassName());
}

// Adds one signal to the list without clearing it, so a loader can call it once per signal. If the
// first call names X and Y and the second Y and Z, the rows are X, Y, Z and Y carries both texts.
// The id and text lists are filled in step, so equal indexes belong together.
void ViewStockUI::AddSignalToRows(int kind, int textId, const std::deque<std::string>& symbols)
{
    const std::string text = GetString(textId);
    for (size_t i = 0; i < symbols.size(); ++i) {
        bool matched = false;
        for (auto& row : m_rows) {
            if (row->symbol != symbols[i])
                continue;
            row->signalTextIds.push_back(textId);
            row->signalTexts.push_back(text);
            matched = true;
        }
        if (matched)
            continue;
        // A new row comes after every row already listed, whichever source named the others, so
        // that the loaders' order is the order of first mention.
        if (MyStockInfo* row = AddRow(symbols[i], static_cast<int>(m_rows.size()), true)) {
            // The kind is set just by the signal that creates the row; a later signal for the same
            // stock adds its text and leaves the kind alone.
            row->signalKind = kind;
            row->signalTextIds.push_back(textId);
            row->signalTexts.push_back(text);
        }
    }
}

// The flat list is read in threes: stock symbol, cell key, new value. Cells are found by key,
// which PrepareSymbolsRequest sets to the bond's cbId; a triple that fits no row or cell has no
// effect.
void ViewStockUI::SetCellValues(const std::vector<std::string>& triples)
{
    // Adding 2 to the index, not subtracting it from the unsigned size, keeps an empty list from
    // wrapping round. An incomplete tail is ignored: of seven texts the last is not read.
    for (size_t i = 0; i + 2 < triples.size(); i += 3) {
        for (auto& row : m_rows) {
            if (row->symbol != triples[i])
                continue;
            for (StockCell& cell : row->cells) {
                if (cell.key == triples[i + 1]) {
                    cell.value = triples[i + 2];
                    break;
                }
            }
        }
    }
}

void ViewStockUI::CollectSymbols(std::vector<std::string>& symbols) const
{
    for (const auto& row : m_rows)
        symbols.push_back(row->symbol);
}

bool ViewStockUI::RequestHighLowMatch()
{
    GameCenter* hub = Hub();
    if (!hub)
        return false;
    std::vector<std::string> symbols;
    CollectSymbols(symbols);
    return hub->RequestOstrelHighLowMatch(symbols, true, GetClassName());
}

// Gives rows with a bond code one cell for each bond that has not expired, then prepares a request
// body with those bond ids and arms its timer. Cells are appended, so it expects rows fresh from a
// load.
void ViewStockUI::PrepareSymbolsRequest()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    std::vector<std::string> bondIds;
    PresetDB& bonds = GetConvertibleBondTable();
    for (auto& row : m_rows) {
        if (row->bondCode.empty())
            continue;
        PresetDB::Cursor cursor;
        // The symbol travels to the matcher as a bare pointer in an integer, so the row's string
        // must stay unchanged until the cursor walk ends.
        for (BasePreset* record = bonds.FindFirstFrom(&ConvertibleBondPreset::MatchStockId,
                 reinterpret_cast<intptr_t>(row->symbol.c_str()), cursor);
             record; record = bonds.FindNextFrom(cursor)) {
            const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
            if (!bond)
                continue;
            // A text of nine characters or fewer is too short for a full date such as 2030/01/31
            // and counts as no expiry, so the bond stays.
            if (bond->expiryDate.size() > 9 && SecondsSince(bond->expiryDate, now) > 0)
                continue;
            StockCell cell;
            cell.title = bond->name;
            cell.key = bond->cbId;
            // Here a short text has the opposite effect: without a listing date the bond gets its
            // cell but is not active.
            cell.active = bond->listingDate.size() > 9 && SecondsSince(bond->listingDate, now) >= 0;
            cell.value = GetString(kNumberFormat, static_cast<double>(bond->lastClose));
            row->cells.push_back(std::move(cell));
            bondIds.push_back(bond->cbId);
        }
    }
    m_symbolsRequestBody = GameCenter::SymbolsBody(bondIds);
    ArmSymbolsRequest(kRequestSoon);
}

void ViewStockUI::MarkRowsByKeySet(const std::set<int32_t>& keys)
{
    for (auto& row : m_rows) {
        // A row without levels has no key, so no set shows it.
        if (row->historyLines <= 0) {
            row->visible = false;
            continue;
        }
        // The key is one bit for the number of levels plus the signal kind: 3 levels and kind 16
        // give 4 + 16 = 20. The mask keeps the shift below 32, and the unsigned type keeps bit 31
        // clear of signed overflow.
        const uint32_t bit = 1u << (static_cast<uint32_t>(row->historyLines - 1) & 31u);
        row->visible = keys.count(static_cast<int32_t>(bit + static_cast<uint32_t>(row->signalKind))) != 0;
    }
    if (m_bound)
        ShowHeaderButtons(6, 7);
    SortRows();
}

void ViewStockUI::StartWarningTopics()
{
    // Set before the early return, so a repeated call still marks the lines for renewal while the
    // existing topic items are kept.
    m_warningLinesDirty = true;
    if (!m_topicItems.empty())
        return;
    for (int n = 1; n <= kWarningTopicCount; ++n) {
        auto item = std::make_unique<TopicItem>();
        char topic[32];
        // The number is padded to two digits: n = 3 gives /topic/warning03 and label text 2003.
        std::snprintf(topic, sizeof topic, "/topic/warning%02d", n);
        item->topic = topic;
        item->labelTextId = kWarningLabelBase + n;
        m_topicItems.push_back(std::move(item));
    }
}

void ViewStockUI::ClearTopicItems()
{
    ReleaseTopicItemKeys();
    m_topicItems.clear();
}

void ViewStockUI::SubscribeCowBearTopics()
{
    m_tavSymbols.clear();
    ArmStrategy0905(kRequestSoon);
    m_countdowns.longShort = 0;
    m_countdowns.joker = 0;
    for (auto& row : m_rows) {
        // The old topic must be released before the lines below overwrite its name.
        ReleaseTopic(row->cowBearTopic, row->cowBearMessage);
        row->cowBearFeed = true;
        row->cowBearTopic = "/topic/cowbear." + row->symbol;
        if (!m_tavSymbols.empty())
            m_tavSymbols += ",";
        m_tavSymbols += row->symbol;
    }
    if (m_bound)
        ShowHeaderButtons(4, 5);
    SortRows();
}

void ViewStockUI::SubscribeKamaTopics()
{
    for (auto& row : m_rows) {
        ReleaseTopic(row->kamaTopic, row->kamaMessage);
        ReleaseTopic(row->scoringTopic, row->scoringMessage);
        row->kamaFeed = true;
        row->kamaTopic = "/topic/kama." + row->symbol;
        row->scoringTopic = "/topic/scoringTable." + row->symbol;
    }
}

void ViewStockUI::RefreshMarketTags()
{
    for (auto& row : m_rows) {
        const StockPreset* stock = FindStock(row->symbol);
        // Rows with IsListed 3, which AddRow accepts, keep the tags and valuation they were made
        // with.
        if (stock && (stock->IsListed == 1 || stock->IsListed == 2)) {
            row->ApplyPresetTags(*stock);
            // The day's valuations came after the rows were made from the shipped table.
            row->ApplyValuation(*stock);
        }
    }
}
