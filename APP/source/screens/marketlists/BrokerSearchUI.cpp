/*
 * Turns a typed text, a listed row or a search hit into one chosen branch, held as a text and a
 * code, and closes the dialog with it. OnCreate wires the controls, and OnShow drops the former
 * choice and has SelectTab rebuild the rows from the profile. A press and its release pair up
 * through m_pressedRow; a row picked confirms at once, while a search hit only fills the choice
 * and waits for Confirm. m_searchActive tells the edit's change handler whether a text is to be
 * searched or was put there by the dialog itself.
 */
#include "screens/marketlists/BrokerSearchUI.h"

#include "data/BrokerPreset.h"
#include "Plinth/base/cslock.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/marketlists/BrokerBranches.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "ui/DialogKeys.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kAddedText = 5010;
constexpr int kRemovedText = 5011;
// The tag comes back in OnMessageBoxResult, which tells the notices apart by it.
constexpr const char* kInfoTag = "ok";
constexpr const char* kSaveFailedTag = "saveFailed";

} // namespace

void BrokerSearchUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_brokerListPanel = BindControl(*this, "BrokerListPanel");
    InstallListPanel(m_brokerListPanel,
        { .down = [this](int x, int y) { OnListPressed(x, y); },
            .move = [this](int x, int y) { OnListMoved(x, y); },
            .up = [this](int x, int y) { OnListReleased(x, y); },
            .doubleClick = {},
            .paint = [this] { DrawRows(); } });
    m_linePanel = BindControl(*this, "LinePanel");
    m_addButton = BindControlAs<VC_Button>(*this, "AddButton");
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    // These three are stamps: hidden as controls, they are painted by DrawRows once for each
    // visible row, and their layout places also give the row height and the mark's column.
    for (VC_Control* hidden : { m_linePanel, static_cast<VC_Control*>(m_addButton), static_cast<VC_Control*>(m_nameLabel) })
        ShowControl(hidden, false);
    m_searchListBox = BindControlAs<VC_Listbox>(*this, "SearchListBox");
    InstallHandlers(m_searchListBox, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { OnResultPicked(); };
    });
    m_brokerEdit = BindControlAs<VC_Edit>(*this, "BrokerEdit");
    InstallHandlers(m_brokerEdit, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { OnEditPressed(); };
        handlers.OnChange = [this](VC_Control*) { OnSearchTextChanged(); };
    });
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { Confirm(); });
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { Cancel(); });
    m_historyTab = BindControlAs<VC_Button>(*this, "FuncButton0");
    OnControlClick(m_historyTab, [this](VC_Control* c) { SelectTab(c); });
    m_favouritesTab = BindControlAs<VC_Button>(*this, "FuncButton1");
    OnControlClick(m_favouritesTab, [this](VC_Control* c) { SelectTab(c); });
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    ShowControl(m_scrollBar, false);
    if (m_scrollBar)
        GetScrollCtrl().Attach(m_scrollBar, false);
    context.anchor = GetLayout().FindObject("BasePanel");
    // Messages stand above the modal dialog.
    CMessageBoxUI::CreateFor(*this, context);
    if (m_searchListBox)
        AddWheelScroll(m_searchListBox, &m_searchListBox->GetVScrollBar());
    AddWheelScroll(m_brokerListPanel, m_scrollBar);
}

void BrokerSearchUI::OnShow(bool shown)
{
    if (!shown)
        return;
    // Should this raise a change while m_searchActive is still set from the last showing, the
    // handler meets an empty text and only drops the choice and the hits.
    if (m_brokerEdit)
        m_brokerEdit->SetText({});
    m_chosenText.clear();
    m_chosenCode.clear();
    m_searchActive = false;
    ShowControl(m_searchListBox, false);
    SelectTab(m_favouritesTab);
}

bool BrokerSearchUI::ShowsFavourites() const
{
    // The button's down state is the only record of the open tab; with both tabs up the rows' mark
    // acts as on the recent list.
    return m_favouritesTab && m_favouritesTab->IsDown();
}

void BrokerSearchUI::SelectTab(VC_Control* tab)
{
    for (VC_Button* button : { m_historyTab, m_favouritesTab }) {
        if (button)
            button->SetDown(false);
    }
    const bool favourites = tab && tab == m_favouritesTab;
    if (!favourites && !(tab && tab == m_historyTab))
        return;
    static_cast<VC_Button*>(tab)->SetDown(true);
    m_rows.clear();
    // The index belonged to the rows just cleared.
    m_pressedRow = -1;
    // A row reaches from the panel's top to the separator line: a panel at 100 and a line at 140
    // give rows 40 high. Without either control the height is 0 and no row can be hit.
    const int rowHeight = m_linePanel && m_brokerListPanel ? m_linePanel->GetTop() - m_brokerListPanel->GetTop() : 0;
    std::vector<std::string> codes;
    if (UserProfile* profile = UserProfile::Current()) {
        // The codes are copied under the lock, so the lookups below run on a private list with the
        // lock released.
        CS_AutoLock guard(profile->GetLock());
        codes = favourites ? profile->FavoriteBrokers : profile->SearchBrokerHistory;
    }
    // The newest ten entries, newest first; a code the table lacks takes no row.
    const std::size_t first = codes.size() > kListLength ? codes.size() - kListLength : 0;
    int top = 0;
    // With 13 codes first is 3 and i runs from 12 down to 3. The test compares before it
    // decrements, so the unsigned index never wraps, even for an empty list. A code skipped is not
    // replaced by an older one.
    for (std::size_t i = codes.size(); i-- > first;) {
        const BrokerPreset* branch = broker_branches::FindBranch(codes[i]);
        if (!branch)
            continue;
        m_rows.push_back({ top, rowHeight, favourites, codes[i], branch->Name });
        top += rowHeight;
    }
    // After the loop top is the height of all rows together, 120 for three rows of 40.
    FitScrollToContent(m_scrollBar, m_brokerListPanel, top);
    if (m_scrollBar) {
        m_scrollBar->SetPosition(0);
        GetScrollCtrl().Attach(m_scrollBar, false);
    }
}

int BrokerSearchUI::Scroll() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

int BrokerSearchUI::FindRowAt(int x, int y) const
{
    if (!m_brokerListPanel)
        return -1;
    const int left = m_brokerListPanel->GetLeft();
    if (x <= left || x >= left + m_brokerListPanel->GetWidth())
        return -1;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // A row at 80 with the list scrolled by 50 stands 30 below the panel's top; at a height of
        // 40 it is hit from 31 to 69, its edges belonging to no row.
        const int top = m_brokerListPanel->GetTop() + m_rows[i].top - Scroll();
        if (y > top && y < top + m_rows[i].height)
            return static_cast<int>(i);
    }
    return -1;
}

void BrokerSearchUI::OnListPressed(int x, int y)
{
    if (!m_brokerListPanel)
        return;
    GetScrollCtrl().OnPointerDown(x, y);
    // FindRowAt takes window points, hence the panel's origin added. The row is only remembered
    // here; the release decides.
    m_pressedRow = FindRowAt(m_brokerListPanel->GetLeft() + x, m_brokerListPanel->GetTop() + y);
}

void BrokerSearchUI::OnListMoved(int x, int y)
{
    UI_ScrollCtrl& scroll = GetScrollCtrl();
    if (scroll.IsDragging())
        scroll.OnPointerMove(x, y);
}

void BrokerSearchUI::OnListReleased(int x, int y)
{
    if (!m_brokerListPanel)
        return;
    UI_ScrollCtrl& scroll = GetScrollCtrl();
    scroll.OnPointerUp(x, y);
    const int pressed = m_pressedRow;
    // Cleared before the early returns, so a press given up never pairs with a later release.
    m_pressedRow = -1;
    // A drag that scrolled the list chooses and marks nothing.
    if (std::abs(scroll.GetMoved()) > DragThresholdY)
        return;
    const int hit = FindRowAt(m_brokerListPanel->GetLeft() + x, m_brokerListPanel->GetTop() + y);
    if (hit < 0 || hit != pressed)
        return;
    // A copy, because ActOnMark may call SelectTab, which clears m_rows while the row is still in
    // use.
    const BrokerSearchRow row = m_rows[static_cast<std::size_t>(hit)];
    // Everything right of the button's left edge counts as the mark, not just the button: at 300
    // in a panel at 20, any x above 280.
    if (m_addButton && x > m_addButton->GetLeft() - m_brokerListPanel->GetLeft()) {
        ActOnMark(row);
        return;
    }
    m_chosenText = row.code + " " + row.name;
    m_chosenCode = row.code;
    if (m_brokerEdit) {
        // The name is shown without searching for it.
        const bool active = m_searchActive;
        // With the search left on, a change raised by SetText would run ForgetChoice and wipe the
        // choice just stored, and Confirm would then do nothing.
        m_searchActive = false;
        m_brokerEdit->SetText(row.name);
        m_searchActive = active;
    }
    Confirm();
}

void BrokerSearchUI::ActOnMark(const BrokerSearchRow& row)
{
    UserProfile* profile = UserProfile::Current();
    if (!ShowsFavourites()) {
        // Carries the outcome out of the locked block, so the message box opens with the lock
        // released. A branch already among the favourites is neither added twice nor announced.
        bool added = false;
        if (profile) {
            CS_AutoLock guard(profile->GetLock());
            auto& favourites = profile->FavoriteBrokers;
            if (std::find(favourites.begin(), favourites.end(), row.code) == favourites.end()) {
                favourites.push_back(row.code);
                added = true;
            }
        }
        if (added)
            ShowMessageBox(GetString(kAddedText), kInfoTag, MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    if (profile) {
        CS_AutoLock guard(profile->GetLock());
        auto& favourites = profile->FavoriteBrokers;
        const auto found = std::find(favourites.begin(), favourites.end(), row.code);
        if (found != favourites.end())
            favourites.erase(found);
    }
    ShowMessageBox(GetString(kRemovedText), kInfoTag, MessageBoxRequest::ButtonsOk, 0, true);
    // The rows are a snapshot of the profile's list, so they are built again without the removed
    // branch, scrolled back to the top.
    SelectTab(m_favouritesTab);
}

void BrokerSearchUI::DrawRows()
{
    if (!m_brokerListPanel)
        return;
    const int panelHeight = m_brokerListPanel->GetHeight();
    for (const BrokerSearchRow& row : m_rows) {
        const int d = row.top - Scroll();
        // Rows wholly outside are skipped, partly visible ones painted: scrolled by 50, rows of 40
        // leave the first at -50 (skipped) and the second at -10 (drawn).
        if (d >= panelHeight || d + row.height <= 0)
            continue;
        PaintMoved(m_linePanel, 0, d);
        if (m_nameLabel) {
            // One label serves all rows, so its caption must be set before each paint.
            m_nameLabel->SetCaption(row.name);
            PaintMoved(m_nameLabel, 0, d);
        }
        if (m_addButton) {
            m_addButton->SetDown(row.favourite);
            PaintMoved(m_addButton, 0, d);
        }
    }
}

void BrokerSearchUI::OnEditPressed()
{
    if (m_brokerEdit)
        m_brokerEdit->SetText({});
    // Only a press on the field switches the search on; until then changes of its text are
    // ignored. It comes after the clearing, so a first press starts no search.
    m_searchActive = true;
    ForgetChoice();
}

void BrokerSearchUI::ForgetChoice()
{
    // Both go together: Confirm tests the text but stores the code.
    m_chosenText.clear();
    m_chosenCode.clear();
}

void BrokerSearchUI::OnSearchTextChanged()
{
    if (!m_searchActive || !m_brokerEdit || !m_searchListBox)
        return;
    // The branch chosen is the one the field shows: a text typed since chooses none until it finds
    // one or a hit is picked, so OK and Enter never take a branch the field no longer names.
    ForgetChoice();
    // Emptied before the test for an empty text, so a cleared field keeps no hits of the former
    // one.
    m_searchListBox->SetItems({});
    const std::string text = m_brokerEdit->GetText();
    if (text.empty())
        return;
    ShowControl(m_searchListBox, true);
    m_searchListBox->BringToFront();
    std::vector<std::string> found = broker_branches::SearchBranches(text, true);
    // Counted before the move, after which the vector's content can't be relied on.
    const std::size_t count = found.size();
    m_searchListBox->SetItems(std::move(found));
    m_searchListBox->SetRowIndex(-1);
    if (count == 1) {
        // A copy, because SetText can enter this handler again, which empties the list box.
        const std::string only = m_searchListBox->GetItems().front();
        // Searching the whole branch text again finds nothing and hides the list.
        m_brokerEdit->SetText(only);
        // Stored after SetText for the same reason: the nested call forgets the choice.
        m_chosenText = only;
        m_chosenCode = broker_branches::CodeOfBranchText(only);
    }
    // A list stays open only when there is something to choose between; a single hit is already
    // taken.
    if (count < 2)
        ShowControl(m_searchListBox, false);
}

void BrokerSearchUI::OnResultPicked()
{
    if (!m_searchListBox)
        return;
    const int row = m_searchListBox->GetRowIndex();
    const auto& items = m_searchListBox->GetItems();
    // A press that leaves no valid row selected keeps the present choice.
    if (row < 0 || row >= static_cast<int>(items.size()))
        return;
    const std::string picked = items[static_cast<std::size_t>(row)];
    m_chosenText = picked;
    m_chosenCode = broker_branches::CodeOfBranchText(picked);
    if (m_brokerEdit) {
        const bool active = m_searchActive;
        m_searchActive = false;
        m_brokerEdit->SetText(picked);
        m_searchActive = active;
    }
    ShowControl(m_searchListBox, false);
}

void BrokerSearchUI::Confirm()
{
    if (m_chosenText.empty())
        return;
    UserProfile* profile = UserProfile::Current();
    if (!profile) {
        // Without a profile the choice still counts, but no recent list records it.
        Close(ResultOk);
        return;
    }
    const UserProfile::SaveOutcome outcome = profile->SaveWithOwnNotice([this](UserProfile& p) {
        auto& recent = p.SearchBrokerHistory;
        // Erasing first moves a branch chosen again to the end: A, B, C with A chosen becomes B,
        // C, A. An eleventh entry pushes out the oldest at the front.
        const auto found = std::find(recent.begin(), recent.end(), m_chosenCode);
        if (found != recent.end())
            recent.erase(found);
        recent.push_back(m_chosenCode);
        if (recent.size() > kListLength)
            recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(kListLength));
    });
    if (outcome == UserProfile::SaveOutcome::NotSavedTellNow) {
        // The lists changed in memory hold for the run; the dialog closes once this is read. A
        // later failure was told already.
        ShowMessageBox(UserProfile::NotSavedText(), kSaveFailedTag, MessageBoxRequest::ButtonsOk, 0, true);
        // The dialog stays open under the notice; OnMessageBoxResult closes it.
        return;
    }
    Close(ResultOk);
}

void BrokerSearchUI::Cancel()
{
    Close(ResultCancel);
}

void BrokerSearchUI::Close(int result)
{
    // The result is set before hiding, so it is in place once the dialog goes away.
    SetModalResult(result);
    SetVisible(false);
}

void BrokerSearchUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    // The notices of ActOnMark carry another tag and leave the dialog open.
    if (request.tag == kSaveFailedTag)
        Close(ResultOk);
}

void BrokerSearchUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    // Enter takes the broker found as OK does (nothing while none is found); going back cancels.
    if (HandleDialogKeys(message, handled, [this] { Confirm(); }, [this] { Cancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
