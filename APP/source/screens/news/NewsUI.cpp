/*
 * Shows a list of news and opens the tapped row's article outside the program. Showing the page
 * sends a request to the data hub, and the reply event makes RebuildItems fill the list and a
 * parallel vector of links. A refused request is repeated through a countdown that Update runs
 * down, or when a new token arrives. The row number is the one tie between the list and the links,
 * so the two have to be cleared and filled together.
 */
#include "screens/news/NewsUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/NewsItem.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/news/InformationText.h"
#include "shell/Countdown.h"
#include "shell/ExternalLinks.h"
#include "ui/GameContext.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kExitAndLogout = 5;
// The list box holds its cells in one flat run, three to a row: cell 7 is row 2, column 1, a
// title.
constexpr int kColumns = 3;
// The market's news, as the service names them.
const std::string kAllNews = "all";
const ColorF kSourceText { 134.0f / 255.0f, 135.0f / 255.0f, 152.0f / 255.0f, 1.0f };

} // namespace

void NewsUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_expPanel = BindControl(*this, "ExpPanel");
    m_newsList = BindControlAs<VC_Listbox>(*this, "NewsList");
    if (m_newsList) {
        ControlHandlers handlers = m_newsList->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control* c, int b, int x, int y) { OnListMouseDown(c, b, x, y); };
        handlers.OnMouseMove = [this](VC_Control* c, int x, int y) { OnListMouseMove(c, x, y); };
        handlers.OnMouseUp = [this](VC_Control* c, int b, int x, int y) { OnListMouseUp(c, b, x, y); };
        handlers.OnDrawItem = [this](VC_Control* c, int cell, const Rect& rect) { DrawCell(c, cell, rect); };
        m_newsList->SetHandlers(handlers);
    }
    if (LayoutObject* background = GetLayout().FindObject("BgPanel"))
        context.anchor = background;
    // The error box of a failed reply.
    CMessageBoxUI::CreateFor(*this, context);
    if (m_newsList)
        AddWheelScroll(m_newsList, &m_newsList->GetVScrollBar());
}

// Cells and links go together, so a row cannot open an article of the former list.
void NewsUI::ClearItems()
{
    if (m_newsList)
        m_newsList->SetItems({});
    m_links.clear();
}

void NewsUI::RebuildItems()
{
    // Clearing comes before the hub is checked, so without a hub the list ends up empty and does
    // not keep old rows.
    ClearItems();
    GameCenter* hub = CurrentHub();
    if (!hub || !m_newsList)
        return;
    // A copy taken under the hub's lock: a later reply replaces the hub's list whole.
    const std::vector<NewsItem> news = hub->NewsOf(kAllNews);
    std::vector<std::string> cells;
    cells.reserve(news.size() * kColumns);
    m_links.reserve(news.size());
    for (const NewsItem& item : news) {
        // The order of these three is the column order DrawCell relies on: 0 date, 1 title, 2
        // source. One link goes in per three cells, so item n has cells 3n to 3n + 2 and link n.
        cells.push_back(NewsDateCell(item.publishTime));
        cells.push_back(item.title);
        cells.push_back(item.source);
        m_links.push_back(item.url);
    }
    m_newsList->SetItems(std::move(cells));
    GetScrollCtrl().Attach(&m_newsList->GetVScrollBar(), false);
    std::printf("news: %zu rows\n", m_links.size());
    std::fflush(stdout);
}

void NewsUI::OnListMouseDown(VC_Control*, int, int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
}

void NewsUI::OnListMouseMove(VC_Control*, int x, int y)
{
    GetScrollCtrl().OnPointerMove(x, y);
}

void NewsUI::OnListMouseUp(VC_Control*, int, int x, int y)
{
    UI_ScrollCtrl& scroller = GetScrollCtrl();
    scroller.OnPointerUp(x, y);
    // Movement beyond the threshold makes the gesture a scroll, and no article opens.
    if (scroller.GetMoved() > DragThresholdY || !m_newsList)
        return;
    // The row the press selected opens, wherever the pointer was let go.
    const int row = m_newsList->GetRowIndex();
    // The index is negative when no row is selected, and the upper bound keeps it within the
    // links.
    if (row >= 0 && row < static_cast<int>(m_links.size()))
        OpenLinkOutside(m_links[static_cast<std::size_t>(row)]);
}

void NewsUI::DrawCell(VC_Control* list, int cell, const Rect& rect)
{
    auto* news = dynamic_cast<VC_Listbox*>(list);
    if (!news || cell < 0 || cell >= static_cast<int>(news->GetItems().size()))
        return;
    Canvas& canvas = news->GetCanvas();
    const std::string& text = news->GetItems()[static_cast<std::size_t>(cell)];
    const int column = cell % kColumns;
    // The title is written with the position and style the canvas already has; the date and source
    // below set their own.
    if (column == 1) {
        canvas.TextOut(text);
        return;
    }
    // A copy of the list's font, so the centring and the source colour do not change the list
    // itself.
    TextStyle style = news->GetFont();
    style.hAlign = TextStyle::AlignCentre;
    style.vAlign = TextStyle::VAlignCentre;
    if (column == 2)
        style.textColor = kSourceText;
    // With centred alignment this point is the middle of the text. A cell from 100 to 220 with a
    // padding of 10 gives x = (320 - 10) / 2 = 155; a top of 80 and a row height of 40 give y =
    // 100.
    canvas.MoveTo((rect.left + rect.right - news->GetTextPadding()) / 2, rect.top + news->GetItemHeight() / 2);
    canvas.SetTextStyle(style);
    canvas.TextOut(text);
}

void NewsUI::FitToMainFrame()
{
    if (!m_newsList || !m_bgPanel)
        return;
    // The list reaches from its own top to the background's bottom edge: a background at 0 and 700
    // high with a list at 60 gives 640.
    m_newsList->SetHeight(m_bgPanel->GetTop() + m_bgPanel->GetHeight() - m_newsList->GetTop());
    ApplyHintColumnWidths(m_newsList);
}

void NewsUI::RequestNews()
{
    if (GameCenter* hub = CurrentHub())
        hub->RequestNews(kAllNews, kNewsCount, true, GetClassName());
}

void NewsUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Visibility is tested first, so RunsOut is not called for a hidden page and its countdown
    // stands still.
    if (IsVisible() && RunsOut(m_newsCountdown, seconds))
        RequestNews();
}

void NewsUI::OnShow(bool shown)
{
    // Hiding keeps the rows and links, so the next visit starts with the former news until the new
    // reply replaces them.
    if (!shown)
        return;
    if (auto* frame = GetMainFrameHost()) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(kExitAndLogout);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    FitToMainFrame();
    RequestNews();
}

void NewsUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A reply that comes while the page is hidden is dropped here. Nothing is lost by it, since
    // OnShow asks again.
    if (!IsVisible())
        return;
    // A page shown without a token (just after one was dropped, on a 401 or at a daily reset) asked
    // for nothing: the new token brings the news.
    m_newsRetry.TokenCame(message);
    if (message.id == EventAuthTokenReady && message.param1 == 0)
        RequestNews();
    if (message.id == EventNewsReady) {
        // Refused, the news are asked again: with the new token after a 401, at the pace of every
        // refusal after another, whose first of a run is told.
        const int code = static_cast<int>(message.param1);
        // RebuildItems runs only for a reply that was taken, so a refusal leaves the present rows
        // on show.
        if (m_newsRetry.Took(CurrentHub(), EventNewsReady, code, m_newsCountdown))
            RebuildItems();
        else if (m_newsRetry.Tell())
            ShowErrorCode(code);
        // Set for a refusal too, so the base class does not see the news reply in either case.
        handled = true;
        return;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}
