/*
 * Looks up typed text as a stock search and hands the chosen stock to the block that owns the
 * tile. OnCreate binds the layout's controls and wires them up: typing runs Search, a release on
 * the list runs PickMatch, a press on the field runs ClearSearch and the button runs Confirm. The
 * field's text is the only search state, so a picked row and a typed text reach Confirm the same
 * way. OnResize first settles the size of the background panel and then places the frame pieces,
 * the centred controls and the list from it.
 */
#include "screens/dashboard/ViewNewUI.h"

#include "data/StockSearch.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dashboard/ViewBlockUI.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"

#include <algorithm>

void ViewNewUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    if (bgPanel)
        context.anchor = GetLayout().FindObject("BgPanel");
    minPanel = BindControl(*this, "MinPanel");
    for (std::size_t i = 0; i < mainPanels.size(); ++i)
        mainPanels[i] = BindControl(*this, "MainPanel" + std::to_string(i));
    titleLabel = BindControl(*this, "TitleLabel");
    stockListBox = BindControlAs<VC_Listbox>(*this, "StockListBox");
    ShowControl(stockListBox, false);
    if (stockListBox) {
        // The handler set is read, changed in one place and written back, so handlers set earlier
        // stay in force.
        ControlHandlers handlers = stockListBox->GetHandlers();
        handlers.OnMouseUp = [this](VC_Control*, int, int, int) { PickMatch(); };
        stockListBox->SetHandlers(handlers);
    }
    stockEdit = BindControlAs<VC_Edit>(*this, "StockEdit");
    if (stockEdit) {
        ControlHandlers handlers = stockEdit->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { ClearSearch(); };
        handlers.OnChange = [this](VC_Control*) { Search(); };
        stockEdit->SetHandlers(handlers);
    }
    okButton = BindControl(*this, "OkButton");
    OnControlClick(okButton, [this](VC_Control*) { Confirm(); });
    AddWheelScroll(stockListBox, stockListBox);
}

void ViewNewUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (shown && bgPanel)
        SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
}

void ViewNewUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A message that is already handled, or that comes while the tile is hidden, stops here and
    // does not reach the base class.
    if (IsVisible() && !handled)
        CustomUI::OnEvent(message, handled);
}

void ViewNewUI::Search()
{
    if (!stockEdit || !stockListBox)
        return;
    const std::string text = stockEdit->GetText();
    if (text.empty()) {
        ShowControl(stockListBox, false);
        return;
    }
    std::vector<std::string> rows = SearchStockRows(text);
    stockListBox->SetItems(rows);
    // Row -1 means that nothing is picked yet; PickMatch does nothing while the row is negative.
    stockListBox->SetRowIndex(-1);
    ShowControl(stockListBox, true);
    stockListBox->BringToFront();
    if (rows.size() == 1) {
        // The one match fills the field (which searches it again) and the list closes.
        stockEdit->SetText(rows.front());
        // Hidden only after SetText, since the search that it sets off can open the list again.
        ShowControl(stockListBox, false);
    }
}

void ViewNewUI::PickMatch()
{
    if (!stockListBox || !stockEdit)
        return;
    const int row = stockListBox->GetRowIndex();
    if (row < 0)
        return;
    // The text is copied before the field changes, because the search that follows replaces the
    // list's rows.
    const std::string text = ListRowText(stockListBox, row);
    ShowControl(stockListBox, false);
    stockEdit->SetText(text);
    ShowControl(stockListBox, false);
}

void ViewNewUI::ClearSearch()
{
    if (stockEdit)
        stockEdit->SetText({});
    ShowControl(stockListBox, false);
}

void ViewNewUI::Confirm()
{
    // The cast gives null when the owner is missing or is not a ViewBlockUI, and the click then
    // has no effect.
    auto* block = dynamic_cast<ViewBlockUI*>(GetOwner());
    if (!block || !stockEdit)
        return;
    block->AddStock(StockNumberOfRow(stockEdit->GetText()));
}

void ViewNewUI::OnResize(int width, int height)
{
    (void)width, (void)height;
    Rect content;
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    // 1920 stands in for the width when the right edge of the content is not positive.
    const int relayoutWidth = content.right > 0 ? content.right : 1920;
    RelayoutFromLayout(relayoutWidth, content.bottom, 0, 0);
    int storedWidth = 0, storedHeight = 0;
    GetRequestedSize(storedWidth, storedHeight);
    if (!bgPanel)
        return;
    // The panel grows to the requested size but is not made smaller than the layout left it. The
    // edges read below depend on this having been done.
    bgPanel->SetWidth(std::max(bgPanel->GetWidth(), storedWidth));
    bgPanel->SetHeight(std::max(bgPanel->GetHeight(), storedHeight));
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    const int left = bgPanel->GetLeft();
    const int top = bgPanel->GetTop();
    const int width2 = bgPanel->GetWidth();
    const int height2 = bgPanel->GetHeight();
    if (std::all_of(mainPanels.begin(), mainPanels.end(), [](VC_Control* panel) { return panel != nullptr; })) {
        auto& p = mainPanels;
        // The left offset of piece 0 serves as the margin on the right and at the bottom too.
        const int m = p[0]->GetLeft() - left;
        p[1]->SetLeft(left + width2 - p[1]->GetWidth() - m);
        p[4]->SetLeft(p[1]->GetLeft());
        // Piece 2 ends one margin beyond the left edge of piece 1. With p[1] at 385, p[2] at 15
        // and a margin of 5 the width is 375, so it ends at 390. Piece 1 must have been moved
        // first.
        p[2]->SetWidth(p[1]->GetLeft() - p[2]->GetLeft() + m);
        p[5]->SetWidth(p[2]->GetWidth());
        const int bottomTop = top + height2 - p[3]->GetHeight() - m;
        p[3]->SetTop(bottomTop);
        p[4]->SetTop(bottomTop);
        p[5]->SetTop(bottomTop);
        p[6]->SetHeight(p[5]->GetTop() - p[6]->GetTop() + m);
        p[6]->SetWidth(left + width2 - p[6]->GetLeft() - m);
    }
    if (titleLabel && stockEdit && okButton) {
        titleLabel->SetLeft(left + (width2 - titleLabel->GetWidth()) / 2);
        stockEdit->SetLeft(titleLabel->GetLeft());
        okButton->SetLeft(left + (width2 - okButton->GetWidth()) / 2);
        // The column is title, gap, field, gap, button, each gap one title height. With a panel
        // height of 300, a title of 20, a field of 30 and a button of 40, the title goes to (300 -
        // 60 - 30 - 40) / 2 = 85, the field to 125 and the button to 175, which leaves 85 below
        // it.
        titleLabel->SetTop((height2 - 3 * titleLabel->GetHeight() - stockEdit->GetHeight() - okButton->GetHeight()) / 2);
        stockEdit->SetTop(titleLabel->GetTop() + 2 * titleLabel->GetHeight());
        okButton->SetTop(stockEdit->GetTop() + stockEdit->GetHeight() + titleLabel->GetHeight());
    }
    if (stockListBox && stockEdit) {
        stockListBox->SetLeft(stockEdit->GetLeft());
        stockListBox->SetTop(stockEdit->GetTop() + stockEdit->GetHeight());
        if (stockListBox->GetTop() < 0) {
            stockListBox->SetTop(0);
            stockListBox->SetHeight(stockEdit->GetTop());
        }
    }
    KeepAnchorAtOrigin(*this);
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
}
