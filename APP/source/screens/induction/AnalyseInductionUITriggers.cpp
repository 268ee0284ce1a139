// The induction tab's list of strategy signals: rows from the data hub's strategy history, the three
// filter tabs with their strategy-type list, and the rows stamped from the layout's templates.
#include "screens/induction/AnalyseInductionUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "screens/induction/TriggerRows.h"
#include "ui/ChartPainter.h"
#include "ui/KeptScrollPlace.h"
#include "ui/ScreenControls.h"

#include <algorithm>

void AnalyseInductionUI::FillTriggerRows()
{
    FillTriggerRowsFrom(LoadStrategyTitles(), MakeTriggerRow);
}

// The rows are built from nothing, sorted, laid out and then put through the current filter tab
// again, so a refill keeps the trader's filter. The make function decides what a record turns into
// and may refuse it.
void AnalyseInductionUI::FillTriggerRowsFrom(const std::vector<StrategyTitle>& titles, TriggerRowMaker make)
{
    // The stock's newer signals (its minute's history) stand where the trader scrolled them; another
    // stock's list was emptied and laid out at its top before.
    const KeptScrollPlace place(itemScrollBar);
    triggerRows.clear();
    if (GameCenter* hub = Hub()) {
        const std::string symbol = Symbol();
        auto& history = hub->symbolSignalHistoryList;
        for (int i = 0; i < history.Count(); ++i) {
            // A record that names no symbol is accepted; one that names another stock is skipped
            // by the test below.
            RefPtr<GameCenter::StrategyHistory> record = history.At(static_cast<std::size_t>(i));
            // A late reply for the stock shown before lists that stock's signals: they are not this one's.
            if (!record || (!record->symbol.empty() && record->symbol != symbol))
                continue;
            TriggerRecord row;
            // A record that make turns down leaves no row. The row is declared inside the loop, so
            // the moved-from one is not used again.
            if (make(*record, titles, row))
                triggerRows.push_back(std::move(row));
        }
    }
    SortTriggerRows(triggerRows);
    LayoutTriggerRows();
    // SelectFilterTab returns early when this tab's button is missing, and then the layout made
    // just above is the one that stands. The clamp keeps the array index valid.
    SelectFilterTab(filterButtons[static_cast<std::size_t>(std::clamp(filterTab, 0, kFilterTabCount - 1))]);
}

void AnalyseInductionUI::FitTriggerPage()
{
    if (itemScrollBar && TriggerPageIsTenthOfList())
        itemScrollBar->SetPageSize(itemScrollBar->GetHeight() / 10);
}

void AnalyseInductionUI::LayoutTriggerRows()
{
    const int rowHeight = boardPanel ? boardPanel->GetHeight() : 0;
    // The leading colons pick the free function; without them the name would find this member,
    // which takes no arguments. With rows 900 high in all and a list panel of 300 the bar's
    // maximum becomes 600, and a list shorter than its panel gets 0.
    const int height = ::LayoutTriggerRows(triggerRows, rowHeight);
    if (itemScrollBar) {
        itemScrollBar->SetMin(0);
        itemScrollBar->SetMax(std::max(0, height - (itemListPanel ? itemListPanel->GetHeight() : 0)));
        itemScrollBar->SetPosition(0);
    }
    FitTriggerPage();
    // An empty list counts as nothing shown, so the label appears both for no rows and for rows
    // that are all filtered out.
    const bool anyShown = std::any_of(triggerRows.begin(), triggerRows.end(), [](const TriggerRecord& r) { return r.visible; });
    ShowControl(noneLabel, !anyShown);
}

// A button that is none of the tabs, null included, changes nothing. The test for a filled slot
// matters: without it a null button would match an empty slot.
void AnalyseInductionUI::SelectFilterTab(VC_Control* button)
{
    int chosen = -1;
    for (int i = 0; i < kFilterTabCount; ++i) {
        if (filterButtons[static_cast<std::size_t>(i)] && filterButtons[static_cast<std::size_t>(i)] == button)
            chosen = i;
    }
    if (chosen < 0)
        return;
    for (int i = 0; i < kFilterTabCount; ++i) {
        if (filterButtons[static_cast<std::size_t>(i)])
            filterButtons[static_cast<std::size_t>(i)]->SetDown(i == chosen);
    }
    filterTab = chosen;
    if (chosen == 0) {
        // The picker goes first because it resizes the list panel, whose height LayoutTriggerRows
        // needs for the scroll range.
        ShowStrategyPicker(false);
        FilterTriggerRows(triggerRows, nullptr);
        LayoutTriggerRows();
        return;
    }
    ShowStrategyPicker(true);
    // The types must be in place before the list is filled: a row index of groupListBox is used as
    // an index into signalTypes.
    signalTypes = SignalTypesOf(chosen);
    if (groupListBox) {
        std::vector<std::string> items;
        items.reserve(signalTypes.size());
        for (const SignalType& type : signalTypes)
            items.push_back(type.listText);
        groupListBox->SetItems(items);
        groupListBox->SetHeight(static_cast<int>(items.size()) * groupListBox->GetItemHeight());
        // The row chosen before is kept while it still fits. Row 5 of a list of six is past the
        // end of a list of three, so row 0 is taken instead.
        const int row = groupListBox->GetRowIndex();
        if (RestartsTypeList() || row < 0 || row >= static_cast<int>(items.size()))
            groupListBox->SetRowIndex(0);
    }
    SelectSignalType(groupListBox);
}

void AnalyseInductionUI::SelectSignalType(VC_Control* list)
{
    // The row is read from groupListBox, not from the argument, which is only hidden further down.
    // Without a list box the row is -1, and if there are types the rows keep the visibility they
    // had.
    const int row = groupListBox ? groupListBox->GetRowIndex() : -1;
    if (row >= 0 && row < static_cast<int>(signalTypes.size())) {
        if (strategyButton)
            strategyButton->SetCaption(signalTypes[static_cast<std::size_t>(row)].listText);
        ShowRowsOfType(signalTypes[static_cast<std::size_t>(row)]);
    } else if (signalTypes.empty()) {
        // A tab without a strategy of its kind has nothing to list.
        if (strategyButton)
            strategyButton->SetCaption("");
        for (TriggerRecord& each : triggerRows)
            each.visible = false;
    }
    ShowControl(list, false);
    if (openButton)
        openButton->SetDown(false);
    // Visibility has changed by now, so the positions, the scroll range and the empty-list label
    // are worked out again.
    LayoutTriggerRows();
}

std::vector<SignalType> AnalyseInductionUI::SignalTypesOf(int tab) const
{
    return SignalTypesOfTab(tab);
}

void AnalyseInductionUI::ShowRowsOfType(const SignalType& type)
{
    FilterTriggerRows(triggerRows, &type.strategyId);
}

void AnalyseInductionUI::OnStrategyButton()
{
    const bool open = groupListBox && !groupListBox->IsVisible();
    ShowControl(groupListBox, open);
    if (openButton)
        openButton->SetDown(open);
}

void AnalyseInductionUI::DrawTriggerRows(VC_Control* panel)
{
    if (!boardPanel)
        return;
    // While the picker is hidden its button's height is added to the scroll position: a button 30
    // high at position 100 makes the rows start from 130.
    const int shift = strategyButton && !strategyButton->IsVisible() ? strategyButton->GetHeight() : 0;
    const int position = itemScrollBar ? itemScrollBar->GetPosition() : 0;
    TriggerRowTemplates templates;
    templates.triggerPanel = triggerPanel;
    templates.triggerLabel = triggerLabel;
    templates.linePanel = linePanel;
    templates.nameLabel = nameLabel;
    templates.scoutLabel = scoutLabel;
    templates.messageLabel = messageCaptionShown ? messageLabel : nullptr;
    templates.stateLabel = stateCaptionShown ? stateLabel : nullptr;
    templates.timeLabel = timeLabel;
    templates.priceLabel = priceLabel;
    templates.decLabel = decLabel;
    templates.timeOnEveryRow = TimeLabelOnEveryRow();
    StampTriggerRows(Painter(), triggerRows, templates, position + shift, panel->GetHeight());
}

void AnalyseInductionUI::ShowStrategyPicker(bool shown)
{
    ShowControl(strategyButton, shown);
    ShowControl(openButton, shown);
    // Hiding the picker also closes its list, but showing it does not open the list; that is left
    // to OnStrategyButton.
    if (!shown)
        ShowControl(groupListBox, false);
    if (!strategyButton)
        return;
    // The item list and its scroll bar run from under the picker's button (its top without the
    // picker) to the background's bottom.
    const int top = strategyButton->GetTop() + (shown ? strategyButton->GetHeight() : 0);
    // With the button's top at 100, its height 30 and the background ending at 500, the list gets
    // top 130 and height 370 with the picker, 100 and 400 without. A missing background gives
    // bottom 0, which the max below turns into height 0.
    const int bottom = bgPanel ? bgPanel->GetTop() + bgPanel->GetHeight() : 0;
    for (VC_Control* control : { itemListPanel, static_cast<VC_Control*>(itemScrollBar) }) {
        if (!control)
            continue;
        control->SetTop(top);
        control->SetHeight(std::max(0, bottom - top));
    }
}
