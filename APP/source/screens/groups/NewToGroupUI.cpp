/*
 * Adds a chosen stock to the watch-list groups the user ticks, and can make one new group along
 * the way. SetStock or a search in the edit sets m_chosenCode, and SetStock has to run before the
 * screen is shown because OnShow reads what it set. OnShow copies the hub's live groups into
 * m_items, and ticks, names and codes change in those rows alone until SaveGroups sends them as
 * one document. The answer arrives in OnEvent, whose message box leads through EventGoBack to
 * Leave. Both lists share one scroll control and one set of pointer handlers, so ShownList decides
 * whose rows a press means.
 */
#include "screens/groups/NewToGroupUI.h"

#include "data/DataHubEvents.h"
#include "data/StockGroupsDocument.h"
#include "data/StockPreset.h"
#include "data/StockSearch.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "ui/MainFrameHost.h"
#include "screens/groups/WatchListGroupRules.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

// Numbers of the texts fetched with GetString; kFullText is also given the limit kMaxGroupStocks.
constexpr int kNoStockText = 82;
constexpr int kNothingTickedText = 83;
constexpr int kFullText = 84;
constexpr int kHeldText = 89;
constexpr int kSavedText = 252;
constexpr int kNameTitleText = 253;
// Marks the box that reports a save. OnMessageBoxResult leaves the screen for this tag alone, so
// the error boxes, tagged err_msg, keep it open.
constexpr const char* kSavedTag = "add_command_ok";

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

bool Holds(const GroupCheckItem& item, const std::string& code)
{
    return std::find(item.codes.begin(), item.codes.end(), code) != item.codes.end();
}

} // namespace

void NewToGroupUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_checkBox = BindControlAs<VC_Button>(*this, "CheckBox");
    m_searchListPanel = BindControl(*this, "SearchListPanel");
    m_searchTopPanel = BindControl(*this, "SearchTopPanel");
    m_searchPanel = BindControl(*this, "SearchPanel");
    m_searchBtmPanel = BindControl(*this, "SearchBtmPanel");
    m_searchLabel = BindControlAs<VC_Label>(*this, "SearchLabel");
    m_newGroupPanel = BindControl(*this, "NewGroupPanel");
    m_newGroupLabel = BindControlAs<VC_Label>(*this, "NewGroupLabel");
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_mainLabel = BindControlAs<VC_Label>(*this, "MainLabel");
    m_codeEdit = BindControlAs<VC_Edit>(*this, "CodeEdit");
    m_cancelButton = BindControl(*this, "CancelButton");
    m_okButton = BindControl(*this, "OkButton");
    m_continueButton = BindControl(*this, "ContinueButton");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    // The row templates stay hidden because PaintItems and PaintResults draw them at each row's
    // offset. The main label is hidden too and lends its caption to the frame's title.
    for (VC_Control* control : std::initializer_list<VC_Control*> { m_linePanel, m_checkBox, m_searchListPanel,
             m_searchTopPanel, m_searchPanel, m_searchBtmPanel, m_searchLabel, m_newGroupPanel, m_newGroupLabel, m_nameLabel,
             m_mainLabel, m_scrollBar })
        ShowControl(control, false);
    // Both lists get the same pointer handlers, which look up the shown list when they run; the
    // paint function is the one that differs. Moves are passed on just while a drag is under way.
    for (VC_Control* list : { m_itemListPanel, m_searchListPanel }) {
        InstallListPanel(list,
            { .down = [this](int x, int y) { OnListDown(x, y); },
                .move = [this](int x, int y) {
                    if (GetScrollCtrl().IsDragging())
                        GetScrollCtrl().OnPointerMove(x, y);
                },
                .up = [this](int x, int y) { OnListUp(x, y); },
                .doubleClick = {},
                .paint = list == m_itemListPanel ? std::function<void()>([this] { PaintItems(); })
                                                 : std::function<void()>([this] { PaintResults(); }) });
    }
    if (m_codeEdit) {
        // Edits a copy of the handlers already set, so the ones not assigned here stay in force.
        ControlHandlers handlers = m_codeEdit->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { OnCodeEditMouseDown(); };
        handlers.OnChange = [this](VC_Control*) { OnCodeEditChange(); };
        m_codeEdit->SetHandlers(handlers);
    }
    OnControlClick(m_cancelButton, [this](VC_Control*) { SendMessage(EventGoBack, 0, 0); });
    OnControlClick(m_okButton, [this](VC_Control*) { Confirm(); });
    OnControlClick(m_continueButton, [this](VC_Control*) { AddAndContinue(); });
    if (m_scrollBar)
        GetScrollCtrl().Attach(m_scrollBar, false);
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

// Dropping the rows also releases their references to the hub's groups.
void NewToGroupUI::OnClose()
{
    m_items.clear();
    m_results.clear();
}

int NewToGroupUI::ScrollPosition() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

// Falls back to the result list whenever the group list is hidden or absent, so switching the
// lists' visibility is what switches the pointer handling.
VC_Control* NewToGroupUI::ShownList() const
{
    return m_itemListPanel && m_itemListPanel->IsVisible() ? m_itemListPanel : m_searchListPanel;
}

// Fixes the screen to one stock until Leave resets it. A code that is not in the table, or whose
// IsListed is outside 1 to 2, changes nothing, so the screen then opens with the free search.
void NewToGroupUI::SetStock(const std::string& code)
{
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
    if (!stock || stock->IsListed < 1 || stock->IsListed > 2)
        return;
    if (m_codeEdit) {
        // While m_settingText is set, OnCodeEditChange ignores the edit. Without it this text
        // would start a search and could pick a result by itself.
        m_settingText = true;
        m_codeEdit->SetText(stock->StockNo + " " + stock->Name);
        m_settingText = false;
    }
    m_chosenCode = stock->StockNo;
    m_forOneStock = true;
}

// Sizes the panel to the frame's content area first and loads the rows afterwards, because
// LayoutList derives the scroll range from the final list heights. Hiding does nothing here; Leave
// does the resetting.
void NewToGroupUI::OnShow(bool shown)
{
    if (!shown)
        return;
    MainFrameHost* frame = Frame();
    if (frame) {
        frame->ShowBottomBar(false);
        frame->SetTitle(m_mainLabel ? m_mainLabel->GetCaption() : std::string());
    }
    // Without a frame the panel keeps its own size and the screen sits at the top.
    Rect content { 0, 0, m_bgPanel ? m_bgPanel->GetWidth() : 0, m_bgPanel ? m_bgPanel->GetHeight() : 0 };
    if (frame)
        frame->GetContentRect(content, 0);
    if (m_bgPanel)
        m_bgPanel->SetHeight(content.bottom - content.top);
    const int bottom = m_bgPanel ? m_bgPanel->GetTop() + m_bgPanel->GetHeight() : 0;
    // Moves a list's lower edge to the given y. With a list top of 100 and a bottom of 700 the
    // height becomes 600, or 540 when a cancel button 60 high takes the last strip. A target above
    // the list gives 0, not a negative height.
    const auto stretchTo = [](VC_Control* list, int to) {
        if (list)
            list->SetHeight(std::max(to - list->GetTop(), 0));
    };
    if (m_forOneStock) {
        ShowControl(m_cancelButton, false);
        if (m_codeEdit)
            m_codeEdit->SetEnabled(false);
        stretchTo(m_itemListPanel, bottom);
        stretchTo(m_searchListPanel, bottom);
    } else {
        ShowControl(m_cancelButton, true);
        if (m_codeEdit)
            m_codeEdit->SetEnabled(true);
        if (m_cancelButton) {
            m_cancelButton->SetTop(bottom - m_cancelButton->GetHeight());
            stretchTo(m_itemListPanel, m_cancelButton->GetTop());
            stretchTo(m_searchListPanel, m_cancelButton->GetTop());
        }
    }
    if (m_bgPanel)
        SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
    MoveTo(0, content.top);
    LoadItems();
    if (!m_chosenCode.empty())
        MarkGroupsHolding(m_chosenCode);
    else
        LayoutList(m_items, false);
    ShowControl(m_searchListPanel, false);
    ShowControl(m_itemListPanel, true);
}

// Rebuilds the rows from the hub, without its deleted groups, and ends with the row for a new
// group. Rows hold their own name and codes, taken from the group's edited values where those are
// not empty, so ticking leaves the hub's groups untouched.
void NewToGroupUI::LoadItems()
{
    m_items.clear();
    m_pressed = -1;
    if (GameCenter* hub = MainHub()) {
        for (int i = 0; i < hub->stockGroupList.Count(); ++i) {
            RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(static_cast<std::size_t>(i));
            if (!group || group->deleted)
                continue;
            auto item = std::make_unique<GroupCheckItem>();
            item->text = group->editedName.empty() ? group->name : group->editedName;
            item->id = group->id;
            item->changed = group->IsChanged();
            item->codes = group->editedStockList.empty() ? group->stockList : group->editedStockList;
            item->group = std::move(group);
            m_items.push_back(std::move(item));
        }
    }
    auto newRow = std::make_unique<GroupCheckItem>();
    newRow->text = m_newGroupLabel ? m_newGroupLabel->GetCaption() : std::string();
    // A pending name is used once: it makes the row a ticked, changed group, and clearing it keeps
    // the next load from making that group again.
    if (!m_pendingName.empty()) {
        newRow->text = std::move(m_pendingName);
        newRow->ticked = true;
        newRow->changed = true;
        m_pendingName.clear();
    }
    m_items.push_back(std::move(newRow));
}

// The missing group alone would not tell the row apart, since search results have none either; it
// must also be the last element of m_items itself.
bool NewToGroupUI::IsNewGroupRow(const GroupCheckItem& item) const
{
    return !item.group && !m_items.empty() && m_items.back().get() == &item;
}

// With a code, notes which groups already contain it, so their boxes are painted down. An empty
// code clears the user's ticks. Either way the list is laid out again and scrolls back to the top.
void NewToGroupUI::MarkGroupsHolding(const std::string& code)
{
    for (auto& item : m_items) {
        if (code.empty())
            item->ticked = false;
        else
            item->holds = Holds(*item, code);
    }
    LayoutList(m_items, false);
}

// Stacks the rows from 0 and resets the scroll bar. The row height is the distance from the group
// list's top to the line template: a list at 100 and a line at 148 give rows of 48 at 0, 48 and
// 96.
void NewToGroupUI::LayoutList(std::vector<std::unique_ptr<GroupCheckItem>>& list, bool results)
{
    const int rowHeight = m_linePanel && m_itemListPanel ? m_linePanel->GetTop() - m_itemListPanel->GetTop() : 0;
    int y = 0;
    for (auto& item : list) {
        item->y = y;
        item->height = rowHeight;
        y += rowHeight;
    }
    // The range is the part of the rows that does not fit: 20 rows of 48 make 960, so a group list
    // 600 high scrolls by 360. Rows that fit give 0.
    int maximum = 0;
    if (!results && m_itemListPanel)
        maximum = std::max(y - m_itemListPanel->GetHeight(), 0);
    else if (results && m_itemListPanel && m_searchListPanel && y >= m_itemListPanel->GetHeight())
        maximum = std::max(y - m_searchListPanel->GetHeight(), 0);
    if (m_scrollBar) {
        m_scrollBar->SetMin(0);
        m_scrollBar->SetMax(maximum);
        m_scrollBar->SetPosition(0);
        GetScrollCtrl().Attach(m_scrollBar, false);
    }
}

// Takes a point in the screen's coordinates, not the list's, and returns the row index or -1. The
// edges belong to no row: with the list at 100, a row at 48 of height 48 and a scroll of 20, the
// row starts at 128 and is hit from 129 to 175.
int NewToGroupUI::ItemAt(int x, int y, const std::vector<std::unique_ptr<GroupCheckItem>>& list) const
{
    VC_Control* panel = ShownList();
    if (!m_bgPanel || !panel)
        return -1;
    const int left = m_bgPanel->GetLeft();
    if (x <= left || x >= left + m_bgPanel->GetWidth())
        return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int top = panel->GetTop() + list[i]->y - ScrollPosition();
        if (y > top && y < top + list[i]->height)
            return static_cast<int>(i);
    }
    return -1;
}

// Searches again on each change the user types and replaces the old results. Empty text just
// clears them.
void NewToGroupUI::OnCodeEditChange()
{
    if (m_settingText || !m_codeEdit)
        return;
    m_results.clear();
    const std::string text = m_codeEdit->GetText();
    if (text.empty())
        return;
    for (const std::string& row : SearchStockRows(text, { .highestListed = 2, .anyCase = true })) {
        auto item = std::make_unique<GroupCheckItem>();
        item->id = StockNumberOfRow(row);
        item->text = row;
        m_results.push_back(std::move(item));
    }
    // Layout comes before the pick, because PickResult switches to the group list and lays that
    // out with the shared scroll bar. A single match is chosen at once, without a tap.
    LayoutList(m_results, true);
    if (m_results.size() == 1)
        PickResult(0);
}

// Makes the result the chosen stock, returns to the group list and marks the groups that hold it.
// The row's text is set under m_settingText, so the pick does not start another search.
void NewToGroupUI::PickResult(std::size_t index)
{
    if (index >= m_results.size())
        return;
    m_chosenCode = m_results[index]->id;
    if (m_codeEdit) {
        m_settingText = true;
        m_codeEdit->SetText(m_results[index]->text);
        m_settingText = false;
    }
    ShowControl(m_itemListPanel, true);
    ShowControl(m_searchListPanel, false);
    MarkGroupsHolding(m_chosenCode);
}

// A press in the edit starts a fresh choice: it empties the text, forgets the stock and shows the
// result list. A screen opened for one stock ignores it.
void NewToGroupUI::OnCodeEditMouseDown()
{
    if (m_forOneStock)
        return;
    if (m_codeEdit) {
        m_settingText = true;
        m_codeEdit->SetText({});
        m_settingText = false;
    }
    m_results.clear();
    ShowControl(m_itemListPanel, false);
    ShowControl(m_searchListPanel, true);
    m_chosenCode.clear();
}

// List handlers get points relative to the panel, while ItemAt wants screen coordinates, hence the
// added left and top.
void NewToGroupUI::OnListDown(int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    VC_Control* panel = ShownList();
    const bool results = panel == m_searchListPanel;
    m_pressed = ItemAt(panel->GetLeft() + x, panel->GetTop() + y, results ? m_results : m_items);
}

// Acts on the row that was pressed, provided the release also lands on some row and the pointer
// did not move beyond the threshold, which would make it a scroll.
void NewToGroupUI::OnListUp(int x, int y)
{
    GetScrollCtrl().OnPointerUp(x, y);
    VC_Control* panel = ShownList();
    const bool results = panel == m_searchListPanel;
    const int pressed = m_pressed;
    // Cleared before the early returns, so an abandoned press cannot be taken up by a later
    // release.
    m_pressed = -1;
    if (pressed < 0 || GetScrollCtrl().GetMoved() > DragThresholdY)
        return;
    if (ItemAt(panel->GetLeft() + x, panel->GetTop() + y, results ? m_results : m_items) < 0)
        return;
    if (results)
        PickResult(static_cast<std::size_t>(pressed));
    else
        TapItem(static_cast<std::size_t>(pressed), panel->GetLeft() + x);
}

void NewToGroupUI::TapItem(std::size_t index, int x)
{
    if (index >= m_items.size())
        return;
    GroupCheckItem& item = *m_items[index];
    // The new-group row has two zones: left of the check box a tap opens the name dialog, from the
    // box rightwards it ticks the row like any other.
    if (IsNewGroupRow(item) && m_checkBox && x < m_checkBox->GetLeft()) {
        if (EditGroupUI* dialog = m_nameDialog.Get()) {
            dialog->SetTitle(GetString(kNameTitleText));
            dialog->DoModal(true);
        }
        return;
    }
    // The limit stops ticking but not unticking. A group with exactly kMaxGroupStocks codes is
    // already full, as the chosen stock would be one more.
    if (!item.ticked && static_cast<int>(item.codes.size()) >= kMaxGroupStocks) {
        ShowMessageBox(GetString(kFullText, kMaxGroupStocks), "err_msg", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    // A group that holds the stock shows a checked box that cannot be toggled, because this screen
    // adds stocks and does not remove them.
    if (!m_chosenCode.empty() && Holds(item, m_chosenCode)) {
        ShowMessageBox(GetString(kHeldText), "err_msg", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    item.ticked = !item.ticked;
    item.changed = true;
}

// The entered name goes to the last row, which is the new-group row. The name alone is enough for
// a save: SaveGroups makes the group even if no stock was ticked into it.
void NewToGroupUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    if (m_nameDialog.Is(child) && result == ResultOk && !m_items.empty()) {
        m_items.back()->text = m_nameDialog.Peek()->GetName();
        m_items.back()->changed = true;
    }
}

// Checks membership and the limit again for each ticked row, so a repeated call adds no duplicate
// and no group grows past kMaxGroupStocks. Without a chosen stock it does nothing.
void NewToGroupUI::AddStockToTickedGroups()
{
    if (m_chosenCode.empty())
        return;
    for (auto& item : m_items) {
        if (item->ticked && !Holds(*item, m_chosenCode) && static_cast<int>(item->codes.size()) < kMaxGroupStocks) {
            item->codes.push_back(m_chosenCode);
            item->changed = true;
        }
    }
}

// A deleted group in the hub counts as a change even when no row was touched, because SaveGroups
// leaves it out of the document and the removal still has to be sent.
bool NewToGroupUI::HasChanges() const
{
    if (GameCenter* hub = MainHub()) {
        for (int i = 0; i < hub->stockGroupList.Count(); ++i) {
            RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(static_cast<std::size_t>(i));
            if (group && group->deleted)
                return true;
        }
    }
    return std::any_of(m_items.begin(), m_items.end(), [this](const auto& item) {
        // The new-group row counts once it has a name of its own.
        return item->changed && !(IsNewGroupRow(*item) && m_newGroupLabel && item->text == m_newGroupLabel->GetCaption());
    });
}

// Ignored while a save is unanswered, so a second tap sends nothing. The stock is added before the
// check because adding it marks the rows as changed; with nothing to save the screen just closes.
void NewToGroupUI::Confirm()
{
    if (m_save.IsPending())
        return;
    AddStockToTickedGroups();
    if (HasChanges())
        SaveGroups();
    else
        SendMessage(EventGoBack, 0, 0);
}

// Puts the stock into the ticked rows without sending anything, so several stocks can be gathered
// before Confirm saves them together.
void NewToGroupUI::AddAndContinue()
{
    if (m_chosenCode.empty()) {
        ShowMessageBox(GetString(kNoStockText), "err_msg", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    if (!HasChanges()) {
        ShowMessageBox(GetString(kNothingTickedText), "err_msg", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    AddStockToTickedGroups();
    if (m_codeEdit) {
        m_settingText = true;
        m_codeEdit->SetText({});
        m_settingText = false;
    }
    // The stock and the ticks go, while the rows keep their codes and changed flags for the later
    // save.
    m_chosenCode.clear();
    MarkGroupsHolding({});
}

void NewToGroupUI::SaveGroups()
{
    // Every group of the hub in its order, the edited ones as edited; the new group last.
    StockGroupsDocument document;
    std::vector<std::string> taken;
    GameCenter* hub = MainHub();
    if (hub) {
        for (int i = 0; i < hub->stockGroupList.Count(); ++i) {
            RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(static_cast<std::size_t>(i));
            if (!group || group->deleted)
                continue;
            taken.push_back(group->id);
            // Rows are matched by the group object, not by id or name. A group without a row is
            // written with its stored name and stocks, so it is not lost from the document.
            const auto item = std::find_if(m_items.begin(), m_items.end(), [&](const auto& it) { return it->group.Get() == group.Get(); });
            if (item != m_items.end())
                document.AddGroup((*item)->text, group->id, (*item)->codes);
            else
                document.AddGroup(group->name, group->id, group->stockList);
        }
    }
    // The last row becomes a group only if it has changed and its text is neither empty nor the
    // label's caption. Its id is made against the ids collected above.
    if (!m_items.empty() && HasChanges()) {
        const GroupCheckItem& newRow = *m_items.back();
        const bool named = !m_newGroupLabel || newRow.text != m_newGroupLabel->GetCaption();
        if (!newRow.group && newRow.changed && named && !newRow.text.empty())
            document.AddGroup(newRow.text, NewGroupId(taken), newRow.codes);
    }
    m_save.Send(document, GetClassName());
}

// Resets what the next opening would otherwise inherit: the typed text, the chosen stock and the
// one-stock mode. The hub's groups drop their edits as well, then the frame shows its current page
// again. A pending save is left waiting for its answer.
void NewToGroupUI::Leave()
{
    if (m_codeEdit) {
        m_settingText = true;
        m_codeEdit->SetText({});
        m_settingText = false;
    }
    m_chosenCode.clear();
    m_forOneStock = false;
    if (GameCenter* hub = MainHub()) {
        for (int i = 0; i < hub->stockGroupList.Count(); ++i) {
            if (RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(static_cast<std::size_t>(i)))
                group->ResetEdit();
        }
    }
    SetModalResult(ResultCancel);
    SetVisible(false);
    if (MainFrameHost* frame = Frame())
        frame->ShowCurrentPage();
}

void NewToGroupUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    if (request.tag == kSavedTag)
        SendMessage(EventGoBack, 0, 0);
}

// Draws the visible rows by painting the hidden templates once per row, shifted down from the
// first row's place.
void NewToGroupUI::PaintItems()
{
    if (!m_itemListPanel)
        return;
    const int height = m_itemListPanel->GetHeight();
    for (const auto& item : m_items) {
        const int top = item->y - ScrollPosition();
        // Skips rows wholly outside the list. With a scroll of 360, a row at 336 of height 48 has
        // its top at -24 and is still painted for its lower half; one at 960 in a list 600 high is
        // skipped.
        if (top >= height || top + item->height <= 0)
            continue;
        if (IsNewGroupRow(*item) && m_newGroupLabel && item->text == m_newGroupLabel->GetCaption()) {
            PaintMoved(m_newGroupPanel, 0, top);
            PaintMoved(m_newGroupLabel, 0, top);
        } else if (m_nameLabel) {
            // One label serves all rows, so its caption has to be set just before each paint.
            m_nameLabel->SetCaption(item->text);
            PaintMoved(m_nameLabel, 0, top);
        }
        PaintMoved(m_linePanel, 0, top);
        if (m_checkBox) {
            m_checkBox->SetDown(item->ticked || item->holds);
            PaintMoved(m_checkBox, 0, top);
        }
    }
}

void NewToGroupUI::PaintResults()
{
    if (!m_searchListPanel || !m_itemListPanel)
        return;
    const int height = m_searchListPanel->GetHeight();
    // The templates stand at the group list's first row: results draw them at their own list's top.
    const int shift = m_searchListPanel->GetTop() - m_itemListPanel->GetTop();
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        const GroupCheckItem& item = *m_results[i];
        const int top = item.y - ScrollPosition();
        if (top >= height || top + item.height <= 0)
            continue;
        // The first result gets the top background, the last the bottom one and those between the
        // middle one. A lone result is both first and last and gets the top, as that is tested
        // first.
        VC_Control* back = i == 0 ? m_searchTopPanel : (i + 1 == m_results.size() ? m_searchBtmPanel : m_searchPanel);
        PaintMoved(back, 0, shift + top);
        if (m_searchLabel) {
            m_searchLabel->SetCaption(item.text);
            PaintMoved(m_searchLabel, 0, shift + top);
        }
    }
}

void NewToGroupUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (handled)
        return;
    // The answer to this dialog's save is taken also when the dialog was left before it came; only
    // a dialog still shown says that it saved.
    if (message.id == EventStockGroupsSaved && m_save.IsPending()) {
        handled = true;
        const bool shown = IsVisible();
        if (m_save.Settle(*this, static_cast<int>(message.param1)) && shown)
            ShowMessageBox(GetString(kSavedText), kSavedTag, MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    // Other messages are ignored while hidden, so a go-back or confirm meant for another screen
    // does not act here.
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventGoBack:
    case kLeave:
        Leave();
        handled = true;
        return;
    case EventConfirm:
        Confirm();
        handled = true;
        return;
    case kAddAndContinue:
        AddAndContinue();
        handled = true;
        return;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}
