// The rows of the ranking lists: filling them from the data hub, their live quotes, drawing,
// sorting and the row under a point.
#include "screens/rankings/TopLegalUI.h"

#include "screens/rankings/RankingRowUpkeep.h"

#include "data/ChipsRecords.h"
#include "data/GameCenter.h"
#include "data/LegalRankingTable.h"
#include "data/StockPreset.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/NumberFormat.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ChartPainter.h"
#include "ui/MarketColours.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// These are numbers that GetString() looks texts up by. The first two are passed together with a
// value to put into the text, while the unit is fetched alone and appended to the volume.
constexpr int kNumberText = 9;
constexpr int kCountText = 16;
constexpr int kVolumeUnitText = 50;
// The first sort state of each list, and the row kind it is drawn with.
constexpr int kFirstArrow[TopLegalUI::kListCount] = { 0, 2, 6, 8, 0, 6, 0, 6 };
// Minus one draws only the name, the quote and the volume. Kind 0 adds four cells from the live
// quote and the net record. Kinds 1 and 2 add four from the main-force record, the first of them a
// plain number (1) or an amount (2).
constexpr int kRowKind[TopLegalUI::kListCount] = { -1, -1, -1, -1, 0, 0, 1, 2 };
// The states of a button family run on from its entry here. The slots are shared between list
// types: column 0 of list 1 and column 2 of list 4 both use state 2, so a start changed here must
// agree with the first-arrow table.
constexpr int kFirstState[4] = { 0, 2, 6, 8 };

// Gives null both for an unknown symbol and, through the dynamic_cast, for an entry of another
// type. The fills skip a record whose stock is null.
const StockPreset* FindStock(const std::string& symbol)
{
    return dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
}

using Key = std::function<double(const RankingRow&)>;

// Rows without a change percentage go last whichever way the list is sorted.
void SortBy(TopLegalUI::Rows& rows, const Key& key, bool descending, bool byChange)
{
    // The comparison is strict, as std::stable_sort requires, so two equal keys are "not before"
    // each other both ways. Being stable, the sort leaves such rows in the order they already had
    // and repeated sorts don't shuffle them.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        if (byChange && a->hasChange != b->hasChange)
            return a->hasChange;
        const double ka = key(*a);
        const double kb = key(*b);
        return descending ? ka > kb : ka < kb;
    });
}

// The column is counted from the list's first arrow, and the same number reads another field for
// another list type. The integer figures are widened to double so that one comparison serves every
// column.
Key ColumnKey(int listType, TopLegalUI::List list, int column)
{
    switch (column) {
    case 0:
        return [](const RankingRow& r) { return static_cast<double>(r.changePercent); };
    case 1:
        return [](const RankingRow& r) { return static_cast<double>(r.rankValue); };
    case 2:
        // Tested before the list type because the two main-force lists fill different fields: this
        // one sets only the amount, the ratio list only the number. Sorting by the field left
        // unset would compare nothing useful.
        if (list == TopLegalUI::MainForceBuy)
            return [](const RankingRow& r) { return r.column2Amount; };
        if (listType == 3)
            return [](const RankingRow& r) { return static_cast<double>(r.column2Number); };
        // The change and the price columns sort by what they show.
        return [](const RankingRow& r) { return static_cast<double>(r.ShownChangePercent()); };
    case 3:
        if (listType == 3)
            return [](const RankingRow& r) { return static_cast<double>(r.totalVolume); };
        return [](const RankingRow& r) { return r.ShownPrice(); };
    case 4:
        if (listType == 3)
            return [](const RankingRow& r) { return static_cast<double>(r.mainColumn4Count); };
        return [](const RankingRow& r) { return static_cast<double>(r.column4Count); };
    default:
        if (listType == 3)
            return [](const RankingRow& r) { return static_cast<double>(r.mainColumn5Count); };
        return [](const RankingRow& r) { return static_cast<double>(r.column5Count); };
    }
}

} // namespace

// The name label's height is the height of a row for placing, scrolling, drawing and hit testing
// alike. Without the label it is 0, and PaintList() then finds no row tall enough to draw.
int TopLegalUI::RowHeight() const
{
    return m_nameLabel ? m_nameLabel->GetHeight() : 0;
}

// The list owns its rows, while m_pressedRow only points at one of them. It is dropped before the
// rows are destroyed, otherwise it would dangle after a refill.
void TopLegalUI::ClearRows(List list)
{
    Rows& rows = m_rows[static_cast<std::size_t>(list)];
    for (const auto& row : rows) {
        if (m_pressedRow == row.get())
            m_pressedRow = nullptr;
    }
    rows.clear();
}

void TopLegalUI::RefreshRowQuote(RankingRow& row)
{
    RefreshRankingQuote(*this, row);
}

// Takes ownership of the row and puts it below the present last one. The count is read before the
// row is added: with a height of 20, the third row finds two rows and gets y 40.
void TopLegalUI::AppendRow(Rows& rows, std::unique_ptr<RankingRow> row)
{
    const int height = RowHeight();
    row->y = static_cast<int>(rows.size()) * height;
    row->height = height;
    // The quote is refreshed before the row joins the list, so a sort that follows the fill
    // already has the row's figures to compare.
    RefreshRowQuote(*row);
    rows.push_back(std::move(row));
}

void TopLegalUI::FitScroll(List list, int contentHeight)
{
    VC_Scrollbar* bar = GetListScrollBar(list);
    const VC_Control* panel = m_listPanels[static_cast<std::size_t>(list)];
    if (!bar || !panel)
        return;
    // The range is the part of the content that doesn't fit. 30 rows of 20 in a panel of 400 give
    // 600 - 400 = 200, and content shorter than the panel gives 0 rather than a negative range.
    bar->SetMax(std::max(0, contentHeight - panel->GetHeight()));
    bar->SetPageSize(RowHeight());
}

// The items are a flat run of symbol, value, symbol, value. Returns the height of the rows really
// added, so skipped stocks leave no empty space at the end of the scroll range.
int TopLegalUI::AppendRankingPairs(const std::vector<std::string>& items, Rows& rows)
{
    int height = 0;
    // Testing i + 1 keeps a last symbol without a value from being read past the end: with five
    // items, the pairs at 0 and 2 are used and the item at 4 is left out.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        const StockPreset* stock = FindStock(items[i]);
        if (!stock || (stock->IsListed != 1 && stock->IsListed != 2))
            continue;
        auto row = std::make_unique<RankingRow>();
        row->name = stock->Name;
        row->symbol = items[i];
        // Text that doesn't start with a number becomes 0 through atoi, so the row is still
        // listed. The sign is kept: sorting and colouring depend on it.
        row->rankValue = std::atoi(items[i + 1].c_str());
        AppendRow(rows, std::move(row));
        height += RowHeight();
    }
    return height;
}

void TopLegalUI::FillInvestorLists()
{
    // Another side leaves the lists as they are, since the side is used below as an index into
    // kSides. The same holds without a hub: nothing is cleared before both checks have passed.
    if (m_side != 0 && m_side != 1)
        return;
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    // The table's own copy: the reply handler may replace the hub's at any time.
    const LegalRankingTable table = hub->legalRankingTable.Get();
    const std::string_view period = m_period >= 0 && m_period < kPeriodCount
        ? LegalRankingTable::kPeriods[static_cast<std::size_t>(m_period)]
        : std::string_view();
    // Each cell's label is the day of its figures.
    std::string day;
    for (int list = Foreign; list <= Total; ++list) {
        ClearRows(static_cast<List>(list));
        // The list's number doubles as the index into kGroups, so the List values from Foreign to
        // Total must keep the order of that table.
        const int cell = LegalRankingTable::CellIndex(LegalRankingTable::kGroups[static_cast<std::size_t>(list)],
            LegalRankingTable::kSides[static_cast<std::size_t>(m_side)], period);
        int height = 0;
        // A negative index means there is no such cell. The list then stays cleared, and the
        // height of 0 takes its scroll range back to 0.
        if (cell >= 0) {
            const LegalRankingTable::Cell& entry = table.cells[static_cast<std::size_t>(cell)];
            height = AppendRankingPairs(entry.items, m_rows[static_cast<std::size_t>(list)]);
            if (day.empty())
                day = entry.label;
        }
        FitScroll(static_cast<List>(list), height);
    }
    // The day and the order belong to the list type on show. A fill that arrives while another
    // type shows changes only the rows, not that type's day or sorting.
    if (m_listType == 0) {
        SetFiguresDay(day);
        // A column the trader sorted by stays sorted through another period, side or load.
        KeepShownOrder();
    }
    std::printf("rankings: investor lists filled, side %d period %d, %zu foreign rows\n", m_side, m_period,
        m_rows[Foreign].size());
    std::fflush(stdout);
}

// Unlike the investor fill, this clears both lists before it looks for the hub, so without a hub
// they end up empty instead of keeping old rows.
void TopLegalUI::FillNetSellBuyLists()
{
    ClearRows(TrustNet);
    ClearRows(ForeignNet);
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::size_t side = m_side == 0 ? 0 : 1;
    // Every record names the day of its figures (its first column).
    std::string day;
    const auto fill = [this, &day](LockedRecordList<GameCenter::NetSellBuyInShares>& source, List list) {
        Rows& rows = m_rows[static_cast<std::size_t>(list)];
        for (std::size_t i = 0; i < static_cast<std::size_t>(source.Count()); ++i) {
            RefPtr<GameCenter::NetSellBuyInShares> record = source.At(i);
            if (!record)
                continue;
            // The day is taken before the row is made, so a record that yields no row can still
            // name it. The first day that isn't empty counts for both lists, as the lambda shares
            // it between its two runs.
            if (day.empty())
                day = record->text2;
            std::unique_ptr<RankingRow> row = MakeNetSellBuyRow(*record);
            if (!row)
                continue;
            AppendRow(rows, std::move(row));
        }
        FitScroll(list, static_cast<int>(rows.size()) * RowHeight());
    };
    fill(hub->netSellBuy10025Lists[side], TrustNet);
    fill(hub->netSellBuy10024Lists[side], ForeignNet);
    if (m_listType == 1 || m_listType == 2) {
        SetFiguresDay(day);
        KeepShownOrder();
    }
    std::printf("rankings: net lists filled, side %d, %zu and %zu rows\n", m_side, m_rows[TrustNet].size(),
        m_rows[ForeignNet].size());
    std::fflush(stdout);
}

// Both lists come from the same record type and are filled by one lambda. They differ in the field
// that receives their first number, and that choice must match ColumnKey() and the row kinds that
// DrawRow() tells apart.
void TopLegalUI::FillMainForceLists()
{
    ClearRows(MainForceRatio);
    ClearRows(MainForceBuy);
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    std::string day;
    const auto fill = [this, &day](LockedRecordList<GameCenter::MainforceOverBuyInShares>& source, List list) {
        Rows& rows = m_rows[static_cast<std::size_t>(list)];
        for (std::size_t i = 0; i < static_cast<std::size_t>(source.Count()); ++i) {
            RefPtr<GameCenter::MainforceOverBuyInShares> record = source.At(i);
            if (!record)
                continue;
            if (day.empty())
                day = record->datetime;
            const StockPreset* stock = FindStock(record->symbol);
            if (!stock)
                continue;
            auto row = std::make_unique<RankingRow>();
            row->name = stock->Name;
            row->symbol = record->symbol;
            // Only one of the two fields is set for each list: the ratio list gets a number and
            // the buy list an amount, which DrawRow() multiplies by 1000 before it formats it.
            if (list == MainForceRatio)
                row->column2Number = record->value1;
            else
                row->column2Amount = record->value2;
            row->rankValue = record->intValue1;
            row->mainColumn4Count = record->intValue2;
            row->mainColumn5Count = record->intValue3;
            AppendRow(rows, std::move(row));
        }
        FitScroll(list, static_cast<int>(rows.size()) * RowHeight());
    };
    fill(hub->overBuyD101List, MainForceRatio);
    fill(hub->overBuyD102List, MainForceBuy);
    if (m_listType == 3) {
        SetFiguresDay(day);
        KeepShownOrder();
    }
}

// Runs over the rows of every list, those on hidden panels included, and hands each one the time
// passed since the last call.
void TopLegalUI::KeepSubscriptions(float seconds)
{
    for (Rows& rows : m_rows) {
        for (auto& row : rows)
            KeepRankingSubscription(*this, *row, seconds);
    }
}

// The order of the vector decides where a row stands, and y is only derived from it. After a sort
// the old y values are stale until this has run. Lists on hidden panels are passed over and keep
// theirs.
void TopLegalUI::LayoutRows()
{
    const int height = RowHeight();
    for (int list = 0; list < kListCount; ++list) {
        const VC_Control* panel = m_listPanels[static_cast<std::size_t>(list)];
        if (!panel || !panel->IsVisible())
            continue;
        Rows& rows = m_rows[static_cast<std::size_t>(list)];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i]->y = static_cast<int>(i) * height;
            rows[i]->height = height;
        }
        VC_Scrollbar* bar = GetListScrollBar(static_cast<List>(list));
        if (!bar)
            continue;
        bar->SetMax(std::max(0, static_cast<int>(rows.size()) * height - panel->GetHeight()));
        // The net lists' bars keep the step of their last fill.
        if (list != TrustNet && list != ForeignNet)
            bar->SetPageSize(height);
    }
}

// Leaves half an arrow's width free at the button's right edge. A button at 100 with width 80 and
// an arrow 12 wide give 100 + 80 - 18 = 162, so the arrow ends at 174, 6 short of the button's
// end.
void TopLegalUI::PlaceArrow(int column, VC_Button* button)
{
    VC_Button* arrow = m_arrows[static_cast<std::size_t>(column)];
    if (!arrow || !button)
        return;
    arrow->SetLeft(button->GetLeft() + button->GetWidth() - (3 * arrow->GetWidth()) / 2);
}

void TopLegalUI::OnSortButtonClick(int family, VC_Control* button)
{
    const auto& buttons = m_sortButtons[static_cast<std::size_t>(family)];
    int clicked = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (button && buttons[i] == button)
            clicked = static_cast<int>(i);
    }
    // A button that isn't in this family changes nothing. Without this return the loop below would
    // set every state of the family to 2 and hide its arrows.
    if (clicked < 0)
        return;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const int state = kFirstState[family] + i;
        int& value = m_sortStates[static_cast<std::size_t>(state)];
        // The clicked column steps 2, 0, 1, 2: from unsorted to descending, then ascending, then
        // back. The family's other columns go to 2, so at most one of them stays sorted.
        value = i == clicked ? (value + 1) % 3 : 2;
        VC_Button* arrow = m_arrows[static_cast<std::size_t>(state)];
        if (!arrow)
            continue;
        arrow->Hide();
        if (value < 2) {
            arrow->SetDown(value == 0);
            arrow->Show();
        }
    }
    // Comes after the loop because the sort reads the arrows themselves, their visibility and
    // direction, and not the states.
    SortLists();
}

// For a click: a list whose last arrow has just gone is put back into its own order.
void TopLegalUI::SortLists()
{
    SortListsOfType(false);
}

// For a refill: lists with a shown arrow are sorted by it again, and the others are left in the
// order they were filled in.
void TopLegalUI::KeepShownOrder()
{
    SortListsOfType(true);
}

void TopLegalUI::SortListsOfType(bool sortedOnly)
{
    const auto arrowShown = [this](int column) {
        const VC_Button* arrow = m_arrows[static_cast<std::size_t>(column)];
        return arrow && arrow->IsVisible();
    };
    // The column count also tells the kinds of list apart: 2 for the investor lists, 6 for the net
    // and main-force lists. With 6 the loop runs on, so the last shown arrow wins.
    const auto sortList = [&](List list, int columns) {
        Rows& rows = m_rows[static_cast<std::size_t>(list)];
        int chosen = -1;
        for (int c = 0; c < columns; ++c) {
            if (arrowShown(kFirstArrow[list] + c)) {
                chosen = c;
                if (columns == 2)
                    break; // a ranking-table list looks at its first arrow before its second
            }
        }
        if (chosen < 0) {
            // The list's own order: the ranked value, or the list's first number; a list filled
            // anew is in it already. The sell side ranks its most sold first: its values are
            // negative, the largest sale the smallest value.
            const bool descending = columns != 2 || m_side != 1;
            if (!sortedOnly)
                SortBy(rows, ColumnKey(m_listType, list, columns == 2 ? 1 : 2), descending, false);
            return;
        }
        // The arrow can't be null here, since a column is chosen only if arrowShown() found its
        // arrow. Pointing down means largest first, and only column 0 sends rows without a change
        // to the end.
        const VC_Button* arrow = m_arrows[static_cast<std::size_t>(kFirstArrow[list] + chosen)];
        SortBy(rows, ColumnKey(m_listType, list, chosen), arrow->IsDown(), chosen == 0);
    };
    if (m_listType == 0) {
        for (int list = Foreign; list <= Total; ++list)
            sortList(static_cast<List>(list), 2);
    } else if (m_listType == 3) {
        sortList(MainForceRatio, 6);
        sortList(MainForceBuy, 6);
    } else {
        sortList(TrustNet, 6);
        sortList(ForeignNet, 6);
    }
    LayoutRows();
}

// The first visible panel that holds the point decides: below its last row the answer is null and
// no other panel is tried. The pointer belongs to the list and is good only until its rows are
// cleared.
RankingRow* TopLegalUI::RowAt(int x, int y)
{
    for (int list = 0; list < kListCount; ++list) {
        const VC_Control* panel = m_listPanels[static_cast<std::size_t>(list)];
        if (!panel || !panel->IsVisible())
            continue;
        if (x < panel->GetLeft() || x >= panel->GetLeft() + panel->GetWidth() || y < panel->GetTop()
            || y >= panel->GetTop() + panel->GetHeight())
            continue;
        const VC_Scrollbar* bar = GetListScrollBar(static_cast<List>(list));
        const int scroll = bar ? bar->GetPosition() : 0;
        for (auto& row : m_rows[static_cast<std::size_t>(list)]) {
            // Turns the place in the list into one on the screen: a row at y 60, scrolled by 25 in
            // a panel whose top is 100, starts at 135.
            const int top = row->y - scroll + panel->GetTop();
            if (panel->GetLeft() < x && x < panel->GetLeft() + panel->GetWidth() && top < y && y < top + row->height)
                return row.get();
        }
        return nullptr;
    }
    return nullptr;
}

// The same set of controls is stamped for every list of a group. They lie where the group's first
// list has them, and dx shifts them across to this list's panel.
void TopLegalUI::PaintList(List list)
{
    VC_Control* panel = m_listPanels[static_cast<std::size_t>(list)];
    if (!panel)
        return;
    const bool investor = list <= Total;
    const VC_Control* origin = m_listPanels[investor ? Foreign : TrustNet];
    const int dx = origin ? panel->GetLeft() - origin->GetLeft() : 0;
    // The group panel and the captions lie outside the rows' area, so they are drawn with clipping
    // off. The clip set further down then cuts rows that are scrolled partly out.
    m_painter->ClipOff();
    if (VC_Control* group = m_groupPanels[investor ? 0u : 1u])
        m_painter->Stamp(*group, panel->GetLeft(), group->GetTop(), nullptr, nullptr);
    if (!investor) {
        const TextSplitter captions(panel->GetHint(), ',');
        for (std::size_t i = 0; i < m_captionLabels.size(); ++i) {
            VC_Label* label = m_captionLabels[i];
            if (!label)
                continue;
            // The panel's hint holds the column captions, separated by commas. A hint with fewer
            // pieces than there are labels gives the remaining ones an empty text.
            const std::string caption
                = NumberCaption(i < captions.Pieces().size() ? captions.Pieces()[i] : std::string(), kRowKind[list], i);
            m_painter->Stamp(*label, label->GetLeft() + dx, label->GetTop(), &caption, nullptr);
        }
    }
    m_painter->ClipTo(panel->GetLeft(), panel->GetTop(), panel->GetWidth(), panel->GetHeight());
    const VC_Scrollbar* bar = GetListScrollBar(list);
    const int scroll = bar ? bar->GetPosition() : 0;
    for (auto& row : m_rows[static_cast<std::size_t>(list)]) {
        const int y = row->y - scroll;
        // Here y counts from the panel's top. A row 20 high at -15 still shows 5 pixels and is
        // drawn, while at -20 it is out and only marked as not drawn.
        if (y < panel->GetHeight() && y + row->height > 0)
            DrawRow(*row, dx, y, kRowKind[list]);
        else
            row->drawn = false;
    }
}

void TopLegalUI::DrawRow(RankingRow& row, int dx, int y, int kind)
{
    row.drawn = true;
    const auto stamp = [&](VC_Control* control, const std::string* caption, const ColorF* colour) {
        if (control)
            m_painter->Stamp(*control, control->GetLeft() + dx, control->GetTop() + y, caption, colour);
    };
    const std::string name = row.name + row.symbol;
    stamp(m_nameLabel, &name, nullptr);
    // The fill goes down before the quote is stamped, so the price and change stand on the
    // coloured field. Drawn later it would cover them.
    if (row.AtLimit() && m_currStatePanel) {
        m_painter->SetColor(row.limitState == RankingRow::kLimitUp ? kRiseColour : kFallColour);
        m_painter->FillRect(static_cast<float>(m_currStatePanel->GetLeft() + dx), static_cast<float>(m_currStatePanel->GetTop() + y),
            static_cast<float>(m_currStatePanel->GetWidth()), static_cast<float>(m_currStatePanel->GetHeight()));
    }
    const ColorF quoteColour = row.TextColour();
    const std::string quote = row.priceText + "\n" + row.changeText;
    stamp(m_difLabel, &quote, &quoteColour);
    // The text drops the sign and the colour carries it: -350 and 350 both read 350, each in the
    // colour of its sign.
    const std::string volume = std::to_string(std::abs(row.rankValue)) + GetString(kVolumeUnitText);
    const ColorF volumeColour = RankingSignColour(row.rankValue);
    stamp(m_volLabel, &volume, &volumeColour);
    stamp(m_linePanel, nullptr, nullptr);
    if (kind < 0)
        return;
    std::string texts[4];
    if (kind == 0) {
        texts[0] = row.ChangePercentCellText();
        texts[1] = row.PriceCellText();
        texts[2] = GetString(kCountText, row.column4Count);
        texts[3] = GetString(kCountText, row.column5Count);
    } else {
        if (kind == 1)
            texts[0] = GetString(kNumberText, static_cast<double>(row.column2Number));
        else
            FormatAmountWithUnit(row.column2Amount * 1000, texts[0], 2, false);
        texts[1] = row.volumeText;
        texts[2] = GetString(kCountText, row.mainColumn4Count);
        texts[3] = GetString(kCountText, row.mainColumn5Count);
    }
    // These must be the same two fields that went into the third and fourth texts above, as each
    // count colours its own cell. The first two cells keep their label's colour.
    const int counts[2] = { kind == 0 ? row.column4Count : row.mainColumn4Count,
        kind == 0 ? row.column5Count : row.mainColumn5Count };
    for (int i = 0; i < 4; ++i) {
        VC_Label* label = m_numLabels[static_cast<std::size_t>(i)];
        if (i < 2) {
            stamp(label, &texts[i], nullptr);
            continue;
        }
        const ColorF colour = RankingSignColour(counts[i - 2]);
        stamp(label, &texts[i], &colour);
    }
}
