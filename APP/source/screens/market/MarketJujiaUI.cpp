/*
 * Runs three stacked index bands and shows the induction page of the selected one. OnCreate makes
 * one page per symbol without opening it. Clicks, arrow keys and OnShow all select through
 * SelectChartAt, which turns a height into a band, moves the frame and lets ShowSelectedInduction
 * swap the pages, opening the new one through Touch on first use. Stream events redraw the charts
 * or forget their ids, and Update subscribes again. The page is a separate screen laid over
 * StockBasePanel, so moves and resizes have to place it again.
 */
#include "screens/market/MarketJujiaUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Control.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/market/MarketHostedScreens.h"
#include "shell/ShellEvents.h"
#include "stream/StreamEvents.h"
#include "ui/ScreenControls.h"

#include <cstdio>

namespace {

constexpr int kUpArrow = 38;
constexpr int kDownArrow = 40;
// The index in this array is the band number, top to bottom, and each entry is also a key of
// m_inductions.
const char* const kBandSymbols[] = { "Y9999", "OTC99", "TXF" };

} // namespace

MarketJujiaUI::MarketJujiaUI()
    : m_charts(MiniChartStyle { false, false })
{
}

MarketJujiaUI::~MarketJujiaUI()
{
    // Pages never opened are not in the manager: they go with the screen.
    for (auto& [symbol, induction] : m_inductions) {
        if (induction.screen && !induction.screen->IsOpened())
            delete induction.screen;
    }
}

void MarketJujiaUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    if (m_bgBasePanel) {
        ControlHandlers handlers = m_bgBasePanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int, int y) { SelectChartAt(y); };
        m_bgBasePanel->SetHandlers(handlers);
    }
    m_charts.Bind(*this);
    m_firstSeparator = BindControl(*this, "SeperatePanel0");
    m_secondSeparator = BindControl(*this, "SeperatePanel1");
    ShowControl(BindControl(*this, "MarkLabel"), false);
    m_stockBasePanel = BindControl(*this, "StockBasePanel");
    ShowControl(m_stockBasePanel, false);
    for (int i = 0; i < 3; ++i) {
        m_gridPanels[i] = BindControl(*this, "GridPanel" + std::to_string(i));
        ShowControl(m_gridPanels[i], false);
    }
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    m_inductions.clear();
    // Pages are only created here. Until Touch opens one, this screen owns it and must delete it
    // itself.
    for (const char* symbol : kBandSymbols)
        m_inductions[symbol] = Induction { CreateMarketInductionScreen(symbol), false };
}

void MarketJujiaUI::OnClose()
{
    for (auto& [symbol, induction] : m_inductions) {
        if (!induction.screen)
            continue;
        if (induction.screen->IsOpened())
            induction.screen->Close();
        else
            delete induction.screen;
        // Clearing the pointers and then the map leaves the destructor nothing to delete a second
        // time.
        induction.screen = nullptr;
    }
    m_inductions.clear();
    CustomUI::OnClose();
}

// Opens a page on first need and returns an opened one unchanged, so callers may ask every time.
// Null means that no page was passed or that Open failed and the map entry was cleared; test the
// result before using the entry's pointer.
CustomUI* MarketJujiaUI::Touch(CustomUI* screen)
{
    if (!screen || screen->IsOpened())
        return screen;
    if (!screen->Open(false)) {
        // Open closed it: the manager deletes it.
        for (auto& [symbol, induction] : m_inductions) {
            // The pointer must leave the map, or a later selection, OnClose or the destructor
            // would use a deleted page.
            if (induction.screen == screen)
                induction.screen = nullptr;
        }
        return nullptr;
    }
    // A child screen comes to the front with this screen and hides with it.
    GetChildren().Add(screen);
    return screen;
}

CustomUI* MarketJujiaUI::GetInductionScreen(const std::string& symbol) const
{
    const auto found = m_inductions.find(symbol);
    return found == m_inductions.end() ? nullptr : found->second.screen;
}

std::string MarketJujiaUI::GetShownInduction() const
{
    for (const auto& [symbol, induction] : m_inductions) {
        if (induction.shown)
            return symbol;
    }
    return {};
}

void MarketJujiaUI::MoveTo(int x, int y)
{
    CustomUI::MoveTo(x, y);
    if (!m_stockBasePanel)
        return;
    for (auto& [symbol, induction] : m_inductions) {
        if (induction.shown && Touch(induction.screen))
            induction.screen->MoveTo(m_stockBasePanel->GetLeft(), m_stockBasePanel->GetTop());
    }
}

void MarketJujiaUI::OnActivate(bool active)
{
    CustomUI::OnActivate(active);
    // An activated screen comes to the front: the page beside the bands stays over it.
    if (!active)
        return;
    for (auto& [symbol, induction] : m_inductions) {
        if (induction.shown && induction.screen && induction.screen->IsOpened())
            induction.screen->BringToFront(this);
    }
}

void MarketJujiaUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_selectionCooldown > 0)
        m_selectionCooldown -= seconds;
    // OnShow and OnEvent only forget stream ids; asking for the streams again is left to this call
    // at each update.
    m_charts.Subscribe(Subscriptions());
}

void MarketJujiaUI::OnShow(bool shown)
{
    if (!shown) {
        m_selectedSymbol.clear();
        ShowSelectedInduction();
        return;
    }
    if (m_bgPanel)
        SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
    m_charts.ClearPoints();
    m_charts.ForgetIndexIds();
    m_charts.ForgetFutureIds();
    m_selectionCooldown = 0;
    // Height 1 lies just inside the top band, since 0 is itself a limit and selects nothing. The
    // selection starts the cooldown again, so arrow keys wait 0.5 seconds after a show.
    SelectChartAt(1);
}

void MarketJujiaUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventDailyReset:
        m_charts.ForgetIndexIds();
        m_charts.ForgetFutureIds();
        // The finished session's lines and figures go with its streams, as on the market overview.
        m_charts.ClearQuotes();
        break;
    case EventIndexStreamReady:
        m_charts.ShowIndexQuote(message.text);
        break;
    case EventIndexStreamError:
        m_charts.ForgetIndexIds();
        break;
    case EventFutureMessageReady:
        // The text is tested for being empty first, so that it can't match an id that is still
        // empty.
        if (!message.text.empty() && message.text == m_charts.TxfQuoteId())
            m_charts.ShowTxfQuote();
        break;
    case EventFuture3012Ready:
        if (!message.text.empty() && message.text == m_charts.TxfKBarId())
            m_charts.RefreshTxfChart();
        break;
    case EventFutureStreamError:
        m_charts.ForgetFutureIds();
        break;
    case EventWindowResized:
        // The window's resize has laid every screen out afresh, the induction page after this one.
        for (auto& [symbol, induction] : m_inductions) {
            if (induction.shown && induction.screen && induction.screen->IsOpened())
                FitInduction(*induction.screen);
        }
        break;
    // Every key counts as handled here, arrow or not, and none reaches the base class.
    case EventKeyDown:
        OnKeyDown(static_cast<int>(message.param1));
        handled = true;
        return;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void MarketJujiaUI::OnKeyDown(int key)
{
    // Holds a repeating arrow key to one step per cooldown; clicks go straight to SelectChartAt
    // and don't wait.
    if (m_selectionCooldown > 0)
        return;
    int band = m_selectedBand;
    if (key == kDownArrow)
        band = std::min(band + 1, 2);
    else if (key == kUpArrow)
        band = std::max(band - 1, 0);
    else
        return;
    // With limits 0, 200 and 400, Down from band 0 asks for height 201, which is band 1. At either
    // end the clamp selects the same band again.
    SelectChartAt(BandLimit(band) + 1);
}

int MarketJujiaUI::BandLimit(int band) const
{
    if (!m_bgBasePanel)
        return 0;
    switch (band) {
    case 0:
        return 0;
    case 1:
        // Both tops are in the same coordinates, so the difference is the limit within the panel:
        // a separator at 240 in a panel at 40 gives 200.
        return m_firstSeparator ? m_firstSeparator->GetTop() - m_bgBasePanel->GetTop() : 0;
    case 2:
        return m_secondSeparator ? m_secondSeparator->GetTop() - m_bgBasePanel->GetTop() : 0;
    default:
        return m_bgBasePanel->GetHeight();
    }
}

void MarketJujiaUI::SelectChartAt(int y)
{
    if (!m_bgBasePanel)
        return;
    int band = -1;
    for (int i = 0; i < 3 && band < 0; ++i) {
        // Both comparisons are strict: with limits 0, 200 and 400, height 200 selects nothing and
        // 201 selects band 1. A miss leaves the current selection as it is.
        if (BandLimit(i) < y && y < BandLimit(i + 1))
            band = i;
    }
    if (band < 0)
        return;
    m_selectedBand = band;
    PlaceSelectionFrame();
    for (VC_Control* piece : m_gridPanels)
        ShowControl(piece, true);
    m_selectedSymbol = kBandSymbols[band];
    ShowSelectedInduction();
    m_selectionCooldown = kSelectionCooldown;
    std::printf("market: band %d selected\n", band);
    std::fflush(stdout);
}

void MarketJujiaUI::PlaceSelectionFrame()
{
    VC_Control* top = m_gridPanels[0];
    VC_Control* middle = m_gridPanels[1];
    VC_Control* bottom = m_gridPanels[2];
    if (!top || !middle || !bottom || !m_bgBasePanel)
        return;
    // The top piece straddles the band's upper limit, the bottom piece its lower one.
    top->SetTop(BandLimit(m_selectedBand) + m_bgBasePanel->GetTop() - (2 * top->GetHeight()) / 3);
    bottom->SetTop(m_bgBasePanel->GetTop() + BandLimit(m_selectedBand + 1) - bottom->GetHeight() / 3);
    // The middle piece fills the gap, so it is placed last. With the panel at 100, limits 0 and
    // 200 and end pieces 9 high, the top piece goes to 94, the bottom one to 297, and the middle
    // one to 103 with height 194.
    middle->SetTop(top->GetTop() + top->GetHeight());
    middle->SetHeight(bottom->GetTop() - middle->GetTop());
}

void MarketJujiaUI::ShowSelectedInduction()
{
    Induction* shown = nullptr;
    for (auto& [symbol, induction] : m_inductions) {
        if (induction.shown) {
            shown = &induction;
            break;
        }
    }
    const auto found = m_selectedSymbol.empty() ? m_inductions.end() : m_inductions.find(m_selectedSymbol);
    Induction* selected = found == m_inductions.end() ? nullptr : &found->second;
    if (shown != selected) {
        if (shown) {
            shown->shown = false;
            if (shown->screen && shown->screen->IsOpened()) {
                shown->screen->SetVisible(false);
                shown->screen->HideChildren();
            }
        }
        // The old page is already hidden, so if this one fails to open, no page is shown although
        // the symbol stays selected.
        if (selected && Touch(selected->screen)) {
            selected->shown = true;
            FitInduction(*selected->screen);
            selected->screen->SetVisible(true);
            selected->screen->BringToFront(this);
        }
    }
}

void MarketJujiaUI::FitInduction(CustomUI& screen)
{
    if (!m_stockBasePanel)
        return;
    screen.SetSize(m_stockBasePanel->GetWidth(), m_stockBasePanel->GetHeight());
    screen.MoveTo(m_stockBasePanel->GetLeft(), m_stockBasePanel->GetTop());
}

void MarketJujiaUI::FitBackground(int width, int height)
{
    FitBackgroundToArea(*this, m_bgPanel, width, height);
}

void MarketJujiaUI::OnResize(int width, int height)
{
    RelayoutFromLayout(width, height, 0, 0);
    FitBackground(width, height);
    KeepAnchorAtOrigin(*this);
    if (!m_bgPanel || !m_bgBasePanel)
        return;
    // The bands and StockBasePanel both end at this line: with BgPanel at 0 and 900 high, a
    // StockBasePanel at 60 becomes 840 high.
    const int baseBottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
    m_charts.StackBands(*m_bgBasePanel, baseBottom);
    if (m_stockBasePanel)
        m_stockBasePanel->SetHeight(baseBottom - m_stockBasePanel->GetTop());
    SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
    // The layout put the frame's pieces back where it drew them: around the selected band again.
    if (m_gridPanels[0] && m_gridPanels[0]->IsVisible())
        PlaceSelectionFrame();
    // Comes last because FitInduction copies the size of StockBasePanel, which was changed above.
    for (auto& [symbol, induction] : m_inductions) {
        if (induction.shown && induction.screen && induction.screen->IsOpened())
            FitInduction(*induction.screen);
    }
}
