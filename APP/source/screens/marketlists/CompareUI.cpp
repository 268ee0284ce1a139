/*
 * Runs the comparison table and its requests to the hub. A request carries the chosen codes, the
 * reply comes back as an event, and on success the hub's records are copied into columns, laid out
 * and stamped cell by cell from hidden template controls. Columns keep unscrolled positions; the
 * scroll offsets run from 0 down into negative values and are added when drawing. The chosen
 * stocks are shared with the chooser's methods, which load them when the page is shown, so the
 * first comparison waits for a visible update.
 */
#include "screens/marketlists/CompareUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/GeneRecords.h"
#include "Plinth/base/Rect.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/TextStyle.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/ExternalLinks.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "ui/ChartPainter.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

// Exit, Logout and Search.
constexpr int kToolbarButtons = 13;

std::string JoinCodes(const std::vector<std::string>& codes)
{
    // The comma goes in only once some text is there, so A and B give "A,B" and an empty list
    // gives an empty string.
    std::string joined;
    for (const std::string& code : codes) {
        if (!joined.empty())
            joined += ',';
        joined += code;
    }
    return joined;
}

} // namespace

CompareUI::CompareUI()
    : m_painter(&DefaultChartPainter())
{
}

CompareUI::~CompareUI() = default;

void CompareUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    // The anchor must be set before the message box is created, because CreateFor is handed this
    // same context.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (m_stockListBox)
        AddWheelScroll(m_stockListBox, &m_stockListBox->GetVScrollBar());
}

void CompareUI::BindControls()
{
    m_bgPanel = BindControl(*this, "BgPanel");
    m_stockListPanel = BindControl(*this, "StockListPanel");
    InstallListPanel(m_stockListPanel,
        { .down = [this](int x, int y) { OnChosenListMouseDown(x, y); },
            .move = [this](int x, int y) { OnChosenListMouseMove(x, y); },
            .up = [this](int x, int y) { OnChosenListMouseUp(x, y); },
            .doubleClick = {},
            .paint = [this] { DrawChosenStocks(); } });
    m_stockEdit = BindControlAs<VC_Edit>(*this, "StockEdit");
    m_boardPanel = BindControl(*this, "BoardPanel");
    m_delPanel = BindControl(*this, "DelPanel");
    m_movePanel = BindControl(*this, "MovePanel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_stockLabel = BindControlAs<VC_Label>(*this, "StockLabel");
    m_stockListBox = BindControlAs<VC_Listbox>(*this, "StockListBox");
    m_exportButton = BindControl(*this, "ExportButton");
    m_confirmButton = BindControl(*this, "ConfirmButton");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    m_topPanel = BindControl(*this, "TopPanel");
    m_titlePanel = BindControl(*this, "TitlePanel");
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    m_numLabel = BindControlAs<VC_Label>(*this, "NumLabel");
    m_seperatePanel = BindControl(*this, "SeperatePanel");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    // The labels and small panels are stamps: painting draws copies of them at row and column
    // offsets, so the originals must stay hidden. The list box is hidden only until a search opens
    // it.
    for (VC_Control* hidden : { m_boardPanel, m_delPanel, m_movePanel, m_linePanel,
             static_cast<VC_Control*>(m_stockLabel), static_cast<VC_Control*>(m_stockListBox),
             static_cast<VC_Control*>(m_nameLabel), static_cast<VC_Control*>(m_titleLabel),
             static_cast<VC_Control*>(m_numLabel), m_seperatePanel, static_cast<VC_Control*>(m_scrollBar) })
        ShowControl(hidden, false);
    m_search = StockSearchBox(m_stockEdit, m_stockListBox, StockSearchOptions { .highestListed = 2, .anyCase = false });
    m_search.BindEdit([this](int key) { OnStockEditKeyDown(key); }, [this] { FilterSearchResults(); });
    InstallHandlers(m_stockListBox, [this](ControlHandlers& h) {
        h.OnMouseUp = [this](VC_Control*, int, int, int) { OnSearchListMouseUp(); };
    });
    OnControlClick(m_exportButton, [this](VC_Control*) { SendExportRequest(); });
    OnControlClick(m_confirmButton, [this](VC_Control*) { SendCompareRequest(); });
    // A release ends the table drag wherever the pointer is, so its coordinates are not passed on.
    InstallListPanel(m_itemListPanel,
        { .down = [this](int x, int y) { OnTablePressed(x, y); },
            .move = [this](int x, int y) { OnTableMoved(x, y); },
            .up = [this](int, int) { OnTableReleased(); },
            .doubleClick = {},
            .paint = [this] { DrawCompareTable(); } });
}

void CompareUI::OnClose()
{
    ClearCompareRows();
    CustomUI::OnClose();
}

void CompareUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (MainFrameHost* frame = GetMainFrameHost())
        frame->SetToolbarButtons(kToolbarButtons);
    FitToMainFrame();
    LoadChosenStocks();
    // Set quietly, because an ordinary change of the text would start a search;
    // FilterSearchResults returns while the search box is setting the text itself.
    m_search.SetTextQuietly({});
    ShowControl(m_stockListBox, false);
    m_draggedStock = -1;
    m_pressedStock = -1;
    // A table drag or an add request left from an earlier show must not carry on in this one.
    m_tableDragging = false;
    m_addRequested = false;
}

void CompareUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The flag is raised before the request and stays up, so later shows do not compare by
    // themselves. It counts as done even when fewer than two stocks make SendCompareRequest return
    // at once.
    if (!m_initialCompareSent && IsVisible()) {
        m_initialCompareSent = true;
        SendCompareRequest();
    }
    // Enter and a pick from the list only raise this flag, so the edit and the list box are
    // changed here and not inside their own handlers. Several requests before one update add a
    // single stock.
    if (m_addRequested) {
        m_addRequested = false;
        AddTypedStock();
    }
}

void CompareUI::FitToMainFrame()
{
    if (!m_bgPanel)
        return;
    // Starting from the panel's own size leaves its height unchanged when there is no main frame
    // to ask.
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    m_bgPanel->SetHeight(content.bottom - content.top);
    // The confirm button is placed first, because the export button and the height of the chosen
    // list are measured from it. With the panel at 40 and 600 high, bottom is 640 and a button 30
    // high goes to 610.
    const int bottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
    if (m_confirmButton)
        m_confirmButton->SetTop(bottom - m_confirmButton->GetHeight());
    if (m_exportButton && m_confirmButton)
        m_exportButton->SetTop(m_confirmButton->GetTop());
    if (m_stockListPanel && m_confirmButton)
        m_stockListPanel->SetHeight(m_confirmButton->GetTop() - m_stockListPanel->GetTop());
    if (m_itemListPanel)
        m_itemListPanel->SetHeight(bottom - m_itemListPanel->GetTop());
    if (m_titlePanel)
        m_titlePanel->SetHeight(bottom - m_titlePanel->GetTop());
    SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
    LayoutChosenStocks();
    // A new layout also puts the table back to its top left corner, since the old offsets may lie
    // outside the new scroll range.
    if (!m_compareRows.empty()) {
        LayoutCompareColumns();
        ResetTableScroll();
    }
}

std::vector<std::string> CompareUI::ChosenCodes() const
{
    std::vector<std::string> codes;
    for (const auto& stock : m_chosenStocks)
        codes.push_back(stock->code);
    return codes;
}

void CompareUI::SendCompareRequest()
{
    // Returns without a message and leaves the table as it is.
    if (m_chosenStocks.size() < 2)
        return;
    if (GameCenter* hub = CurrentHub())
        hub->RequestKestrinCompare(JoinCodes(ChosenCodes()), true, GetClassName());
}

void CompareUI::SendExportRequest()
{
    std::vector<std::string> history;
    if (UserProfile* profile = UserProfile::Current()) {
        // The history is copied under the profile's lock, which is released at the end of this
        // block, before the hub is called. The export therefore covers the last saved comparison,
        // not changes made to the chosen list since.
        CS_AutoLock guard(profile->GetLock());
        history = profile->CompareHistory;
    }
    if (GameCenter* hub = CurrentHub())
        hub->RequestKestrinUrl93(JoinCodes(history), true, GetClassName());
}

void CompareUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Replies that arrive while the page is hidden are left alone and do not reach the base class
    // either.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    if (message.id == EventKestrinCompareReady) {
        handled = true;
        // Any code but 0 is a failure: it is shown, and both the history and the present table
        // stay as they were.
        if (error != 0) {
            ShowErrorCode(error);
            return;
        }
        const std::vector<std::string> codes = ChosenCodes();
        if (UserProfile* profile = UserProfile::Current()) {
            // The history holds for the run even when it cannot be written; that is said once a run.
            if (profile->SaveWithOwnNotice([&codes](UserProfile& p) { p.CompareHistory = codes; })
                == UserProfile::SaveOutcome::NotSavedTellNow)
                ShowMessageBox(UserProfile::NotSavedText(), "err", MessageBoxRequest::ButtonsOk, 0, true);
        }
        // Reached whether or not the history could be written, and also without a profile.
        BuildCompareRows();
        return;
    }
    if (message.id == EventKestrinUrlReady) {
        handled = true;
        if (error != 0) {
            ShowErrorCode(error);
            return;
        }
        // The link is read from the hub's last reply text, not from the event itself.
        if (GameCenter* hub = CurrentHub())
            OpenLinkOutside(hub->lastReplyMessage.Get());
        return;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void CompareUI::ClearCompareRows()
{
    m_compareRows.clear();
}

void CompareUI::BuildCompareRows()
{
    // Cleared before the hub is looked up, so without a hub the table ends up empty instead of
    // showing old columns.
    m_compareRows.clear();
    GameCenter* hub = CurrentHub();
    if (hub) {
        for (int i = 0; i < hub->geneCompareList.Count(); ++i) {
            RefPtr<GameCenter::GeneCompareData> record = hub->geneCompareList.At(static_cast<std::size_t>(i));
            // Empty entries are skipped, and positions are given out only after the loop, so they
            // leave no gap between columns.
            if (!record)
                continue;
            CompareRow row;
            row.stockName = record->stockName;
            row.stockNo = record->stockNo;
            // Names and values are copied into the row, so drawing does not depend on what the
            // hub's list holds later.
            row.values = compare_items::ValuesOf(*record);
            m_compareRows.push_back(std::move(row));
        }
    }
    LayoutCompareColumns();
    ResetTableScroll();
    std::printf("compare: %zu stocks compared\n", m_compareRows.size());
    std::fflush(stdout);
}

void CompareUI::LayoutCompareColumns()
{
    const int width = m_titleLabel ? m_titleLabel->GetWidth() : 0;
    for (std::size_t i = 0; i < m_compareRows.size(); ++i) {
        // Positions leave out the title column, which drawing adds: at width 80 the third stock
        // has x 160 and is drawn from 240 when unscrolled.
        m_compareRows[i].x = static_cast<int32_t>(i) * width;
        m_compareRows[i].width = width;
    }
}

void CompareUI::ResetTableScroll()
{
    const int width = m_titleLabel ? m_titleLabel->GetWidth() : 0;
    const int height = m_titleLabel ? m_titleLabel->GetHeight() : 0;
    m_scrollX = 0;
    m_scrollY = 0;
    // One extra column stands for the titles and one extra row for the names: four stocks at width
    // 80 make a content width of 400.
    m_contentWidth = static_cast<float>((static_cast<int>(m_compareRows.size()) + 1) * width);
    m_contentHeight = static_cast<float>((compare_items::kCount + 1) * height);
}

void CompareUI::DrawCompareTable()
{
    // Leaving here, before any clip is set, keeps the canvas untouched when there is nothing to
    // draw or a template is absent.
    if (m_compareRows.empty() || !m_itemListPanel || !m_titleLabel || !m_numLabel || !m_nameLabel)
        return;
    const int W = m_titleLabel->GetWidth();
    const int H = m_titleLabel->GetHeight();
    const int T = m_topPanel ? m_topPanel->GetHeight() : H;
    const int sx = static_cast<int>(m_scrollX);
    const int sy = static_cast<int>(m_scrollY);
    const int pw = m_itemListPanel->GetWidth();
    const int ph = m_itemListPanel->GetHeight();
    Canvas& canvas = m_itemListPanel->GetCanvas();
    const auto clip = [&canvas](Rect rect) { canvas.SetClipRect(&rect); };
    // Columns that are partly in view count as visible; the clip cuts off the rest.
    const auto visible = [pw](int x, int width) { return x + width >= 0 && x <= pw; };

    // The values are kept right of the titles and below the names, so scrolled cells cannot paint
    // over either. With W 80 and a scroll of -100, the second column starts at 80 - 100 + 80 = 60
    // and loses its first 20 pixels.
    clip({ W, T, pw, ph });
    for (const CompareRow& row : m_compareRows) {
        const int x = row.x + sx + W;
        if (!visible(x, row.width))
            continue;
        for (int j = 0; j < compare_items::kCount; ++j) {
            const std::string text = compare_items::ValueText(j, row.values[static_cast<std::size_t>(j)]);
            m_painter->Stamp(*m_numLabel, m_numLabel->GetLeft() + x, m_numLabel->GetTop() + H * j + sy, &text, nullptr);
            if (m_seperatePanel)
                m_painter->Stamp(*m_seperatePanel, m_seperatePanel->GetLeft() + x, m_seperatePanel->GetTop() + H * j + sy,
                    nullptr, nullptr);
        }
    }
    // The names follow the horizontal scroll only, which keeps them in place above the values.
    clip({ W, 0, pw, T });
    for (const CompareRow& row : m_compareRows) {
        const int x = row.x + sx + W;
        if (!visible(x, row.width))
            continue;
        const std::string text = row.stockNo + " " + row.stockName;
        m_painter->Stamp(*m_nameLabel, m_nameLabel->GetLeft() + x, m_nameLabel->GetTop(), &text, nullptr);
    }
    // The titles follow the vertical scroll only, with the same row step as the values so that
    // both stay level.
    clip({ 0, T, W, ph });
    // The left-aligned style is set on the shared template label for these stamps, so its own
    // style is kept here and put back after the loop.
    const TextStyle saved = m_titleLabel->GetFont();
    TextStyle left = saved;
    left.hAlign = TextStyle::AlignLeft;
    left.vAlign = TextStyle::VAlignCentre;
    m_titleLabel->SetFont(left);
    for (int j = 0; j < compare_items::kCount; ++j) {
        const std::string text = GetString(compare_items::kFirstTitleText + j);
        m_painter->Stamp(*m_titleLabel, m_titleLabel->GetLeft(), m_titleLabel->GetTop() + H * j + sy, &text, nullptr);
        if (m_seperatePanel)
            m_painter->Stamp(*m_seperatePanel, m_seperatePanel->GetLeft(), m_seperatePanel->GetTop() + H * j + sy,
                nullptr, nullptr);
    }
    m_titleLabel->SetFont(saved);
    // Opens the clip to the whole panel again; otherwise later drawing on this canvas would be cut
    // to the title column.
    clip({ 0, 0, pw + 1, ph + 1 });
}

void CompareUI::OnTablePressed(int x, int y)
{
    m_tableDragging = true;
    // The anchor is the pointer less the scroll, so the table does not jump when a drag begins: a
    // press at 200 with scroll -50 stores 250, and moving to 180 gives -70. The chosen list's drag
    // uses the same two fields with another meaning.
    m_dragAnchorX = x - static_cast<int>(m_scrollX);
    m_dragAnchorY = y - static_cast<int>(m_scrollY);
}

void CompareUI::OnTableMoved(int x, int y)
{
    if (!m_tableDragging || !m_itemListPanel)
        return;
    const auto follow = [](float& scroll, int pointer, int anchor, float content, int extent) {
        // An axis whose content fits the panel does not scroll.
        if (content <= static_cast<float>(extent))
            return;
        scroll = static_cast<float>(pointer - anchor);
        if (scroll > 0)
            scroll = 0;
        // Keeps the far edge of the content from coming inside the panel. Content 400 in a panel
        // of 300 allows -100 to 0, so a drag to -130 stops at -100.
        if (static_cast<float>(extent) > scroll + content)
            scroll = static_cast<float>(extent) - content;
    };
    follow(m_scrollX, x, m_dragAnchorX, m_contentWidth, m_itemListPanel->GetWidth());
    follow(m_scrollY, y, m_dragAnchorY, m_contentHeight, m_itemListPanel->GetHeight());
}

void CompareUI::OnTableReleased()
{
    m_tableDragging = false;
}
