// The information page's open item: opening it (a hosted video's player page, or the item drawn
// here), laying out its stock cells, text and pictures, drawing them and touching them.
#include "screens/news/InformationUI.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/news/InformationText.h"
#include "shell/MainWindow.h"
#include "ui/GameContext.h"

#include <algorithm>

// A null entry changes nothing, and the "more" row only raises m_loadMoreRequested, so the open
// item and a playing video stay as they are. For other entries the web view or the drawn content
// is set up first, and the entry is then recorded as open.
void InformationUI::OpenItem(InformationEntry* entry)
{
    if (!entry)
        return;
    if (entry->IsMoreRow()) {
        m_loadMoreRequested = true;
        return;
    }
    for (const auto& each : m_entries)
        each->opened = false;
    // The entry may belong to no list here, as in the detached window, so the loop above can miss
    // it.
    entry->opened = false;
    // Comes before the choice below, so a player page left by the previous item can't stay over an
    // item that is drawn here.
    CloseWebView();
    if (!entry->originalLink.empty()) {
        // Only a player page made of an http or https link opens; anything else shows nothing.
        OpenInWebView(HostedVideoAddress(entry->originalLink));
    } else if (m_gridPanel) {
        if (!entry->laidOut)
            LayOutEntry(*entry);
        // Summed again at each opening, with the same conditions DrawContent uses: a part that
        // isn't painted must not add to the scroll range.
        entry->contentHeight = entry->textHeight;
        if (entry->hasMediaLink && m_youtubePanel)
            entry->contentHeight += m_youtubePanel->GetHeight();
        for (const InformationEntry::Picture& picture : entry->pictures) {
            if (picture.bitmap)
                entry->contentHeight += picture.height;
        }
        if (m_scrollBar2) {
            const int gridHeight = m_gridPanel->GetHeight();
            const int titleHeight = m_titleLabel ? m_titleLabel->GetHeight() : 0;
            const int body = entry->contentHeight + titleHeight + entry->linkAreaHeight;
            // The range is what sticks out below the grid: a body of 900 in a grid of 600 gives
            // 300, a body of 400 gives 0.
            m_scrollBar2->SetMax(std::max(std::max(body, gridHeight) - gridHeight, 0));
            m_scrollBar2->SetPosition(0);
            m_scrollBar2->SetAutoDragSize(false);
            m_scrollBar2->SetPageSize(gridHeight / 20);
            GetContentScrollCtrl().Attach(m_scrollBar2, false);
        }
    }
    if (m_searchEdit && m_searchEdit->IsFocused()) {
        // The field keeps the focus, its focus-lost handling having run.
        if (Desktop* desktop = m_searchEdit->GetDesktop())
            desktop->SetFocus(nullptr);
        m_searchEdit->SetFocus();
    }
    // Kept as a plain pointer that drawing and pointer releases follow later, so the entry has to
    // outlive its time as the open item.
    m_openEntry = entry;
    entry->opened = true;
    if (m_titleLabel)
        m_titleLabel->SetCaption(entry->title);
}

// Needs m_gridPanel, which OpenItem has checked. Cell positions are offsets from the layout's
// single stock button, which serves as the pattern for every cell.
void InformationUI::LayOutEntry(InformationEntry& entry)
{
    if (GameContext* context = GameContext::GetCurrent())
        context->ReleaseImageTextures();
    const int gridWidth = m_gridPanel->GetWidth();
    int cellWidth = 0, cellHeight = 0;
    if (m_stockLinkButton) {
        // The gap between the grid's edge and the button counts as part of the cell: a button 90
        // wide, 10 from the edge, makes cells 100 wide.
        cellWidth = m_stockLinkButton->GetLeft() + m_stockLinkButton->GetWidth() - m_gridPanel->GetLeft();
        cellHeight = m_stockLinkButton->GetTop() + m_stockLinkButton->GetHeight() - m_gridPanel->GetTop();
    }
    int x = 0, y = 0;
    for (std::size_t i = 0; i < entry.stockLinks.size(); ++i) {
        if (i > 0) {
            x += cellWidth;
            // With a grid of 350 and cells of 100, three cells fit at 0, 100 and 200; the fourth
            // would end at 400 and starts the next row. The first cell is placed untested.
            if (x + cellWidth > gridWidth) {
                x = 0;
                y += cellHeight;
            }
        }
        InformationStockLink& link = entry.stockLinks[i];
        link.x = x;
        link.width = cellWidth;
        link.y = y;
        link.height = cellHeight;
    }
    // An item without stocks still keeps one row's height free above its text.
    entry.linkAreaHeight = entry.stockLinks.empty() ? cellHeight : entry.stockLinks.back().y + cellHeight;

    // laidOut stays false here, so the next opening lays the cells out again.
    if (!m_contentViewer)
        return;
    // The one viewer is lent to this entry to measure its text, so the height must be read before
    // the kept document goes back.
    HtmlDocument* kept = m_contentViewer->GetDocument();
    m_contentViewer->SetDocument(entry.document.get(), true);
    m_contentViewer->documentText = { "<b>", entry.content, "</b>" };
    m_contentViewer->ApplyDocument(false, 0);
    entry.textHeight = m_contentViewer->contentHeight;
    entry.laidOut = true;
    m_contentViewer->SetDocument(kept, true);
    entry.LoadMedia(*m_contentViewer);
}

// Paints from the top down: stock cells, video block, text, pictures. The layout's controls are
// moved for each paint and put back, since their resting places are the base for the next cell,
// the next frame and the hit tests.
void InformationUI::DrawContent(VC_Control* panel)
{
    InformationEntry* entry = m_openEntry;
    if (!entry || !panel || !entry->originalLink.empty())
        return;
    int s = -(m_scrollBar2 ? m_scrollBar2->GetPosition() : 0);
    if (m_stockLinkButton) {
        const int left = m_stockLinkButton->GetLeft();
        const int top = m_stockLinkButton->GetTop();
        for (const InformationStockLink& link : entry->stockLinks) {
            m_stockLinkButton->SetCaption(link.caption);
            m_stockLinkButton->SetLeft(left + link.x);
            m_stockLinkButton->SetTop(top + s + link.y);
            m_stockLinkButton->Paint();
            m_stockLinkButton->SetLeft(left);
            m_stockLinkButton->SetTop(top);
        }
    }
    if (entry->hasMediaLink && m_youtubePanel) {
        const int dy = s + entry->linkAreaHeight;
        if (auto* thumbnailPanel = dynamic_cast<VC_BitPanel*>(m_youtubePanel)) {
            ImageProperty glyph = thumbnailPanel->GetGlyph();
            glyph.bitmap = entry->thumbnail;
            glyph.stretch = true;
            thumbnailPanel->SetGlyph(glyph);
        }
        m_youtubePanel->SetTop(m_youtubePanel->GetTop() + dy);
        m_youtubePanel->Paint();
        m_youtubePanel->SetTop(m_youtubePanel->GetTop() - dy);
        if (m_youtubePlayPanel) {
            m_youtubePlayPanel->SetTop(m_youtubePlayPanel->GetTop() + dy);
            m_youtubePlayPanel->Paint();
            m_youtubePlayPanel->SetTop(m_youtubePlayPanel->GetTop() - dy);
        }
        // From here s also covers the video block. Scrolled by 50, with a link area of 40 and a
        // video 200 high, the video is shifted by -10 and the text by 190.
        s += m_youtubePanel->GetHeight();
    }
    if (!m_contentViewer)
        return;
    HtmlDocument* kept = m_contentViewer->GetDocument();
    m_contentViewer->SetDocument(entry->document.get(), true);
    m_contentViewer->Tick();
    m_contentViewer->SetHeight(entry->textHeight);
    const int dy = s + entry->linkAreaHeight;
    m_contentViewer->SetTop(m_contentViewer->GetTop() + dy);
    m_contentViewer->Paint();
    m_contentViewer->SetTop(m_contentViewer->GetTop() - dy);
    m_contentViewer->SetDocument(kept, true);

    Canvas& canvas = panel->GetCanvas();
    // The canvas counts from the panel's own corner, hence the subtraction. The viewer must
    // already be back at its resting top, or the shift would count twice.
    const int textTop = (m_contentViewer->GetTop() - panel->GetTop()) + entry->linkAreaHeight + s + entry->textHeight;
    int sum = 0;
    for (const InformationEntry::Picture& picture : entry->pictures) {
        if (!picture.bitmap)
            continue;
        canvas.MoveTo((panel->GetWidth() - picture.width) / 2, textTop + sum);
        canvas.penColor = { 1.0f, 1.0f, 1.0f, 1.0f };
        canvas.DrawBitmap(picture.width, picture.height, picture.bitmap);
        sum += picture.height;
    }
}

// Press and move only feed the scroller; what was hit is decided at the release.
void InformationUI::OnContentDown(VC_Control*, int, int x, int y)
{
    GetContentScrollCtrl().OnPointerDown(x, y);
}

void InformationUI::OnContentMove(VC_Control*, int x, int y)
{
    GetContentScrollCtrl().OnPointerMove(x, y);
}

void InformationUI::OnContentUp(VC_Control* panel, int, int x, int y)
{
    UI_ScrollCtrl& scroller = GetContentScrollCtrl();
    scroller.OnPointerUp(x, y);
    InformationEntry* entry = m_openEntry;
    // A drag over the content scrolls it and opens nothing.
    if (!entry || !panel || scroller.GetMoved() > DragThresholdY)
        return;
    const int s = -(m_scrollBar2 ? m_scrollBar2->GetPosition() : 0);
    // A release inside the link band ends here even if it hits no cell, so it never reaches the
    // video test. The comparisons are strict: a point exactly on the border of two cells opens
    // neither.
    if (s < y && y < entry->linkAreaHeight + s) {
        for (const InformationStockLink& link : entry->stockLinks) {
            if (link.x < x && x < link.x + link.width && link.y + s < y && y < link.y + s + link.height) {
                OpenDetachedWindow(0, link.stockNo, {});
                return;
            }
        }
        return;
    }
    if (!entry->hasMediaLink || !m_youtubePanel)
        return;
    // The same sum that places the video block in DrawContent, taken relative to the panel; the
    // two must change together.
    const int top = (m_youtubePanel->GetTop() - panel->GetTop()) + entry->linkAreaHeight + s;
    if (top < y && y < top + m_youtubePanel->GetHeight() && IsWebAddress(entry->mediaLink))
        OpenInWebView(entry->mediaLink);
}
