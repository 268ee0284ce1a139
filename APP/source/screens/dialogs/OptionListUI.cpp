/*
 * Lets the user pick one of a list of options, painting the rows itself from a single set of
 * template controls. Options are added first; OnShow then lays them out, sets the scroll range and
 * chooses the first. Pointer events on the list panel go to the scroll control as well as to the
 * row logic, and the distance moved decides between a drag and a tap. HitTest and PaintRows both
 * work from the row tops, the scroll position and the template's place, so a change to the layout
 * must be made in both.
 */
#include "screens/dialogs/OptionListUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

#include <algorithm>

void OptionListUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_topPanel = BindControl(*this, "TopPanel");
    m_itemPanel = BindControl(*this, "ItemPanel");
    m_separatorPanel = BindControl(*this, "SeperatorPanel");
    m_captionLabel = BindControlAs<VC_Label>(*this, "CaptionLabel");
    m_titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    m_okButton = BindControl(*this, "OkButton");
    m_cancelButton = BindControl(*this, "CancelButton");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    // The row templates are painted by the list, never on their own.
    for (VC_Control* control : { m_itemPanel, m_separatorPanel, static_cast<VC_Control*>(m_captionLabel) })
        ShowControl(control, false);
    if (m_bgPanel) {
        ControlHandlers handlers = m_bgPanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control* sender, int, int x, int y) {
            // The handler's point is relative to the panel, while HitTest works in window
            // coordinates: x 10 in a panel whose left is 40 becomes 50.
            OnPointerDown(sender->GetLeft() + x, sender->GetTop() + y);
        };
        handlers.OnMouseMove = [this](VC_Control* sender, int x, int y) {
            OnPointerMove(sender->GetLeft() + x, sender->GetTop() + y);
        };
        handlers.OnMouseUp = [this](VC_Control* sender, int, int x, int y) {
            OnPointerUp(sender->GetLeft() + x, sender->GetTop() + y);
        };
        handlers.OnPaint = [this](VC_Control*) { PaintRows(); };
        m_bgPanel->SetHandlers(handlers);
    }
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    context.anchor = GetLayout().FindObject("BasePanel");
}

void OptionListUI::OnClose()
{
    ClearItems();
}

// Does not call the base class, so the inherited reaction to activation does not run for this
// popup.
void OptionListUI::OnActivate(bool)
{
}

// The row's top stays 0 until OnShow works it out, so options have to be added before the popup is
// shown.
void OptionListUI::AddItem(const std::string& caption, const std::string& value, bool selected)
{
    auto item = std::make_unique<OptionListItem>();
    item->caption = caption;
    item->value = value;
    m_items.push_back(std::move(item));
    if (selected)
        m_current = static_cast<int>(m_items.size()) - 1;
}

int OptionListUI::ClearItems()
{
    const int count = static_cast<int>(m_items.size());
    m_items.clear();
    // Both are indexes into the list just emptied and would point at nothing.
    m_pressed = -1;
    m_current = -1;
    return count;
}

void OptionListUI::SetTitle(const std::string& title)
{
    if (m_titleLabel)
        m_titleLabel->SetCaption(title);
}

std::string OptionListUI::GetTitle() const
{
    return m_titleLabel ? m_titleLabel->GetCaption() : std::string();
}

// The popup still owns the option: the pointer is dead after ClearItems, which OnClose calls too,
// so copy what is needed.
const OptionListItem* OptionListUI::GetCurrentItem() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_items.size()))
        return nullptr;
    return m_items[static_cast<std::size_t>(m_current)].get();
}

void OptionListUI::OnShow(bool shown)
{
    if (!shown)
        return;
    const int rowHeight = m_itemPanel ? m_itemPanel->GetHeight() : 0;
    // Tops are stacked from 0 without the scroll position: a row height of 30 gives 0, 30, 60.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->y = static_cast<int>(i) * rowHeight;
    if (m_scrollBar && m_bgPanel) {
        const int total = static_cast<int>(m_items.size()) * rowHeight;
        // The part of the list that does not fit: 10 rows of 30 in a panel of 200 give 100. Four
        // rows make 120, which is raised to 200 and gives 0, so a short list does not scroll.
        const int range = std::max(std::max(total, m_bgPanel->GetHeight()) - m_bgPanel->GetHeight(), 0);
        m_scrollBar->SetMin(0);
        m_scrollBar->SetMax(range);
        m_scrollBar->SetPosition(0);
        GetScrollCtrl().Attach(m_scrollBar, false);
    }
    for (auto& item : m_items)
        item->selected = false;
    m_pressed = -1;
    // An empty list has no current option, which also disables OK below.
    m_current = m_items.empty() ? -1 : 0;
    if (m_current >= 0)
        m_items.front()->selected = true;
    if (m_okButton)
        m_okButton->SetEnabled(m_current >= 0);
}

int OptionListUI::ScrollPosition() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

int OptionListUI::HitTest(int x, int y) const
{
    if (!m_itemPanel)
        return -1;
    const int left = m_itemPanel->GetLeft();
    const int right = left + m_itemPanel->GetWidth();
    if (x <= left || x >= right)
        return -1;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // The template stands where the first row is when unscrolled. With its top at 100, a row
        // at 60 and a scroll position of 45, the row starts at 115. Both edges are excluded, so a
        // height of 30 is hit from 116 to 144.
        const int top = m_itemPanel->GetTop() + m_items[i]->y - ScrollPosition();
        if (y > top && y < top + m_itemPanel->GetHeight())
            return static_cast<int>(i);
    }
    return -1;
}

void OptionListUI::OnPointerDown(int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    // Remembered so that the release can tell whether it ends on the same row.
    m_pressed = HitTest(x, y);
}

void OptionListUI::OnPointerMove(int x, int y)
{
    if (GetScrollCtrl().IsDragging())
        GetScrollCtrl().OnPointerMove(x, y);
}

void OptionListUI::OnPointerUp(int x, int y)
{
    GetScrollCtrl().OnPointerUp(x, y);
    for (auto& item : m_items)
        item->selected = false;
    const int hit = HitTest(x, y);
    // The test for hit >= 0 matters: a press and a release that both miss the rows give -1 twice
    // and would otherwise count as a match. A drag, or a release on another row, leaves the
    // current option as it was.
    if (GetScrollCtrl().GetMoved() <= DragThresholdY && hit >= 0 && hit == m_pressed) {
        m_current = hit;
        if (m_okButton)
            m_okButton->SetEnabled(true);
    }
    m_pressed = -1;
    // Puts the highlight, cleared above, on the current option, whether that is the new one or the
    // old one.
    if (GetCurrentItem())
        m_items[static_cast<std::size_t>(m_current)]->selected = true;
}

void OptionListUI::PaintRows()
{
    if (!m_bgPanel || !m_itemPanel)
        return;
    const int panelHeight = m_bgPanel->GetHeight();
    for (const auto& item : m_items) {
        // Relative to the list panel: rows partly inside it are drawn.
        const int offset = item->y - ScrollPosition();
        // With the panel's top at 100, the template's at 104, a row at 90 and a scroll position of
        // 60, offset is 30 and rowTop 34.
        const int rowTop = m_itemPanel->GetTop() - m_bgPanel->GetTop() + offset;
        if (rowTop >= panelHeight || rowTop + m_itemPanel->GetHeight() <= 0)
            continue;
        const auto paintMoved = [offset](VC_Control* control) {
            if (!control)
                return;
            const int top = control->GetTop();
            // The template is moved only for the painting and then put back, since HitTest and the
            // next row start from its original top.
            control->SetTop(top + offset);
            control->Paint();
            control->SetTop(top);
        };
        // Painted first, so that the caption and the separator lie on top of the highlight.
        if (item->selected)
            paintMoved(m_itemPanel);
        if (m_captionLabel) {
            m_captionLabel->SetCaption(item->caption);
            paintMoved(m_captionLabel);
        }
        paintMoved(m_separatorPanel);
    }
}

void OptionListUI::OnOk()
{
    if (!GetCurrentItem())
        return;
    SetModalResult(ResultOk);
    SetVisible(false);
}

void OptionListUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void OptionListUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (IsVisible() && message.id == EventGoBack) {
        OnCancel();
        handled = true;
        return;
    }
    CustomUI::OnEvent(message, handled);
}
