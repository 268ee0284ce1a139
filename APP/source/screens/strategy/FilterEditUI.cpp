/*
 * Runs the dialog where a tactic is picked on one list and its screening conditions are checked
 * and given values on another. OnShow asks the hub for the conditions or goes straight to
 * RebuildLists, which turns the hub's records into tactic rows and category groups; good list
 * replies in OnEvent lead there too. The rows have no controls of their own: hidden template
 * controls are stamped at each row's offset, and clicks are matched to rows by the same stored
 * offsets. The lists own the rows, so plain pointers to them end with ClearLists.
 */
#include "screens/strategy/FilterEditUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/GeneRecords.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/groups/EditGroupUI.h"
#include "shell/Countdown.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ChartPainter.h"
#include "ui/GameContext.h"
#include "ui/LayoutRescale.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

// The group's category index is added to this id: category C has index 2 and its title is text
// 3603.
constexpr int kGroupTitleText = 3601;
constexpr int kRenameTitleText = 253;
constexpr int kTooManyText = 9103;

// These four helpers give 0 for a control the layout lacks, so the geometry below needs no null
// checks of its own.
int Top(const VC_Control* control)
{
    return control ? control->GetTop() : 0;
}

int Left(const VC_Control* control)
{
    return control ? control->GetLeft() : 0;
}

int Height(const VC_Control* control)
{
    return control ? control->GetHeight() : 0;
}

int Position(const VC_Scrollbar* bar)
{
    return bar ? bar->GetPosition() : 0;
}

} // namespace

FilterEditUI::FilterEditUI()
{
    SetFullWidthLayout(true);
}

FilterEditUI::~FilterEditUI()
{
    ClearLists();
}

void FilterEditUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // A painter that is already set is kept; the shared default only fills the gap.
    if (!m_painter)
        m_painter = &DefaultChartPainter();
    // Has to come before the wheel scrolling below, which takes the panels and bars found here.
    BindControls();
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_groupListPanel, m_tacticBar);
    AddWheelScroll(m_itemListPanel, m_conditionBar);
}

void FilterEditUI::BindControls()
{
    m_bgPanel = BindControl(*this, "BgPanel");
    InstallHandlers(m_bgPanel, [this](ControlHandlers& handlers) {
        // The background panel is shown together with the value popup, so a press beside the
        // choices lands here and closes it.
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { CloseValuePopup(); };
    });
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    InstallHandlers(m_itemListPanel, [this](ControlHandlers& handlers) {
        // The press does nothing; a click on the condition list takes effect on release.
        handlers.OnMouseDown = [](VC_Control*, int, int, int) { };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnConditionListReleased(x, y); };
        handlers.OnPaint = [this](VC_Control*) { PaintConditionList(); };
    });
    m_titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    m_linePanel0 = BindControl(*this, "LinePanel0");
    m_linePanel = BindControl(*this, "LinePanel");
    m_htmlViewer = BindControlAs<VC_HTMLViewer>(*this, "HTMLViewer");
    m_checkBox = BindControlAs<VC_CheckBox>(*this, "BitCheckBox");
    m_conditionPanel = BindControl(*this, "ConditionPanel");
    m_conditionLabel = BindControlAs<VC_Label>(*this, "ConditionLabel");
    m_selectButton = BindControl(*this, "SelectButton");
    m_openButton = BindControlAs<VC_Button>(*this, "OpenButton");
    m_selectListBox = BindControlAs<VC_Listbox>(*this, "SelectListBox");
    InstallHandlers(m_selectListBox, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { OnValuePicked(); };
    });
    m_optionLabel = BindControl(*this, "OptionLabel");
    m_conditionBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar1");
    m_groupListPanel = BindControl(*this, "GroupListPanel");
    InstallHandlers(m_groupListPanel, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnTacticListPressed(x, y); };
        handlers.OnMouseMove = [this](VC_Control*, int x, int y) { OnTacticListMoved(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnTacticListReleased(x, y); };
        handlers.OnDoubleClick = [this](VC_Control*, int, int x, int y) { OnTacticDoubleClicked(x, y); };
        handlers.OnPaint = [this](VC_Control*) { PaintTacticList(); };
    });
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_groupLinePanel = BindControl(*this, "GroupLinePanel");
    m_groupDelPanel = BindControl(*this, "GroupDelPanel");
    VC_Control* movePanel = BindControl(*this, "GroupMovePanel");
    m_detailButton = BindControlAs<VC_Button>(*this, "DetailButton");
    m_nameEdit = BindControlAs<VC_Edit>(*this, "NameEdit");
    OnControlClick(BindControl(*this, "AddButton"), [this](VC_Control*) { OnAddClicked(); });
    OnControlClick(BindControl(*this, "OkButton"), [this](VC_Control*) { OnOkClicked(); });
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancelClicked(); });
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_filtersViewer = BindControlAs<VC_HTMLViewer>(*this, "FiltersViewer");
    m_tacticBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    // The tactic bar is tied to the scroll controller that the tactic list's pointer handlers
    // feed, which lets the list be dragged.
    if (m_tacticBar)
        GetScrollCtrl().Attach(m_tacticBar, false);
    // The templates are hidden but stay bound: their places and sizes are the measures for layout,
    // painting and hit tests, and they are stamped once per row or group.
    const VC_Control* templates[] = { m_titleLabel, m_linePanel0, m_linePanel, m_htmlViewer, m_checkBox,
        m_conditionPanel, m_conditionLabel, m_selectButton, m_openButton, m_groupBasePanel, m_groupLinePanel,
        m_groupDelPanel, movePanel, m_detailButton };
    for (const VC_Control* control : templates)
        ShowControl(const_cast<VC_Control*>(control), false);
    ShowValuePopup(false);
}

void FilterEditUI::OnClose()
{
    ClearLists();
    CustomUI::OnClose();
}

void FilterEditUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    if (!m_bgPanel)
        return;
    int clientWidth = 0;
    int clientHeight = 0;
    GetClientSize(clientWidth, clientHeight);
    m_bgPanel->SetTop(0);
    m_bgPanel->SetWidth(clientWidth);
    m_bgPanel->SetHeight(clientHeight);
    // The templates took the new size: the titles are laid out again and the lists placed anew.
    for (const auto& group : m_groups) {
        for (const auto& row : group->rows)
            MeasureRowTitle(*row);
    }
    // Titles have to be measured first, because the row heights set here include each title's
    // extra height.
    LayoutConditionList();
    LayoutTacticRows();
}

void FilterEditUI::OnActivate(bool activated)
{
    CustomUI::OnActivate(activated);
    const Rect window = GetLetterboxRect(true);
    UI::MoveTo(window.left, window.top);
}

void FilterEditUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    m_reloadTactics = false;
    m_closeAfterSave = false;
    m_keepEditor = false;
    // Delete replies are matched to these ids by their order, so ids left from an earlier showing
    // would be taken for newer deletes.
    m_deletingIds.clear();
    m_listPause.Answered();
    m_conditionsCountdown = 0;
    m_tacticsCountdown = 0;
    m_pendingSelection.clear();
    m_conditionText.clear();
    m_savedConditionText.clear();
    m_selectedRow = nullptr;
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    // Conditions the hub already holds are used at once. Otherwise the lists are built when the
    // reply arrives in OnEvent.
    if (hub->geneFilterConditionList.Count() == 0)
        hub->RequestKestrinFilterConditions(true, GetClassName());
    else
        RebuildLists();
}

void FilterEditUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventKestrinFilterConditionsReady:
    case EventKestrinTacticsReady:
        if (error == 0) {
            // A good reply ends the run of refusals, so that the next refusal is told again.
            m_listPause.Answered();
            RebuildLists();
        } else {
            // Refused, the conditions would stand empty, or the tactics as they were before a save
            // or a delete, until the dialog is opened again: asked again at the refusals' pace while
            // it shows, only the first refusal of a run told.
            const bool tell = m_listPause.Fresh();
            // Each of the two lists has its own countdown, while the pause, and with it the rule
            // of telling once, is shared by both.
            m_listPause.Arm(message.id == EventKestrinFilterConditionsReady ? m_conditionsCountdown : m_tacticsCountdown);
            if (tell)
                ShowErrorCode(error);
        }
        handled = true;
        return;
    case EventKestrinTacticSaved:
    case EventKestrinTacticDeleted: {
        // The tactic in the editor stays there, with its changes, when another one was deleted.
        bool otherDeleted = false;
        if (message.id == EventKestrinTacticDeleted && !m_deletingIds.empty()) {
            // The current tactic counts as deleted when its id is anywhere among the pending ones.
            // With 7 and 9 pending and 9 in the editor, the reply for 7 already clears the editor;
            // with 5 in the editor it is kept. An empty id is a tactic not yet saved, which no
            // delete can mean.
            otherDeleted = m_currentTacticId.empty()
                || std::find(m_deletingIds.begin(), m_deletingIds.end(), m_currentTacticId) == m_deletingIds.end();
            // One id leaves the front for each delete reply, failed or not, which keeps the rest
            // in step with the replies still to come.
            m_deletingIds.erase(m_deletingIds.begin());
        }
        if (error != 0) {
            ShowErrorCode(error);
        } else if (otherDeleted) {
            // A save that OK sent for the kept tactic may still be on its way: its own reply closes
            // the dialog, or tells why it failed.
            m_keepEditor = true;
            m_reloadTactics = true;
            std::printf("FilterEditUI: another tactic deleted\n");
        } else {
            m_keepEditor = false;
            m_conditionText.clear();
            m_savedConditionText.clear();
            m_selectedRow = nullptr;
            m_reloadTactics = true;
            std::printf("FilterEditUI: tactic %s\n", message.id == EventKestrinTacticSaved ? "saved" : "deleted");
            if (m_closeAfterSave) {
                m_closeAfterSave = false;
                Hide();
            }
        }
        handled = true;
        return;
    }
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// Both pointers lead into m_tacticRows, so they are dropped before the rows are destroyed.
// Condition rows go with their groups.
void FilterEditUI::ClearLists()
{
    m_pressedRow = nullptr;
    m_selectedRow = nullptr;
    m_groups.clear();
    m_tacticRows.clear();
}

// Builds both lists anew from the hub's records, then either puts the kept editor back or selects
// a tactic. Row pointers taken before this call are no longer valid after it.
void FilterEditUI::RebuildLists()
{
    // The flag is taken and reset at once, so it holds for this rebuild alone.
    const bool keep = m_keepEditor;
    m_keepEditor = false;
    // The checks and values being edited live in the rows, so they are copied out before
    // ClearLists destroys them.
    const KeptEditor kept = keep ? KeepEditor() : KeptEditor {};
    ClearLists();
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    for (std::size_t i = 0; i < static_cast<std::size_t>(hub->geneTacticsList.Count()); ++i) {
        RefPtr<GameCenter::GeneTactics> tactic = hub->geneTacticsList.At(i);
        if (!tactic)
            continue;
        auto row = std::make_unique<FilterTacticRow>();
        row->id = tactic->id;
        row->title = tactic->title;
        // Moved last, because the id and title above are read through this reference.
        row->tactic = std::move(tactic);
        m_tacticRows.push_back(std::move(row));
    }
    LayoutTacticRows();

    std::vector<std::unique_ptr<FilterConditionItem>> rows;
    for (std::size_t i = 0; i < static_cast<std::size_t>(hub->geneFilterConditionList.Count()); ++i) {
        RefPtr<GameCenter::GeneFilterCondition> offered = hub->geneFilterConditionList.At(i);
        // A condition without a category has no group to stand in.
        if (!offered || offered->category.empty())
            continue;
        auto row = std::make_unique<FilterConditionItem>(std::move(offered));
        MeasureRowTitle(*row);
        rows.push_back(std::move(row));
    }
    // Sorting by category brings rows with the same first letter together, which the grouping
    // below needs, as it compares a row with the last group only. Categories "B1" and "B2" thus
    // share group 1. The stable sort keeps the hub's order within a category.
    std::stable_sort(rows.begin(), rows.end(),
        [](const auto& a, const auto& b) { return a->condition->category < b->condition->category; });
    for (auto& row : rows) {
        if (m_groups.empty() || m_groups.back()->categoryIndex != row->categoryIndex) {
            auto group = std::make_unique<FilterConditionGroup>();
            group->categoryIndex = row->categoryIndex;
            group->title = GetString(kGroupTitleText + row->categoryIndex);
            m_groups.push_back(std::move(group));
        }
        m_groups.back()->rows.push_back(std::move(row));
    }
    LayoutConditionList();
    if (m_conditionBar)
        m_conditionBar->SetPosition(0);
    // When the kept state cannot be restored, the code goes on to an ordinary selection below.
    if (keep && RestoreEditor(kept)) {
        std::printf("FilterEditUI: %zu condition groups, %zu tactics, tactic %s kept\n", m_groups.size(),
            m_tacticRows.size(), m_currentTacticId.c_str());
        return;
    }

    m_currentTacticId.clear();
    SetNameCaption({});
    m_savedConditionText.clear();
    m_conditionText.clear();
    FilterTacticRow* chosen = nullptr;
    // A pending new tactic has no row yet: only its name is set, and SelectTactic gets null. Null
    // is also passed when there are no tactics.
    if (m_pendingSelection == kNewTactic) {
        SetNameCaption(m_pendingNewName);
    } else if (!m_tacticRows.empty()) {
        // The first row is the fallback; it stands when no selection is pending or when the
        // pending id is no longer in the list.
        chosen = m_tacticRows.front().get();
        for (const auto& row : m_tacticRows) {
            if (!m_pendingSelection.empty() && row->id == m_pendingSelection)
                chosen = row.get();
        }
    }
    // The pending choice serves one rebuild; a later one starts from the first row again.
    m_pendingSelection.clear();
    m_selectedRow = nullptr;
    SelectTactic(chosen);
    std::printf("FilterEditUI: %zu condition groups, %zu tactics\n", m_groups.size(), m_tacticRows.size());
}

// Lays the title out in the row's own document through the one shared viewer, whose own document
// is put back at the end. The result depends on the viewer's size, hence the new measuring after a
// resize.
void FilterEditUI::MeasureRowTitle(FilterConditionItem& row)
{
    if (!m_htmlViewer)
        return;
    HtmlDocument* own = m_htmlViewer->GetDocument();
    m_htmlViewer->SetDocument(row.document.get(), true);
    // Escaping keeps characters such as < and & in a title from being read as markup.
    m_htmlViewer->documentText = { "<b>" + XmlEscape(row.Title()) + "</b>" };
    m_htmlViewer->ApplyDocument(false, 0);
    row.titleHeight = m_htmlViewer->contentHeight;
    // What the title needs beyond the template's height: a title 34 high in a viewer of 20 adds 14
    // to its row. The value is negative for a title lower than the viewer.
    row.extraHeight = row.titleHeight - m_htmlViewer->GetHeight();
    m_htmlViewer->SetDocument(own, true);
}

void FilterEditUI::LayoutConditionList()
{
    const int headerOffset = Top(m_titleLabel) - Top(m_itemListPanel);
    const int rowHeight = Height(m_titleLabel);
    int y = 0;
    for (const auto& group : m_groups) {
        // Row tops count from the group's top and start one title height down. With a title 24
        // high and 10 below the panel's top, two plain rows lie at 24 and 48 and the group is 10 +
        // 72 = 82 high; closed it is 34.
        int a = rowHeight;
        // Rows of a closed group keep their old offsets, which does no harm as long as painting
        // and hit tests skip such groups.
        if (group->expanded) {
            for (const auto& row : group->rows) {
                row->top = a;
                row->height = rowHeight + row->extraHeight;
                a += row->height;
            }
        }
        group->height = headerOffset + a;
        group->top = y;
        y += group->height;
    }
    if (m_conditionBar)
        m_conditionBar->SetMax(std::max(0, y - Height(m_itemListPanel)));
}

void FilterEditUI::LayoutTacticRows()
{
    int y = 0;
    for (const auto& row : m_tacticRows) {
        row->top = y;
        // Tactic rows all take the height of the base panel template, whatever their titles.
        row->height = Height(m_groupBasePanel);
        y += row->height;
    }
    if (m_tacticBar)
        m_tacticBar->SetMax(std::max(0, y - Height(m_groupListPanel)));
}

// dx and dy are shifts from the template's own place, not positions. Without a control or a
// painter nothing is drawn.
void FilterEditUI::Stamp(VC_Control* control, int dx, int dy, const std::string* caption)
{
    if (control && m_painter)
        m_painter->Stamp(*control, control->GetLeft() + dx, control->GetTop() + dy, caption, nullptr);
}

void FilterEditUI::PaintConditionList()
{
    for (const auto& group : m_groups) {
        // How far the group's templates are shifted down: its top in the list less the scroll
        // position. A group at 82 with the bar at 30 is drawn 52 lower.
        const int d = group->top - Position(m_conditionBar);
        Stamp(m_linePanel0, 0, d);
        Stamp(m_titleLabel, 0, d, &group->title);
        if (m_openButton) {
            // One button serves all groups: it takes the group's open state for the stamp and then
            // gets its own back.
            const bool down = m_openButton->IsDown();
            m_openButton->SetDown(group->expanded);
            Stamp(m_openButton, 0, d);
            m_openButton->SetDown(down);
        }
        Stamp(m_linePanel, 0, d);
        if (!group->expanded)
            continue;
        for (const auto& row : group->rows) {
            const int f = d + row->top;
            if (m_checkBox) {
                // Not put back afterwards, since each row sets the check before its own stamp.
                m_checkBox->SetChecked(row->checked);
                Stamp(m_checkBox, 0, f);
            }
            if (m_htmlViewer) {
                HtmlDocument* own = m_htmlViewer->GetDocument();
                // The height has to be put back as well as the document: MeasureRowTitle takes the
                // viewer's height as the base of a row's extra height, so a height left over from
                // a row would spoil later measures.
                const int height = m_htmlViewer->GetHeight();
                m_htmlViewer->SetDocument(row->document.get(), true);
                m_htmlViewer->SetHeight(row->titleHeight);
                Stamp(m_htmlViewer, 0, f);
                m_htmlViewer->SetDocument(own, true);
                m_htmlViewer->SetHeight(height);
            }
            if (row->hasValueBox) {
                Stamp(m_conditionPanel, 0, f);
                Stamp(m_conditionLabel, 0, f, &row->valueText);
                Stamp(m_selectButton, 0, f);
            }
        }
    }
}

void FilterEditUI::PaintTacticList()
{
    const int panelHeight = Height(m_groupListPanel);
    for (const auto& row : m_tacticRows) {
        const int a = row->top - Position(m_tacticBar);
        // Rows wholly above or below the panel are not drawn: one at -40 with a height of 30 ends
        // at -10 and is skipped.
        if (a + row->height < 0 || a > panelHeight)
            continue;
        PaintTacticRow(*row, 0, a);
    }
}

void FilterEditUI::PaintTacticRow(const FilterTacticRow& row, int dx, int dy)
{
    if (m_detailButton) {
        const bool down = m_detailButton->IsDown();
        // The selected tactic is shown by stamping the button pressed; the template's own state is
        // restored after the stamp.
        m_detailButton->SetDown(row.selected);
        Stamp(m_detailButton, dx, dy, &row.title);
        m_detailButton->SetDown(down);
    }
    Stamp(m_groupDelPanel, dx, dy);
    Stamp(m_groupLinePanel, dx, dy);
}

// Takes panel coordinates. A click on a title opens or closes its group; a click on a row checks
// it or opens its choices, depending on the side of the value box's left edge.
void FilterEditUI::OnConditionListReleased(int x, int y)
{
    for (const auto& group : m_groups) {
        const int d = group->top - Position(m_conditionBar);
        if (d < y && y < d + Height(m_titleLabel)) {
            group->expanded = !group->expanded;
            // Opening or closing a group moves those below it and changes the scroll range, so the
            // whole list is placed again.
            LayoutConditionList();
            return;
        }
        if (!group->expanded)
            continue;
        for (const auto& row : group->rows) {
            if (!(d + row->top < y && y < d + row->top + row->height))
                continue;
            if (x < Left(m_conditionPanel) - Left(m_itemListPanel)) {
                row->checked = !row->checked;
                // The summary is built with the new check already in place; when it is refused,
                // the check is undone and the user is told.
                if (!BuildSummary()) {
                    row->checked = !row->checked;
                    ShowError(kTooManyText);
                }
            } else if (row->hasValueBox) {
                OpenValuePopup(*row);
            }
            // The row under the pointer has been found, even when it had nothing to do, such as a
            // click on the right of a row without a value box.
            return;
        }
    }
}

void FilterEditUI::OpenValuePopup(const FilterConditionItem& row)
{
    // The id is kept rather than the row, because the lists may be rebuilt while the popup is
    // open. OnValuePicked looks the row up again.
    m_openConditionId = row.Id();
    if (m_selectListBox) {
        TextSplitter choices(row.condition->data_limit, ',');
        m_selectListBox->SetItems(choices.Pieces());
        // No choice is marked at first, and OnValuePicked ignores a negative index.
        m_selectListBox->SetRowIndex(-1);
        // The box is made as high as its choices: five of them at 20 each give 100.
        m_selectListBox->SetHeight(m_selectListBox->GetItemHeight() * static_cast<int>(choices.Count()));
    }
    ShowValuePopup(true);
}

// The three controls are switched together, as the background panel must be there to catch the
// press that closes the popup.
void FilterEditUI::ShowValuePopup(bool show)
{
    ShowControl(m_optionLabel, show);
    ShowControl(m_selectListBox, show);
    ShowControl(m_bgPanel, show);
}

// The list box's visibility is itself the open state; there is no separate flag to keep in step.
bool FilterEditUI::ValuePopupOpen() const
{
    return m_selectListBox && m_selectListBox->IsVisible();
}

// Closed groups are searched too, so a row is found whether or not it can be seen. Gives null when
// no row has the id.
FilterConditionItem* FilterEditUI::FindRow(const std::string& conditionId) const
{
    for (const auto& group : m_groups) {
        for (const auto& row : group->rows) {
            if (row->Id() == conditionId)
                return row.get();
        }
    }
    return nullptr;
}

void FilterEditUI::OnValuePicked()
{
    if (!m_selectListBox)
        return;
    const int index = m_selectListBox->GetRowIndex();
    const std::vector<std::string>& items = m_selectListBox->GetItems();
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    FilterConditionItem* row = FindRow(m_openConditionId);
    if (!row)
        return;
    // SetValue renews the text of the value box together with the value, so the next paint shows
    // the choice with its unit.
    row->SetValue(items[static_cast<std::size_t>(index)]);
    BuildSummary();
    ShowValuePopup(false);
}

// Closes without a choice; the row keeps the value it had.
void FilterEditUI::CloseValuePopup()
{
    ShowValuePopup(false);
}

// Takes y in the coordinates of the panel's own top, so handlers with panel coordinates add that
// top first. With the panel at 100, a row at 30 of height 30 and the bar at 10, the row spans 120
// to 150. The borders themselves belong to no row.
FilterTacticRow* FilterEditUI::FindTacticRowAt(int y) const
{
    for (const auto& row : m_tacticRows) {
        const int top = Top(m_groupListPanel) + row->top - Position(m_tacticBar);
        if (top < y && y < top + row->height)
            return row.get();
    }
    return nullptr;
}

void FilterEditUI::OnTacticListPressed(int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    // Remembered so that the release can tell a click on one row from a press that ended on
    // another.
    m_pressedRow = FindTacticRowAt(y + Top(m_groupListPanel));
}

void FilterEditUI::OnTacticListMoved(int x, int y)
{
    GetScrollCtrl().OnPointerMove(x, y);
}

void FilterEditUI::OnTacticListReleased(int x, int y)
{
    UI_ScrollCtrl& scroll = GetScrollCtrl();
    scroll.OnPointerUp(x, y);
    FilterTacticRow* pressed = m_pressedRow;
    // Cleared before the first return, so that a press never outlives its release.
    m_pressedRow = nullptr;
    // A pointer that moved beyond the threshold was scrolling the list, so its release neither
    // selects nor deletes.
    if (scroll.GetMoved() > DragThresholdY || !pressed)
        return;
    if (FindTacticRowAt(y + Top(m_groupListPanel)) != pressed)
        return;
    const int delLeft = Left(m_groupDelPanel) - Left(m_groupListPanel);
    // The delete area is the template's place in the panel, scrolled with the list and moved down
    // to the row: a template 5 below the panel's top, with the bar at 10 and a row at 60, starts
    // at 55.
    const int delTop = Top(m_groupDelPanel) - Top(m_groupListPanel) - Position(m_tacticBar) + pressed->top;
    const int delWidth = m_groupDelPanel ? m_groupDelPanel->GetWidth() : 0;
    if (m_groupDelPanel && delLeft < x && x < delLeft + delWidth && delTop < y && y < delTop + Height(m_groupDelPanel)) {
        // The id is queued only when the hub accepted the request, because OnEvent takes one id
        // off for each delete reply.
        if (GameCenter* hub = CurrentHub(); hub && hub->DeleteKestrinTactic(pressed->id, true, GetClassName()))
            m_deletingIds.push_back(pressed->id);
        // A click on the delete area ends here and does not select the row as well.
        return;
    }
    SelectTactic(pressed);
}

void FilterEditUI::OnTacticDoubleClicked(int, int y)
{
    FilterTacticRow* row = FindTacticRowAt(y + Top(m_groupListPanel));
    if (!row)
        return;
    // The row becomes the selected one here without a call of SelectTactic, so this line alone
    // does not load it into the editor.
    m_selectedRow = row;
    EditGroupUI* dialog = m_renameDialog.Get();
    if (!dialog)
        return;
    dialog->SetTitle(GetString(kRenameTitleText));
    dialog->SetDefaultName(row->title);
    dialog->DoModal(true);
}

void FilterEditUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    // Only an OK changes the name, and it goes no further than the label here; nothing is sent to
    // the hub at this point.
    if (m_renameDialog.Is(child) && result == ResultOk)
        SetNameCaption(m_renameDialog.Peek()->GetName());
}

// The label itself holds the tactic's current name, so SetNameCaption and this method work on the
// same text. Without the label the name reads as empty.
std::string FilterEditUI::NameCaption() const
{
    return m_nameLabel ? m_nameLabel->GetCaption() : std::string();
}

void FilterEditUI::SetNameCaption(const std::string& name)
{
    if (m_nameLabel)
        m_nameLabel->SetCaption(name);
}

// Takes the id of a text in the string table, unlike ShowErrorCode, which OnEvent gives a reply's
// error.
void FilterEditUI::ShowError(int text)
{
    ShowMessageBox(GetString(text), "err", MessageBoxRequest::ButtonsOk, 0, true);
}
