// The ETF page's composition panel: the pie of the chosen ETF's industries, their legend and the
// sortable table of its constituents, one strip scrolled by "ScrollBar0"; and the change list and
// the fund holders of the lists beside it.
#include "screens/marketlists/EtfPageframeUI.h"

#include "data/DataSetReplies.h"
#include "data/EtfPreset.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/IndustryRecords.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/base/cslock.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/TextStyle.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/MainWindow.h"
#include "shell/NumberFormat.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/DrawPrimitives.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPriceText = 9;
constexpr int kIntegerText = 10;
constexpr int kQuantityText = 16;
// Takes a number already in percent: an industry's share is multiplied by 100 before it goes in, a
// constituent's weight goes in as it stands.
constexpr int kPercentText = 70;
constexpr int kRemovedText = 8226;
constexpr int kAddedText = 8227;
constexpr int kStockPage = 0;
const ColorF kRise { 0.88235f, 0.23137f, 0.23137f, 1.0f };
const ColorF kFall { 0.19216f, 0.66275f, 0.19216f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };

// Copies the symbols out under the holdings' lock, so the comparison that follows works on its own
// strings with no lock held. Null records are skipped, so the result can be shorter than the list.
std::vector<std::string> CodesOfSnapshot(GameCenter::EtfEquity& snapshot)
{
    std::vector<std::string> codes;
    CS_AutoLock guard(snapshot.holdings.lock);
    for (const auto& stock : snapshot.holdings.records) {
        if (stock)
            codes.push_back(stock->symbol);
    }
    return codes;
}

// The sum of the first count columns is the x at which column count - 1 ends. With widths 100, 60
// and 50, a count of 2 gives 160. A null list gives 0.
int ColumnsWidth(const VC_Listbox* list, int count)
{
    int sum = 0;
    for (int i = 0; list && i < count; ++i)
        sum += list->GetColumnWidth(i);
    return sum;
}

} // namespace

// How many pixels of the strip have moved up past the panel's top; without a bar the strip stands
// at 0.
int EtfPageframeUI::CompositionScroll() const
{
    return m_compositionScrollBar ? m_compositionScrollBar->GetPosition() : 0;
}

// The label that PaintCell stamps for each cell also sets the row height, so legend and table rows
// are equally high. It is 0 without the label, which a caller that divides by it must rule out.
int EtfPageframeUI::RowHeight() const
{
    return m_etfLabel ? m_etfLabel->GetHeight() : 0;
}

// The y of the table's header in the unscrolled strip, counted from the top of the pie. With a pie
// of 200, a legend header of 24 and five industries in rows of 20 it is 200 + 24 + 100 = 324.
// Painting, the scroll range and the hit test share this one sum; computing it separately in one
// of them would let presses land beside the painted rows.
int EtfPageframeUI::ConstituentHeaderTop() const
{
    // With no industry the legend's header is left out of the strip.
    const int industryHeader = m_slices.empty() || !m_industryHeader ? 0 : m_industryHeader->GetHeight();
    const int pie = m_circleBasePanel ? m_circleBasePanel->GetHeight() : 0;
    return pie + industryHeader + static_cast<int>(m_slices.size()) * RowHeight();
}

// Sets the bar's range to the part of the strip that doesn't fit the panel: content of 700 in a
// panel of 500 scrolls from 0 to 200, and content that fits leaves a range of 0. It reads the
// sizes of both vectors, so it has to run after they are filled.
void EtfPageframeUI::FitCompositionScroll()
{
    if (!m_compositionScrollBar || !m_etfPanel)
        return;
    const int companyHeader = m_companyHeader ? m_companyHeader->GetHeight() : 0;
    // With both vectors empty DrawComposition paints nothing, not even the pie, so the strip
    // counts as 0 high and can't be scrolled.
    const int content = m_constituents.empty() && m_slices.empty()
        ? 0
        : ConstituentHeaderTop() + companyHeader + static_cast<int>(m_constituents.size()) * RowHeight();
    m_compositionScrollBar->SetMin(0);
    m_compositionScrollBar->SetMax(std::max(0, content - m_etfPanel->GetHeight()));
    // One step is a row; the floor of 1 keeps the page size positive when there is no label to
    // give a height.
    m_compositionScrollBar->SetPageSize(std::max(RowHeight(), 1));
    // The new range may be shorter than the old one, so the position is pulled back last, once the
    // new maximum is set.
    m_compositionScrollBar->SetPosition(std::clamp(m_compositionScrollBar->GetPosition(), 0, m_compositionScrollBar->GetMax()));
}

// Sends the holdings reply to the view that is open: function 2 lists the constituents in the
// stock list, functions 0 and 3 build the pie, the legend and the table, and other functions
// ignore it.
void EtfPageframeUI::BuildComposition()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    {
        // The key is compared only when there are records. An empty list passes whatever its key
        // is, and the branches below then clear what they show. The lock ends with this block,
        // before the rows are read.
        CS_AutoLock guard(hub->etfHoldingList.lock);
        // Holdings of an ETF opened before the current one are left for nobody.
        if (!hub->etfHoldingList.records.empty() && hub->etfHoldingList.key != OpenedEtf())
            return;
    }
    // The codes replace the stock list's rows and its current symbol is reset, so no stock of the
    // ETF shown before stays chosen.
    if (m_functionIndex == 2) {
        std::vector<std::string> codes;
        for (int i = 0; i < hub->etfHoldingList.Count(); ++i) {
            if (RefPtr<GameCenter::ETF_ShareHolding> row = hub->etfHoldingList.At(static_cast<std::size_t>(i)))
                codes.push_back(row->column2);
        }
        if (ViewStockUI* list = GetStockList()) {
            list->ClearRows();
            list->SetCurrentSymbol({});
            list->SetStockList(codes);
        }
        std::printf("etf: %zu constituents listed\n", codes.size());
        std::fflush(stdout);
        return;
    }
    if (m_functionIndex != 0 && m_functionIndex != 3)
        return;
    // Cleared before the test for an empty reply, so an ETF without holdings paints nothing
    // instead of the previous one's pie and rows.
    m_slices.clear();
    m_constituents.clear();
    if (hub->etfHoldingList.Count() == 0)
        return;
    std::vector<HoldingInput> holdings;
    for (int i = 0; i < hub->etfHoldingList.Count(); ++i) {
        // The braces fill HoldingInput by position, so the columns must stay in the order of its
        // members; column5 is not among them.
        if (RefPtr<GameCenter::ETF_ShareHolding> row = hub->etfHoldingList.At(static_cast<std::size_t>(i)))
            holdings.push_back({ row->column2, row->column3, row->column4, row->column6, row->column7, row->column8 });
    }
    etf_composition::Composition composition = etf_composition::Build(holdings, m_palette);
    m_slices = std::move(composition.slices);
    m_constituents = std::move(composition.constituents);
    if (m_compositionScrollBar)
        m_compositionScrollBar->SetPosition(0);
    // Needs the moved-in vectors, as the range comes from their sizes. Sorting afterwards changes
    // the order of the rows but not their number, so the range stays right.
    FitCompositionScroll();
    ShowControl(m_noIndustryLabel, m_slices.empty() && m_etfPanel && m_etfPanel->IsVisible());
    SortConstituents();
    std::printf("etf: %s of %zu industries and %zu constituents\n", OpenedEtf().c_str(), m_slices.size(),
        m_constituents.size());
    std::fflush(stdout);
}

// Sorts the vector itself, so a row's index on screen is its index in m_constituents, which
// OnCompositionPressed relies on. The chosen column and direction are members and carry over to
// the next ETF.
void EtfPageframeUI::SortConstituents()
{
    etf_composition::Sort(m_constituents, m_sortColumn, m_sortAscending);
}

// One label serves as the stamp for the cells of both tables: it takes the cell's width and
// alignment, is stamped at the given place with the given text, and gets its own font and width
// back. Its height is not touched, because RowHeight reads it.
void EtfPageframeUI::PaintCell(VC_Label& label, int left, int width, int top, const std::string& text, int hAlign,
    const ColorF* colour)
{
    const int savedWidth = label.GetWidth();
    // A copy of the font, taken before SetFont replaces it; style is a second copy, so the
    // alignment changes don't reach the one that is restored.
    const TextStyle saved = label.GetFont();
    TextStyle style = saved;
    style.hAlign = hAlign;
    style.vAlign = TextStyle::VAlignCentre;
    label.SetFont(style);
    label.SetWidth(width);
    m_painter->Stamp(label, left, top, &text, colour);
    label.SetFont(saved);
    label.SetWidth(savedWidth);
}

// Paints the strip from top to bottom: pie, legend, table. Places are worked out in the strip,
// moved up by the scroll position and then down by the panel's top, and parts outside the panel
// are skipped.
void EtfPageframeUI::DrawComposition()
{
    if (!m_etfPanel || !m_etfLabel || !m_circleBasePanel)
        return;
    if (m_slices.empty() && m_constituents.empty())
        return;
    const int s = CompositionScroll();
    const int h = RowHeight();
    const int px = m_etfPanel->GetLeft();
    const int py = m_etfPanel->GetTop();
    const int height = m_etfPanel->GetHeight();
    const int pie = m_circleBasePanel->GetHeight();
    auto* disc = dynamic_cast<VC_BitPanel*>(m_circlePanel);
    // The pie fills the strip from 0 to its height, so a pie of 200 is drawn at a scroll of 150
    // and skipped from 200 on.
    if (disc && -s + pie > 0 && -s < height) {
        for (const IndustrySlice& slice : m_slices) {
            if (slice.fan.empty())
                continue;
            // Each industry draws the same disc bitmap through its own fan, tinted with its
            // colour; together the fans make the pie.
            DrawImageFan(*disc, disc->GetGlyph().bitmap, static_cast<float>(disc->GetLeft()),
                static_cast<float>(disc->GetTop() - s), slice.fan, slice.colour.r, slice.colour.g, slice.colour.b,
                slice.colour.a);
        }
    }
    if (!m_slices.empty() && m_industryHeader) {
        const int top = py + pie - s;
        if (top + m_industryHeader->GetHeight() > py && top < py + height)
            m_painter->Stamp(*m_industryHeader, m_industryHeader->GetLeft(), top, nullptr, nullptr);
        // The legend has no columns of its own: its cells take the header's widths, so both stay
        // aligned when the layout changes them.
        const int a0 = m_industryHeader->GetColumnWidth(0);
        const int a1 = m_industryHeader->GetColumnWidth(1);
        const int a2 = m_industryHeader->GetColumnWidth(2);
        for (std::size_t k = 0; k < m_slices.size(); ++k) {
            // The row's top relative to the panel. Row 3 with a pie of 200, a header of 24, rows
            // of 20 and a scroll of 100 stands at 200 + 24 + 60 - 100 = 184.
            const int y = pie + m_industryHeader->GetHeight() + static_cast<int>(k) * h - s;
            // A row cut by an edge of the panel passes this test and is painted; one wholly above
            // or below is skipped.
            if (y + h < 0 || y > height)
                continue;
            const IndustrySlice& slice = m_slices[k];
            m_painter->SetColor(slice.colour);
            // The swatch is half as wide and half as high as its cell and centred in it: in a cell
            // of 40 by 20 it starts 10 in and 5 down and measures 20 by 10.
            m_painter->FillRect(static_cast<float>(px + a0 / 4), static_cast<float>(py + y + h / 4),
                static_cast<float>(a0 / 2), static_cast<float>(h / 2));
            PaintCell(*m_etfLabel, px + a0, a1, py + y, slice.name, TextStyle::AlignLeft, nullptr);
            PaintCell(*m_etfLabel, px + a0 + a1, a2, py + y, GetString(kPercentText, slice.share * 100.0),
                TextStyle::AlignCentre, nullptr);
        }
    }
    if (m_constituents.empty() || !m_companyHeader)
        return;
    const int c = ConstituentHeaderTop();
    const int headerTop = py + c - s;
    const int headerHeight = m_companyHeader->GetHeight();
    if (headerTop + headerHeight > py && headerTop < py + height) {
        m_painter->Stamp(*m_companyHeader, m_companyHeader->GetLeft(), headerTop, nullptr, nullptr);
        if (m_arrowButton) {
            // The arrow's pressed state stands for descending order.
            m_arrowButton->SetDown(!m_sortAscending);
            // Sort column 0 is header column 1, since the name column doesn't sort, so the sorted
            // column ends after m_sortColumn + 2 widths. With widths 100, 60 and 50, sort column 1
            // and an arrow 10 wide, the arrow starts at 210 - 10 = 200.
            const int x = px + ColumnsWidth(m_companyHeader, m_sortColumn + 2) - m_arrowButton->GetWidth();
            const int y = headerTop + (headerHeight - m_arrowButton->GetHeight()) / 2;
            m_painter->Stamp(*m_arrowButton, x, y, nullptr, nullptr);
        }
    }
    const int w0 = m_companyHeader->GetColumnWidth(0);
    const int w1 = m_companyHeader->GetColumnWidth(1);
    const int w2 = m_companyHeader->GetColumnWidth(2);
    const int w3 = m_companyHeader->GetColumnWidth(3);
    for (std::size_t r = 0; r < m_constituents.size(); ++r) {
        // The same sum as in the legend, starting below the table's header; OnCompositionPressed
        // undoes it to find the row.
        const int y = c + headerHeight + static_cast<int>(r) * h - s;
        if (y + h < 0 || y > height)
            continue;
        const ConstituentRow& row = m_constituents[r];
        PaintCell(*m_etfLabel, px, w0, py + y, row.name, TextStyle::AlignLeft, &kWhite);
        PaintCell(*m_etfLabel, px + w0, w1, py + y, GetString(kPriceText, static_cast<double>(row.value)),
            TextStyle::AlignCentre, &kWhite);
        PaintCell(*m_etfLabel, px + w0 + w1, w2, py + y, GetString(kPercentText, static_cast<double>(row.weight)),
            TextStyle::AlignCentre, &kWhite);
        // A change that shows as 0.00 has no sign and no colour.
        const int sign = ShownSign(row.change, 2);
        // The colour and the text are both taken at two decimals, so they can't disagree about the
        // sign.
        const ColorF& colour = sign > 0 ? kRise : sign < 0 ? kFall : kWhite;
        PaintCell(*m_etfLabel, px + w0 + w1 + w2, w3, py + y, GetString(kPriceText, ShownValue(row.change, 2)),
            TextStyle::AlignCentre, &colour);
    }
}

// Takes a point relative to the panel. A press above the table's header does nothing, one on the
// header changes the sorting, and one on a row opens that stock in its own window.
void EtfPageframeUI::OnCompositionPressed(int x, int y)
{
    if (m_constituents.empty() || !m_companyHeader)
        return;
    const int h = RowHeight();
    // Where the header stands now; it is negative once the header has been scrolled off the top,
    // and the row arithmetic below still holds.
    const int t = ConstituentHeaderTop() - CompositionScroll();
    const int headerHeight = m_companyHeader->GetHeight();
    if (y < t)
        return;
    if (y <= t + headerHeight) {
        // Starts behind column 0, so a press on the name column sorts nothing. The test below is
        // strict on both sides, so a press exactly on a border between two columns does nothing
        // either.
        int left = m_companyHeader->GetColumnWidth(0);
        for (int i = 1; i < m_companyHeader->ColumnCount(); ++i) {
            const int width = m_companyHeader->GetColumnWidth(i);
            if (x > left && x < left + width) {
                const int column = i - 1;
                // The sorted column turns its direction round; another column starts descending.
                if (column == m_sortColumn) {
                    m_sortAscending = !m_sortAscending;
                } else {
                    m_sortColumn = column;
                    m_sortAscending = false;
                }
                SortConstituents();
                return;
            }
            left += width;
        }
        return;
    }
    // RowHeight is 0 without the label, and the next step divides by it.
    if (h <= 0)
        return;
    // With the header at 224, 24 high, and rows of 20, a press at y 300 gives (300 - 224 - 24) /
    // 20 = 2, the third row. A press below the last row gives an index past the end and is
    // dropped.
    const int row = (y - t - headerHeight) / h;
    if (row >= 0 && row < static_cast<int>(m_constituents.size()))
        OpenDetachedWindow(kStockPage, m_constituents[static_cast<std::size_t>(row)].code, {});
}

// Compares the two snapshots held for the open ETF and lists what was added, then what was
// removed, two cells a row. The box is emptied first, so it stays empty when fewer than two
// snapshots are held.
void EtfPageframeUI::BuildChangeList()
{
    if (!m_changeListBox)
        return;
    m_changeListBox->SetItems({});
    m_changeListBox->GetVScrollBar().SetPosition(0);
    GameCenter* hub = Hub();
    // The snapshots of an ETF opened before the current one are not this one's changes.
    if (hub && HeldFor(hub->etfEquityList, OpenedEtf(), 2)) {
        RefPtr<GameCenter::EtfEquity> first = hub->etfEquityList.At(0);
        RefPtr<GameCenter::EtfEquity> second = hub->etfEquityList.At(1);
        if (first && second) {
            // Each call locks its own snapshot and lets go before it returns, so the two locks are
            // never held together.
            const etf_composition::Changes changes
                = etf_composition::Compare(CodesOfSnapshot(*first), CodesOfSnapshot(*second));
            std::vector<std::string> items;
            const auto append = [&items](const std::vector<std::string>& codes, int text) {
                for (const std::string& code : codes) {
                    // A code that the stock table doesn't know gets no row, so the printed count
                    // can be lower than the number of differences.
                    if (const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code))) {
                        // OnChangeRowPressed reads the stock number back out of this text, so the
                        // blank between name and number is part of the format.
                        items.push_back(stock->Name + " " + stock->StockNo);
                        items.push_back(GetString(text));
                    }
                }
            };
            append(changes.added, kAddedText);
            append(changes.removed, kRemovedText);
            // Two cells make a row, hence the halving. The count has to be printed before the
            // items are moved away.
            std::printf("etf: %zu changes of %s\n", items.size() / 2, OpenedEtf().c_str());
            std::fflush(stdout);
            m_changeListBox->SetItems(std::move(items));
        }
    }
    // Counts the rows after SetItems, and shows the label only while the change list's own page
    // element is chosen.
    ShowControl(m_noChangeLabel, m_elementIndex == 1 && m_changeListBox->RowCount() == 0);
}

// Opens the stock of the chosen row, found through the row's first cell. Without a chosen row, or
// with one past the items, nothing opens.
void EtfPageframeUI::OnChangeRowPressed()
{
    if (!m_changeListBox)
        return;
    const int row = m_changeListBox->GetRowIndex();
    // A negative row is raised to 0 for the unsigned product and turned away just below. With two
    // columns, row 3 starts at cell 6.
    const std::size_t cell = static_cast<std::size_t>(std::max(row, 0)) * static_cast<std::size_t>(m_changeListBox->ColumnCount());
    if (row < 0 || cell >= m_changeListBox->GetItems().size())
        return;
    const std::string& text = m_changeListBox->GetItems()[cell];
    const std::size_t blank = text.find(' ');
    const std::string code = blank == std::string::npos ? text : text.substr(blank + 1);
    std::printf("etf: %s in its own window\n", code.c_str());
    std::fflush(stdout);
    OpenDetachedWindow(kStockPage, code, {});
}

// Lists the ETFs that hold the current stock, four cells a row, and puts their number in the
// title. Without a hub the box is emptied and the title shows a count of 0.
void EtfPageframeUI::FillFundList()
{
    if (!m_fundsListBox)
        return;
    GameCenter* hub = Hub();
    std::vector<std::string> items;
    int listed = 0;
    if (hub) {
        {
            // A list kept for another stock leaves the box and the title as they are; an empty one
            // goes on and clears the box.
            CS_AutoLock guard(hub->fundHoldingList.lock);
            // Holders of a stock opened before the current one are left for nobody.
            if (!hub->fundHoldingList.records.empty() && hub->fundHoldingList.key != currentSymbol)
                return;
        }
        for (int i = 0; i < hub->fundHoldingList.Count(); ++i) {
            RefPtr<GameCenter::StockFundHoldings> record = hub->fundHoldingList.At(static_cast<std::size_t>(i));
            if (!record)
                continue;
            PresetDB::Cursor cursor;
            // The name travels to the match function as a pointer inside the integer argument;
            // record keeps the string alive during the search.
            const auto* etf = dynamic_cast<const EtfPreset*>(GetEtfTable().FindFirstFrom(
                &EtfPreset::MatchName, reinterpret_cast<intptr_t>(record->column1.c_str()), cursor));
            // A holder missing from the ETF table has no Annual figure to show and gets no row.
            // Only rows that were added are counted, so the title agrees with the box.
            if (!etf)
                continue;
            items.push_back(record->column1);
            items.push_back(GetString(kQuantityText, record->column2));
            items.push_back(GetString(kPriceText, static_cast<double>(record->column4)));
            items.push_back(GetString(kPriceText, static_cast<double>(etf->Annual)));
            ++listed;
        }
    }
    m_fundsListBox->SetItems(std::move(items));
    std::printf("etf: %d holders of %s\n", listed, currentSymbol.c_str());
    std::fflush(stdout);
    // The title is the second function button's hint with the count behind it, such as "hint(12)".
    const std::string hint = m_funcButtons[1] ? m_funcButtons[1]->GetHint() : std::string();
    if (m_titleLabel)
        m_titleLabel->SetCaption(hint + "(" + GetString(kIntegerText, listed) + ")");
}

// Paints one cell of the legend in its list control. Cells run row by row in three columns, so
// cell 7 is in row 2, column 1: column 0 is a swatch, column 1 plain text, column 2 centred text.
void EtfPageframeUI::DrawIndustryCell(int cell, const Rect& rect)
{
    if (!m_industryHeader || cell < 0 || cell >= static_cast<int>(m_industryHeader->GetItems().size()))
        return;
    const std::string& text = m_industryHeader->GetItems()[static_cast<std::size_t>(cell)];
    Canvas& canvas = m_industryHeader->GetCanvas();
    switch (cell % 3) {
    case 0: {
        // The swatch takes the palette colour of the industry the cell numbers.
        const int entry = etf_composition::PaletteEntry(std::atoi(text.c_str()));
        if (entry < static_cast<int>(m_palette.size()))
            SetDrawColor(m_palette[static_cast<std::size_t>(entry)]);
        // The cell's rect is relative to the control, so the control's own position is added for
        // FillRect; the canvas calls below take the rect as it is. The swatch has the same centred
        // half size as in DrawComposition.
        FillRect(static_cast<float>(m_industryHeader->GetLeft() + rect.left + (rect.right - rect.left) / 4),
            static_cast<float>(m_industryHeader->GetTop() + rect.top + (rect.bottom - rect.top) / 4),
            static_cast<float>((rect.right - rect.left) / 2), static_cast<float>((rect.bottom - rect.top) / 2));
        return;
    }
    case 2: {
        TextStyle style = m_industryHeader->GetFont();
        style.hAlign = TextStyle::AlignCentre;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.SetTextStyle(style);
        canvas.MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        break;
    }
    default:
        break;
    }
    canvas.TextOut(text);
}

// Paints one cell of the table in its list control, four cells a row: the name is set to the left,
// the change is coloured, and the two columns between keep the canvas as it stands.
void EtfPageframeUI::DrawCompanyCell(int cell, const Rect& rect)
{
    if (!m_companyHeader || cell < 0 || cell >= static_cast<int>(m_companyHeader->GetItems().size()))
        return;
    const std::string& text = m_companyHeader->GetItems()[static_cast<std::size_t>(cell)];
    Canvas& canvas = m_companyHeader->GetCanvas();
    TextStyle style = m_companyHeader->GetFont();
    if (cell % 4 == 0) {
        style.hAlign = TextStyle::AlignLeft;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.SetTextStyle(style);
        canvas.MoveTo(rect.left + m_companyHeader->GetTextPadding(), (rect.top + rect.bottom) / 2);
    } else if (cell % 4 == 3 && !text.empty()) {
        // The colour is read from the finished text: "-1.20%" falls, "0.35%" rises, and "0.00%"
        // keeps the font's own colour.
        style.textColor = text[0] == '-' ? kFall : text != "0.00%" ? kRise : style.textColor;
        canvas.SetTextStyle(style);
    }
    canvas.TextOut(text);
}

// Two cells a row: the stock is set to the left behind the padding, and the cell that says added
// or removed keeps the canvas as it stands.
void EtfPageframeUI::DrawChangeCell(int cell, const Rect& rect)
{
    if (!m_changeListBox || cell < 0 || cell >= static_cast<int>(m_changeListBox->GetItems().size()))
        return;
    Canvas& canvas = m_changeListBox->GetCanvas();
    if (cell % 2 == 0) {
        TextStyle style = m_changeListBox->GetFont();
        style.hAlign = TextStyle::AlignLeft;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.SetTextStyle(style);
        canvas.MoveTo(rect.left + m_changeListBox->GetTextPadding(), (rect.top + rect.bottom) / 2);
    }
    canvas.TextOut(m_changeListBox->GetItems()[static_cast<std::size_t>(cell)]);
}

// Four cells a row: the three figures are centred in their cells, and the ETF's name keeps the
// canvas as it stands.
void EtfPageframeUI::DrawFundCell(int cell, const Rect& rect)
{
    if (!m_fundsListBox || cell < 0 || cell >= static_cast<int>(m_fundsListBox->GetItems().size()))
        return;
    Canvas& canvas = m_fundsListBox->GetCanvas();
    if (cell % 4 != 0) {
        TextStyle style = m_fundsListBox->GetFont();
        style.hAlign = TextStyle::AlignCentre;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.SetTextStyle(style);
        canvas.MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    canvas.TextOut(m_fundsListBox->GetItems()[static_cast<std::size_t>(cell)]);
}
