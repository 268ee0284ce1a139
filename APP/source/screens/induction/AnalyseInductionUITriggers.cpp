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
#include "ui/ScreenControls.h"

#include <algorithm>

namespace {

ColorF ColourOf(int32_t packed)
{
    return { static_cast<float>(packed & 0xff) / 255.0f, static_cast<float>((packed >> 8) & 0xff) / 255.0f,
        static_cast<float>((packed >> 16) & 0xff) / 255.0f, 1.0f };
}

} // namespace

void AnalyseInductionUI::FillTriggerRows()
{
    triggerRows.clear();
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::vector<StrategyTitle> titles = LoadStrategyTitles();
    const std::string symbol = Symbol();
    auto& history = hub->symbolSignalHistoryList;
    for (int i = 0; i < history.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> record = history.At(static_cast<std::size_t>(i));
        // A late reply for the stock shown before lists that stock's signals: they are not this one's.
        if (!record || (!record->symbol.empty() && record->symbol != symbol))
            continue;
        TriggerRecord row;
        if (MakeTriggerRow(*record, titles, row))
            triggerRows.push_back(std::move(row));
    }
    SortTriggerRows(triggerRows);
    LayoutTriggerRows();
    SelectFilterTab(filterButtons[static_cast<std::size_t>(std::clamp(filterTab, 0, kFilterTabCount - 1))]);
}

void AnalyseInductionUI::LayoutTriggerRows()
{
    const int rowHeight = boardPanel ? boardPanel->GetHeight() : 0;
    const int height = ::LayoutTriggerRows(triggerRows, rowHeight);
    if (itemScrollBar) {
        itemScrollBar->SetMin(0);
        itemScrollBar->SetMax(std::max(0, height - (itemListPanel ? itemListPanel->GetHeight() : 0)));
        itemScrollBar->SetPosition(0);
    }
    const bool anyShown = std::any_of(triggerRows.begin(), triggerRows.end(), [](const TriggerRecord& r) { return r.visible; });
    ShowControl(noneLabel, !anyShown);
}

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
    const int bottom = bgPanel ? bgPanel->GetTop() + bgPanel->GetHeight() : 0;
    const auto place = [&](int top) {
        for (VC_Control* control : { itemListPanel, static_cast<VC_Control*>(itemScrollBar) }) {
            if (!control)
                continue;
            control->SetTop(top);
            control->SetHeight(std::max(0, bottom - top));
        }
    };
    if (chosen == 0) {
        ShowControl(strategyButton, false);
        ShowControl(openButton, false);
        ShowControl(groupListBox, false);
        if (strategyButton)
            place(strategyButton->GetTop());
        FilterTriggerRows(triggerRows, nullptr);
        LayoutTriggerRows();
        return;
    }
    ShowControl(strategyButton, true);
    ShowControl(openButton, true);
    if (strategyButton)
        place(strategyButton->GetTop() + strategyButton->GetHeight());
    signalTypes = SignalTypesOf(chosen);
    if (groupListBox) {
        std::vector<std::string> items;
        items.reserve(signalTypes.size());
        for (const SignalType& type : signalTypes)
            items.push_back(type.listText);
        groupListBox->SetItems(items);
        groupListBox->SetHeight(static_cast<int>(items.size()) * groupListBox->GetItemHeight());
        const int row = groupListBox->GetRowIndex();
        if (RestartsTypeList() || row < 0 || row >= static_cast<int>(items.size()))
            groupListBox->SetRowIndex(0);
    }
    SelectSignalType(groupListBox);
}

void AnalyseInductionUI::SelectSignalType(VC_Control* list)
{
    const int row = groupListBox ? groupListBox->GetRowIndex() : -1;
    if (row >= 0 && row < static_cast<int>(signalTypes.size())) {
        if (strategyButton)
            strategyButton->SetCaption(signalTypes[static_cast<std::size_t>(row)].listText);
        ShowRowsOfType(signalTypes[static_cast<std::size_t>(row)]);
    }
    ShowControl(list, false);
    if (openButton)
        openButton->SetDown(false);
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
    ChartPainter& painter = Painter();
    const int shift = strategyButton && !strategyButton->IsVisible() ? strategyButton->GetHeight() : 0;
    const int position = itemScrollBar ? itemScrollBar->GetPosition() : 0;
    // Each template is stamped moved down by the row's offset.
    const auto stamp = [&painter](VC_Control* control, int d, const std::string* caption, const ColorF* colour) {
        if (control)
            painter.Stamp(*control, control->GetLeft(), control->GetTop() + d, caption, colour);
    };
    for (const TriggerRecord& row : triggerRows) {
        if (!row.visible)
            continue;
        const int d = row.top - position - shift;
        if (!(d < panel->GetHeight() && d + row.height > 0))
            continue;
        if (row.dateHeader && triggerPanel && triggerLabel) {
            const int sideWidth = triggerPanel->GetWidth();
            painter.Stamp(*triggerPanel, triggerLabel->GetLeft() - sideWidth, triggerPanel->GetTop() + d, nullptr, nullptr);
            painter.Stamp(*triggerPanel, triggerLabel->GetLeft() + triggerLabel->GetWidth(), triggerPanel->GetTop() + d, nullptr,
                nullptr);
            stamp(triggerLabel, d, &row.dateText, nullptr);
        } else {
            stamp(linePanel, d, nullptr, nullptr);
        }
        const ColorF titleColour = ColourOf(row.titleColor);
        stamp(nameLabel, d, &row.title, &titleColour);
        stamp(messageLabel, d, nullptr, nullptr);
        stamp(stateLabel, d, nullptr, nullptr);
        if (!row.timeText.empty() && row.timeText.compare(0, 2, "14") != 0)
            stamp(timeLabel, d, &row.timeText, nullptr);
        const ColorF changeColour = ColourOf(row.changeColor);
        stamp(priceLabel, d, &row.priceText, &changeColour);
        stamp(decLabel, d, &row.changeText, &changeColour);
    }
}
