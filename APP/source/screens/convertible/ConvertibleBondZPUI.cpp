/*
 * Shows the lecturer's full bond list in one fixed set of columns, with a sort key for each title
 * and a search by code or name. BuildRows fills the rows through the shared lecturer page and then
 * applies the type tab, while SortRows turns the chosen column into a key and lays the rows out
 * again. DrawRows paints the visible rows under the titles using shared labels placed by the title
 * labels. The column number ties these together: kColumnKeys, HitTestColumn and DrawLecturerRow
 * must agree on what each one holds.
 */
#include "screens/convertible/ConvertibleBondZPUI.h"

#include "data/ConvertibleBondRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/Rect.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/convertible/LecturerBondSort.h"
#include "shell/StringPreset.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"

#include <array>
#include <cstdio>

namespace {

constexpr int kPriceFormat = 9;
constexpr int kWholeFormat = 16;
constexpr int kPercentFormat = 70;
constexpr int kNoSpreadText = 8186;
constexpr float kNextFrame = 0.001f;
// This column shows a text with no sort key. HitTestColumn passes over it, so a click on its title
// does nothing.
constexpr int kSearchOnlyColumn = 9;
const ColorF kPeriodBand { 0.88f, 0.23f, 0.23f, 0.2f };

using Key = LecturerSortKey;
// Entry n must be the key for what DrawLecturerRow paints in column n: entry 7 is Parity because
// column 7 shows the parity. A column added in one place has to be added at the same position in
// the other.
constexpr std::array<Key, ConvertibleBondUI::kColumnCount> kColumnKeys { Key::Marks, Key::Code, Key::BondPrice,
    Key::BondChange, Key::BondVolume, Key::Zp10045, Key::Spread, Key::Parity, Key::Premium, Key::None, Key::StockId,
    Key::StockPrice, Key::StockChange, Key::Zp10047, Key::Zp10048, Key::Zp10068, Key::ConversionPrice, Key::Zp10041,
    Key::ExpiryDate };

std::string Percent(double fraction)
{
    return GetString(kPercentFormat, fraction * 100);
}

} // namespace

ConvertibleBondZPUI::ConvertibleBondZPUI()
{
    // The list starts out sorted by column 1, the bond's code, with the sort arrow down.
    sortColumn = 1;
    sortState = 0;
}

ConvertibleBondZPUI::~ConvertibleBondZPUI() = default;

void ConvertibleBondZPUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        typeTab = 0;
        return;
    }
    if (!ShowLecturerPage())
        return;
    // The type tab is applied first, and the timers are set after it, so these values hold
    // whatever the tab selection did to them. The quote poll is stopped and the overall delay is
    // left to run out on the next Update.
    SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
    quotePoll.Stop();
    overallDelay = kNextFrame;
    secondaryDelay = 0;
}

void ConvertibleBondZPUI::Update(float seconds)
{
    LecturerBondPage::Update(seconds);
    if (secondaryDelay > 0)
        secondaryDelay -= seconds;
}

void ConvertibleBondZPUI::BuildRows()
{
    BuildLecturerRows();
    ShowControl(noDataLabel, rows.empty());
    // Applies the current type tab again, because the rows it works on have just been replaced.
    SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
    std::printf("lecturer bonds: %zu rows\n", rows.size());
    std::fflush(stdout);
}

void ConvertibleBondZPUI::SortRows()
{
    if (sortState != 2 && arrowButton)
        arrowButton->SetDown(sortState == 0);
    // A column outside the table, such as -1 for no sort, falls back to Key::None instead of
    // reading past the array.
    const Key key = sortColumn >= 0 && sortColumn < kColumnCount ? kColumnKeys[static_cast<std::size_t>(sortColumn)] : Key::None;
    SortLecturerRows(rows, key, sortState);
    LayoutRows();
}

int ConvertibleBondZPUI::HitTestColumn(int x, int y) const
{
    if (!titlePanel || y > titlePanel->GetTop() + titlePanel->GetHeight())
        return -1;
    for (int i = 0; i < kColumnCount; ++i) {
        const VC_Label* title = titleLabels[static_cast<std::size_t>(i)];
        if (i != kSearchOnlyColumn && title && x > title->GetLeft() && x < title->GetLeft() + title->GetWidth())
            return i;
    }
    return -1;
}

void ConvertibleBondZPUI::DrawRows()
{
    if (!itemListPanel)
        return;
    Canvas& canvas = itemListPanel->GetCanvas();
    canvas.SetClipRect(nullptr);
    PaintTitles(kColumnCount);
    const Rect clip { 0, titlePanel ? titlePanel->GetHeight() : 0, itemListPanel->GetWidth(), itemListPanel->GetHeight() };
    canvas.SetClipRect(&clip);
    const int scroll = GetScrollPosition();
    for (const auto& row : rows) {
        const int top = row->y - scroll;
        // The flag is written for hidden rows too, so a row that is filtered out is also marked as
        // not drawn. In a panel 400 high, a top of 399 is still drawn and 400 is not.
        row->drawn = row->shown && top < itemListPanel->GetHeight() && top + row->height > 0;
        if (row->drawn)
            DrawLecturerRow(*row, top);
    }
    canvas.SetClipRect(nullptr);
}

// Paints the band first so that the texts lie over it, then moves the shared labels through the
// columns. The two small lambdas only fix the label and the row's top, so each call below reads as
// column and content.
void ConvertibleBondZPUI::DrawLecturerRow(CBRow& row, int top)
{
    const auto title = [this](int column) { return titleLabels[static_cast<std::size_t>(column)]; };
    const auto text = [&](int column, const std::string& caption) { PaintText(contentLabel, title(column), top, caption); };
    const auto price = [](double value) { return GetString(kPriceFormat, value); };
    if (row.periodActive)
        FillRowBand(row, top, kPeriodBand);
    PaintStamp(starLabel, title(0), top, row.MarkStars());
    if (row.periodActive && stopButton && title(1)) {
        stopButton->SetLeft(title(1)->GetLeft());
        PaintMoved(stopButton, 0, top);
    }
    text(1, row.nameAndCode);
    text(2, QuotedPriceText(row.bondPrice));
    text(3, row.bondChangeText);
    text(4, GetString(kWholeFormat, row.bondTotalVolume));
    text(5, price(row.zpFloat10045));
    // Spread and premium are fractions with a reserved upper value, kNoCBValue, for "none". It is
    // tested before formatting, or it would be shown as a huge percentage.
    text(6, row.spread >= kNoCBValue ? GetString(kNoSpreadText) : Percent(row.spread));
    text(7, QuotedPriceText(row.parity));
    text(8, row.premium >= kNoCBValue ? std::string("-") : Percent(row.premium));
    text(9, row.zpText10054);
    PaintText(nameLabel, title(10), top, row.stockName + "\n" + row.stockId);
    PaintStamp(industryLabel, title(10), top, row.stockClassification);
    text(11, QuotedPriceText(row.stockPrice));
    text(12, row.stockChangeText);
    text(13, GetString(kWholeFormat, row.zpInt10047));
    text(14, GetString(kWholeFormat, row.zpInt10048));
    // Values 10068 and 10041 are formatted as they stand, unlike the spread and premium, which
    // Percent multiplies by 100.
    text(15, GetString(kPercentFormat, static_cast<double>(row.zpFloat10068)));
    text(16, price(row.conversionPrice));
    text(17, GetString(kPercentFormat, static_cast<double>(row.zpFloat10041)));
    text(18, FormatDateTwoLines(row.expiryDate));
    PaintMoved(linePanel, 0, top);
}

// Refills the suggestion list from the search text. It does nothing while searchTextQuiet is set,
// so a change the page makes to the text itself does not start another search.
void ConvertibleBondZPUI::UpdateSearchList()
{
    if (!searchEdit || !suggestionList || searchTextQuiet)
        return;
    std::string text = searchEdit->GetText();
    const int maxLength = searchEdit->GetMaxLength();
    // A maximum of zero or less means no limit. Longer text is cut and written back quietly, so
    // the edit shows the same text that is searched for.
    if (maxLength > 0 && static_cast<int>(text.size()) > maxLength) {
        text.resize(static_cast<std::size_t>(maxLength));
        SetSearchTextQuietly(text);
    }
    if (text.empty())
        return;
    // The first character decides the kind of search. A digit looks for codes that begin with the
    // text, so 23 finds 23301 but not 12330; anything else may appear anywhere in text2.
    const bool byCode = text.front() >= '0' && text.front() <= '9';
    std::vector<std::string> items;
    for (const auto& record : LecturerRecords()) {
        if (byCode ? record->key.starts_with(text) : record->text2.find(text) != std::string::npos)
            items.push_back(record->key + " " + record->text2);
    }
    suggestionList->SetItems(std::move(items));
    // The old selection and scroll position belong to the previous items, so both are reset once
    // the new ones are in.
    suggestionList->SetRowIndex(-1);
    suggestionList->GetVScrollBar().SetPosition(0);
    ShowControl(suggestionList, true);
}
