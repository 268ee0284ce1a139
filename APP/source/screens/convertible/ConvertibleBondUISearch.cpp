// The bond page's search: suggestions of unexpired bonds by code prefix (a text starting with a
// digit) or by a part of the name, picked with Up, Down and Enter or by a click, scrolling the
// picked bond's row to the top of the list.
#include "screens/convertible/ConvertibleBondUI.h"

#include "data/ConvertibleBondPreset.h"
#include "Plinth/base/DateTime.h"
#include "shell/PresetDB.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/ScreenControls.h"

namespace {

// Filters the bond table by the typed text and turns the chosen suggestion into a scroll of the
// list. UpdateSearchList fills the suggestions, the arrow keys or a click copy one into the edit
// box, and RunSearch reads the code back from that text and passes it to ScrollToCode. The edit
// text is thus the link between choosing and searching, and it is written through
// SetSearchTextQuietly so that the suggestions stay as they are.
constexpr int kEnter = 13;
constexpr int kUp = 38;
constexpr int kDown = 40;

// The text must not be empty, since front() needs a character; UpdateSearchList returns before
// this for empty text. "23" finds codes that begin with 23, while other text may stand anywhere in
// the name.
bool Matches(const ConvertibleBondPreset& bond, const std::string& text)
{
    if (text.front() >= '0' && text.front() <= '9')
        return bond.cbId.starts_with(text);
    return bond.name.find(text) != std::string::npos;
}

} // namespace

void ConvertibleBondUI::SetSearchTextQuietly(const std::string& text)
{
    if (!searchEdit)
        return;
    // An UpdateSearchList call made during SetText returns at once while this flag is set.
    searchTextQuiet = true;
    searchEdit->SetText(text);
    searchTextQuiet = false;
}

void ConvertibleBondUI::UpdateSearchList()
{
    if (!searchEdit || !suggestionList || searchTextQuiet)
        return;
    std::string text = searchEdit->GetText();
    const int maxLength = searchEdit->GetMaxLength();
    // A maximum of zero or less counts as no limit.
    if (maxLength > 0 && static_cast<int>(text.size()) > maxLength) {
        text.resize(static_cast<std::size_t>(maxLength));
        SetSearchTextQuietly(text);
    }
    if (text.empty())
        return;
    std::tm now {};
    GetTaiwanLocalTime(now);
    std::vector<std::string> items;
    PresetDB& bonds = GetConvertibleBondTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = bonds.FindFirstFrom(nullptr, 0, cursor); record; record = bonds.FindNextFrom(cursor)) {
        const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
        if (!bond || (!bond->expiryDate.empty() && DatePassed(bond->expiryDate, now)))
            continue;
        // The code comes first, followed by a space, because RunSearch cuts the text at the first
        // space.
        if (Matches(*bond, text))
            items.push_back(bond->cbId + " " + bond->name);
    }
    suggestionList->SetItems(std::move(items));
    // No row is selected in a new list, which makes Enter take its first item.
    suggestionList->SetRowIndex(-1);
    suggestionList->GetVScrollBar().SetPosition(0);
    ShowControl(suggestionList, true);
}

void ConvertibleBondUI::OnSearchEditPressed()
{
    if (searchEdit)
        searchEdit->SetText({});
    ShowControl(suggestionList, false);
}

void ConvertibleBondUI::OnSearchKeyDown(int key)
{
    if (key == kEnter) {
        RunSearch();
        return;
    }
    if ((key != kUp && key != kDown) || !suggestionList)
        return;
    const int count = static_cast<int>(suggestionList->GetItems().size());
    if (count == 0)
        return;
    int selected = suggestionList->GetRowIndex();
    // The selection wraps. With 5 items, Up from -1 or 0 goes to 4, and Down from -1 or 4 goes to
    // 0.
    if (key == kUp)
        selected = selected <= 0 ? count - 1 : selected - 1;
    else
        selected = selected < 0 || selected >= count - 1 ? 0 : selected + 1;
    suggestionList->SetRowIndex(selected);
    VC_Scrollbar& bar = suggestionList->GetVScrollBar();
    const int itemHeight = suggestionList->GetItemHeight();
    const int visible = suggestionList->GetHeight();
    const int offset = bar.GetPosition();
    // Scrolls just far enough to show the selection. With items 20 high and 100 visible at offset
    // 0, item 5 ends at 120, so the position becomes 20; going back to item 0 then sets it to 0.
    if (itemHeight - offset + selected * itemHeight > visible)
        bar.SetPosition(selected * itemHeight + itemHeight - visible);
    else if (selected * itemHeight - offset < 0)
        bar.SetPosition(selected * itemHeight);
    SetSearchTextQuietly(suggestionList->GetItems()[static_cast<std::size_t>(selected)]);
}

void ConvertibleBondUI::RunSearch()
{
    if (!suggestionList || !searchEdit)
        return;
    const std::vector<std::string>& items = suggestionList->GetItems();
    if (items.empty()) {
        ShowControl(suggestionList, false);
        return;
    }
    // With a selection, the edit box already holds that item's text.
    if (suggestionList->GetRowIndex() < 0)
        SetSearchTextQuietly(items.front());
    const std::string& text = searchEdit->GetText();
    // "12345 Name" gives "12345"; text without a space is used whole.
    const std::string code = text.substr(0, text.find(' '));
    ShowControl(suggestionList, false);
    ScrollToCode(code);
}

void ConvertibleBondUI::OnSearchListPressed()
{
    if (!suggestionList || !searchEdit)
        return;
    const int selected = suggestionList->GetRowIndex();
    if (selected < 0 || selected >= static_cast<int>(suggestionList->GetItems().size()))
        return;
    searchEdit->SetCaret(0);
    SetSearchTextQuietly(suggestionList->GetItems()[static_cast<std::size_t>(selected)]);
    ShowControl(suggestionList, false);
    // The row index is still set here, so RunSearch keeps the clicked item and does not take the
    // first.
    RunSearch();
}
