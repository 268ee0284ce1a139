/*
 * Lists a stock's daily research articles page by page and draws them as rows with one shared set
 * of controls. OnShow and OnEvent do not ask for a page themselves: they raise m_loadMoreRequested
 * or arm m_askAgain, and Update works out the page number and sends the request. The reply is read
 * from the hub's dailyResearchList, from which RebuildItems makes every row anew. Each article row
 * owns an HtmlDocument that LayOutSummary fills and DrawVisibleItems lends to the one
 * contentViewer, so both must give the viewer its own document back.
 */
#include "screens/finance/AnalyseDailyUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/MediaRecords.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/news/InformationRows.h"
#include "shell/Countdown.h"
#include "shell/TextRoutines.h"
#include "shell/TextSplitter.h"
#include "shell/WebViewDialog.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"
#include "ui/WebViewPlacement.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDailyPageSize = 20;
// With either of these two codes OnEvent neither shows an error nor arms m_askAgain.
constexpr int kDailyKickedOut = 912;
constexpr int kDailyTokenExpired = 943;

void PaintDailyStamp(VC_Control* control, int dy)
{
    if (control)
        PaintShifted(*control, dy);
}

} // namespace

// The frame is borrowed and used without a null check throughout, so it must outlive the tab.
AnalyseDailyUI::AnalyseDailyUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

void AnalyseDailyUI::OnCreate(UICreateContext& context)
{
    InformationWebUI::OnCreate(context);
    imagePanel = BindControl(*this, "ImagePanel");
    contentViewer = BindControlAs<VC_HTMLViewer>(*this, "ContentViewer");
    for (std::size_t i = 0; i < pickPanels.size(); ++i)
        pickPanels[i] = BindControl(*this, "PickPanel" + std::to_string(i));
    // These controls serve as stamps: they are hidden here, and DrawVisibleItems paints them once
    // for each row in view.
    ShowControl(imagePanel, false);
    ShowControl(contentViewer, false);
    for (VC_Control* panel : pickPanels)
        ShowControl(panel, false);
}

void AnalyseDailyUI::OnShow(bool shown)
{
    if (!shown) {
        InformationWebUI::OnShow(false);
        return;
    }
    GameCenter* hub = CurrentHub();
    // Events are ignored while the tab is hidden, so showing it compares the hub's list with the
    // frame's stock and builds the rows from there without a new request if they match.
    if (hub && HeldFor(hub->dailyResearchList, pageFrame->GetCurrentSymbol(), 1)) {
        RebuildItems();
        return;
    }
    // The hub holds none of the stock's pages (another stock opened while the tab was hidden, or
    // another list took the hub's place): its list starts at the first page, not after the pages
    // the tab listed before.
    requestPage = 1;
    m_loadMoreRequested = true;
    m_askAgain = 0;
}

void AnalyseDailyUI::RequestPage()
{
    if (GameCenter* hub = CurrentHub())
        hub->RequestDailyResearchPage(requestPage, kDailyPageSize, pageFrame->GetCurrentSymbol(), GetClassName(), true);
}

void AnalyseDailyUI::Update(float seconds)
{
    InformationWebUI::Update(seconds);
    // Without a stock the method stops before the countdown and the flag, so a pending request
    // waits until there is a symbol.
    if (pageFrame->GetCurrentSymbol().empty())
        return;
    if (RunsOut(m_askAgain, seconds))
        m_loadMoreRequested = true;
    if (m_loadMoreRequested) {
        // When the list ends in the load-more row, the entry before it is the last article. With
        // 20 articles of page 1 there are 21 rows, index 19 has page 1, and page 2 is asked for.
        // With fewer than two rows requestPage stays as it was set.
        if (m_items.size() >= 2)
            requestPage = m_items[m_items.size() - 2]->page + 1;
        RequestPage();
        // Lowered after one request, or every frame would send another.
        m_loadMoreRequested = false;
    }
}

void AnalyseDailyUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventStockOpened:
        requestPage = 1;
        m_loadMoreRequested = true;
        m_askAgain = 0;
        m_pagePause.Answered();
        CloseWebView();
        // The rows must go along with the page number: Update takes the next page from the rows
        // still listed and would overwrite the 1 set above.
        ClearItems();
        // The pages of the stock shown before would stay ahead of the new stock's.
        if (GameCenter* hub = CurrentHub())
            hub->dailyResearchList.Clear();
        break;
    case EventDailyResearchListReady:
        if (code == 0) {
            m_pagePause.Answered();
            RebuildItems();
        } else if (code != kDailyKickedOut && code != kDailyTokenExpired) {
            // The page is asked for again (the login answers a kick-out).
            if (m_pagePause.Fresh())
                ShowErrorCode(code);
            // Update raises the load-more flag when this runs out. The listed rows are untouched
            // by the refusal, so the same page number comes out again.
            m_pagePause.Arm(m_askAgain);
        }
        handled = true;
        return;
    default:
        break;
    }
    if (!handled)
        InformationWebUI::OnEvent(message, handled);
}

// Rebuilds all rows from the hub's whole list, so a further page needs no merging. Records that
// are null are skipped. The first article is opened afterwards, also when the rebuild follows a
// later page.
void AnalyseDailyUI::RebuildItems()
{
    ClearItems();
    GameCenter* hub = CurrentHub();
    // The pages are labelled with the stock they were asked for: another stock's are not listed.
    if (hub && !KeyIs(hub->dailyResearchList, pageFrame->GetCurrentSymbol()))
        hub = nullptr;
    for (int i = 0; hub && i < hub->dailyResearchList.Count(); ++i) {
        RefPtr<GameCenter::NorvaneDaily> research = hub->dailyResearchList.At(static_cast<std::size_t>(i));
        if (!research)
            continue;
        auto item = std::make_unique<InformationItem>();
        item->title = research->title;
        item->dateText = research->researchTime;
        LayOutSummary(*item);
        item->itemId = research->id;
        item->link = research->link;
        item->imageAddress = research->image;
        item->endOfList = research->isEnd;
        item->page = research->page;
        item->LoadImage();
        m_items.push_back(std::move(item));
    }
    // The last article tells whether its list has ended. If not, a row without a document is added
    // that carries the same page number.
    if (!m_items.empty() && !m_items.back()->endOfList) {
        auto more = std::make_unique<InformationItem>();
        more->loadMoreRow = true;
        more->page = m_items.back()->page;
        m_items.push_back(std::move(more));
    }
    LayoutItems();
    m_openedItem = nullptr;
    if (m_titleLabel)
        m_titleLabel->SetCaption({});
    ShowControl(m_noneLabel, m_items.empty());
    if (!m_items.empty())
        OpenItem(m_items.front().get());
    std::printf("%s: %zu rows for %s\n", GetClassName().c_str(), m_items.size(), pageFrame->GetCurrentSymbol().c_str());
    std::fflush(stdout);
}

void AnalyseDailyUI::LayOutSummary(InformationItem& item)
{
    if (!contentViewer)
        return;
    // The title broken at every blank, above the time, in the viewer's font at the window's size
    // (a resize lays every summary out again). The texts come from the service, so they are
    // escaped before they become HTML.
    HtmlDocument* own = contentViewer->GetDocument();
    // The row owns the document and the viewer just borrows it while the text is laid out. Leaving
    // it set would let the viewer point at a document that is destroyed with its row.
    item.document = std::make_unique<HtmlDocument>();
    contentViewer->SetDocument(item.document.get(), true);
    contentViewer->documentText.clear();
    const TextSplitter words(item.title, ' ');
    for (const std::string& piece : words.Pieces())
        contentViewer->documentText.push_back(HtmlEscaped(piece) + "<br>");
    contentViewer->documentText.push_back(HtmlEscaped(item.dateText));
    contentViewer->ApplyDocument(false, 0);
    contentViewer->SetDocument(own, true);
}

void AnalyseDailyUI::DrawVisibleItems(VC_Control* panel)
{
    if (!panel)
        return;
    const int position = m_scrollBar ? m_scrollBar->GetPosition() : 0;
    for (const auto& item : m_items) {
        // Turns the row's place in the list into a place in the panel. A row at 300 with the
        // scrollbar at 250 is painted at 50; a row 100 high whose offset is -100 has just left the
        // top and is skipped.
        const int offset = item->top - position;
        if (offset >= panel->GetHeight() || offset + item->height <= 0)
            continue;
        if (item->loadMoreRow) {
            PaintDailyStamp(m_updateButton, offset);
            continue;
        }
        if (auto* picture = dynamic_cast<VC_BitPanel*>(imagePanel)) {
            // The one picture control takes on each row's bitmap just before it is painted, so the
            // glyph has to be set inside the loop.
            ImageProperty glyph = picture->GetGlyph();
            glyph.bitmap = item->picture;
            glyph.stretch = true;
            picture->SetGlyph(glyph);
            PaintDailyStamp(picture, offset);
        }
        if (contentViewer && item->document) {
            HtmlDocument* own = contentViewer->GetDocument();
            contentViewer->SetDocument(item->document.get(), true);
            PaintDailyStamp(contentViewer, offset);
            contentViewer->SetDocument(own, true);
        }
        PaintDailyStamp(m_linePanel, offset);
        if (item.get() == m_openedItem && pickPanels[0] && pickPanels[1] && pickPanels[2]) {
            PaintDailyStamp(pickPanels[0], offset);
            PaintDailyStamp(pickPanels[2], offset);
            // The opened row's frame has a fixed top and bottom piece and a middle one stretched
            // between them. If the top piece ends at 10 and the bottom one starts at 90, the
            // middle is painted at 10 with height 80. Its own place is put back afterwards, so the
            // layout is unchanged by painting.
            const int top = pickPanels[1]->GetTop();
            const int height = pickPanels[1]->GetHeight();
            pickPanels[1]->SetTop(ControlBottom(pickPanels[0]));
            pickPanels[1]->SetHeight(std::max(0, pickPanels[2]->GetTop() - ControlBottom(pickPanels[0])));
            PaintDailyStamp(pickPanels[1], offset);
            pickPanels[1]->SetTop(top);
            pickPanels[1]->SetHeight(height);
        }
    }
}

void AnalyseDailyUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, m_bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    // Read after the relayout, because the lists and the scrollbar are stretched to the
    // background's new bottom edge.
    const int bottom = ControlBottom(m_bgPanel);
    StretchDownTo({ m_itemListPanel, m_gridPanel }, bottom);
    if (m_scrollBar && m_itemListPanel)
        m_scrollBar->SetHeight(m_itemListPanel->GetHeight());
    if (m_gridPanel) {
        if (WebViewDialog* view = GetCurrentWebViewDialog())
            PlaceWebViewOver(*view, *m_gridPanel);
    }
    for (const auto& item : m_items) {
        if (!item->loadMoreRow)
            LayOutSummary(*item);
    }
    // Follows the summaries, so that the rows are placed with their new documents.
    LayoutItems();
    if (m_openedItem)
        OpenItem(m_openedItem);
}
