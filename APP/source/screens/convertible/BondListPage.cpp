/*
 * Supplies the shared machinery of the bond list pages: binding the layout's controls, sizing the
 * panels and turning a press on a row into a page change. BindListControls has to run before
 * RefuseWithoutControls, because the bound pointers may be null until that check has passed.
 * Presses reach the page in window coordinates; EndListDrag tells a scroll from a click, and
 * OpenRowStock acts on the click.
 */
#include "screens/convertible/BondListPage.h"

#include "data/StockPreset.h"
#include "Plinth/base/Rect.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/convertible/BondPageTabs.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"

#include <cstdio>

BondListPage::BondListPage()
{
    // The pages list bonds, not strategy signals: the frame's timed signal requests stay off.
    strategyFeedEnabled = false;
}

BondListPage::~BondListPage() = default;

void BondListPage::BindListControls(ListHandlers handlers)
{
    listPanel = BindControl(*this, "ListPanel");
    itemListPanel = BindControl(*this, "ItemListPanel");
    // The captured handlers are const inside this lambda, so each callback takes its own copy and
    // does not depend on the lambda living on.
    InstallHandlers(itemListPanel, [this, handlers = std::move(handlers)](ControlHandlers& h) {
        // The scroll control hears window points, as the press and release give it.
        h.OnMouseMove = [this](VC_Control* c, int x, int y) {
            // Moves without a drag in progress are dropped here, so hovering over the rows does
            // not reach the scroll control.
            if (GetScrollCtrl().IsDragging())
                GetScrollCtrl().OnPointerMove(c->GetLeft() + x, c->GetTop() + y);
        };
        h.OnMouseDown = [pressed = handlers.pressed](VC_Control* c, int, int x, int y) { pressed(c->GetLeft() + x, c->GetTop() + y); };
        h.OnMouseUp = [released = handlers.released](VC_Control* c, int, int x, int y) { released(c->GetLeft() + x, c->GetTop() + y); };
        h.OnPaint = handlers.paint;
    });
    linePanel = BindControl(*this, "LinePanel");
    noDataLabel = BindControlAs<VC_Label>(*this, "NoDataLabel");
    contentLabel = BindControlAs<VC_Label>(*this, "ContentLabel");
    nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    industryLabel = BindControlAs<VC_Label>(*this, "IndustryLabel");
    arrowButton = BindControlAs<VC_Button>(*this, "ArrawButton");
    // Hidden because the paint handler uses them as stamps for the rows; shown, they would also
    // appear as controls at their layout places.
    for (VC_Control* stamp : { linePanel, static_cast<VC_Control*>(noDataLabel), static_cast<VC_Control*>(contentLabel),
             static_cast<VC_Control*>(nameLabel), static_cast<VC_Control*>(industryLabel),
             static_cast<VC_Control*>(arrowButton) })
        ShowControl(stamp, false);
    char name[32];
    for (std::size_t i = 0; i < typeButtons.size(); ++i) {
        // Gives TypeButton0 and TypeButton1, the index being the type tab that the button stands
        // for.
        std::snprintf(name, sizeof name, "TypeButton%zu", i);
        typeButtons[i] = BindControlAs<VC_Button>(*this, name);
        InstallHandlers(typeButtons[i], [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* c, int, int, int) { SelectTypeTab(c); };
        });
    }
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    if (scrollBar)
        GetScrollCtrl().Attach(scrollBar, false);
    AddWheelScroll(itemListPanel, scrollBar);
}

void BondListPage::RefuseWithoutControls(std::vector<std::pair<std::string, const VC_Control*>> extra)
{
    // BindListControls does not bind bgPanel, bgBasePanel and stockListPanel, so they must be set
    // by other means before this check runs.
    std::vector<std::pair<std::string, const VC_Control*>> required { { "ListPanel", listPanel },
        { "ItemListPanel", itemListPanel }, { "LinePanel", linePanel }, { "NoDataLabel", noDataLabel },
        { "ContentLabel", contentLabel }, { "NameLabel", nameLabel }, { "IndustryLabel", industryLabel },
        { "ArrawButton", arrowButton }, { "TypeButton0", typeButtons[0] }, { "TypeButton1", typeButtons[1] },
        { "ScrollBar", scrollBar }, { "BgPanel", bgPanel }, { "BgBasePanel", bgBasePanel },
        { "StockListPanel", stockListPanel } };
    required.insert(required.end(), extra.begin(), extra.end());
    std::string missing;
    for (const auto& [name, control] : required) {
        // The gaps are gathered before refusing, so one report can read "ListPanel, ScrollBar"
        // instead of stopping at the first.
        if (!control)
            missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty())
        RefuseCreate("the layout lacks " + missing);
}

void BondListPage::BuildTabs(int productMode)
{
    // The frame shows the whole strip and places only its head; the strip is packed again after it.
    ViewPageframeUI::BuildTabs(productMode);
    PackBondPageTabs(*this, plusButton);
}

int BondListPage::GetScrollPosition() const
{
    return scrollBar ? scrollBar->GetPosition() : 0;
}

void BondListPage::FitListPanels(bool stretchScrollBar)
{
    if (!bgPanel)
        return;
    // Without a main frame the content is the panel's own size, which leaves its height as it was.
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    // Every panel ends with the background, whichever its top (the listing-stage pages' list
    // stands under their function buttons).
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    // With the background's top at 40 and its height 600, the bottom is 640, so a list whose top
    // is 100 becomes 540 high.
    for (VC_Control* control : { listPanel, bgBasePanel, stockListPanel, itemListPanel,
             stretchScrollBar ? static_cast<VC_Control*>(scrollBar) : nullptr }) {
        if (control)
            control->SetHeight(bottom - control->GetTop());
    }
    // Comes after the loop because it copies the item panel's new height.
    if (!stretchScrollBar && scrollBar && itemListPanel)
        scrollBar->SetHeight(itemListPanel->GetHeight());
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    PackBondPageTabs(*this, plusButton);
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
}

void BondListPage::PlaceStockListOnPanel()
{
    if (ViewStockUI* list = GetStockList(); list && stockListPanel) {
        list->SetSize(stockListPanel->GetWidth(), stockListPanel->GetHeight());
        list->MoveTo(stockListPanel->GetLeft(), stockListPanel->GetTop());
    }
}

bool BondListPage::EndListDrag(int x, int y)
{
    UI_ScrollCtrl& scroll = GetScrollCtrl();
    // The release goes to the scroll control before the distance is read. A move of exactly
    // DragThresholdY still counts as a click, since only a larger one is a drag.
    scroll.OnPointerUp(x, y);
    return scroll.GetMoved() > DragThresholdY;
}

void BondListPage::OpenRowStock(const std::string& symbol, int rowTop, int x, int y, const std::string& selectKey)
{
    if (symbol.empty() || !GetStockTable().FindByKey(symbol) || !itemListPanel)
        return;
    // One industry stamp serves the rows: it is tested as if moved down by rowTop, with the
    // pointer made relative to the item panel. With the panel's left at 200, a window x of 260 is
    // tested as 60.
    if (InsideMoved(industryLabel, itemListPanel, 0, rowTop, x - itemListPanel->GetLeft(), y - itemListPanel->GetTop())) {
        if (MainFrameAccess* frame = GetMainFrame())
            frame->OpenIndustryPageForStock(symbol);
        // Returns even without a main frame, so a press on the stamp does not fall through to
        // selecting the stock.
        return;
    }
    // The table check above looks at symbol only; selectKey decides which row is selected and is
    // not itself looked up.
    const std::string stock = selectKey.empty() ? symbol : selectKey;
    SelectTypeTab(typeButtons[1]);
    if (ViewStockUI* list = GetStockList())
        list->SelectSymbol(stock);
}
